/*
 * Follows the state that the advertising rules ask the game for: deleted personal data, the
 * player's level, and the paid offers that turn advertising off. One test sends the deletion
 * event, one reads everything with no service started, and one starts settings and preferences to
 * follow battles played into level updates.
 */
#include "game/ads/custom_advertising_necessary_info.h"

#include <vector>

#include "framework/event_aggregator.h"
#include "framework/startup/initialization_queue.h"
#include "game/content/settings_service.h"
#include "game/flow/app_lifecycle/application_manager.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/common_prefs.h"
#include "game/services/cached_services.h"
#include "game/services/start_order.h"
#include "sdk/privacy/privacy_manager.h"
#include "support/game/game_test.h"

namespace game::ads {
namespace {

using CustomAdvertisingNecessaryInfoTest = support::GameTest;

TEST_F(CustomAdvertisingNecessaryInfoTest, ADeletionBeforeAnyRuleReadTheFlagStillLocksTheGame) {
    CustomAdvertisingNecessaryInfo info;
    int heard = 0;
    info.OnPersonalDataDeletingDetect.Add(&info, [&] { ++heard; });
    ASSERT_FALSE(flow::ApplicationManager::IsGdprDataDeleted());

    framework::EventDispatcher::Dispatch(sdk::privacy::PrivacyPersonalDataDeletingDetected{});
    // The reaction is checked only after a step, so the test does not demand that it happen inside
    // Dispatch.
    Step();

    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(flow::ApplicationManager::IsGdprDataDeleted());
}

TEST_F(CustomAdvertisingNecessaryInfoTest, WithoutServicesTheStateReadsAsDefaults) {
    const CustomAdvertisingNecessaryInfo info;
    // No start-up queue has run in this test, so there are no player preferences to ask; -1 cannot
    // be mistaken for a count of battles.
    EXPECT_EQ(info.CurrentPlayerLevel(), -1);
    EXPECT_FALSE(info.IsPersonalDataDeleted());
    EXPECT_FALSE(info.IsNoAdsActive());
    EXPECT_FALSE(info.IsSubscriptionActive());
}

TEST_F(CustomAdvertisingNecessaryInfoTest, EachPlayedBattleIsOneLevelUpdateOnceTheLevelWasRead) {
    bool started = false;
    services::StartUpQueue()
        .AddService<content::ExternalGameSettingsService>(
            engine::Template<>("services/external_game_settings_service"))
        .AddService<meta::PlayerPrefsService>()
        .SetOnComplete([&] { started = true; })
        .Apply();
    ASSERT_TRUE(RunUntil([&] { return started; }, 5));
    meta::CommonPrefs& common = services::CachedServices::PlayerPrefs()->Common();
    common.SetPlayedBattlesCount(3);

    CustomAdvertisingNecessaryInfo info;
    const engine::Owner listener;
    std::vector<int> updates;
    info.OnPlayerLevelUpdate.Add(&listener, [&](int level) { updates.push_back(level); });
    // The count goes from 3 to 4 while the listener is already attached, yet nothing is reported:
    // updates begin with the first read of the level, not with adding a listener.
    common.SetPlayedBattlesCount(4);
    EXPECT_TRUE(updates.empty());  // Nothing has read the level yet.

    EXPECT_EQ(info.CurrentPlayerLevel(), 4);
    // The second read is deliberate. If each read hooked the battle count anew, the change to 5
    // would be reported twice and the list would be {5, 5}.
    EXPECT_EQ(info.CurrentPlayerLevel(), 4);
    common.SetPlayedBattlesCount(5);
    EXPECT_EQ(updates, std::vector<int>{5});
    EXPECT_EQ(info.CurrentPlayerLevel(), 5);
}

}  // namespace
}  // namespace game::ads
