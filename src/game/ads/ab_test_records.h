#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/schema_fwd.h"
#include "framework/contracts/ab_test_data.h"
#include "framework/contracts/advertising.h"

namespace game::ads {

// Marks the game's project among the A/B records; it has no members.
struct AbTestData final : framework::IAbTestData {
    static void Describe(engine::Schema<AbTestData>& schema);
    static AbTestData& Instance();
};

// The advertising settings that a test may change. Exists once per run. Of the in-game pacing it keeps
// the game's own defaults: no banner, ever; interstitials from level 2, 80 s apart; none on inactivity.
struct AdvertisingAbTestData final : framework::InGameAdvertisingAbTestData {
    std::map<framework::AdModule, float> advertisingAvailabilityEventInfo{
        {framework::AdModule::RewardedVideo, 10},
        {framework::AdModule::Interstitial, 15},
        {framework::AdModule::Banner, 5}};
    bool isNeedShowInterstitialBeforeResult = false;
    bool isNeedShowInterstitialAfterResult = false;
    bool isNeedShowInterstitialAfterSegment = false;
    bool isNeedShowInterstitialAfterBackground = false;
    bool isNeedShowSettingsOpenInterstitials = false;
    bool isNeedShowSettingsCloseInterstitials = false;
    bool isNeedShowGalleryOpenInterstitials = false;
    bool isNeedShowGalleryCloseInterstitials = false;
    bool isNeedShowInGameRestartInterstitial = false;
    bool isNeedShow9ChestInterstitial = false;
    bool isNeedShowDebugInterstitial = false;
    bool isNeedShowResultScreenInterstitial = true;

    AdvertisingAbTestData();

    static void Describe(engine::Schema<AdvertisingAbTestData>& schema);
    static AdvertisingAbTestData& Instance();
};

// Sampling for a product analytics bridge that this build does not hold: everything it lists is dropped.
struct ProductAnalyticsSamplingAbTestData final : framework::SamplingAbTestData {
    ProductAnalyticsSamplingAbTestData();
    static void Describe(engine::Schema<ProductAnalyticsSamplingAbTestData>& schema);
    static std::vector<std::string> ProductDropEvents();
};

// Sampling by analytics module: with these defaults no event that the game sends is dropped.
struct CustomModulesSamplingAbTestData final : framework::ModulesSamplingAbTestData {
    static constexpr auto ProductAnalyticsModule = "sdk.analytics.ProductAnalyticsServiceImplementor";

    CustomModulesSamplingAbTestData();
    static void Describe(engine::Schema<CustomModulesSamplingAbTestData>& schema);
};

void RegisterAdsTypes(engine::TypeRegistry& types);

}  // namespace game::ads
