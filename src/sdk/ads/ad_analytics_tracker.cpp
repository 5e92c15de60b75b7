/*
 * Forwards ad events to the common analytics events, replacing the service by its name, the module
 * by its word and the result by its enumerator's name. It keeps no state and sends at once.
 * Requests, answers, expiries and availability checks are dropped for banners, while shows, clicks
 * and impression data go out for each format.
 */
#include "sdk/ads/ad_analytics_tracker.h"

#include "engine/core/enum.h"
#include "sdk/analytics/common_events.h"

namespace sdk::ads {
namespace {

using Events = analytics::CommonEvents;

}  // namespace

// These words become part of the sent events, so changing one changes what reports group by. They
// differ from the enumerator names: RewardedVideo is sent as "video". A value outside the
// enumerators gives empty text.
std::string AdAnalyticsTracker::ModuleWord(AdModule module) {
    switch (module) {
        case AdModule::None:
            return "None";
        case AdModule::Banner:
            return "banner";
        case AdModule::Interstitial:
            return "interstitial";
        case AdModule::RewardedVideo:
            return "video";
    }
    return {};
}

void AdAnalyticsTracker::SendAdRequested(const IAdvertisingService& service, AdModule module,
                                         const std::string& adIdentifier) {
    if (module != AdModule::Banner) {
        Events::SendAdRequest(service.ServiceName(), ModuleWord(module), adIdentifier);
    }
}

void AdAnalyticsTracker::SendAdRespond(const IAdvertisingService& service, AdModule module, int delay,
                                       AdActionResultType responseResultType,
                                       const std::string& errorDescription, const std::string& adIdentifier) {
    // The common event takes the delay before the result, while SendAdShow takes the result before
    // the delay. Keep that in mind when copying one call to the other.
    if (module != AdModule::Banner) {
        Events::SendAdRespond(service.ServiceName(), ModuleWord(module), delay,
                              engine::EnumName(responseResultType), errorDescription, adIdentifier);
    }
}

// The module is left unnamed because the impression event has no field for it, so the format can
// be told just from the ad identifier or the JSON text. Banner impressions pass through as well.
void AdAnalyticsTracker::SendImpressionDataReceive(const IAdvertisingService& service, AdModule,
                                                   const std::string& impressionJsonData,
                                                   const std::string& adIdentifier, float revenue) {
    Events::SendImpressionData(service.ServiceName(), impressionJsonData, adIdentifier, revenue);
}

void AdAnalyticsTracker::SendAdShow(const IAdvertisingService& service, AdModule module,
                                    AdActionResultType responseResultType, int delay,
                                    const std::string& errorDescription, const std::string& adIdentifier,
                                    const std::string& placement) {
    // There is no banner test here: a banner's show is reported, though the request and the answer
    // that led to it are not.
    Events::SendAdShow(service.ServiceName(), ModuleWord(module), engine::EnumName(responseResultType), delay,
                       errorDescription, adIdentifier, placement);
}

void AdAnalyticsTracker::SendAdClick(const IAdvertisingService& service, AdModule module,
                                     const std::string& adIdentifier, const std::string& placement) {
    Events::SendAdClick(service.ServiceName(), ModuleWord(module), adIdentifier, placement);
}

void AdAnalyticsTracker::SendAdExpire(const IAdvertisingService& service, AdModule module, int delay,
                                      const std::string& adIdentifier) {
    if (module != AdModule::Banner) {
        Events::SendAdExpire(service.ServiceName(), ModuleWord(module), delay, adIdentifier);
    }
}

void AdAnalyticsTracker::SendAdAvailabilityCheck(const IAdvertisingService& service, AdModule module,
                                                 bool adAvailabilityStatus, const std::string& placementName,
                                                 const std::string& errorDescription) {
    // BannerController asks for this on each service it probes, and the call ends here for it, so
    // repeated banner probing adds no events.
    if (module != AdModule::Banner) {
        Events::SendAdAvailabilityCheck(service.ServiceName(), ModuleWord(module), adAvailabilityStatus,
                                        placementName, errorDescription);
    }
}

}  // namespace sdk::ads
