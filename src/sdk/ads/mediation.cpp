/*
 * Connects the installed mediation facility to the framework's ad events. The service's
 * constructor builds a module for each format that is switched on and has an ad unit; Initialize
 * then passes on consent and key and starts the SDK, and OnSdkInitialized asks for the first ads.
 * From there the facility's callbacks drive everything: they update the module's availability flag
 * and clock, raise the module's events and ask for the next ad. The facility has to be installed
 * before the service is constructed, because the service fetches it just once. Consent and the app
 * version are kept per engine, outside the service.
 */
#include "sdk/ads/mediation.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/enum.h"
#include "engine/core/global.h"
#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "framework/custom_debug.h"
#include "framework/services.h"
#include "platform/advertising_identifier.h"
#include "platform/platform_info.h"
#include "platform/scheduler.h"

namespace sdk::ads {
namespace {

using Result = AdActionResultType;

// What the mediation keeps for the running engine.
struct MediationState {
    bool hasUserConsent = false;
    // Empty until then. The service's constructor fills it before it builds any module, so the
    // revenue records of those modules carry it.
    std::string appVersion;  // Cached by MediationUtils::Initialize.
};

MediationState& State() {
    return engine::Global<MediationState>();
}

// A message "No fill" with the info "timeout" becomes "No fill Info: timeout".
std::string Describe(const MediationErrorInfo& error) {
    return error.message + " Info: " + error.adLoadFailureInfo;
}

// Reloads go through the scheduler, in scaled game time.
void ScheduleLoad(const engine::Owner* owner, float delay, engine::Action<> load) {
    // Without a scheduler the reload is dropped, and the format waits until something else calls
    // its load.
    if (framework::IScheduler* scheduler = platform::Scheduler::InstanceIfExist()) {
        scheduler->CallMethodWithDelay({owner, [load] { load(); }}, delay, false);
    }
}

// The answers to a load and a click that every format takes alike: a fill clears the back-off, a failure asks
// again after it. `load` asks the network for the next ad.
void ListenToLoads(EventAdsImplementor& module, MediationFormatCallbacks& callbacks,
                   MediationLoadClock& clock, bool& isAvailable, const engine::Action<>& load) {
    // The module, its clock and its flag are captured by reference, so they must live as long as
    // the subscription, which is made in the module's name. The load action is captured by value
    // below because the constructors pass a temporary or a local.
    callbacks.OnAdLoaded.Add(
        &module, [&module, &clock, &isAvailable](const std::string& adUnit, const MediationAdInfo& info) {
            isAvailable = true;
            // ShowDelay counts from this moment, so it must be set on every answer. The request
            // date is left alone, as ResponseDelay on the next lines still needs it.
            clock.responseDate = MediationLoadClock::Now();
            clock.retryAttempt = 0;
            module.Invoke_OnAdRespond(clock.ResponseDelay(), Result::Success, "", adUnit, info.networkName);
        });
    callbacks.OnAdLoadFailed.Add(
        &module, [&module, &clock, load](const std::string& adUnit, const MediationErrorInfo& error) {
            clock.responseDate = MediationLoadClock::Now();
            // Counted before the delay is worked out, so the first failure in a row waits 2 and
            // the second 4. A fill sets the count back to 0.
            ++clock.retryAttempt;
            // The retry is arranged before the listeners hear of the failure, so they need not ask
            // for another load themselves.
            ScheduleLoad(&module, MediationLoadClock::RetryDelay(clock.retryAttempt), load);
            module.Invoke_OnAdRespond(clock.ResponseDelay(), Result::Error, Describe(error), adUnit, "");
        });
    callbacks.OnAdClicked.Add(&module, [&module](const std::string& adUnit, const MediationAdInfo&) {
        module.Invoke_OnAdClick(adUnit);
    });
}

// The show answers of the full-screen formats; a failed show loads the next ad at once.
void ListenToDisplays(EventAdsImplementor& module, MediationFormatCallbacks& callbacks,
                      MediationLoadClock& clock, const engine::Action<>& load) {
    callbacks.OnAdDisplayed.Add(&module,
                                [&module, &clock](const std::string& adUnit, const MediationAdInfo&) {
                                    module.Invoke_OnAdShow(Result::Success, clock.ShowDelay(), "", adUnit);
                                });
    callbacks.OnAdDisplayFailed.Add(
        &module, [&module, &clock, load](const std::string& adUnit, const MediationErrorInfo& error,
                                         const MediationAdInfo&) {
            // Loading first means that the availability flag is already cleared and the new
            // request announced when listeners hear of the failed show. ShowDelay still refers to
            // the old ad, since a load moves the request date and not the response date.
            load();
            module.Invoke_OnAdShow(Result::Error, clock.ShowDelay(), Describe(error), adUnit);
        });
}

bool IsDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

}  // namespace

std::vector<std::string> NxMediationSettings::DefaultAdapters() {
    return {"AdColony", "AppLovin", "Chartboost", "Facebook", "Google", "InMobi", "UnityAds", "Vungle"};
}

bool NxMediationSettings::IsAdapterEnabled(const std::string& adapterName) {
    // The existence check comes first so that Instance is not asked for settings that aren't
    // there; without settings every adapter counts as disabled. Names must match exactly,
    // including case.
    return DoesInstanceExist() && std::ranges::count(Instance().EnabledAdapters, adapterName) > 0;
}

void NxMediationSettings::Describe(engine::Schema<NxMediationSettings>& schema) {
    using T = NxMediationSettings;
    schema.Field("SdkKey", &T::SdkKey)
        .Field("IsBannerEnabled", &T::IsBannerEnabled)
        .Field("BannerId", &T::BannerId)
        .Field("IsInterstitialEnabled", &T::IsInterstitialEnabled)
        .Field("InterstitialId", &T::InterstitialId)
        .Field("IsRewardedEnabled", &T::IsRewardedEnabled)
        .Field("RewardedId", &T::RewardedId)
        .Field("BannerPosition", &T::BannerPosition)
        .Field("PhoneBannerWidth", &T::PhoneBannerWidth)
        .Field("TabletBannerWidth", &T::TabletBannerWidth)
        .Field("EnableAdaptiveBanners", &T::EnableAdaptiveBanners)
        .Field("ForceBanners", &T::ForceBanners)
        .Field("ShouldStopAutoRefreshOnAdExpand", &T::ShouldStopAutoRefreshOnAdExpand)
        .Field("EnabledAdapters", &T::EnabledAdapters);
}

bool NxMediationManager::HasUserConsent() {
    return State().hasUserConsent;
}

// This only stores the answer. The service's Initialize reads it when it starts the SDK; to reach
// a facility that is already running, the change has to go through the service's SetUserConsent,
// which does both.
void NxMediationManager::SetUserConsent(bool isConsentShouldBeSet) {
    State().hasUserConsent = isConsentShouldBeSet;
}

void NxMediationManager::ShowMediationDebugger() {
    // Without an installed facility the call does nothing.
    if (IMediationFacility* facility = MediationFacility()) {
        facility->ShowMediationDebugger();
    }
}

void MediationUtils::Initialize() {
    State().appVersion = std::string(platform::PlatformInfo::ApplicationVersion());
}

// Builds the JSON text that goes out with OnImpressionDataReceive. It works without a facility
// too: the country code is then an empty string and the user segment null.
std::string MediationUtils::GetRevenueInfo(AdModule adModule, const MediationAdInfo& adInfo) {
    const IMediationFacility* facility = MediationFacility();
    engine::Json record = engine::Json::object();
    record["ad_format"] = engine::EnumName(adModule);
    record["country_code"] = facility ? facility->CountryCode() : std::string();
    record["id"] = adInfo.creativeIdentifier;
    record["max_ad_unit_id"] = adInfo.adUnitIdentifier;
    record["network_name"] = adInfo.networkName;
    // Written as text rather than as a number, so a reader of the record has to parse it.
    record["revenue"] = engine::ToText(adInfo.revenue);
    record["third_party_ad_placement_id"] = adInfo.placement;
    record["app_version"] = State().appVersion;
    // Nothing sets a user segment.
    const std::string segment = facility ? facility->UserSegmentName() : std::string();
    // An empty segment becomes a JSON null, unlike the country code, which stays an empty string.
    record["user_segment"] = segment.empty() ? engine::Json() : engine::Json(segment);
    return engine::PrintJson(record);
}

engine::DateTime MediationLoadClock::Now() {
    return engine::Time().UtcNow();
}

// Milliseconds from the last load request until now, so a load must have set requestDate before.
// An answer 1.25 seconds after the request gives 1250.
int MediationLoadClock::ResponseDelay() const {
    return engine::RoundToInt((Now() - requestDate).TotalMilliseconds());
}

// Milliseconds since the last answer to a load, whether that was a fill or a failure.
int MediationLoadClock::ShowDelay() const {
    return engine::RoundToInt((Now() - responseDate).TotalMilliseconds());
}

float MediationLoadClock::RetryDelay(int retryAttempt) {
    // Doubles with each failure in a row: attempts 1, 2 and 3 give 2, 4 and 8. The cap at 6 keeps
    // the wait at 64 from the sixth failure on, so a long outage doesn't push the next try ever
    // further away.
    return std::pow(2.0f, static_cast<float>(std::min(6, retryAttempt)));
}

// Subscribes to the load, click and revenue callbacks, but loads nothing yet; the first LoadBanner
// comes from the service once the SDK is ready.
MediationBannerModuleImplementor::MediationBannerModuleImplementor(IAdvertisingService& service,
                                                                   IMediationFacility& facility)
    : BannerModuleImplementor(service), facility(facility) {
    auto& callbacks = facility.Banner;
    ListenToLoads(*this, callbacks, clock, isAvailable, {this, [this] { LoadBanner(); }});
    callbacks.OnAdRevenuePaid.Add(this, [this](const std::string& adUnit, const MediationAdInfo& info) {
        // The record is built from the full amount, and only the separate event argument is
        // narrowed to float.
        Invoke_OnImpressionDataReceive(MediationUtils::GetRevenueInfo(AdModule::Banner, info), adUnit,
                                       static_cast<float>(info.revenue));
    });
}

int MediationBannerModuleImplementor::BannerWidth() const {
    const NxMediationSettings& settings = NxMediationSettings::Instance();
    return facility.IsTablet() ? settings.TabletBannerWidth : settings.PhoneBannerWidth;
}

// Runs for the first banner and again after each failed load, so the settings are read and handed
// over anew every time.
void MediationBannerModuleImplementor::LoadBanner() {
    const NxMediationSettings& settings = NxMediationSettings::Instance();
    isAvailable = false;
    framework::CustomDebug::Log("Load banner " + settings.BannerId);
    clock.requestDate = MediationLoadClock::Now();
    // A width of 0 or less in the settings means that none is sent to the facility.
    if (BannerWidth() > 0) {
        facility.SetBannerWidth(settings.BannerId, BannerWidth());
    }
    facility.SetBannerExtraParameter(settings.BannerId, "adaptive_banner",
                                     settings.EnableAdaptiveBanners ? "true" : "false");
    facility.SetBannerExtraParameter(settings.BannerId, "force_banner",
                                     settings.ForceBanners ? "true" : "false");
    facility.SetBannerExtraParameter(settings.BannerId, "should_stop_auto_refresh_on_ad_expand",
                                     settings.ShouldStopAutoRefreshOnAdExpand ? "true" : "false");
    // Comes last, after the width and the parameters for the same ad unit have been handed over.
    facility.CreateBanner(settings.BannerId, settings.BannerPosition);
}

void MediationBannerModuleImplementor::ShowBanner(const std::string&) {
    const std::string& adUnit = NxMediationSettings::Instance().BannerId;
    facility.ShowBanner(adUnit);
    // Success is reported right after the call, without waiting for an answer from the facility.
    // HideBanner does the same.
    Invoke_OnAdShow(Result::Success, clock.ShowDelay(), "", adUnit);
}

void MediationBannerModuleImplementor::HideBanner() {
    const std::string& adUnit = NxMediationSettings::Instance().BannerId;
    facility.HideBanner(adUnit);
    Invoke_OnAdHide(Result::Success, "", adUnit);
}

MediationInterstitialModuleImplementor::MediationInterstitialModuleImplementor(IAdvertisingService& service,
                                                                               IMediationFacility& facility)
    : InterstitialModuleImplementor(service), facility(facility) {
    auto& callbacks = facility.Interstitial;
    // One action serves both helpers, which keep copies of it for the retry after a failed load
    // and for the reload after a failed show.
    const engine::Action<> load{this, [this] { LoadInterstitial(); }};
    ListenToLoads(*this, callbacks, clock, isAvailable, load);
    ListenToDisplays(*this, callbacks, clock, load);
    callbacks.OnAdHidden.Add(this, [this](const std::string& adUnit, const MediationAdInfo&) {
        // The next ad is requested before the hide is reported, so listeners get OnAdRequested for
        // the new ad first and then OnAdHide for the old one.
        LoadInterstitial();
        Invoke_OnAdHide(Result::Skip, "", adUnit);
    });
    callbacks.OnAdRevenuePaid.Add(this, [this](const std::string& adUnit, const MediationAdInfo& info) {
        framework::CustomDebug::LogFormat("---> Inter1 revenue paid {0}", info.revenue);
        Invoke_OnImpressionDataReceive(MediationUtils::GetRevenueInfo(AdModule::Interstitial, info), adUnit,
                                       static_cast<float>(info.revenue));
    });
}

void MediationInterstitialModuleImplementor::LoadInterstitial() {
    const std::string& adUnit = NxMediationSettings::Instance().InterstitialId;
    // The flag and the date are set before the facility is called. If it answered within the call,
    // setting them afterwards would wipe out a fill and spoil its response delay.
    isAvailable = false;
    clock.requestDate = MediationLoadClock::Now();
    framework::CustomDebug::Log("Load interstitial " + adUnit);
    facility.LoadInterstitial(adUnit);
    Invoke_OnAdRequested(adUnit);
}

void MediationInterstitialModuleImplementor::ShowInterstitial(const std::string& placementName) {
    // No event is raised here; OnAdShow follows from the display callbacks, with success or
    // failure.
    facility.ShowInterstitial(NxMediationSettings::Instance().InterstitialId, placementName);
}

MediationRewardedAdModuleImplementor::MediationRewardedAdModuleImplementor(IAdvertisingService& service,
                                                                           IMediationFacility& facility)
    : RewardedVideoModuleImplementor(service), facility(facility) {
    auto& callbacks = facility.Rewarded;
    const engine::Action<> load{this, [this] { LoadRewardedAd(); }};
    ListenToLoads(*this, callbacks, clock, isAvailable, load);
    ListenToDisplays(*this, callbacks, clock, load);
    callbacks.OnAdReceivedReward.Add(
        this, [this](const std::string& adUnit, const MediationReward&, const MediationAdInfo&) {
            // The hide is reported when the reward is earned, not when the video closes. The flag
            // then keeps the hidden callback from adding a Skip for the same video, which relies
            // on the reward arriving before the ad is hidden.
            isWatched = true;
            Invoke_OnAdHide(Result::Success, "", adUnit);
        });
    callbacks.OnAdHidden.Add(this, [this](const std::string& adUnit, const MediationAdInfo&) {
        LoadRewardedAd();
        // The next video is requested either way, and only a video closed without a reward is
        // reported here. LoadRewardedAd leaves isWatched alone, so the flag still speaks of the
        // video just closed.
        if (!isWatched) {
            Invoke_OnAdHide(Result::Skip, "", adUnit);
        }
    });
    callbacks.OnAdRevenuePaid.Add(this, [this](const std::string& adUnit, const MediationAdInfo& info) {
        framework::CustomDebug::LogFormat("---> Rewarded1 revenue {0}", info.revenue);
        Invoke_OnImpressionDataReceive(MediationUtils::GetRevenueInfo(AdModule::RewardedVideo, info), adUnit,
                                       static_cast<float>(info.revenue));
    });
}

void MediationRewardedAdModuleImplementor::LoadRewardedAd() {
    const std::string& adUnit = NxMediationSettings::Instance().RewardedId;
    isAvailable = false;
    clock.requestDate = MediationLoadClock::Now();
    facility.LoadRewardedAd(adUnit);
    Invoke_OnAdRequested(adUnit);
}

void MediationRewardedAdModuleImplementor::ShowVideo(const std::string& placementName) {
    const std::string& adUnit = NxMediationSettings::Instance().RewardedId;
    framework::CustomDebug::Log("Show rewarded video " + adUnit);
    // Must be cleared before the show. Left over from an earlier rewarded video, it would swallow
    // the Skip when this one is closed early.
    isWatched = false;
    facility.ShowRewardedAd(adUnit, placementName);
}

// Both early returns leave the service without modules, and Initialize later reports it as skipped
// for the same reasons. A facility installed after this point is not picked up.
MediationAdvertisingServiceImplementor::MediationAdvertisingServiceImplementor() {
    facility = MediationFacility();
    if (!NxMediationSettings::DoesInstanceExist()) {
        framework::CustomDebug::LogError("NxMediationSettings are needed to start the mediation service");
        return;
    }
    if (!facility) {
        framework::CustomDebug::LogError("No mediation service is installed on this host");
        return;
    }
    MediationUtils::Initialize();
    const NxMediationSettings& settings = NxMediationSettings::Instance();
    // A format needs both its switch and an ad unit. Otherwise its pointer stays null, which
    // OnSdkInitialized checks before it loads, and it is missing from supportedAdsModules.
    if (settings.IsBannerEnabled && !settings.BannerId.empty()) {
        bannerModuleImplementor = std::make_shared<MediationBannerModuleImplementor>(*this, *facility);
        supportedAdsModules.push_back(bannerModuleImplementor);
    }
    if (settings.IsInterstitialEnabled && !settings.InterstitialId.empty()) {
        interstitialModuleImplementor =
            std::make_shared<MediationInterstitialModuleImplementor>(*this, *facility);
        supportedAdsModules.push_back(interstitialModuleImplementor);
    }
    if (settings.IsRewardedEnabled && !settings.RewardedId.empty()) {
        rewardedAdModuleImplementor =
            std::make_shared<MediationRewardedAdModuleImplementor>(*this, *facility);
        supportedAdsModules.push_back(rewardedAdModuleImplementor);
    }
}

void MediationAdvertisingServiceImplementor::SetUserConsent(bool isConsentAvailable) {
    NxMediationManager::SetUserConsent(isConsentAvailable);
    // The consent is stored even when there is no facility to tell.
    if (facility) {
        facility->SetHasUserConsent(isConsentAvailable);
    }
}

void MediationAdvertisingServiceImplementor::Initialize() {
    std::string error;
    // The order matters: the settings must exist before their key can be read, and the first
    // reason found is the one logged.
    if (!NxMediationSettings::DoesInstanceExist()) {
        error = "NxMediationSettings are needed to initialize the mediation service";
    } else if (NxMediationSettings::Instance().SdkKey.empty()) {
        error = "NxMediationSettings hold no SdkKey";
    } else if (!facility) {
        error = "No mediation service is installed on this host";
    }
    if (!error.empty()) {
        // Failed would stop the start-up; without ads the game still runs.
        framework::CustomDebug::LogError(error);
        OnServiceInitialized.Raise(*this, framework::InitializationStatus::Skipped);
        return;
    }
    facility->SetVerboseLogging(IsDebugBuild());
    // Consent and user id are dealt with before InitializeSdk below. Without stored consent the
    // facility is told nothing here, not even a refusal.
    if (NxMediationManager::HasUserConsent()) {
        if (const auto identifier = framework::Services::GetService<platform::IAdvertisingIdentifier>()) {
            identifier->GetAdvertisingIdentifier(
                [this](const std::string& id) {
                    // An empty id or the default one doesn't identify a device, so neither is
                    // passed on as the user id.
                    if (!id.empty() && id != DefaultDeviceId) {
                        facility->SetUserId(id);
                    }
                },
                false);
        }
        SetUserConsent(true);
    }
    // Subscribed before the SDK is started, so that an answer given within InitializeSdk is not
    // missed.
    facility->OnSdkInitialized.Add(this, &MediationAdvertisingServiceImplementor::OnSdkInitialized);
    facility->SetSdkKey(NxMediationSettings::Instance().SdkKey);
    facility->InitializeSdk();
}

void MediationAdvertisingServiceImplementor::OnSdkInitialized() {
    framework::CustomDebug::Log("Mediation service initialized");
    // Unsubscribing first makes this a one-time step: a repeated SDK signal would otherwise load
    // every format again and report the initialization twice.
    facility->OnSdkInitialized.Remove(this, &MediationAdvertisingServiceImplementor::OnSdkInitialized);
    if (interstitialModuleImplementor) {
        interstitialModuleImplementor->LoadInterstitial();
    }
    if (rewardedAdModuleImplementor) {
        rewardedAdModuleImplementor->LoadRewardedAd();
    }
    if (bannerModuleImplementor) {
        bannerModuleImplementor->LoadBanner();
    }
    // Raised after the loads, so the first requests are already out when listeners learn that the
    // service is ready.
    OnServiceInitialized.Raise(*this, framework::InitializationStatus::Success);
}

// Replaces the facility installed before and drops this reference to it. The service and its
// modules work with the plain pointer from MediationFacility, which doesn't keep the object alive,
// so a facility in use must not be replaced unless someone else still holds it.
void InstallMediationFacility(std::shared_ptr<IMediationFacility> facility) {
    engine::Global<std::shared_ptr<IMediationFacility>>() = std::move(facility);
}

// Null until a facility is installed, so callers have to check the result.
IMediationFacility* MediationFacility() {
    return engine::Global<std::shared_ptr<IMediationFacility>>().get();
}

}  // namespace sdk::ads
