#pragma once

#include <deque>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "game/services/service_errors.h"
#include "game/services/util/common.h"

namespace game::services {

// One step of work that starts only when the chain reaches it.
using Routine = engine::Function<engine::Task<>()>;

enum class EnumeratorType { Single, Parallel, NonRoutine };

// One step of a chain.
struct Chain {
    EnumeratorType type = EnumeratorType::Single;
    engine::Ref<engine::Component> target;
    Routine routine;
    std::vector<Routine> parallelRoutine;
    engine::Action<> action;

    Chain& SetupRoutine(Routine value, engine::Component& component);
    Chain& SetupParallel(std::vector<Routine> values, engine::Component& component);
    Chain& SetupNon(engine::Action<> value, engine::Component& component);
    // The started routine of a routine step; the action of a call step runs inside.
    engine::Task<> Play();
    void Clear();
};

// Runs its steps one after another on a component, from the frame after it was started, and stops with the
// component. Finished chains go back to a pool, so keep no reference to one once it has finished: steps added
// to it would run for whoever gets it next.
class ChainBase final : public engine::Owner, public std::enable_shared_from_this<ChainBase> {
public:
    using Pool = MemoryPool<ChainBase, engine::Component*>;

    static Pool& BasePool();

    ChainBase& Play(Routine routine);
    // Seconds of game time: the wait stands still while the game is paused.
    ChainBase& Wait(float waitSec);
    ChainBase& Parallel(std::vector<Routine> routines);
    ChainBase& Sequential(std::vector<Routine> routines);
    ChainBase& Call(engine::Action<> action);

    // Whether its steps have not all run yet.
    bool IsPlaying() const { return isPlay; }
    // Ends when the chain has run out of steps.
    engine::Task<> Finished() const;

    void Setup(engine::Component& component);
    void Clear();

private:
    Chain& Append();
    // Owned by the component, its first argument, so that it stops with it. As a member coroutine it would
    // be owned by the chain.
    static engine::Task<> Run(engine::Component* component, std::shared_ptr<ChainBase> chain);

    MemoryPool<Chain> chainPool{{}, [](Chain& chain) { chain.Clear(); }};
    std::deque<std::shared_ptr<Chain>> chainQueue;
    engine::Ref<engine::Component> target;
    bool isPlay = true;
};

ChainBase& StartChain(engine::Component& component);

}  // namespace game::services
