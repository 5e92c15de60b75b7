/*
 * Declares the stateless step between the ad controllers and analytics: each method takes the
 * service that raised the event, and the text sent is derived from that service's name and the
 * module. The controllers call it from their implementor handlers and banner availability checks.
 */
#pragma once

#include <string>

#include "framework/contracts/advertising.h"

namespace sdk::ads {

using framework::AdActionResultType;
using framework::AdModule;
using framework::IAdvertisingService;

// Turns the ad events into the kit's common analytics events, named from the network and the format's word.
// Banner requests, answers, expiries and availability checks are not reported.
class AdAnalyticsTracker {
public:
    // "banner", "interstitial", "video", "None".
    static std::string ModuleWord(AdModule module);

    void SendAdRequested(const IAdvertisingService& service, AdModule module,
                         const std::string& adIdentifier);
    // The delay and the error text are passed on as given, and the result goes out as its
    // enumerator's name, so renaming an enumerator changes the reported value.
    void SendAdRespond(const IAdvertisingService& service, AdModule module, int delay,
                       AdActionResultType responseResultType, const std::string& errorDescription,
                       const std::string& adIdentifier);
    // Takes the module to match the other methods, but the sent event does not include it.
    void SendImpressionDataReceive(const IAdvertisingService& service, AdModule module,
                                   const std::string& impressionJsonData, const std::string& adIdentifier,
                                   float revenue);
    // The placement comes from the controller, since the implementor's show event does not carry
    // one.
    void SendAdShow(const IAdvertisingService& service, AdModule module,
                    AdActionResultType responseResultType, int delay, const std::string& errorDescription,
                    const std::string& adIdentifier, const std::string& placement);
    void SendAdClick(const IAdvertisingService& service, AdModule module, const std::string& adIdentifier,
                     const std::string& placement);
    void SendAdExpire(const IAdvertisingService& service, AdModule module, int delay,
                      const std::string& adIdentifier);
    // Takes a placement but no ad identifier, because the question is put to a service and not to
    // one loaded ad.
    void SendAdAvailabilityCheck(const IAdvertisingService& service, AdModule module,
                                 bool adAvailabilityStatus, const std::string& placementName,
                                 const std::string& errorDescription);
};

}  // namespace sdk::ads
