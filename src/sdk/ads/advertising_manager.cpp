/*
 * Decides when ads may appear and passes requests on to the banner, interstitial, rewarded video
 * and cross-promo controllers. Initialize takes in the settings, prepares the controllers,
 * registers rules, then placements built from copies of those rules, and starts the networks last.
 * A show request passes the placement's rules before it reaches a controller, and the controllers'
 * events return here to update banner visibility, counters, the interstitial delay and the sound
 * state. Locks, the subscription popup, purchases and player level act on ads mainly through the
 * rules, which read the current state each time they are checked.
 */
#include "sdk/ads/advertising_manager.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/enum.h"
#include "engine/core/text.h"
#include "framework/container/service_container.h"
#include "framework/contracts/kit_events.h"
#include "framework/custom_debug.h"
#include "framework/event_aggregator.h"
#include "framework/type_id.h"
#include "platform/native/nx_activity.h"
#include "platform/reachability.h"
#include "platform/scheduler.h"
#include "sdk/ads/inactivity_timer.h"

namespace sdk::ads {
namespace {

namespace Rule = AdAvailabilityParameterType;
namespace Placement = framework::AdPlacementType;
using framework::AdAvailabilityParameter;

constexpr auto SoundReason = "AdvertisingManager";
// The ends of the priority scale. Lower sorts first, so Lowest rules can refuse before anything
// else is tried, and Highest is kept for the checks that ask a controller for an ad.
constexpr int Lowest = INT_MIN;
constexpr int Highest = INT_MAX;

// Refuses None and also combined flags, since each comparison is with exactly one format.
bool IsKnownModule(AdModule module) {
    return module == AdModule::RewardedVideo || module == AdModule::Interstitial ||
           module == AdModule::Banner;
}

std::string NotImplemented(AdModule module) {
    return engine::Format("{0} is not implemented!", engine::EnumName(module));
}

}  // namespace

// Each real format gets an empty list of lock reasons here. The later lookups use at(), so locking
// any other value throws std::out_of_range instead of quietly adding an entry.
AdvertisingManager::AdvertisingManager()
    : lockAdReasons{{AdModule::Banner, {}}, {AdModule::Interstitial, {}}, {AdModule::RewardedVideo, {}}} {
    // The controllers fetch the error when they need it instead of holding a copy, so they see the
    // latest failure recorded by Controller_OnAdRespond, or an empty string if there was none.
    interstitialController.lastLoadError = [this] { return LastInterstitialAdRequestError.value_or(""); };
    rewardedVideoController.lastLoadError = [this] { return LastRewardVideoAdRequestError.value_or(""); };
    for (AdvertisingControllerBase* controller : std::initializer_list<AdvertisingControllerBase*>{
             &crossPromoController, &bannerController, &interstitialController, &rewardedVideoController}) {
        // Cross-promo goes through the same handlers as the networks, so the manager's reactions
        // don't depend on which controller raised the event, only on the format reported.
        controller->OnAdRespond.Add(this, &AdvertisingManager::Controller_OnAdRespond);
        controller->OnAdShow.Add(this, &AdvertisingManager::Controller_OnAdShow);
        controller->OnAdHide.Add(this, &AdvertisingManager::Controller_OnAdHide);
        controller->OnAdClick.Add(this, &AdvertisingManager::Controller_OnAdClick);
    }
}

void AdvertisingManager::InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                                           OnError onError) {
    const auto settings = container.GetService<framework::AdvertisingManagerSettings>();
    // Without settings nothing is initialized: the failure is reported at once and no subscription
    // is made.
    if (!settings) {
        onError(*this, framework::InitializationStatus::Failed);
        return;
    }
    // OnInitialized may be raised more than once, while the container should get one answer. The
    // flag is shared with the handler, so it outlives this call, and the first final status
    // settles it.
    auto handled = std::make_shared<bool>(false);
    OnInitialized.Add(this, [this, handled, onComplete, onError](framework::InitializationStatus status) {
        if (*handled) {
            return;
        }
        // None counts as completion just like Success. A status other than these two and Failed is
        // passed over, and the handler goes on waiting.
        if (status == framework::InitializationStatus::None ||
            status == framework::InitializationStatus::Success) {
            *handled = true;
            onComplete();
        } else if (status == framework::InitializationStatus::Failed) {
            *handled = true;
            onError(*this, status);
        }
    });
    // Comes after the subscription, because a status raised during initialization would otherwise
    // be missed.
    Initialize(*settings);
}

