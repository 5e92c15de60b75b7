#include <gtest/gtest.h>

#include "dormant/sdk/ads/ads_necessary_info.h"
#include "support/engine_test.h"

namespace sdk::ads {
namespace {

using AdsNecessaryInfo = support::EngineTest;

TEST_F(AdsNecessaryInfo, WithoutItsServicesTheKitsInfoAnswersDefaults) {
    const AdsNecessaryInfoServiceImplementation info("no_ads");
    EXPECT_EQ(info.CurrentPlayerLevel(), -1);
    EXPECT_FALSE(info.IsPersonalDataDeleted());
    EXPECT_FALSE(info.IsNoAdsActive());
    EXPECT_FALSE(info.IsSubscriptionActive());
}

}  // namespace
}  // namespace sdk::ads
