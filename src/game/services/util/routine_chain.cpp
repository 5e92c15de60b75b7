/*
 * Queues steps on a pooled chain and plays them one after another in a coroutine tied to a
 * component. StartChain spawns a ChainBase, whose Setup starts Run; the builder calls then append
 * Chain steps. Run wakes a frame later and takes, awaits and recycles the steps until the queue is
 * empty. The chain then marks itself finished and goes back to the shared pool.
 */
#include "game/services/util/routine_chain.h"

#include "engine/core/global.h"
#include "engine/core/text.h"

namespace game::services {

Chain& Chain::SetupRoutine(Routine value, engine::Component& component) {
    type = EnumeratorType::Single;
    routine = std::move(value);
    target = component;
    return *this;
}

Chain& Chain::SetupParallel(std::vector<Routine> values, engine::Component& component) {
    type = EnumeratorType::Parallel;
    parallelRoutine = std::move(values);
    target = component;
    return *this;
}

Chain& Chain::SetupNon(engine::Action<> value, engine::Component& component) {
    type = EnumeratorType::NonRoutine;
    action = std::move(value);
    target = component;
    return *this;
}

// The stored functions are called here and not when they are queued, so a step's work begins only
// when Run reaches it. A call step has done its work by the time this returns.
engine::Task<> Chain::Play() {
    switch (type) {
        case EnumeratorType::Single:
            return routine();
        case EnumeratorType::Parallel: {
            // Each runs as a chain of its own on the same component.
            std::vector<engine::Task<>> finished;
            for (Routine& each : parallelRoutine) {
                finished.push_back(StartChain(*target).Play(std::move(each)).Finished());
            }
            return engine::WhenAll(std::move(finished));
        }
        case EnumeratorType::NonRoutine:
            action();
            return {};
    }
    // Every case above returns, so this is reached only by a value outside the three enumerators.
    throw RoutineChainException(engine::Format("Not implemented type \"{0}\"!", static_cast<int>(type)));
}

void Chain::Clear() {
    target = nullptr;
    routine = nullptr;
    parallelRoutine.clear();
    action = nullptr;
}

namespace {

// One for the running engine, so that no chain outlives it.
struct BasePoolHolder {
    ChainBase::Pool pool{[](ChainBase& chain, engine::Component* component) { chain.Setup(*component); },
                         [](ChainBase& chain) { chain.Clear(); }};
};

}  // namespace

ChainBase::Pool& ChainBase::BasePool() {
    return engine::Global<BasePoolHolder>().pool;
}

ChainBase& StartChain(engine::Component& component) {
    const std::shared_ptr<ChainBase> chain = ChainBase::BasePool().Spawn(&component);
    return *chain;
}

void ChainBase::Setup(engine::Component& component) {
    // A reused chain still holds false from its last run.
    isPlay = true;
    target = component;
    // The coroutine holds a shared pointer, which keeps the chain alive for as long as the
    // coroutine exists.
    Run(&component, shared_from_this());
}

engine::Task<> ChainBase::Run(engine::Component* /*component*/, std::shared_ptr<ChainBase> chain) {
    // Whatever the caller adds in the same breath is queued before anything runs.
    co_await engine::NextFrame();
    // The queue is tested again after each step, so steps that a running step appends to this
    // chain are played too.
    while (!chain->chainQueue.empty()) {
        const std::shared_ptr<Chain> step = std::move(chain->chainQueue.front());
        chain->chainQueue.pop_front();
        co_await step->Play();
        chain->chainPool.Despawn(step);
    }
    // Lowered before the chain is given back: after that the object may already serve another
    // caller, whose flag must stay true.
    chain->isPlay = false;
    BasePool().Despawn(chain);
}

void ChainBase::Clear() {
    target = nullptr;
    chainQueue.clear();
}

ChainBase& ChainBase::Play(Routine routine) {
    Append().SetupRoutine(std::move(routine), *target);
    return *this;
}

ChainBase& ChainBase::Wait(float waitSec) {
    return Play([waitSec] { return engine::WaitSeconds(waitSec); });
}

ChainBase& ChainBase::Parallel(std::vector<Routine> routines) {
    Append().SetupParallel(std::move(routines), *target);
    return *this;
}

ChainBase& ChainBase::Sequential(std::vector<Routine> routines) {
    for (Routine& routine : routines) {
        Play(std::move(routine));
    }
    return *this;
}

ChainBase& ChainBase::Call(engine::Action<> action) {
    Append().SetupNon(std::move(action), *target);
    return *this;
}

engine::Task<> ChainBase::Finished() const {
    return engine::WaitUntil(this, [this] { return !isPlay; });
}

Chain& ChainBase::Append() {
    return *chainQueue.emplace_back(chainPool.Spawn());
}

}  // namespace game::services