void AdvertisingManager::Initialize(const framework::AdvertisingManagerSettings& settings) {
    platform::NxApplicationStateRegister::AddOnApplicationEnteredBackground(
        this, &AdvertisingManager::OnApplicationEnteredBackground);

    advertisingNecessaryInfo = settings.advertisingInfo;
    // The information source may be absent at this point. Rules that need it call Info(), which
    // throws when it is missing.
    if (advertisingNecessaryInfo) {
        advertisingNecessaryInfo->OnPersonalDataDeletingDetect.Add(
            this, [this] { TryHideAdByModule(AdModule::Banner); });
        advertisingNecessaryInfo->OnPurchasesListUpdate.Add(this, [this] {
            // A purchase may have brought a subscription or the removal of ads, so the banner's
            // rules are checked again and the strip is hidden if they now refuse.
            if (!IsAdModuleByPlacementAvailable(AdModule::Banner, Placement::DefaultPlacement)) {
                TryHideAdByModule(AdModule::Banner);
            }
        });
        // Gaining a level can satisfy the minimum level rule, so each level update is a new
        // attempt to show the banner.
        advertisingNecessaryInfo->OnPlayerLevelUpdate.Add(
            this, [this] { TryShowAdByModule(AdModule::Banner, Placement::DefaultPlacement); });
    }

    std::map<std::string, framework::AbTestRvSettings> rewardSettings;
    // The tests are independent rather than exclusive, because one record may implement several
    // contracts. If several records match the same contract the last one is kept, unlike the
    // reward entries below, where the first wins.
    for (const auto& record : settings.abTestData) {
        if (auto gameState =
                std::dynamic_pointer_cast<framework::InterstitialForGameStateAbTestData>(record)) {
            interstitialForGameStateAbTestData = gameState;
        }
        if (auto placements =
                std::dynamic_pointer_cast<framework::InterstitialForPlacementsAbTestData>(record)) {
            interstitialForPlacementsAbTestData = placements;
        }
        if (auto inGame = std::dynamic_pointer_cast<framework::InGameAdvertisingAbTestData>(record)) {
            inGameAdvertisingAbTestData = inGame;
        }
        if (auto crossPromo = std::dynamic_pointer_cast<framework::CrossPromoAdvertisingAbTestData>(record)) {
            crossPromoAdvertisingAbTestData = crossPromo;
        }
        if (auto rewards = std::dynamic_pointer_cast<framework::AbTestRewardSettingsData>(record)) {
            for (const framework::RvPlacementAbTestData& entry : rewards->GetRewardsSettings()) {
                // A placement listed twice in a downloaded manifest must not stop the start: the first wins.
                if (!rewardSettings.emplace(entry.placementName, entry.rvSettings).second) {
                    framework::CustomDebug::LogWarning("Rewarded video placement " + entry.placementName +
                                                       " is listed more than once; the first entry is used");
                }
            }
        }
    }
    adsRewardedVideoPlacementsController = AdsRewardedVideoPlacementsController(std::move(rewardSettings));

    std::vector<std::shared_ptr<framework::IAdvertisingService>> services;
    // Null entries and networks that don't support this platform are dropped here, so the
    // controllers and the start of services below work from the same filtered list.
    std::ranges::copy_if(settings.adServices, std::back_inserter(services), [](const auto& service) {
        return service && service->IsSupportedByCurrentPlatform();
    });
    interstitialController.Initialize(services, analyticsTracker);
    bannerController.Initialize(services, analyticsTracker);
    rewardedVideoController.Initialize(services, analyticsTracker);
    crossPromoController.Initialize(services, analyticsTracker);

    // Order matters from here on. The game's rules come after the built-in ones, so a rule of the
    // same format and name replaces the built-in, and both come before the placements, which copy
    // rules when they are built.
    FillPreDefinedAvailabilityParameters();
    availabilityParametersLib.Add(settings.adAvailabilityParameters);
    FillPreDefinedPlacements();
    const AdPlacementBuilder builder(availabilityParametersLib, adPlacementsController);
    // The game's placements come after the predefined ones, so they can name one of those as their
    // base.
    for (const framework::AdPlacementModel& model : settings.advertisingPlacements) {
        adPlacementsController.AddPlacement(builder.CreatePlacementSpec(model));
    }

    // Networks start last. Their first response can already lead to a banner show, which needs the
    // controllers, rules and placements to be ready.
    ServicesInitializer::Initialize(std::vector<Bridge>(services.begin(), services.end()));
}

void AdvertisingManager::OnAvailableServicesChanged(CollectionChange change, const Bridge& service) {
    const auto network = std::dynamic_pointer_cast<framework::IAdvertisingService>(service);
    if (!network) {
        return;
    }
    // typeid needs the object itself, not the pointer, to give the concrete class. That class is
    // the key, so two services of the same class share one entry and the later one takes it.
    const framework::IAdvertisingService& bridge = *network;
    const std::type_index type = typeid(bridge);
    if (change == CollectionChange::Add) {
        availableAdvertisingServices[type] = network;
    } else {
        availableAdvertisingServices.erase(type);
    }
}

// Returns null and logs an error when no available service has that type. The pointer is not
// owning: the map holds the service, and removal from the available services can end its life.
framework::IAdvertisingService* AdvertisingManager::FindService(std::type_index type) const {
    const auto found = availableAdvertisingServices.find(type);
    if (found == availableAdvertisingServices.end()) {
        framework::CustomDebug::LogErrorFormat("Service with type {0} is empty",
                                               framework::TypeNameHelper::GetTypeDisplayName(type));
        return nullptr;
    }
    return found->second.get();
}

// Cross-promo is included because it covers the screen too, although it has a controller of its
// own.
bool AdvertisingManager::IsFullScreenAdShowing() const {
    return interstitialController.IsShowing || rewardedVideoController.IsShowing ||
           crossPromoController.IsShowing;
}

