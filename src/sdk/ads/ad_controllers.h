#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/function.h"
#include "engine/core/owner.h"
#include "engine/storage/preference_key.h"
#include "sdk/ads/ad_analytics_tracker.h"
#include "sdk/ads/event_ads.h"

namespace sdk::ads {

// One network as a format's controller sees it.
template <class T>
struct AdvertisingServiceInfo {
    IAdvertisingService* advertisingService = nullptr;
    T* controlledElement = nullptr;
    std::string unitId;
};

// What every format's controller has: the events to the manager, the running show's placement, callback
// and flag, and the tracker. Callbacks are one-shot.
class AdvertisingControllerBase : public engine::Owner {
public:
    using ResultCallback = engine::Action<AdActionResultType>;
    using LastErrorReader = engine::Function<std::string()>;

    static constexpr auto EmptyPlacement = "EMPTY_PLACEMENT";

    engine::Event<AdModule, int /*delay*/, AdActionResultType, const std::string& /*error*/,
                  const std::string& /*adIdentifier*/, const std::string& /*networkName*/>
        OnAdRespond;
    engine::Event<AdModule, const std::string& /*adIdentifier*/, const std::string& /*placement*/>
        OnAdRequested;
    engine::Event<AdModule, AdActionResultType, int /*delay*/, const std::string& /*error*/,
                  const std::string& /*adIdentifier*/, const std::string& /*placement*/>
        OnAdShow;
    engine::Event<AdModule, AdActionResultType, const std::string& /*error*/,
                  const std::string& /*adIdentifier*/>
        OnAdHide;
    engine::Event<AdModule, const std::string& /*adIdentifier*/, const std::string& /*placement*/> OnAdClick;

    bool IsShowing = false;
    std::string AdvertisingPlacement = EmptyPlacement;
    // The manager's last load error of this format.
    LastErrorReader lastLoadError;

protected:
    void AnswerHeldCallback(AdActionResultType result);
    void SubscribeOnServiceEvents(EventAdsImplementor& implementor);

    // The common handling of every implementor event; the show handler is virtual for the banner.
    void OnImplementorRequested(IAdvertisingService& service, AdModule module,
                                const std::string& adIdentifier);
    void OnImplementorRespond(IAdvertisingService& service, AdModule module, int delay,
                              AdActionResultType result, const std::string& errorDescription,
                              const std::string& adIdentifier, const std::string& networkName);
    virtual void OnImplementorShow(IAdvertisingService& service, AdModule module, AdActionResultType result,
                                   int delay, const std::string& errorDescription,
                                   const std::string& adIdentifier);
    void OnImplementorHide(IAdvertisingService& service, AdModule module, AdActionResultType result,
                           const std::string& errorDescription, const std::string& adIdentifier);
    void OnImplementorClick(IAdvertisingService& service, AdModule module, const std::string& adIdentifier);
    virtual void SetUnitId(IAdvertisingService& service, const std::string& adIdentifier) = 0;

    AdAnalyticsTracker* analyticsTracker = nullptr;
    ResultCallback advertisingResultCallback;
};

// The controller of one format, T being that format's implementor: it listens to each network that offers the
// format and lists those that started.
template <class T>
class AdvertisingController : public AdvertisingControllerBase {
public:
    using Info = AdvertisingServiceInfo<T>;

    // Hears each network's implementor of this format from now on, and lists the network when it reports
    // that it started.
    void Initialize(const std::vector<std::shared_ptr<IAdvertisingService>>& advertisingServices,
                    AdAnalyticsTracker& adAnalyticsTracker) {
        analyticsTracker = &adAnalyticsTracker;
        for (const auto& service : advertisingServices) {
            T* implementor = FindImplementor(*service);
            if (!implementor) {
                continue;
            }
            IAdvertisingService* network = service.get();
            network->OnServiceInitialized.Add(
                this, [this, network](framework::IInitializable&, framework::InitializationStatus status) {
                    OnServiceInitialized(*network, status);
                });
            SubscribeOnServiceEvents(*implementor);
        }
    }

    const std::vector<Info>& ServiceInfos() const { return advertisingServiceInfos; }

protected:
    static T* FindImplementor(const IAdvertisingService& service) {
        for (const auto& module : service.SupportedAdsModules()) {
            if (T* implementor = dynamic_cast<T*>(module.get())) {
                return implementor;
            }
        }
        return nullptr;
    }

    void SetUnitId(IAdvertisingService& service, const std::string& adIdentifier) override {
        for (Info& info : advertisingServiceInfos) {
            if (info.advertisingService == &service) {
                info.unitId = adIdentifier;
                return;
            }
        }
    }

    std::vector<Info> advertisingServiceInfos;

private:
    void OnServiceInitialized(IAdvertisingService& service, framework::InitializationStatus status) {
        if (status != framework::InitializationStatus::Success) {
            return;
        }
        for (const Info& info : advertisingServiceInfos) {
            if (info.advertisingService == &service) {
                return;
            }
        }
        advertisingServiceInfos.push_back({&service, FindImplementor(service), {}});
    }
};

// Interstitials and rewarded videos share the show path; they differ in the implementor's calls.
template <class T>
class FullScreenAdController : public AdvertisingController<T> {
public:
    using Info = AdvertisingServiceInfo<T>;
    using typename AdvertisingControllerBase::ResultCallback;

