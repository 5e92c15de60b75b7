/*
 * Drives the rewards popup service through whole days of play by moving the wall clock. Start
 * brings up the real services in a queue and hooks a refresh counter; Pass then moves time on, and
 * ClaimAll uses up the four slots. A test calls Start first, since the service reference is empty
 * until then. The expected times all count from the 20:00 start.
 */
#include <gmock/gmock.h>

#include "engine/core/clock.h"
#include "game/ads/ads_popup_service.h"
#include "game/content/settings_service.h"
#include "game/meta/meta_test.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/store_prefs.h"
#include "game/services/cached_services.h"
#include "game/services/start_order.h"
#include "game/services/updater_service.h"

namespace game::ads {
namespace {

using testing::ThrowsMessage;

// The ladder over the real player preferences, on a wall clock set to 20:00 local time.
class AdsPopup : public support::MetaTest {
protected:
    void Start() {
        // The clock is set before the queue runs, so that the services already see this time when
        // they start. Local time matters here, because the tests place midnight four hours after
        // the start.
        engine::Time().SetWallClock(
            engine::DateTime(2026, 3, 10, 20, 0, 0, engine::DateTimeKind::Local).ToUniversalTime());
        services::StartUpQueue()
            .AddService<services::UpdaterService>()
            .AddService<content::ExternalGameSettingsService>(
                engine::Template<>("services/external_game_settings_service"))
            .AddService<meta::PlayerPrefsService>()
            .AddService<AdsPopupService>()
            .SetOnComplete([this] { started = true; })
            .Apply();
        ASSERT_TRUE(RunUntil([this] { return started; }, 10));
        ASSERT_TRUE(services::CachedServices::PlayerPrefs()) << "prefs";
        service = services::CachedServices::AdsPopupService();
        ASSERT_TRUE(service) << "popup";
        // The counter is hooked after start-up, so a refresh made while starting is not in it and
        // the tests count from zero.
        service->OnRewardsRefreshed.Add(this, [this] { ++refreshes; });
    }

    // Moves the wall clock and lets the one-second check run.
    void Pass(double hours) {
        Advance(hours * 3600);
        Step(90);
    }

    void ClaimAll() {
        // Four claims move the index from 0 to 4, one past the last slot, which is the state that
        // begins the cooldown.
        for (int slot = 0; slot < 4; ++slot) {
            service->MarkRewardReceived();
        }
    }

    bool started = false;
    engine::Ref<IAdsPopupService> service;
    int refreshes = 0;
};

TEST_F(AdsPopup, TheFirstStartRefreshesAndANewDayStartsTheLadderAgain) {
    Start();
    EXPECT_EQ(service->CurrentSlotIndex(), 0);
    EXPECT_FALSE(service->HasCooldown());
    service->MarkRewardReceived();
    service->MarkRewardReceived();
    Pass(4.5);  // 00:30 the next day.
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(service->CurrentSlotIndex(), 0);
}

TEST_F(AdsPopup, TheFourthClaimStartsASixHourCooldownThatMidnightDoesNotEnd) {
    Start();
    ClaimAll();
    ASSERT_TRUE(service->HasCooldown());
    EXPECT_THAT([this] { service->GetReward(); },
                ThrowsMessage<AdsPopupException>("Incorrect current slot index (current: 4, max: 4)"));
    // The cooldown runs from 20:00 to 02:00. Five hours on, at 01:00, one hour is left; the
    // further 1.01 hours end just past 02:00, and only then does the refresh come.
    Pass(5);  // 01:00 the next day.
    EXPECT_EQ(refreshes, 0);
    EXPECT_NEAR(service->CooldownRemainingTime().TotalHours(), 1, 0.01);
    Pass(1.01);
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(service->HasCooldown());
    EXPECT_THAT([this] { (void)service->CooldownRemainingTime(); },
                ThrowsMessage<AdsPopupException>("Cooldown timer is not available"));
}

TEST_F(AdsPopup, TheSkipIsOfferedOnceACalendarDayDuringACooldown) {
    Start();
    EXPECT_FALSE(service->IsSkipTimerButtonAvailable());
    ClaimAll();
    EXPECT_TRUE(service->IsSkipTimerButtonAvailable());
    // The forced refresh opens the slots again, so the second ClaimAll can start another cooldown
    // on the same day, now with the skip already used.
    service->RefreshRewardsForced();
    service->MarkSkipTimerButtonUsed();
    ClaimAll();
    EXPECT_FALSE(service->IsSkipTimerButtonAvailable());
    Pass(4.5);  // 00:30 the next day, still cooling down.
    EXPECT_TRUE(service->IsSkipTimerButtonAvailable());
}

}  // namespace
}  // namespace game::ads