// The callback runs once per call, before the result is returned. On success its reason is empty,
// but a placement's checker can refuse without naming a rule, so callers should judge by the
// return value and not by an empty reason.
bool AdvertisingManager::IsAdModuleByPlacementAvailable(AdModule module, const std::string& placementName,
                                                        engine::Action<const std::string&> callback) {
    std::string reason;
    bool isAvailable = false;
    if (!IsKnownModule(module)) {
        reason = NotImplemented(module);
        framework::CustomDebug::LogError(reason);
    } else if (IsFullScreenAdShowing()) {
        reason = AdAvailabilityErrorType::AdIsShowing;
    } else {
        isAvailable = adPlacementsController.IsAdModuleByPlacementAvailable(module, placementName, reason);
        if (isAvailable) {
            reason.clear();
        }
    }
    callback(reason);
    return isAvailable;
}

void AdvertisingManager::TryShowAdByModule(AdModule module, const std::string& placement,
                                           ResultCallback callback) {
    // Interstitials have an extra stage that the other formats skip: cross-promo gets the first
    // chance, and a network interstitial follows only if cross-promo isn't due.
    if (module != AdModule::Interstitial) {
        BaseTryShowAdByModule(module, placement, std::move(callback));
    } else if (IsCrossPromoAvailable()) {
        // Cross-promo being due is not enough. The requested placement must pass its own rules as
        // well, because the cross-promo placement doesn't test subscriptions, purchases or
        // personal data.
        if (IsAdModuleByPlacementAvailable(module, placement)) {
            TryHideAdByModule(AdModule::Banner);
            crossPromoController.ShowInterstitial(placement, std::move(callback));
        } else {
            callback(AdActionResultType::NotAvailable);
        }
    } else if (IsInterstitialDelayEnded()) {
        // This delay applies to network interstitials in all placements, even those whose rule
        // list has no delay rule. If it hasn't passed, the request ends with NotAvailable and no
        // availability report is sent.
        BaseTryShowAdByModule(module, placement, std::move(callback));
    } else {
        callback(AdActionResultType::NotAvailable);
    }
}

void AdvertisingManager::BaseTryShowAdByModule(AdModule module, const std::string& placement,
                                               ResultCallback callback) {
    if (module == AdModule::Banner) {
        // Records the wish for a banner and its placement before connectivity and rules are looked
        // at, so a later visibility update can show the strip once conditions allow.
        ShowAdByModule(AdModule::Banner, placement, callback);
    }
    std::string errorDescription;
    AdActionResultType result = AdActionResultType::NotAvailable;
    // Connectivity is tested before the rules, so an offline player gets NoInternet rather than
    // NotAvailable, and the report names the connection instead of a rule.
    if (platform::ReachabilityHandler::Instance().GetNetworkStatus() ==
        platform::NetworkStatus::NotReachable) {
        errorDescription = AdAvailabilityErrorType::NoInternet;
        result = AdActionResultType::NoInternet;
    } else {
        // Emptied first so that no reason from an earlier request remains. The callback then
        // stores the new one, which is empty again if the ad is available.
        BlockedByParameter.clear();
        if (IsAdModuleByPlacementAvailable(
                module, placement, [this](const std::string& reason) { BlockedByParameter = reason; })) {
            ShowAdByModule(module, placement, std::move(callback));
            return;
        }
        // Joins the blocking reason and the last load error. With a full-screen ad showing and a
        // last error of "timeout" the text is "BlockedBy_AdIsShowing_timeout"; without a load
        // error it ends in the underscore.
        errorDescription = std::string(AdAvailabilityErrorType::BlockedBy) + BlockedByParameter + "_" +
                           LastLoadError(module);
    }
    if (module == AdModule::RewardedVideo) {
        // The availability call is made for the details it can put into info for the report; its
        // answer is ignored, since the refusal is already decided. If it sets nothing, info stays
        // null.
        const RewardedVideoController::Info* info = nullptr;
        rewardedVideoController.IsRewardedVideoAvailable(info);
        rewardedVideoController.SendAdAvailabilityCheck(placement, false, info, errorDescription);
    } else if (module == AdModule::Interstitial) {
        const InterstitialController::Info* info = nullptr;
        interstitialController.IsInterstitialAvailable(info);
        interstitialController.SendAdAvailabilityCheck(placement, false, info, errorDescription);
    }
    callback(result);
}

std::string AdvertisingManager::LastLoadError(AdModule module) const {
    if (module == AdModule::RewardedVideo) {
        return LastRewardVideoAdRequestError.value_or("");
    }
    if (module == AdModule::Interstitial) {
        return LastInterstitialAdRequestError.value_or("");
    }
    return {};
}

void AdvertisingManager::ShowAdByModule(AdModule module, const std::string& placement,
                                        ResultCallback callback) {
    switch (module) {
        case AdModule::RewardedVideo:
            // The banner is taken down before a full-screen ad opens, which also withdraws the
            // standing wish for it.
            TryHideAdByModule(AdModule::Banner);
            rewardedVideoController.ShowVideo(placement, std::move(callback));
            return;
        case AdModule::Interstitial:
            TryHideAdByModule(AdModule::Banner);
            interstitialController.ShowInterstitial(placement, std::move(callback));
            return;
        case AdModule::Banner:
            // The wish and the placement are stored before the update, which reads the first. The
            // events that later recheck the banner use the stored placement, as they have none of
            // their own.
            isNeedShowBanner = true;
            bannerController.AdvertisingPlacement = placement;
            UpdateBannerVisibility(placement, std::move(callback));
            return;
        case AdModule::None:
            break;
    }
    // Every request is answered: a caller's sequence may wait for it.
    framework::CustomDebug::LogError(NotImplemented(module));
    callback(AdActionResultType::Error);
}

