/*
 * Pins down the A/B records that the advertising code reads: first the values they hold before any
 * manifest arrives, then what Populate makes of parsed JSON. Each test builds its own records on
 * the stack, so nothing populated in one reaches the other.
 */
#include <nlohmann/json.hpp>

#include "game/ads/ab_test_records.h"
#include "support/game/game_test.h"

namespace game::ads {
namespace {

class AbRecords : public support::GameTest {};

TEST_F(AbRecords, DefaultsAllowNoBannerAndLateInterstitials) {
    const AdvertisingAbTestData defaults;
    // This is the largest 32-bit int, so no int level can lie above it; that is how the record
    // says "no banner" without a separate flag.
    EXPECT_EQ(defaults.minLevelForBannerShowing, 2147483647);
    EXPECT_EQ(defaults.minLevelForInterstitialShowing, 2);
    EXPECT_FLOAT_EQ(defaults.delayBetweenInterstitials, 80);
    EXPECT_FALSE(defaults.isNeedShowInactivityInterstitial);
    EXPECT_FLOAT_EQ(defaults.delayBetweenInactivityInterstitials, 60);
    EXPECT_TRUE(defaults.isNeedShowResultScreenInterstitial);
    EXPECT_EQ(ProductAnalyticsSamplingAbTestData::ProductDropEvents().size(), 65U);
}

TEST_F(AbRecords, AManifestChangesOnlyWhatItNamesAndReplacesListsWhole) {
    AdvertisingAbTestData advertising;
    // The key that matches no field is passed over without a throw, and a field the text leaves
    // out keeps its default, as the delay of 80 shows.
    advertising.Populate(engine::ParseJson(R"({ "minLevelForBannerShowing": 5, "unknown": 1 })"));
    EXPECT_EQ(advertising.minLevelForBannerShowing, 5);
    EXPECT_FLOAT_EQ(advertising.delayBetweenInterstitials, 80);

    framework::AbTestRewardSettingsData rewards;
    rewards.Populate(engine::ParseJson(R"({ "rewardedVideoAbSettings": [
        { "placementName": "result_screen", "rvSettings": { "rewardValue": 75 } },
        { "placementName": "result_screen", "rvSettings": { "rewardValue": 10 } } ] })"));
    ASSERT_EQ(rewards.rewardedVideoAbSettings.size(), 2U);
    // Both entries share a name and both stay in the list; the look-up answers with the first, 75
    // and not 10.
    EXPECT_FLOAT_EQ(rewards.GetRvSettings("result_screen").rewardValue, 75);
    EXPECT_FALSE(rewards.GetRvPlacementData("chest"));
    EXPECT_THROW(rewards.GetRvSettings("chest"), std::out_of_range);

    const CustomModulesSamplingAbTestData sampling;
    EXPECT_EQ(sampling.samplingTestDataPerModule.At(CustomModulesSamplingAbTestData::CloudAnalyticsModule)
                  .samplingDropPercent,
              0);
    EXPECT_FALSE(
        sampling.samplingTestDataPerModule.Contains(CustomModulesSamplingAbTestData::AttributionModule));
}

}  // namespace
}  // namespace game::ads
