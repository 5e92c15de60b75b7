/*
 * Checks when tasks finish, how they are cancelled and who hears of their failures. The coroutines
 * belong to a worker and are moved along by steps, while a watcher writes down the outcome of the
 * task it awaits.
 */
#include "engine/core/task.h"

#include "engine/core/clock.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Tasks = support::EngineTest;

struct Worker : Owner {
    // The held pointer is unused in the body: as a parameter it lives in the coroutine, so its use
    // count tells whether that was destroyed.
    Task<int> Answer(double seconds, std::shared_ptr<int> held = nullptr, CancellationToken token = {}) {
        co_await WaitSeconds(seconds, token);
        co_return 42;
    }

    Task<> Break() {
        co_await NextFrame();
        throw std::runtime_error("broken");
    }

    Task<> Watch(Task<int> task) {
        try {
            outcome = std::to_string(co_await task);
        } catch (const OperationCancelled&) {
            outcome = "cancelled";
        }
    }

    std::string outcome;
};

TEST_F(Tasks, GameTimeStopsWithTheScaleAndRealTimeDoesNot) {
    Worker worker;
    const Task<int> answer = worker.Answer(0.5);
    const Task<> real = WaitRealSeconds(0.5);
    Time().SetScale(0);
    Step(30);
    EXPECT_TRUE(real.IsDone());

    Time().SetScale(2);
    // At double scale 0.5 s of game time takes 15 steps, so the 14th must not be enough.
    Step(14);
    EXPECT_FALSE(answer.IsDone());
    Step();
    worker.Watch(answer);
    EXPECT_EQ(worker.outcome, "42") << "awaiting a finished task must not yield";
}

TEST_F(Tasks, EndWithTheirOwnerOrTheirToken) {
    Worker watcher;
    auto worker = std::make_unique<Worker>();
    const auto held = std::make_shared<int>();
    watcher.Watch(worker->Answer(100, held));
    worker.reset();
    Step();
    EXPECT_EQ(watcher.outcome, "cancelled");
    EXPECT_EQ(held.use_count(), 1);

    CancellationSource parent;
    watcher.outcome.clear();
    // The linked source is a temporary, so its token must still hear the parent after it is gone.
    watcher.Watch(watcher.Answer(100, nullptr, CancellationSource::Linked({parent.Token()}).Token()));
    parent.Cancel();
    Step();
    EXPECT_EQ(watcher.outcome, "cancelled");
    EXPECT_EQ(WaitingTaskCount(), 0);
}

TEST_F(Tasks, AFailureIsReportedOnlyIfNobodyAwaitedIt) {
    Worker worker;
    const Task<> all = WhenAll({worker.Break(), WaitSeconds(1)});
    RunFor(0.5);
    // One task has failed by now, but the whole waits for the other as well before it throws.
    EXPECT_FALSE(all.IsDone());
    RunFor(0.5);
    EXPECT_THROW(all.Result(), std::runtime_error);
    EXPECT_THAT(TakeErrors(), ElementsAre());

    worker.Break();
    Step(2);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Worker: broken")));
}

}  // namespace
}  // namespace engine
