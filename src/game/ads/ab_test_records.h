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

// The advertising settings that a test may change. Exists once per run.
struct AdvertisingAbTestData final : framework::IInGameAdvertisingAbTestData {
    std::map<framework::AdModule, float> advertisingAvailabilityEventInfo{
        {framework::AdModule::RewardedVideo, 10},
        {framework::AdModule::Interstitial, 15},
        {framework::AdModule::Banner, 5}};
    int minLevelForBannerShowing = 2147483647;  // No banner, ever.
    int minLevelForInterstitialShowing = 2;
    float delayBetweenInterstitials = 80;  // Seconds.
    bool isNeedShowInterstitialBeforeResult = false;
    bool isNeedShowInterstitialAfterResult = false;
    bool isNeedShowInterstitialAfterSegment = false;
    bool isNeedShowInterstitialAfterBackground = false;
    bool isNeedShowInactivityInterstitial = false;
    float delayBetweenInactivityInterstitials = 60;  // Seconds.
    bool isNeedShowSettingsOpenInterstitials = false;
    bool isNeedShowSettingsCloseInterstitials = false;
    bool isNeedShowGalleryOpenInterstitials = false;
    bool isNeedShowGalleryCloseInterstitials = false;
    bool isNeedShowInGameRestartInterstitial = false;
    bool isNeedShow9ChestInterstitial = false;
    bool isNeedShowDebugInterstitial = false;
    bool isNeedShowResultScreenInterstitial = true;

    static void Describe(engine::Schema<AdvertisingAbTestData>& schema);
    static AdvertisingAbTestData& Instance();

    int MinLevelForBannerShowing() const override { return minLevelForBannerShowing; }
    int MinLevelForInterstitialShowing() const override { return minLevelForInterstitialShowing; }
    float DelayBetweenInterstitials() const override { return delayBetweenInterstitials; }
    float DelayBetweenInactivityInterstitials() const override { return delayBetweenInactivityInterstitials; }
    bool IsNeedShowInactivityInterstitial() const override { return isNeedShowInactivityInterstitial; }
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
