#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/owner.h"
#include "framework/contracts/advertising.h"
#include "framework/startup/initializable_service.h"
#include "framework/startup/services_initializer.h"
#include "sdk/ads/ad_analytics_tracker.h"
#include "sdk/ads/ad_controllers.h"
#include "sdk/ads/ad_placements.h"

namespace sdk::ads {

// The kit's one door to ads: a request names a format and a placement, the placement's rules decide whether
// it may be shown, the format's controller whether an ad is ready, and the callback gets one answer. Keeps
// the interstitial pacing, shows interstitials on return from the background and after inactivity, and
// follows the player's state with the banner.
class AdvertisingManager final : public engine::Owner,
                                 public framework::ServicesInitializer,
                                 public framework::IAdvertisingManager,
                                 public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<framework::IAdvertisingManager> InitQueue{4};

    AdvertisingManager();

    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;
    void Initialize(const framework::AdvertisingManagerSettings& settings) override;

    void TryShowAdByModule(AdModule module, const std::string& placement,
                           ResultCallback callback = {}) override;
    void TryHideAdByModule(AdModule module, ResultCallback callback = {}) override;
    bool IsAdModuleByPlacementAvailable(AdModule module, const std::string& placementName,
                                        engine::Action<const std::string&> callback = {}) override;
    framework::RewardedVideoPlacementSettings GetPlacementSettings(const std::string& placement) override;
    void LockAd(AdModule module, const std::string& reason) override;
    void UnlockAd(AdModule module, const std::string& reason) override;
    framework::IAdvertisingService* FindService(std::type_index type) const override;
    bool IsFullScreenAdShowing() const override;
    void CreateInactivityTimer(engine::Function<bool()> checkCondition = {}) override;

    bool IsSubscriptionShowing() const { return isSubscriptionShowing; }
    void SetSubscriptionShowing(bool isShowing);
    bool IsBannerShowing() const { return bannerController.IsShowing; }
    float InactivityTime() const;
    int InterstitialTimesShown() const { return interstitialTimesShown; }

    std::string BlockedByParameter;  // The rule that refused the last request, if one did.
    // The last load error of each full-screen format, which a refused show names.
    std::optional<std::string> LastInterstitialAdRequestError;
    std::optional<std::string> LastRewardVideoAdRequestError;

private:
    void OnAvailableServicesChanged(CollectionChange change, const Bridge& service) override;

    void BaseTryShowAdByModule(AdModule module, const std::string& placement, ResultCallback callback);
    void ShowAdByModule(AdModule module, const std::string& placement, ResultCallback callback);
    void UpdateBannerVisibility(const std::string& placement, ResultCallback callback);
    bool IsCrossPromoAvailable();
    bool IsInterstitialDelayEnded() const;
    std::string LastLoadError(AdModule module) const;

    void FillPreDefinedAvailabilityParameters();
    void FillPreDefinedPlacements();
    void AddPlacementOn(const std::string& name, const std::string& basePlacement,
                        const std::vector<std::string>& ruleNames);

    void Controller_OnAdRespond(AdModule module, int delay, AdActionResultType result,
                                const std::string& error, const std::string& adIdentifier,
                                const std::string& networkName);
    void Controller_OnAdShow(AdModule module, AdActionResultType result, int delay, const std::string& error,
                             const std::string& adIdentifier, const std::string& placement);
    void Controller_OnAdHide(AdModule module, AdActionResultType result, const std::string& error,
                             const std::string& adIdentifier);
    void Controller_OnAdClick(AdModule module, const std::string& adIdentifier, const std::string& placement);
    void OnApplicationEnteredBackground(bool isBackground);
    void OnInactivityTick();

    // The records that the rules read; each throws or warns when missing.
    framework::IAdvertisingNecessaryInfo& Info() const;
    const framework::InGameAdvertisingAbTestData& InGameData() const;
    const framework::CrossPromoAdvertisingAbTestData& CrossPromoData() const;
    const framework::InterstitialForGameStateAbTestData* GameStateData() const;
    const framework::InterstitialForPlacementsAbTestData* PlacementsData() const;

    AdAvailabilityParametersLib availabilityParametersLib;
    AdPlacementsController adPlacementsController;
    AdAnalyticsTracker analyticsTracker;
    CrossPromoController crossPromoController;
    BannerController bannerController;
    InterstitialController interstitialController;
    RewardedVideoController rewardedVideoController;
    std::map<std::type_index, std::shared_ptr<framework::IAdvertisingService>> availableAdvertisingServices;
    bool isNeedShowBanner = false;
    std::map<AdModule, std::vector<std::string>> lockAdReasons;

    // On the game's wall clock, so that a seeded run paces its ads alike however busy the machine is.
    std::optional<engine::DateTime> lastInterstitialShowDateTime;
    // The game's reading of the player and the A/B service's records, which the manager only reads.
    std::shared_ptr<framework::IAdvertisingNecessaryInfo> advertisingNecessaryInfo;
    std::shared_ptr<framework::InGameAdvertisingAbTestData> inGameAdvertisingAbTestData;
    std::shared_ptr<framework::InterstitialForGameStateAbTestData> interstitialForGameStateAbTestData;
    std::shared_ptr<framework::InterstitialForPlacementsAbTestData> interstitialForPlacementsAbTestData;
    std::shared_ptr<framework::CrossPromoAdvertisingAbTestData> crossPromoAdvertisingAbTestData;
    AdsRewardedVideoPlacementsController adsRewardedVideoPlacementsController;
    int interstitialTimesShown = 0;
    bool isSubscriptionShowing = false;
};

}  // namespace sdk::ads
