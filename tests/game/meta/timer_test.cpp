/*
 * Runs named timers against a wall clock that the tests move by hand. A timer's state is found by
 * its name, so a second object made with the same name picks up where the first left off.
 * UpdatableTimer adds an end event, raised from the updater service's frame update, which
 * UpdateFrame calls directly. The fixture brings up the services before each test.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "framework/startup/initialization_queue.h"
#include "game/content/settings_service.h"

#include "game/meta/player_prefs_service.h"
#include "game/meta/timers/timer.h"
#include "game/services/cached_services.h"
#include "game/services/start_order.h"
#include "game/services/updater_service.h"
#include "support/game/game_test.h"

namespace {

using game::meta::Timer;
using game::meta::UpdatableTimer;

class Timers : public support::GameTest {
protected:
    void SetUp() override {
        engine::Time().SetWallClock(engine::Time().UtcNow());
        bool started = false;
        game::services::StartUpQueue()
            .AddService<game::services::UpdaterService>()
            .AddService<game::content::ExternalGameSettingsService>(
                engine::Template<>("services/external_game_settings_service"))
            .AddService<game::meta::PlayerPrefsService>()
            .SetOnComplete([&] { started = true; })
            .Apply();
        // A fatal failure in SetUp keeps the test body from running, so no test meets services
        // that are not up.
        ASSERT_TRUE(RunUntil([&] { return started; }, 5));
    }

    static void UpdateFrame() { game::services::CachedServices::Updater()->CustomUpdate(1.0F / 60); }
};

TEST_F(Timers, OutliveTheirObjectsUntilTheirTimeRunsOut) {
    Timer("cooldown").StartHours(3);
    engine::Time().AdvanceWallClock(engine::TimeSpan::FromHours(2));
    const Timer resumed("cooldown");
    ASSERT_TRUE(resumed.IsValid());
    // 3 h less 2 h leaves 3600 s, and the percentage is the share still left, 1 h of 3 h, not the
    // share used.
    EXPECT_NEAR(resumed.RemainingTime().TotalSeconds(), 3600, 1);
    EXPECT_NEAR(resumed.RemainingTimePercentage(), 1.0 / 3, 0.01);

    // Ran out while nobody looked: cleared, without an end.
    engine::Time().AdvanceWallClock(engine::TimeSpan::FromHours(2));
    EXPECT_FALSE(Timer("cooldown").IsValid());
    EXPECT_FALSE(Timer("cooldown").IsValid());
}

TEST_F(Timers, AnUpdatableTimerEndsOnceInTheFrameAfterItsTime) {
    UpdatableTimer timer("draft");
    int ended = 0;
    timer.OnEnded.Add(this, [&] { ++ended; });
    // A zero length does not end the timer inside the call: it still counts as running, so the
    // next start throws, and the update raises OnEnded.
    timer.StartSeconds(0);
    EXPECT_THROW(timer.StartSeconds(5), game::services::TimerException);
    UpdateFrame();
    UpdateFrame();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Timer("draft").IsValid());

    // A negative length never ends by itself.
    timer.StartSeconds(-5);
    engine::Time().AdvanceWallClock(engine::TimeSpan::FromDays(400));
    UpdateFrame();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(timer.IsInfinite());
    EXPECT_FALSE(timer.IsTimeExpired());
}

}  // namespace