// The common recheck of the banner, called whenever something its rules read may have changed. It
// needs both the standing wish and passing rules. A lock, a subscription popup or a running
// full-screen ad therefore hides the strip without cancelling the wish.
void AdvertisingManager::UpdateBannerVisibility(const std::string& placement, ResultCallback callback) {
    if (isNeedShowBanner && IsAdModuleByPlacementAvailable(AdModule::Banner, placement)) {
        bannerController.ShowBanner(placement, std::move(callback));
    } else {
        bannerController.HideBanner({});
    }
}

void AdvertisingManager::TryHideAdByModule(AdModule module, ResultCallback callback) {
    switch (module) {
        case AdModule::Banner:
            // Withdraws the wish as well as hiding the strip. Without this the next visibility
            // update, for example after an unlock, would bring the banner back.
            isNeedShowBanner = false;
            bannerController.HideBanner(std::move(callback));
            return;
        case AdModule::RewardedVideo:
            rewardedVideoController.HideRewardedVideo(std::move(callback));
            return;
        case AdModule::Interstitial:
            interstitialController.HideInterstitial(std::move(callback));
            return;
        case AdModule::None:
            break;
    }
    framework::CustomDebug::LogError(NotImplemented(module));
    callback(AdActionResultType::Error);
}

framework::RewardedVideoPlacementSettings AdvertisingManager::GetPlacementSettings(
    const std::string& placement) {
    // The reward depends on the player's level at the time of the call. Throws std::logic_error
    // without an information source, and std::invalid_argument for an unlisted placement.
    return adsRewardedVideoPlacementsController.GetPlacementSettings(placement, Info().CurrentPlayerLevel());
}

void AdvertisingManager::LockAd(AdModule module, const std::string& reason) {
    // Reasons are kept as a list, not a set, so equal ones add up: two locks for "popup" need two
    // unlocks for "popup" before the format is free.
    lockAdReasons.at(module).push_back(reason);
    // Only the banner needs a recheck, because it may be on screen now. For the other formats a
    // lock takes effect at the next availability check and doesn't close an ad that is already
    // open.
    if (module == AdModule::Banner) {
        UpdateBannerVisibility(bannerController.AdvertisingPlacement, {});
    }
}

void AdvertisingManager::UnlockAd(AdModule module, const std::string& reason) {
    auto& reasons = lockAdReasons.at(module);
    // Removes a single occurrence, and a reason that isn't in the list is ignored. Other reasons
    // keep the format locked.
    if (const auto found = std::ranges::find(reasons, reason); found != reasons.end()) {
        reasons.erase(found);
    }
    if (module == AdModule::Banner) {
        UpdateBannerVisibility(bannerController.AdvertisingPlacement, {});
    }
}

void AdvertisingManager::SetSubscriptionShowing(bool isShowing) {
    if (isShowing == isSubscriptionShowing) {
        return;
    }
    // Must be set before the banner update below, because the NoShowingSubscription rule reads
    // this field.
    isSubscriptionShowing = isShowing;
    crossPromoController.SetSubscriptionPopupActive(isShowing);
    UpdateBannerVisibility(bannerController.AdvertisingPlacement, {});
}

// Asks the placement registry directly, without the manager's own test for a full-screen ad; the
// placement's default rule makes that test itself. Each call also refreshes the cross-promo daily
// data, since one of the rules does so as a side effect.
bool AdvertisingManager::IsCrossPromoAvailable() {
    std::string reason;
    return adPlacementsController.GetPlacement(AdModule::Interstitial,
                                               Placement::DefaultCrossPromoPlacement) &&
           adPlacementsController.IsAdModuleByPlacementAvailable(
               AdModule::Interstitial, Placement::DefaultCrossPromoPlacement, reason);
}

bool AdvertisingManager::IsInterstitialDelayEnded() const {
    // Before the first full-screen ad of this manager's life there is nothing to wait for, and the
    // in-game data isn't touched, so its absence can't throw here.
    if (!lastInterstitialShowDateTime) {
        return true;
    }
    // Counts from the moment the last full-screen ad was hidden, in UTC, so a change of time zone
    // has no effect. With a delay of 60, an ad closed 45 seconds ago still blocks, and exactly 60
    // seconds passes.
    const engine::TimeSpan since = engine::Time().UtcNow() - *lastInterstitialShowDateTime;
    return since.TotalSeconds() >= InGameData().delayBetweenInterstitials;
}

// Only looks for an existing timer and doesn't create one. Without it the result is 0, which fails
// the inactivity delay rule for any positive delay.
float AdvertisingManager::InactivityTime() const {
    const auto timer = InactivityTimer::InstanceIfExist();
    return timer ? timer->InactivityTime() : 0;
}

void AdvertisingManager::CreateInactivityTimer(engine::Function<bool()> checkCondition) {
    const auto timer = InactivityTimer::Instance();
    if (!timer) {
        return;
    }
    timer->OnUpdateInactivityTimer.Add(this, &AdvertisingManager::OnInactivityTick);
    // There is a single condition, so a later call replaces the one given before.
    timer->UpdateTimerCondition = std::move(checkCondition);
}