    // Walks the listed networks in order; the info is the ready one, or the last asked.
    bool IsAdAvailable(const Info*& info) const {
        info = nullptr;
        for (const Info& candidate : this->advertisingServiceInfos) {
            info = &candidate;
            if (IsReady(*candidate.controlledElement)) {
                return true;
            }
        }
        return false;
    }

    void Show(const std::string& adShowingPlacement, ResultCallback callback) {
        const Info* info = nullptr;
        const bool isAvailable = IsAdAvailable(info);
        std::string error;
        if (this->IsShowing) {
            error = "AdIsShowing";
        } else if (this->advertisingServiceInfos.empty()) {
            error = "NoAdServiceAvailable";
        } else if (isAvailable) {
            this->AdvertisingPlacement = adShowingPlacement;
            this->advertisingResultCallback = std::move(callback);
            this->IsShowing = true;
            SendAdAvailabilityCheck(adShowingPlacement, true, info, "");
            StartShow(*info->controlledElement, adShowingPlacement);
            return;
        } else {
            error = "NoAdAvailable_" + (this->lastLoadError ? this->lastLoadError() : std::string());
        }
        SendAdAvailabilityCheck(adShowingPlacement, false, info, error);
        callback(AdActionResultType::NotAvailable);
    }

    void SendAdAvailabilityCheck(const std::string& adShowingPlacement, bool isAdAvailable, const Info* info,
                                 const std::string& errorDescription) {
        if (info) {
            this->analyticsTracker->SendAdAvailabilityCheck(*info->advertisingService,
                                                            info->controlledElement->Module(), isAdAvailable,
                                                            adShowingPlacement, errorDescription);
        }
    }

protected:
    virtual bool IsReady(const T& implementor) const = 0;
    virtual void StartShow(T& implementor, const std::string& placement) = 0;
};

// Shows interstitials through the first network that has one ready.
class InterstitialController final : public FullScreenAdController<InterstitialModuleImplementor> {
public:
    bool IsInterstitialAvailable(const Info*& info) const { return IsAdAvailable(info); }
    void ShowInterstitial(const std::string& adShowingPlacement, ResultCallback callback) {
        Show(adShowingPlacement, std::move(callback));
    }
    // Not supported: answers Error and throws.
    void HideInterstitial(ResultCallback callback);

private:
    bool IsReady(const InterstitialModuleImplementor& implementor) const override {
        return implementor.IsInterstitialAvailable();
    }
    void StartShow(InterstitialModuleImplementor& implementor, const std::string& placement) override {
        implementor.ShowInterstitial(placement);
    }
};

// Shows rewarded videos through the first network that has one ready.
class RewardedVideoController final : public FullScreenAdController<RewardedVideoModuleImplementor> {
public:
    bool IsRewardedVideoAvailable(const Info*& info) const { return IsAdAvailable(info); }
    void ShowVideo(const std::string& adShowingPlacement, ResultCallback callback) {
        Show(adShowingPlacement, std::move(callback));
    }
    // Not supported: answers Error and throws.
    void HideRewardedVideo(ResultCallback callback);

private:
    bool IsReady(const RewardedVideoModuleImplementor& implementor) const override {
        return implementor.IsVideoAvailable();
    }
    void StartShow(RewardedVideoModuleImplementor& implementor, const std::string& placement) override {
        implementor.ShowVideo(placement);
    }
};

// Shows and hides the one banner, and remembers which network shows it.
class BannerController final : public AdvertisingController<BannerModuleImplementor> {
public:
    bool IsBannerAvailable(const std::string& placementName, const Info** info = nullptr);
    // An empty placement keeps the last one.
    void ShowBanner(const std::string& adShowingPlacement, ResultCallback callback);
    void ShowBanner(ResultCallback callback);
    void HideBanner(ResultCallback callback);

private:
    void OnImplementorShow(IAdvertisingService& service, AdModule module, AdActionResultType result,
                           int delay, const std::string& errorDescription,
                           const std::string& adIdentifier) override;

    // An index, since a network that starts later grows the list and moves its elements.
    std::optional<std::size_t> activeBannerServiceIndex;
};

// The day's count lives in the preference store under "interstitialTimesShown", the window's start under
// "interstitialFirstShown" (Unix seconds).
class CrossPromoController final : public AdvertisingController<CrossPromoModuleImplementor> {
public:
    bool IsInterstitialAvailable(const std::string& placementName, const Info** info = nullptr);
    void ShowInterstitial(const std::string& adShowingPlacement, ResultCallback callback);
    // Starts a new day's count when more than a day has passed since the window's first show.
    void UpdateInterstitialDailyData();
    void SetSubscriptionPopupActive(bool isActive);

    static int CountInterstitialShownPerDay();
    static void SetCountInterstitialShownPerDay(int count);
    static int FirstInterstitialShownDataInSeconds();
    static void SetFirstInterstitialShownDataInSeconds(int seconds);

private:
    void OnImplementorShow(IAdvertisingService& service, AdModule module, AdActionResultType result,
                           int delay, const std::string& errorDescription,
                           const std::string& adIdentifier) override;
};

// The keys that the controllers store, with what they can use under each.
std::vector<engine::PreferenceKey> StoredKeys();

}  // namespace sdk::ads
