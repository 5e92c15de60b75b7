#include "game/ads/custom_advertising_necessary_info.h"
#include "framework/event_aggregator.h"
#include "game/flow/app_lifecycle/application_manager.h"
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
    Step();

    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(flow::ApplicationManager::IsGdprDataDeleted());
}

TEST_F(CustomAdvertisingNecessaryInfoTest, WithoutServicesTheStateReadsAsDefaults) {
    const CustomAdvertisingNecessaryInfo info;
    EXPECT_EQ(info.CurrentPlayerLevel(), -1);
    EXPECT_FALSE(info.IsPersonalDataDeleted());
    EXPECT_FALSE(info.IsNoAdsActive());
    EXPECT_FALSE(info.IsSubscriptionActive());
}

}  // namespace
}  // namespace game::ads
