/*
 * Defines what an ad network has to provide for each ad format and how its news reaches the
 * listeners. A network's class derives from one of the format bases, implements the show and
 * availability calls, and reports through the Invoke_ methods. These put the service and the
 * format in front of the arguments and raise the matching event at once, on the caller's stack.
 * The base keeps no ad state of its own, so when an ad is loaded or shown is up to the derived
 * class.
 */
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/owner.h"
#include "framework/contracts/advertising.h"

namespace sdk::ads {

using framework::AdActionResultType;
using framework::AdModule;
using framework::IAdvertisingService;

// One ad format of one ad network, the base of every format's implementor. Every event carries the network
// and the format first. Delays are in the network's own unit.
class EventAdsImplementor : public engine::Owner {
public:
    // The revenue is a float here, so an amount that a network holds as a double loses precision
    // on the way; the mediation's JSON carries the amount separately, as text.
    engine::Event<IAdvertisingService&, AdModule, const std::string& /*impressionJsonData*/,
                  const std::string& /*adIdentifier*/, float /*revenue*/>
        OnImpressionDataReceive;
    engine::Event<IAdvertisingService&, AdModule, const std::string& /*adIdentifier*/> OnAdRequested;
    // The delay comes before the result here but after it in OnAdShow, so handlers for the two
    // can't be swapped. The mediation passes the milliseconds from request to answer, an empty
    // error on success and an empty network name on failure.
    engine::Event<IAdvertisingService&, AdModule, int /*delay*/, AdActionResultType,
                  const std::string& /*errorDescription*/, const std::string& /*adIdentifier*/,
                  const std::string& /*networkName*/>
        OnAdRespond;
    // The mediation passes the milliseconds since the network last answered a load, which is how
    // long the ad lay ready before it was shown.
    engine::Event<IAdvertisingService&, AdModule, AdActionResultType, int /*delay*/,
                  const std::string& /*errorDescription*/, const std::string& /*adIdentifier*/>
        OnAdShow;
    // The result tells how the ad ended. In the mediation a rewarded video gives Success once the
    // reward is earned and Skip if it is closed without one, while a closed interstitial gives
    // Skip.
    engine::Event<IAdvertisingService&, AdModule, AdActionResultType, const std::string& /*errorDescription*/,
                  const std::string& /*adIdentifier*/>
        OnAdHide;
    engine::Event<IAdvertisingService&, AdModule, const std::string& /*adIdentifier*/> OnAdClick;
    engine::Event<IAdvertisingService&, AdModule, int /*delay*/, const std::string& /*adIdentifier*/>
        OnAdExpire;

    // The service is kept by reference and handed out with every event, so it must outlive the
    // implementor.
    explicit EventAdsImplementor(IAdvertisingService& advertisingService)
        : advertisingService(advertisingService) {}

    // Asked anew each time an event is raised. It is pure virtual here, so no event may be raised
    // from this class's own constructor.
    virtual AdModule Module() const = 0;

    // The Invoke_ methods are public because code outside the class raises events too, such as the
    // mediation's shared callback helpers, which know a module only by this base.
    void Invoke_OnImpressionDataReceive(const std::string& impressionJsonData,
                                        const std::string& adIdentifier, float revenue) {
        OnImpressionDataReceive.Raise(advertisingService, Module(), impressionJsonData, adIdentifier,
                                      revenue);
    }
    void Invoke_OnAdRequested(const std::string& adIdentifier) {
        OnAdRequested.Raise(advertisingService, Module(), adIdentifier);
    }
    void Invoke_OnAdClick(const std::string& adIdentifier) {
        OnAdClick.Raise(advertisingService, Module(), adIdentifier);
    }
    void Invoke_OnAdExpire(int delay, const std::string& adIdentifier) {
        OnAdExpire.Raise(advertisingService, Module(), delay, adIdentifier);
    }
    void Invoke_OnAdRespond(int delay, AdActionResultType result, const std::string& errorDescription,
                            const std::string& adIdentifier, const std::string& networkName) {
        OnAdRespond.Raise(advertisingService, Module(), delay, result, errorDescription, adIdentifier,
                          networkName);
    }
    void Invoke_OnAdShow(AdActionResultType result, int delay, const std::string& errorDescription,
                         const std::string& adIdentifier) {
        OnAdShow.Raise(advertisingService, Module(), result, delay, errorDescription, adIdentifier);
    }
    void Invoke_OnAdHide(AdActionResultType result, const std::string& errorDescription,
                         const std::string& adIdentifier) {
        OnAdHide.Raise(advertisingService, Module(), result, errorDescription, adIdentifier);
    }

protected:
    IAdvertisingService& advertisingService;
};

// A network's banners.
class BannerModuleImplementor : public EventAdsImplementor {
public:
    using EventAdsImplementor::EventAdsImplementor;
    // Final, so that a network's class can't report its banners under another format.
    AdModule Module() const final { return AdModule::Banner; }
    virtual bool IsBannerAvailable() const = 0;
    // A network may ignore the placement, as the mediation's banner does.
    virtual void ShowBanner(const std::string& placementName) = 0;
    virtual void HideBanner() = 0;
};

// A network's interstitials.
class InterstitialModuleImplementor : public EventAdsImplementor {
public:
    using EventAdsImplementor::EventAdsImplementor;
    AdModule Module() const final { return AdModule::Interstitial; }
    virtual bool IsInterstitialAvailable() const = 0;
    virtual void ShowInterstitial(const std::string& placementName) = 0;
};

// A network's rewarded videos.
class RewardedVideoModuleImplementor : public EventAdsImplementor {
public:
    using EventAdsImplementor::EventAdsImplementor;
    AdModule Module() const final { return AdModule::RewardedVideo; }
    virtual bool IsVideoAvailable() const = 0;
    virtual void ShowVideo(const std::string& placementName) = 0;
};

// No network of this build offers one, so its controller never lists a service.
class CrossPromoModuleImplementor : public EventAdsImplementor {
public:
    using EventAdsImplementor::EventAdsImplementor;
    AdModule Module() const final { return AdModule::Interstitial; }
    virtual bool IsInterstitialAvailable() const = 0;
    virtual void SetSubscriptionPopupActive(bool isActive) = 0;
    virtual void ShowInterstitial() = 0;
};

}  // namespace sdk::ads
