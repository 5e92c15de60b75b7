/*
 * Fills in the game's default A/B values and tells the engine's schema which text name stands for
 * which member. The constructors set the defaults, and the Describe functions then expose those
 * same members by name. The product analytics record builds its own drop list, and the record for
 * sampling by module stores a copy of it beside two other modules. RegisterAdsTypes makes the
 * records known to the type registry.
 */
#include "game/ads/ab_test_records.h"

#include "engine/core/describe.h"
#include "engine/core/global.h"
#include "engine/scene/schema.h"
#include "game/ads/rate_us_service.h"

namespace game::ads {
namespace {

// The ad-event words of what the product analytics bridge drops: this build's mediation, and an older
// service that it no longer holds.
std::vector<std::string> AdEvents(const std::string& word) {
    // One word yields 19 names: 13 from the first loop, two with the "af_" prefix and four from
    // the last loop. "max" gives "max_video_show" and also "af_max_video_reward".
    std::vector<std::string> names;
    for (const char* tail : {"_interstitial_availability_check", "_interstitial_request",
                             "_interstitial_answer", "_video_request", "_video_answer", "_interstitial_show",
                             "_video_show", "_video_availability_check", "_interstitial_click",
                             "_video_click", "_banner_availability_check", "_banner_show", "_banner_click"}) {
        names.push_back(word + tail);
    }
    // Here the word stands in the middle of the name, so these two cannot come from the loops,
    // which only append a tail.
    names.push_back("af_" + word + "_video_reward_placement_show");
    names.push_back("af_" + word + "_video_reward");
    for (const char* tail :
         {"_interstitial_try_show", "_interstitial_close", "_video_try_show", "_video_close"}) {
        names.push_back(word + tail);
    }
    return names;
}

}  // namespace

void AbTestData::Describe(engine::Schema<AbTestData>&) {}

AbTestData& AbTestData::Instance() {
    return engine::Global<AbTestData>();
}

// These four members belong to the base class, so they are assigned in the body; a constructor's
// initializer list can name only the class's own members and its bases.
AdvertisingAbTestData::AdvertisingAbTestData() {
    // The largest value of a 32-bit int: no battle count can exceed it.
    minLevelForBannerShowing = 2147483647;
    minLevelForInterstitialShowing = 2;
    delayBetweenInterstitials = 80;
    isNeedShowInactivityInterstitial = false;
}

// The inherited pacing fields are listed here together with the record's own. A new member stays
// unknown to the schema until it gets a line here, and renaming a member leaves its text name as
// it was.
void AdvertisingAbTestData::Describe(engine::Schema<AdvertisingAbTestData>& schema) {
    using T = AdvertisingAbTestData;
    schema.Field("advertisingAvailabilityEventInfo", &T::advertisingAvailabilityEventInfo)
        .Field("minLevelForBannerShowing", &T::minLevelForBannerShowing)
        .Field("minLevelForInterstitialShowing", &T::minLevelForInterstitialShowing)
        .Field("delayBetweenInterstitials", &T::delayBetweenInterstitials)
        .Field("isNeedShowInterstitialBeforeResult", &T::isNeedShowInterstitialBeforeResult)
        .Field("isNeedShowInterstitialAfterResult", &T::isNeedShowInterstitialAfterResult)
        .Field("isNeedShowInterstitialAfterSegment", &T::isNeedShowInterstitialAfterSegment)
        .Field("isNeedShowInterstitialAfterBackground", &T::isNeedShowInterstitialAfterBackground)
        .Field("isNeedShowInactivityInterstitial", &T::isNeedShowInactivityInterstitial)
        .Field("delayBetweenInactivityInterstitials", &T::delayBetweenInactivityInterstitials)
        .Field("isNeedShowSettingsOpenInterstitials", &T::isNeedShowSettingsOpenInterstitials)
        .Field("isNeedShowSettingsCloseInterstitials", &T::isNeedShowSettingsCloseInterstitials)
        .Field("isNeedShowGalleryOpenInterstitials", &T::isNeedShowGalleryOpenInterstitials)
        .Field("isNeedShowGalleryCloseInterstitials", &T::isNeedShowGalleryCloseInterstitials)
        .Field("isNeedShowInGameRestartInterstitial", &T::isNeedShowInGameRestartInterstitial)
        .Field("isNeedShow9ChestInterstitial", &T::isNeedShow9ChestInterstitial)
        .Field("isNeedShowDebugInterstitial", &T::isNeedShowDebugInterstitial)
        .Field("isNeedShowResultScreenInterstitial", &T::isNeedShowResultScreenInterstitial);
}

// Returns a reference to the shared record, so a change made through it is what later readers see.
AdvertisingAbTestData& AdvertisingAbTestData::Instance() {
    return engine::Global<AdvertisingAbTestData>();
}

// Replaces only the list; the drop percentage stays as the base class set it until an owner
// changes it, as CustomModulesSamplingAbTestData does.
ProductAnalyticsSamplingAbTestData::ProductAnalyticsSamplingAbTestData() {
    samplingDropEvents = ProductDropEvents();
}

void ProductAnalyticsSamplingAbTestData::Describe(
    engine::Schema<ProductAnalyticsSamplingAbTestData>& schema) {
    schema.Base<framework::SamplingAbTestData>();
}

// Builds a new list at each call: 19 names for "max", 19 for "classic" and the 27 below, 65 in
// total with no name twice.
std::vector<std::string> ProductAnalyticsSamplingAbTestData::ProductDropEvents() {
    std::vector<std::string> names = AdEvents("max");
    std::vector<std::string> older = AdEvents("classic");
    names.insert(names.end(), older.begin(), older.end());
    // Names that the shared tails do not produce, among them three that exist for "classic" but
    // not for "max".
    for (const char* name : {"classic_interstitial_expire",
                             "classic_video_expire",
                             "af_classic_ilrd_revenue",
                             "level_start",
                             "level_finish",
                             "sublevel_start",
                             "sublevel_finish",
                             "matches_count_1",
                             "matches_count_3",
                             "matches_count_7",
                             "matches_count_15",
                             "matches_count_30",
                             "matches_count_60",
                             "matches_count_80",
                             "matches_count_100",
                             "sessions_count_3",
                             "sessions_count_10",
                             "sessions_count_15",
                             "sessions_count_20",
                             "sessions_count_30",
                             "chests9_finish",
                             "chest_finish",
                             "lottery_finish",
                             "upgrade_purchased",
                             "collection_open_by_button",
                             "collection_item_selected",
                             "piggy_bank_finish"}) {
        names.emplace_back(name);
    }
    return names;
}

CustomModulesSamplingAbTestData::CustomModulesSamplingAbTestData() {
    // Drops whatever the base constructor put in, so that only the modules set below remain.
    samplingTestDataPerModule.clear();
    samplingTestDataPerModule[InstallTrackingModule] = framework::SamplingAbTestData();
    // Indexing creates the entry with the base defaults, which is why both its percentage and its
    // list are overwritten next.
    framework::SamplingAbTestData& cloud = samplingTestDataPerModule[CloudAnalyticsModule];
    cloud.samplingDropPercent = 0;
    cloud.samplingDropEvents.clear();
    ProductAnalyticsSamplingAbTestData product;
    product.samplingDropPercent = 100;
    // Only the base part is copied into the map. Nothing is lost by that, because the product
    // record adds no data members of its own.
    samplingTestDataPerModule[ProductAnalyticsModule] = product;
}

void CustomModulesSamplingAbTestData::Describe(engine::Schema<CustomModulesSamplingAbTestData>& schema) {
    schema.Base<framework::ModulesSamplingAbTestData>();
}

// The five A/B records are registered as kinds of IAbTestData, including one that the framework
// defines; the rate-us component is added under its own name alone.
void RegisterAdsTypes(engine::TypeRegistry& types) {
    types.AddKind<framework::IAbTestData, AbTestData>("AbTestData")
        .AddKind<framework::IAbTestData, AdvertisingAbTestData>("AdvertisingAbTestData")
        .AddKind<framework::IAbTestData, framework::AbTestRewardSettingsData>("AbTestRewardSettingsData")
        .AddKind<framework::IAbTestData, ProductAnalyticsSamplingAbTestData>(
            "ProductAnalyticsSamplingAbTestData")
        .AddKind<framework::IAbTestData, CustomModulesSamplingAbTestData>("CustomModulesSamplingAbTestData");
    types.Add<RateUsService>("RateUsService");
}

}  // namespace game::ads