void AdvertisingManager::OnInactivityTick() {
    // Checked ahead of the request because a refused request can send an availability report, and
    // ticks that come too early would send one after another.
    if (IsAdModuleByPlacementAvailable(AdModule::Interstitial, Placement::Inactivity)) {
        // The timer restarts on any result, failures included, so an ad that couldn't be shown
        // isn't requested again on the very next tick.
        TryShowAdByModule(AdModule::Interstitial, Placement::Inactivity, [](AdActionResultType) {
            if (const auto timer = InactivityTimer::InstanceIfExist()) {
                timer->ResetInactivityTimer();
            }
        });
    }
}

void AdvertisingManager::OnApplicationEnteredBackground(bool isBackground) {
    // Only the return to the foreground matters. The request is then handed to the scheduler, so
    // it doesn't run inside the platform's state callback.
    if (isBackground) {
        return;
    }
    platform::Scheduler::Instance().CallMethodWithDelay(
        {this, [this] { TryShowAdByModule(AdModule::Interstitial, Placement::Background); }}, 0, true);
}

void AdvertisingManager::Controller_OnAdRespond(AdModule module, int, AdActionResultType result,
                                                const std::string& error, const std::string&,
                                                const std::string&) {
    if (module == AdModule::Banner && result == AdActionResultType::Success) {
        UpdateBannerVisibility(bannerController.AdvertisingPlacement, {});
    } else if (result != AdActionResultType::Success) {
        // Keeps the text of the latest failure for reports. A later success doesn't clear it, so
        // it tells what went wrong last, not whether an ad is missing now.
        if (module == AdModule::RewardedVideo) {
            LastRewardVideoAdRequestError = error;
        } else if (module == AdModule::Interstitial) {
            LastInterstitialAdRequestError = error;
        }
    }
    OnAdRespond.Raise(module, result);
    // A loaded banner is shown without waiting for the game to ask, in the default placement. This
    // follows the event, so listeners hear of the load before the strip is requested.
    if (module == AdModule::Banner && result == AdActionResultType::Success) {
        TryShowAdByModule(AdModule::Banner, Placement::DefaultPlacement);
    }
}

void AdvertisingManager::Controller_OnAdShow(AdModule module, AdActionResultType result, int,
                                             const std::string&, const std::string&, const std::string&) {
    // Listeners are told of failed shows too. The counting and sound changes below are for
    // successful ones only.
    OnAdShow.Raise(module, result);
    if (result != AdActionResultType::Success) {
        return;
    }
    if (module == AdModule::Interstitial) {
        // Feeds the cross-promo offset rule, which works out from it the number of the next
        // interstitial.
        ++interstitialTimesShown;
    }
    if (module == AdModule::Interstitial || module == AdModule::RewardedVideo) {
        // Paired with the event carrying false in Controller_OnAdHide. Both use the same reason,
        // so this change can be told apart from sound changes made elsewhere.
        framework::EventDispatcher::Dispatch(framework::ChangeSoundStateEvent(true, SoundReason));
    }
}

void AdvertisingManager::Controller_OnAdHide(AdModule module, AdActionResultType result, const std::string&,
                                             const std::string&) {
    const bool isFullScreen = module == AdModule::Interstitial || module == AdModule::RewardedVideo;
    if (isFullScreen) {
        // While the ad was up the rules refused the banner, so its visibility is worked out again
        // now.
        UpdateBannerVisibility(bannerController.AdvertisingPlacement, {});
    }
    OnAdHide.Raise(module, result);
    if (isFullScreen) {
        // Hiding a rewarded video restarts the interstitial delay as well. The time is stored
        // after OnAdHide is raised, so listeners of that event still see the previous value.
        lastInterstitialShowDateTime = engine::Time().UtcNow();
        framework::EventDispatcher::Dispatch(framework::ChangeSoundStateEvent(false, SoundReason));
    }
}

void AdvertisingManager::Controller_OnAdClick(AdModule module, const std::string&, const std::string&) {
    OnAdClick.Raise(module);
}

// Turns missing information into a clear exception instead of a null dereference. The rules for
// personal data, subscription, purchases and level all read through it.
framework::IAdvertisingNecessaryInfo& AdvertisingManager::Info() const {
    if (!advertisingNecessaryInfo) {
        throw std::logic_error(
            "Empty value for advertisingNecessaryInfo. You should call Initialize before use them.");
    }
    return *advertisingNecessaryInfo;
}

// In-game data is required by the rules that use it, so its absence throws, unlike the two
// optional records below, which give null and a warning.
const framework::InGameAdvertisingAbTestData& AdvertisingManager::InGameData() const {
    if (!inGameAdvertisingAbTestData) {
        throw std::logic_error("Empty value for inGameAdvertisingAbTestData.");
    }
    return *inGameAdvertisingAbTestData;
}

const framework::CrossPromoAdvertisingAbTestData& AdvertisingManager::CrossPromoData() const {
    if (!crossPromoAdvertisingAbTestData) {
        throw std::logic_error("Empty value for advertisingAbTestData.");
    }
    return *crossPromoAdvertisingAbTestData;
}

// Null is a normal answer here and callers must test for it. The warning is logged on each call
// without the record, not just the first.
const framework::InterstitialForGameStateAbTestData* AdvertisingManager::GameStateData() const {
    if (!interstitialForGameStateAbTestData) {
        framework::CustomDebug::LogWarning(
            "Optional Interstitial Necessity Ab Test Data For Game State is not initialized.");
    }
    return interstitialForGameStateAbTestData.get();
}

