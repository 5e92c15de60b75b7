/*
 * Checks how long ad loading backs off after failures, which clock a load's delay is measured on,
 * what the JSON record for ad revenue holds, and which mediation state is gone after an engine
 * restart. The back-off is pure arithmetic and runs without an engine; the other cases use the
 * engine fixture, whose steps move the game's time.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

#include "engine/core/json.h"
#include "sdk/ads/mediation.h"
#include "support/engine_test.h"

namespace sdk::ads {
namespace {

TEST(MediationBackOff, EachFailureInARowDoublesTheWaitUpToAMinuteAndFourSeconds) {
    // The wait is 2 to the power of the failures: the third gives 8 and the sixth 64. The seventh
    // is there to show the cap, as doubling would give 128.
    std::vector<float> waits;
    for (int failures = 1; failures <= 7; ++failures) {
        waits.push_back(MediationLoadClock::RetryDelay(failures));
    }
    EXPECT_EQ(waits, (std::vector<float>{2, 4, 8, 16, 32, 64, 64}));
}

// The delays that the analytics report are the game's, so that a seeded run reports the same ones on a busy
// machine: real time spent between steps does not count.
using MediationTiming = support::EngineTest;

TEST_F(MediationTiming, ALoadsDelayIsCountedInTheGamesTime) {
    MediationLoadClock clock;
    clock.requestDate = MediationLoadClock::Now();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(clock.ResponseDelay(), 0);
    Step(6);
    // The delay is in milliseconds: 6 steps of 1/60 s are 0.1 s, so 100.
    EXPECT_EQ(clock.ResponseDelay(), 100) << "six steps of a sixtieth of a second";
}

using MediationRevenue = support::EngineTest;

TEST_F(MediationRevenue, TheImpressionRecordIsTextsInItsKeyOrderWithNoSegment) {
    MediationUtils::Initialize();
    const std::string record =
        MediationUtils::GetRevenueInfo(framework::AdModule::RewardedVideo, {.adUnitIdentifier = "unit",
                                                                            .networkName = "net",
                                                                            .creativeIdentifier = "c1",
                                                                            .placement = "p",
                                                                            .revenue = 0.25});
    const engine::Json json = engine::ParseJson(record);
    // Sorted keys would put app_version right after ad_format, so this list also pins that parsing
    // keeps the order of the text.
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"ad_format", "country_code", "id", "max_ad_unit_id",
                                              "network_name", "revenue", "third_party_ad_placement_id",
                                              "app_version", "user_segment"}));
    EXPECT_EQ(json["ad_format"], "RewardedVideo");
    // The revenue goes in as the number 0.25 and must come out as a string.
    EXPECT_EQ(json["revenue"], "0.25");
    EXPECT_EQ(json["max_ad_unit_id"], "unit");
    EXPECT_TRUE(json["user_segment"].is_null());
}

using MediationEngineState = support::EngineTest;

TEST_F(MediationEngineState, TheConsentAndTheCachedVersionDieWithTheEngine) {
    NxMediationManager::SetUserConsent(true);
    MediationUtils::Initialize();
    ASSERT_TRUE(NxMediationManager::HasUserConsent());

    RestartEngine();
    EXPECT_FALSE(NxMediationManager::HasUserConsent());
    // Initialize is not called again after the restart, so a version kept from before it would
    // show up here.
    const engine::Json record = engine::ParseJson(
        MediationUtils::GetRevenueInfo(framework::AdModule::Banner, {.adUnitIdentifier = "unit"}));
    EXPECT_EQ(record["app_version"], "");
}

}  // namespace
}  // namespace sdk::ads
