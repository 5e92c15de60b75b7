/*
 * Checks that a chain started on a component runs its steps one after another, with Parallel as
 * one step that ends when its slowest routine does. Steps and routines write to a journal, whose
 * order is the main evidence.
 */
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/task.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "game/services/util/routine_chain.h"
#include "support/game/game_test.h"

namespace {

using game::services::ChainBase;
using game::services::Routine;
using game::services::StartChain;

class RoutineChains : public support::GameTest {
protected:
    engine::Component& Target() {
        return *Spawn(R"({ "components": [{ "type": "CanvasGroup" }] })").GetComponent<engine::CanvasGroup>();
    }
    std::vector<std::string> journal;

    // Makes a routine without starting it; the wait begins when the lambda is called. Seconds and
    // name are captured by value, since the parameters are gone by then.
    Routine Waits(double seconds, std::string name) {
        return [this, seconds, name] { return Note(seconds, name); };
    }
    engine::Task<> Note(double seconds, std::string name) {
        co_await engine::WaitSeconds(seconds);
        journal.push_back(name);
    }
};

TEST_F(RoutineChains, RunTheirStepsInTurnFromTheNextFrame) {
    engine::Component& target = Target();
    const double start = engine::Time().GameSeconds();
    double calledAt = 0;
    ChainBase& chain = StartChain(target)
                           .Wait(1)
                           .Call([&] { journal.push_back("first call"); })
                           .Call([&] {
                               journal.push_back("second call");
                               calledAt = engine::Time().GameSeconds();
                           })
                           .Parallel({Waits(0.3, "slow"), Waits(0.1, "quick")})
                           .Call([&] { journal.push_back("after both"); });
    // No step runs inside the StartChain expression, so the steps added after it are still in
    // time.
    EXPECT_TRUE(journal.empty());
    engine::Task<> finished = chain.Finished();
    ASSERT_TRUE(RunUntil([&] { return finished.IsDone(); }, 3));

    EXPECT_EQ(journal,
              (std::vector<std::string>{"first call", "second call", "quick", "slow", "after both"}));
    EXPECT_NEAR(calledAt - start, 1, 0.1);
    EXPECT_FALSE(chain.IsPlaying());
    // Once finished, the same chain object is handed out again for this target.
    EXPECT_EQ(&StartChain(target), &chain);
}

}  // namespace
