/*
 * Checks what the ads information service answers without its services, and that it reports level
 * changes once the level has been read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dormant/sdk/ads/ads_necessary_info.h"
#include "framework/services.h"
#include "platform/statistics_manager.h"
#include "support/engine_test.h"

namespace sdk::ads {
namespace {

using AdsNecessaryInfo = support::EngineTest;

TEST_F(AdsNecessaryInfo, WithoutItsServicesTheKitsInfoAnswersDefaults) {
    const AdsNecessaryInfoServiceImplementation info("no_ads");
    // Tells a missing statistics service apart from a real level.
    EXPECT_EQ(info.CurrentPlayerLevel(), -1);
    EXPECT_FALSE(info.IsPersonalDataDeleted());
    EXPECT_FALSE(info.IsNoAdsActive());
    EXPECT_FALSE(info.IsSubscriptionActive());
}

TEST_F(AdsNecessaryInfo, EachLevelChangeIsOneUpdateOnceTheLevelWasRead) {
    const auto statistics = std::make_shared<platform::StatisticsManager>();
    // Registered before the info object is used, so that it can find the manager.
    framework::Services::CreateServiceSingleton<framework::IStatisticsManager, platform::StatisticsManager>(
        statistics);
    AdsNecessaryInfoServiceImplementation info("no_ads");
    std::vector<int> updates;
    info.OnPlayerLevelUpdate.Add(this, [&](int level) { updates.push_back(level); });
    statistics->SetCurrentLevelNumber(2);
    EXPECT_TRUE(updates.empty());  // Nothing has read the level yet.

    EXPECT_EQ(info.CurrentPlayerLevel(), 2);
    // The second read must not subscribe again, or the change to 3 would be reported twice.
    EXPECT_EQ(info.CurrentPlayerLevel(), 2);
    statistics->SetCurrentLevelNumber(3);
    EXPECT_EQ(updates, std::vector<int>{3});
}

}  // namespace
}  // namespace sdk::ads
