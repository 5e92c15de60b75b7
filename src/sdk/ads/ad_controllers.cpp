/*
 * Runs banner, interstitial and rewarded video ads over lists of advertising services and turns
 * the services' events into analytics and controller events. A show request picks the first
 * available service, holds the caller's callback and sets IsShowing; the service's later show or
 * hide event clears or answers them through the base handlers. The base handlers share one order:
 * write the log line, send analytics, then update state and raise the event. The cross-promotion
 * controller also keeps a daily count of shown interstitials in preferences.
 */
#include "sdk/ads/ad_controllers.h"

#include <stdexcept>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/enum.h"
#include "engine/core/text.h"
#include "engine/storage/preference_key.h"
#include "framework/custom_debug.h"
#include "framework/custom_player_prefs.h"

namespace sdk::ads {
namespace {

constexpr auto CrossPromoServiceName = "crosspromo";
constexpr engine::PreferenceKey CountShownPerDayKey = engine::StoredCount("interstitialTimesShown");
// The range starts at -1 because that value stands for no recorded show;
// FirstInterstitialShownDataInSeconds falls back to it as well.
constexpr engine::PreferenceKey FirstShownKey =
    engine::StoredInteger("interstitialFirstShown", -1, engine::PreferenceKey::NoMost);
constexpr int SecondsPerDay = 86400;

// Keeps this service's answers, shows and clicks out of analytics. Its requests, expiries and
// impression data are not filtered by it, and the controller events are raised for it as for other
// services.
bool IsCrossPromo(const IAdvertisingService& service) {
    return service.ServiceName() == CrossPromoServiceName;
}

// The game's wall clock: the device's, or a seeded run's own.
int UnixSeconds() {
    return static_cast<int>(engine::Time().UtcNow().ToUnixSeconds());
}

// Each implementor event writes a line: "On ", the service's name and the event's pieces, each piece
// formatted with its own arguments. Nothing is built unless the log is on.
std::string ModuleName(AdModule module) {
    return engine::EnumName(module);
}

std::string ResultName(AdActionResultType result) {
    return engine::EnumName(result);
}

}  // namespace

// The member is emptied before the call, so the callback may start another show and store a new
// callback without having it wiped afterwards. A held callback is also answered once at most,
// because it is moved out here.
void AdvertisingControllerBase::AnswerHeldCallback(AdActionResultType result) {
    ResultCallback callback = std::move(advertisingResultCallback);
    advertisingResultCallback = {};
    callback(result);
}

// Has to run for an implementor before its events can reach this controller. Expiry and impression
// data are handled completely in their lambdas: they go to the log and analytics, change no state
// and raise no controller event.
void AdvertisingControllerBase::SubscribeOnServiceEvents(EventAdsImplementor& implementor) {
    implementor.OnAdClick.Add(this, &AdvertisingControllerBase::OnImplementorClick);
    implementor.OnAdShow.Add(
        this, [this](IAdvertisingService& service, AdModule module, AdActionResultType result, int delay,
                     const std::string& error, const std::string& adIdentifier) {
            OnImplementorShow(service, module, result, delay, error, adIdentifier);
        });
    implementor.OnAdHide.Add(this, &AdvertisingControllerBase::OnImplementorHide);
    implementor.OnAdExpire.Add(this, [this](IAdvertisingService& service, AdModule module, int delay,
                                            const std::string& adIdentifier) {
        if (framework::CustomDebug::Enable()) {
            framework::CustomDebug::Log("On " + service.ServiceName() + " AdExpire: " +
                                        engine::Format("AdType = {0}; AdId = {1}; Delay = {2}",
                                                       ModuleName(module), adIdentifier, delay));
        }
        analyticsTracker->SendAdExpire(service, module, delay, adIdentifier);
    });
    implementor.OnAdRequested.Add(this, &AdvertisingControllerBase::OnImplementorRequested);
    implementor.OnAdRespond.Add(this, &AdvertisingControllerBase::OnImplementorRespond);
    implementor.OnImpressionDataReceive.Add(
        this, [this](IAdvertisingService& service, AdModule module, const std::string& impressionJsonData,
                     const std::string& adIdentifier, float revenue) {
            if (framework::CustomDebug::Enable()) {
                framework::CustomDebug::Log(
                    "On " + service.ServiceName() + " ImpressionDataReceive: " +
                    engine::Format("AdType = {0}; AdId = {1};", ModuleName(module), adIdentifier));
            }
            analyticsTracker->SendImpressionDataReceive(service, module, impressionJsonData, adIdentifier,
                                                        revenue);
        });
}

void AdvertisingControllerBase::OnImplementorRequested(IAdvertisingService& service, AdModule module,
                                                       const std::string& adIdentifier) {
    if (framework::CustomDebug::Enable()) {
        framework::CustomDebug::Log(
            "On " + service.ServiceName() +
            " AdRequested: " + engine::Format("AdType = {0}; AdId = {1}", ModuleName(module), adIdentifier));
    }
    analyticsTracker->SendAdRequested(service, module, adIdentifier);
    // The implementor's request event has no placement, so listeners get the one kept in
    // AdvertisingPlacement, which is the last one set by a show and not necessarily the one this
    // ad will be shown for.
    OnAdRequested.Raise(module, adIdentifier, AdvertisingPlacement);
}

void AdvertisingControllerBase::OnImplementorRespond(IAdvertisingService& service, AdModule module, int delay,
                                                     AdActionResultType result,
                                                     const std::string& errorDescription,
                                                     const std::string& adIdentifier,
                                                     const std::string& networkName) {
    if (framework::CustomDebug::Enable()) {
        framework::CustomDebug::Log(
            engine::Format("On {0} AdRespond: AdType = {1}; ", service.ServiceName(), ModuleName(module)) +
            engine::Format("AdId = {0}; Result = {1}; ", adIdentifier, ResultName(result)) +
            engine::Format("Error: {0}; Delay = {1}", errorDescription, delay));
    }
    // A failed answer leaves the unit id as it was. This step comes before the event, so it is
    // done by the time listeners of OnAdRespond run.
    if (result == AdActionResultType::Success) {
        SetUnitId(service, adIdentifier);
    }
    if (!IsCrossPromo(service)) {
        analyticsTracker->SendAdRespond(service, module, delay, result, errorDescription, adIdentifier);
    }
    OnAdRespond.Raise(module, delay, result, errorDescription, adIdentifier, networkName);
}

void AdvertisingControllerBase::OnImplementorShow(IAdvertisingService& service, AdModule module,
                                                  AdActionResultType result, int delay,
                                                  const std::string& errorDescription,
                                                  const std::string& adIdentifier) {
    if (framework::CustomDebug::Enable()) {
        framework::CustomDebug::Log(
            engine::Format("On {0} AdShow: AdType = {1}; ", service.ServiceName(), ModuleName(module)) +
            engine::Format("AdId = {0}; Result = {1}; ", adIdentifier, ResultName(result)) +
            engine::Format("Error: {0}; Delay = {1}", errorDescription, delay));
    }
    if (!IsCrossPromo(service)) {
        analyticsTracker->SendAdShow(service, module, result, delay, errorDescription, adIdentifier,
                                     AdvertisingPlacement);
    }
    // An error ends the show here: IsShowing is cleared before the callback runs, so the callback
    // can ask for another ad without being refused as already showing. For other results this
    // handler keeps the flag and the callback for the hide event.
    if (result == AdActionResultType::Error) {
        IsShowing = false;
        AnswerHeldCallback(AdActionResultType::Error);
    }
    OnAdShow.Raise(module, result, delay, errorDescription, adIdentifier, AdvertisingPlacement);
}

void AdvertisingControllerBase::OnImplementorHide(IAdvertisingService& service, AdModule module,
                                                  AdActionResultType result,
                                                  const std::string& errorDescription,
                                                  const std::string& adIdentifier) {
    if (framework::CustomDebug::Enable()) {
        framework::CustomDebug::Log(
            engine::Format("On {0} AdHide: AdType = {1}; ", service.ServiceName(), ModuleName(module)) +
            engine::Format("AdId = {0}; Result = {1}; Error: {2};", adIdentifier, ResultName(result),
                           errorDescription));
    }
    // The flag drops first, so both the listeners and the callback already see that nothing is
    // showing. Here OnAdHide is raised before the callback is answered, whereas an error in
    // OnImplementorShow answers the callback before OnAdShow.
    IsShowing = false;
    OnAdHide.Raise(module, result, errorDescription, adIdentifier);
    AnswerHeldCallback(result);
}

void AdvertisingControllerBase::OnImplementorClick(IAdvertisingService& service, AdModule module,
                                                   const std::string& adIdentifier) {
    if (framework::CustomDebug::Enable()) {
        framework::CustomDebug::Log(
            engine::Format("On {0} AdClick: AdType = {1}; ", service.ServiceName(), ModuleName(module)) +
            "AdId = " + adIdentifier + ";");
    }
    if (!IsCrossPromo(service)) {
        analyticsTracker->SendAdClick(service, module, adIdentifier, AdvertisingPlacement);
    }
    OnAdClick.Raise(module, adIdentifier, AdvertisingPlacement);
}

void InterstitialController::HideInterstitial(ResultCallback callback) {
    IsShowing = false;
    callback(AdActionResultType::Error);
    throw std::logic_error("HideInterstitial method for IInterstitial not implemented");
}

void RewardedVideoController::HideRewardedVideo(ResultCallback callback) {
    IsShowing = false;
    callback(AdActionResultType::Error);
    throw std::logic_error("HideRewardedVideo method for IRewardedVideo not implemented");
}

// Asks the services in list order and stops at the first one that can show, so the order of
// advertisingServiceInfos is the priority. The pointer written to info leads into that vector and
// holds until the vector changes. info may be null when just the answer matters, and it is left
// untouched when the result is false.
bool BannerController::IsBannerAvailable(const std::string& placementName, const Info** info) {
    for (const Info& candidate : advertisingServiceInfos) {
        const bool isAvailable = candidate.controlledElement->IsBannerAvailable();
        analyticsTracker->SendAdAvailabilityCheck(*candidate.advertisingService, AdModule::Banner,
                                                  isAvailable, placementName, "");
        if (isAvailable) {
            if (info) {
                *info = &candidate;
            }
            return true;
        }
    }
    return false;
}

void BannerController::ShowBanner(const std::string& adShowingPlacement, ResultCallback callback) {
    // An empty placement keeps the previous one, which then also goes to the service and to
    // analytics.
    if (!adShowingPlacement.empty()) {
        AdvertisingPlacement = adShowingPlacement;
    }
    ShowBanner(std::move(callback));
}

void BannerController::ShowBanner(ResultCallback callback) {
    // A banner already on screen counts as success. The new callback is answered directly, so the
    // held callback and the active index of the running banner are left alone.
    if (IsShowing) {
        callback(AdActionResultType::Success);
        return;
    }
    const Info* info = nullptr;
    if (!advertisingServiceInfos.empty() && IsBannerAvailable(AdvertisingPlacement, &info)) {
        // The callback, the flag and the index are all set before the service is asked, because it
        // may report its show during the call, and the handlers then need them.
        advertisingResultCallback = std::move(callback);
        IsShowing = true;
        // The distance from the vector's start is the index: for the third service the pointer
        // lies two elements in, which gives 2. HideBanner uses it to reach the service that was
        // asked to show.
        activeBannerServiceIndex = static_cast<std::size_t>(info - advertisingServiceInfos.data());
        info->controlledElement->ShowBanner(AdvertisingPlacement);
        return;
    }
    callback(AdActionResultType::NotAvailable);
}

void BannerController::HideBanner(ResultCallback callback) {
    // Without an index there is no service to tell, so the caller gets Error and IsShowing stays
    // as it is.
    if (IsShowing && !activeBannerServiceIndex) {
        callback(AdActionResultType::Error);
        framework::CustomDebug::Log("No active banner showing");
        return;
    }
    if (IsShowing) {
        IsShowing = false;
        // The exchange empties the index and returns the old one in a single step, and IsShowing
        // is already false, so a hide event raised during the call finds the controller in its
        // hidden state.
        advertisingServiceInfos[*std::exchange(activeBannerServiceIndex, std::nullopt)]
            .controlledElement->HideBanner();
    }
    // Also reached when no banner was showing: hiding nothing succeeds. This callback is answered
    // here and not held, so it does not wait for the service's hide event.
    callback(AdActionResultType::Success);
}

void BannerController::OnImplementorShow(IAdvertisingService& service, AdModule module,
                                         AdActionResultType result, int delay,
                                         const std::string& errorDescription,
                                         const std::string& adIdentifier) {
    AdvertisingControllerBase::OnImplementorShow(service, module, result, delay, errorDescription,
                                                 adIdentifier);
    // A banner stays on screen for an open-ended time, so its caller hears when it has been shown.
    // The base would keep the callback of a successful show until the hide.
    AnswerHeldCallback(result);
}

bool CrossPromoController::IsInterstitialAvailable(const std::string&, const Info** info) {
    // Asking has a side effect: it may reset the stored daily count. The count itself does not
    // limit the answer, which depends on the services alone, and the placement name is ignored.
    UpdateInterstitialDailyData();
    for (const Info& candidate : advertisingServiceInfos) {
        if (candidate.controlledElement->IsInterstitialAvailable()) {
            if (info) {
                *info = &candidate;
            }
            return true;
        }
    }
    return false;
}

void CrossPromoController::ShowInterstitial(const std::string& adShowingPlacement, ResultCallback callback) {
    AdvertisingPlacement = adShowingPlacement;
    const Info* info = nullptr;
    // Availability is asked first, so the daily count is brought up to date even when an ad is
    // already showing. In that case the new caller gets NotAvailable and the callback of the ad on
    // screen stays held.
    if (IsInterstitialAvailable(adShowingPlacement, &info) && !IsShowing &&
        !advertisingServiceInfos.empty()) {
        advertisingResultCallback = std::move(callback);
        // Counted before the service is asked, because OnImplementorShow looks for a count of 1 to
        // recognise the first ad of a period, and the show may be reported during the call.
        SetCountInterstitialShownPerDay(CountInterstitialShownPerDay() + 1);
        IsShowing = true;
        info->controlledElement->ShowInterstitial();
        return;
    }
    callback(AdActionResultType::NotAvailable);
}

void CrossPromoController::UpdateInterstitialDailyData() {
    // The period runs from its first ad and not from midnight. With a first show at 1000000, the
    // count survives at 1086400, where the difference is exactly 86400, and is reset at 1086401.
    // With -1 stored, the difference is far above a day, so the count is set to 0.
    if (UnixSeconds() - FirstInterstitialShownDataInSeconds() > SecondsPerDay) {
        SetCountInterstitialShownPerDay(0);
    }
}

// Goes to each service in the list, whether or not it has an ad available or on screen.
void CrossPromoController::SetSubscriptionPopupActive(bool isActive) {
    for (const Info& info : advertisingServiceInfos) {
        info.controlledElement->SetSubscriptionPopupActive(isActive);
    }
}

// Read from preferences on each call and not cached, so the count survives a restart.
// CustomPlayerPrefs::DeleteAll, which AbTestService::ResetAbTestData calls, takes it back to 0.
int CrossPromoController::CountInterstitialShownPerDay() {
    return framework::CustomPlayerPrefs::GetInt(CountShownPerDayKey, 0);
}

void CrossPromoController::SetCountInterstitialShownPerDay(int count) {
    framework::CustomPlayerPrefs::SetInt(CountShownPerDayKey, count);
}

int CrossPromoController::FirstInterstitialShownDataInSeconds() {
    return framework::CustomPlayerPrefs::GetInt(FirstShownKey, -1);
}

void CrossPromoController::SetFirstInterstitialShownDataInSeconds(int seconds) {
    framework::CustomPlayerPrefs::SetInt(FirstShownKey, seconds);
}

void CrossPromoController::OnImplementorShow(IAdvertisingService& service, AdModule module,
                                             AdActionResultType result, int delay,
                                             const std::string& errorDescription,
                                             const std::string& adIdentifier) {
    AdvertisingControllerBase::OnImplementorShow(service, module, result, delay, errorDescription,
                                                 adIdentifier);
    // Stamps the start of the period at its first ad. A second ad raises the count to 2 and leaves
    // the stamp alone, so later ads do not push the reset further away.
    if (CountInterstitialShownPerDay() == 1) {
        SetFirstInterstitialShownDataInSeconds(UnixSeconds());
    }
}

// Lists the preferences that the cross-promotion count uses; a further key stored here has to be
// added by hand.
std::vector<engine::PreferenceKey> StoredKeys() {
    return {CountShownPerDayKey, FirstShownKey};
}

}  // namespace sdk::ads