const framework::InterstitialForPlacementsAbTestData* AdvertisingManager::PlacementsData() const {
    if (!interstitialForPlacementsAbTestData) {
        framework::CustomDebug::LogWarning(
            "Optional Interstitial Necessity Ab Test Data For Placements is not initialized.");
    }
    return interstitialForPlacementsAbTestData.get();
}

void AdvertisingManager::FillPreDefinedAvailabilityParameters() {
    // Builds one rule and wraps the given check, so differently typed lambdas end up in the same
    // kind of entry. Checks run when an ad is requested, not now, so they capture the manager and
    // read its current state.
    auto rule = [](AdModule module, const char* name, int priority, auto check) {
        return AdAvailabilityParameter{
            .parameterModule = module,
            .parameterName = name,
            .check = [check](const std::string& placement) { return check(placement); },
            .priority = priority};
    };
    const auto noLock = [this](AdModule module) { return lockAdReasons.at(module).empty(); };
    const AdModule I = AdModule::Interstitial;
    const AdModule B = AdModule::Banner;
    const AdModule R = AdModule::RewardedVideo;

    // The closing rule of each format: no full-screen ad, no lock, and an ad ready in the
    // controller. At the highest priority it is tried last, so a more specific rule is named as
    // the blocker before "Default" is.
    availabilityParametersLib.Add({
        rule(I, Rule::DefaultParameter, Highest,
             [this, noLock](const std::string&) {
                 const InterstitialController::Info* info = nullptr;
                 return !IsFullScreenAdShowing() && noLock(AdModule::Interstitial) &&
                        interstitialController.IsInterstitialAvailable(info);
             }),
        rule(B, Rule::DefaultParameter, Highest,
             [this, noLock](const std::string& placement) {
                 return !IsFullScreenAdShowing() && noLock(AdModule::Banner) &&
                        bannerController.IsBannerAvailable(placement);
             }),
        rule(R, Rule::DefaultParameter, Highest,
             [this, noLock](const std::string&) {
                 const RewardedVideoController::Info* info = nullptr;
                 return !IsFullScreenAdShowing() && noLock(AdModule::RewardedVideo) &&
                        rewardedVideoController.IsRewardedVideoAvailable(info);
             }),
        rule(I, Rule::DefaultCrossPromoAvailability, Highest,
             [this, noLock](const std::string& placement) {
                 // Cross-promo obeys the interstitial locks; it has no list of its own.
                 return !IsFullScreenAdShowing() && noLock(AdModule::Interstitial) &&
                        crossPromoController.IsInterstitialAvailable(placement);
             }),
    });

    const auto personalDataNotDeleted = [this](const std::string&) {
        return !Info().IsPersonalDataDeleted();
    };
    const auto noActiveSubscription = [this](const std::string&) { return !Info().IsSubscriptionActive(); };
    const auto noShowingSubscription = [this](const std::string&) { return !isSubscriptionShowing; };
    const auto noActiveNoAds = [this](const std::string&) { return !Info().IsNoAdsActive(); };
    // Subscription and purchase rules have the lowest priority value, so they are tried first and
    // a paying player's refusal is reported under their names. Each rule is registered per format,
    // because the registry looks them up by format and name.
    availabilityParametersLib.Add({
        rule(R, Rule::PersonalDataNotDeleted, 0, personalDataNotDeleted),
        rule(B, Rule::NoActiveSubscription, Lowest, noActiveSubscription),
        rule(B, Rule::NoShowingSubscription, 0, noShowingSubscription),
        rule(B, Rule::NoActiveNoAds, Lowest, noActiveNoAds),
        rule(B, Rule::PersonalDataNotDeleted, 0, personalDataNotDeleted),
        rule(B, Rule::MinLevelForBannerShowing, 0,
             [this](const std::string&) {
                 // The comparison is strict: with a minimum of 5, level 5 is still refused and
                 // level 6 is the first to pass.
                 return InGameData().minLevelForBannerShowing < Info().CurrentPlayerLevel();
             }),
        rule(I, Rule::CrossPromoAbTestDataExist, Lowest + 2,
             [this](const std::string&) { return crossPromoAdvertisingAbTestData != nullptr; }),
        rule(I, Rule::UpdateCrossPromoDailyData, Lowest + 1,
             [this](const std::string&) {
                 // Never refuses; it is in the chain for its side effect. Its priority puts it
                 // before the daily limit rule, which then counts against refreshed data.
                 crossPromoController.UpdateInterstitialDailyData();
                 return true;
             }),
        rule(I, Rule::CrossPromoPresentationOffset, 0,
             [this](const std::string&) {
                 // CrossPromoData throws without its record. The CrossPromoAbTestDataExist rule
                 // comes earlier in the chain and stops it first, so keep its priority below this
                 // one's.
                 const auto& data = CrossPromoData();
                 // The position of the coming interstitial relative to the first one due. With a
                 // first number of 3 and an offset of 2, two shown gives 0 and passes, three gives
                 // 1 and fails, four gives 2 and passes: the 3rd, 5th, 7th and so on.
                 const int n = interstitialTimesShown + 1 - data.xPromoFirstInterstitialShowNumber;
                 if (n < 0) {
                     return false;
                 }
                 // An offset of 0 means just once, at the first number, and has to be handled
                 // apart because the remainder of a division by 0 is undefined.
                 return data.xPromoIntersititalPresentationOffset == 0
                            ? n == 0
                            : n % data.xPromoIntersititalPresentationOffset == 0;
             }),
        rule(I, Rule::CrossPromoDailyLimit, 0,
             [this](const std::string&) {
                 // With a limit of 2, the rule passes after 0 or 1 shows today and refuses from
                 // the second on.
                 return CrossPromoController::CountInterstitialShownPerDay() <
                        CrossPromoData().xPromoInterstitialMaxPerDay;
             }),
        rule(I, Rule::NoActiveSubscription, Lowest, noActiveSubscription),
        rule(I, Rule::NoShowingSubscription, 0, noShowingSubscription),
        rule(I, Rule::NoActiveNoAds, Lowest, noActiveNoAds),
        rule(I, Rule::PersonalDataNotDeleted, 0, personalDataNotDeleted),
        rule(I, Rule::DelayBetweenInterstitials, 0,
             [this](const std::string&) { return IsInterstitialDelayEnded(); }),
        rule(I, Rule::MinLevelForIntestitialShowing, 0,
             [this](const std::string&) {
                 // Strict like the banner's level rule: the minimum level itself is still refused.
                 return InGameData().minLevelForInterstitialShowing < Info().CurrentPlayerLevel();
             }),
    });

    // These rules exist only when the record does. FillPreDefinedPlacements must use them under
    // the same condition, because looking up an unregistered rule throws.
    if (PlacementsData()) {
        using Data = framework::InterstitialForPlacementsAbTestData;
        // Makes a check from a pointer to one of the record's switches. The switch is read at each
        // check, so a value changed later in the record takes effect without registering again.
        const auto flag = [this](bool Data::* wanted) {
            return [this, wanted](const std::string&) {
                const Data* data = PlacementsData();
                return data && data->*wanted;
            };
        };
        availabilityParametersLib.Add({
            rule(I, Rule::GalleryOpenInterstitialAvailable, 0,
                 flag(&Data::isNeedShowGalleryOpenInterstitials)),
            rule(I, Rule::GalleryCloseInterstitialAvailable, 0,
                 flag(&Data::isNeedShowGalleryCloseInterstitials)),
            rule(I, Rule::SettingsOpenInterstitialAvailable, 0,
                 flag(&Data::isNeedShowSettingsOpenInterstitials)),
            rule(I, Rule::SettingsCloseInterstitialAvailable, 0,
                 flag(&Data::isNeedShowSettingsCloseInterstitials)),
            rule(I, Rule::NineChestInterstitialAvailable, 0, flag(&Data::isNeedShow9ChestInterstitial)),
        });
    }
    // The same arrangement for the game-state record: rules, and later their placements, are
    // registered only if it was supplied.
    if (GameStateData()) {
        using Data = framework::InterstitialForGameStateAbTestData;
        const auto flag = [this](bool Data::* wanted) {
            return [this, wanted](const std::string&) {
                const Data* data = GameStateData();
                return data && data->*wanted;
            };
        };
        availabilityParametersLib.Add({
            rule(I, Rule::AfterBackgroundInterstitialAvailable, 0,
                 flag(&Data::isNeedShowInterstitialAfterBackground)),
            rule(I, Rule::BeforeResultInterstitialAvailable, 0,
                 flag(&Data::isNeedShowInterstitialBeforeResult)),
            rule(I, Rule::AfterResultInterstitialAvailable, 0,
                 flag(&Data::isNeedShowInterstitialAfterResult)),
            rule(I, Rule::InGameRestartInterstitialAvailable, 0,
                 flag(&Data::isNeedShowInGameRestartInterstitial)),
            rule(I, Rule::InterstitialBetweenLevelSegmentsAvailable, 0,
                 flag(&Data::isNeedShowInterstitialAfterSegment)),
        });
    }
    // Registered unconditionally, since the Inactivity placement is built in any case. Both read
    // the in-game data and throw if it is missing when they are checked.
    availabilityParametersLib.Add({
        rule(I, Rule::InactivityInterstitialAvailable, 0,
             [this](const std::string&) { return InGameData().isNeedShowInactivityInterstitial; }),
        rule(I, Rule::DelayBetweenInactivityInterstitials, 0,
             [this](const std::string&) {
                 // Reaching the delay exactly is enough. The idle time comes from the inactivity
                 // timer, so CreateInactivityTimer has to be called for a positive delay to be
                 // met.
                 return InactivityTime() >= InGameData().delayBetweenInactivityInterstitials;
             }),
    });
}

