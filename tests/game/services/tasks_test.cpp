/*
 * Checks how Delay follows the clock's scale: by default it waits out a pause, with false as its
 * third argument it runs on real time, and a cancelled token ends it.
 */
#include "game/services/tasks.h"
#include "engine/core/clock.h"
#include "engine/core/task.h"
#include "support/game/game_test.h"

namespace {

class Delays : public support::GameTest {};

TEST_F(Delays, StartedWhilePausedWaitForTheGameToResume) {
    engine::Time().SetScale(0);
    engine::Task<> delay = game::services::Delay(0.2F);
    // 0.5 s is well past the 0.2 s asked for, so a delay that ran through the pause would be done.
    RunFor(0.5);
    EXPECT_EQ(delay.Status(), engine::TaskStatus::Running);

    // The length is divided by the scale as it is when the game resumes: 0.2 s at half speed is 0.4 s.
    engine::Time().SetScale(0.5F);
    const double resumedAt = engine::Time().RealSeconds();
    ASSERT_TRUE(RunUntil([&] { return delay.IsDone(); }, 2));
    EXPECT_EQ(delay.Status(), engine::TaskStatus::Succeeded);
    EXPECT_NEAR(engine::Time().RealSeconds() - resumedAt, 0.4, 0.05);
}

TEST_F(Delays, RealTimeDelaysIgnoreThePauseAndCancellationEndsThem) {
    engine::Time().SetScale(0);
    engine::Task<> realTime = game::services::Delay(0.1F, {}, false);
    ASSERT_TRUE(RunUntil([&] { return realTime.IsDone(); }, 1));
    EXPECT_EQ(realTime.Status(), engine::TaskStatus::Succeeded);

    engine::CancellationSource source;
    // The scale is still 0 and this delay follows it, so here the token is what ends it.
    engine::Task<> endless = game::services::Delay(-0.001F, source.Token());
    RunFor(0.2);
    EXPECT_FALSE(endless.IsDone());
    source.Cancel();
    Step();
    EXPECT_EQ(endless.Status(), engine::TaskStatus::Cancelled);
}

}  // namespace
