/*
 * Counts how often a scheduled method runs while the test steps frames or lets time pass. Each
 * test makes its own scheduler component and hands it the same counter method.
 */
#include "platform/scheduler.h"
#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace platform {
namespace {

class Schedulers : public support::EngineTest {
protected:
    static framework::IScheduler& Make() {
        return engine::SceneObject::Create("Scheduler").AddComponent<Scheduler>();
    }

    // Built anew at each use, yet from the same object and member, which is how a later request
    // finds the earlier one.
    framework::ScheduledMethod Counter() { return {this, &Schedulers::Count}; }
    void Count() { ++runs; }

    int runs = 0;
};

// The shared instance may be an earlier scheduler than the one a task was given to.
TEST_F(Schedulers, AOneShotRunsOnceWhicheverSchedulerHoldsIt) {
    // Called first so that the shared instance exists before the second scheduler is made and
    // cannot be that one.
    Scheduler::Instance();
    framework::IScheduler& queued = Make();
    ASSERT_NE(&Scheduler::Instance(), &queued);
    queued.CallMethodWithDelay(Counter(), 0);
    Step(4);
    EXPECT_EQ(runs, 1);
}

TEST_F(Schedulers, RepeatingMethodsChangeTheirIntervalAndSurviveAReschedule) {
    framework::IScheduler& scheduler = Make();
    scheduler.ScheduleMethod(Counter());
    Step(3);
    EXPECT_EQ(runs, 3);

    // Replaces the running schedule instead of adding to it, so the count stays at 3.
    scheduler.ScheduleMethod(Counter(), 1000);
    Step(3);
    EXPECT_EQ(runs, 3);

    // Dropped and asked for again within one frame: the later request stands.
    scheduler.UnscheduleMethod(Counter());
    scheduler.ScheduleMethod(Counter());
    Step(3);
    EXPECT_EQ(runs, 6);

    scheduler.UnscheduleMethod(Counter());
    Step(3);
    EXPECT_EQ(runs, 6);
}

TEST_F(Schedulers, ScaledTasksStandStillWhileTimeDoes) {
    framework::IScheduler& scheduler = Make();
    // With time stopped the 0.1 second task waits, while the zero delay still runs (1). The
    // unscaled task ignores the stop (2), and the waiting one finishes once time moves again (3).
    engine::Time().SetScale(0);
    scheduler.CallMethodWithDelay(Counter(), 0.1f);
    scheduler.CallMethodWithDelay(Counter(), 0);
    RunFor(1);
    EXPECT_EQ(runs, 1);
    scheduler.CallMethodWithDelay(Counter(), 0.1f, true);
    RunFor(1);
    EXPECT_EQ(runs, 2);
    engine::Time().SetScale(1);
    RunFor(1);
    EXPECT_EQ(runs, 3);
}

}  // namespace
}  // namespace platform