// Adds an interstitial placement that must pass the named rules and everything its base demands.
// An unregistered rule name throws std::out_of_range.
void AdvertisingManager::AddPlacementOn(const std::string& name, const std::string& basePlacement,
                                        const std::vector<std::string>& ruleNames) {
    std::vector<AdAvailabilityParameter> rules;
    for (const std::string& ruleName : ruleNames) {
        rules.push_back(
            availabilityParametersLib.GetAdAvailabilityParameter(AdModule::Interstitial, ruleName));
    }
    // The base is dereferenced without a test and its rules are copied as they stand, so it must
    // be registered in its final form before anything is built on it.
    const AdPlacementSpec* base = adPlacementsController.GetPlacement(AdModule::Interstitial, basePlacement);
    adPlacementsController.AddPlacement(AdPlacementSpec(name, *base, std::move(rules)));
}

void AdvertisingManager::FillPreDefinedPlacements() {
    // Looks up rules by name in the order given. The placement receives copies, so a rule replaced
    // in the registry afterwards doesn't reach placements already built.
    const auto rules = [this](AdModule module, std::initializer_list<const char*> names) {
        std::vector<AdAvailabilityParameter> list;
        for (const char* name : names) {
            list.push_back(availabilityParametersLib.GetAdAvailabilityParameter(module, name));
        }
        return list;
    };
    const AdModule I = AdModule::Interstitial;
    const AdModule B = AdModule::Banner;
    const AdModule R = AdModule::RewardedVideo;
    for (AdModule module : {I, R, B}) {
        adPlacementsController.AddPlacement(
            AdPlacementSpec(module, Placement::DefaultPlacement, rules(module, {Rule::DefaultParameter})));
    }
    // The banner's full list. Purchases and the popup are tested before the default rule, so the
    // controller is asked for a banner only when the player may see one.
    adPlacementsController.AddPlacement(AdPlacementSpec(
        B, Placement::DefaultPlacement,
        rules(B, {Rule::NoActiveSubscription, Rule::NoActiveNoAds, Rule::NoShowingSubscription,
                  Rule::PersonalDataNotDeleted, Rule::MinLevelForBannerShowing, Rule::DefaultParameter})));
    adPlacementsController.AddPlacement(AdPlacementSpec(
        R, Placement::DefaultPlacement, rules(R, {Rule::PersonalDataNotDeleted, Rule::DefaultParameter})));
    // IsCrossPromoAvailable checks this placement. It decides only whether cross-promo is due and
    // ready; whether the player may see ads at all is left to the requested placement.
    adPlacementsController.AddPlacement(
        AdPlacementSpec(I, Placement::DefaultCrossPromoPlacement,
                        rules(I, {Rule::UpdateCrossPromoDailyData, Rule::CrossPromoAbTestDataExist,
                                  Rule::CrossPromoPresentationOffset, Rule::CrossPromoDailyLimit,
                                  Rule::DefaultCrossPromoAvailability})));
    // Copied so that the checker below can hold it by value and use it after this method has
    // ended.
    const AdAvailabilityParameter interstitialDefault =
        availabilityParametersLib.GetAdAvailabilityParameter(I, Rule::DefaultParameter);
    // An interstitial can come from cross-promo or from a network, and either is enough. Rules
    // must all pass and can't express that, so the choice sits in the checker, and the
    // interstitial default rule is left out of the list.
    adPlacementsController.AddPlacement(
        AdPlacementSpec(I, Placement::DefaultPlacementWithoutTimeAndMinLevelLimit,
                        rules(I, {Rule::NoActiveSubscription, Rule::NoActiveNoAds,
                                  Rule::NoShowingSubscription, Rule::PersonalDataNotDeleted}),
                        [this, interstitialDefault](const std::string& placement) {
                            return IsCrossPromoAvailable() || interstitialDefault.IsAvailable(placement);
                        }));
    // The interstitial default is the placement above plus the delay and level rules, so it must
    // be built after it and before the placements that extend it.
    AddPlacementOn(Placement::DefaultPlacement, Placement::DefaultPlacementWithoutTimeAndMinLevelLimit,
                   {Rule::DelayBetweenInterstitials, Rule::MinLevelForIntestitialShowing});
    // Nine chests builds on the base without delay and level rules, the others on the full
    // default. Without the record these names aren't registered here, and a request for one falls
    // back on a copy of the default.
    if (interstitialForPlacementsAbTestData) {
        AddPlacementOn(Placement::NineChests, Placement::DefaultPlacementWithoutTimeAndMinLevelLimit,
                       {Rule::NineChestInterstitialAvailable});
        AddPlacementOn(Placement::GalleryOpen, Placement::DefaultPlacement,
                       {Rule::GalleryOpenInterstitialAvailable});
        AddPlacementOn(Placement::GalleryClose, Placement::DefaultPlacement,
                       {Rule::GalleryCloseInterstitialAvailable});
        AddPlacementOn(Placement::SettingsOpen, Placement::DefaultPlacement,
                       {Rule::SettingsOpenInterstitialAvailable});
        AddPlacementOn(Placement::SettingsClose, Placement::DefaultPlacement,
                       {Rule::SettingsCloseInterstitialAvailable});
    }
    // Has to match the condition under which the game-state rules were registered, or the lookups
    // would throw.
    if (interstitialForGameStateAbTestData) {
        AddPlacementOn(Placement::Background, Placement::DefaultPlacement,
                       {Rule::AfterBackgroundInterstitialAvailable});
        AddPlacementOn(Placement::InGameRestart, Placement::DefaultPlacement,
                       {Rule::InGameRestartInterstitialAvailable});
        AddPlacementOn(Placement::BeforeResult, Placement::DefaultPlacement,
                       {Rule::BeforeResultInterstitialAvailable});
        AddPlacementOn(Placement::AfterResult, Placement::DefaultPlacement,
                       {Rule::AfterResultInterstitialAvailable});
        AddPlacementOn(Placement::NextLevelSegment, Placement::DefaultPlacement,
                       {Rule::InterstitialBetweenLevelSegmentsAvailable});
    }
    // Shows how the lists add up: two rules of its own, two from the default and four from the
    // base beneath it make eight, followed by the inherited checker.
    AddPlacementOn(Placement::Inactivity, Placement::DefaultPlacement,
                   {Rule::InactivityInterstitialAvailable, Rule::DelayBetweenInactivityInterstitials});
}

}  // namespace sdk::ads
