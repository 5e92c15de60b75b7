#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/owner.h"
#include "engine/core/schema_fwd.h"
#include "framework/contracts/ab_tests.h"
#include "framework/startup/services_initializer.h"

namespace sdk::ads {
class EventAdsImplementor;
}

namespace framework {

enum class AdModule { None = 0, RewardedVideo = 1, Interstitial = 2, Banner = 4 };
BOOST_DESCRIBE_ENUM(AdModule, None, RewardedVideo, Interstitial, Banner)

enum class AdActionResultType { Error, Success, Skip, NoInternet, NotAvailable };
BOOST_DESCRIBE_ENUM(AdActionResultType, Error, Success, Skip, NoInternet, NotAvailable)

enum class RewardedVideoShowingAdsState { None, Rewarded, FreeReward };
BOOST_DESCRIBE_ENUM(RewardedVideoShowingAdsState, None, Rewarded, FreeReward)

// The names of the places in the game where an interstitial may be shown, as the manifest and the placement
// models spell them.
namespace AdPlacementType {
inline constexpr auto GalleryOpen = "GalleryOpen";
inline constexpr auto GalleryClose = "GalleryClose";
inline constexpr auto SettingsOpen = "SettingsOpen";
inline constexpr auto SettingsClose = "SettingsClose";
inline constexpr auto Background = "Background";
inline constexpr auto Inactivity = "Inactivity";
inline constexpr auto BeforeResult = "BeforeResult";
inline constexpr auto AfterResult = "AfterResult";
inline constexpr auto InGameRestart = "InGameRestart";
inline constexpr auto NineChests = "9ChestInterstitial";
inline constexpr auto NextLevelSegment = "NextLevelSegment";
inline constexpr auto DefaultPlacement = "Default";
inline constexpr auto DefaultPlacementWithoutTimeAndMinLevelLimit = "Default_WithoutTimeAndMinLevelLimit";
inline constexpr auto DefaultCrossPromoPlacement = "DefaultCrossPromo";
}  // namespace AdPlacementType

// What a rewarded placement offers level by level: the main list once, and then the loop for ever.
struct AbTestRvSettings {
    using State = RewardedVideoShowingAdsState;

    std::vector<State> rewardedMain{State::None, State::FreeReward, State::None, State::Rewarded};
    std::vector<State> rewardedLoop{State::Rewarded, State::None};
    float rewardValue = 50;

    static void Describe(engine::Schema<AbTestRvSettings>& schema);
};

// The rewarded-video settings of one placement, as the manifest lists them.
struct RvPlacementAbTestData {
    std::string placementName;
    AbTestRvSettings rvSettings;

    static void Describe(engine::Schema<RvPlacementAbTestData>& schema);
};

// What one showing of a rewarded placement offers: whether it asks for a video, and how much it gives.
struct RewardedVideoPlacementSettings {
    RewardedVideoShowingAdsState showAdsState = RewardedVideoShowingAdsState::Rewarded;
    float reward = 0;
};

using PlacementCheck = engine::Function<bool(const std::string& placement)>;

// A place where an ad of one module may be shown, with the rules that decide whether it may be now.
struct AdPlacementModel {
    AdModule placementModule = AdModule::None;
    std::string placementName;
    std::optional<std::string> existedPlacementName{};      // A placement whose settings this one takes.
    std::vector<std::string> availabilityParametersKeys{};  // The rules that apply.
    PlacementCheck placementAvailabilityChecker{};
};

// A named rule that may forbid an ad.
struct AdAvailabilityParameter {
    AdModule parameterModule = AdModule::None;
    std::string parameterName;
    PlacementCheck check;
    int priority = 0;

    bool IsAvailable(const std::string& placement) const { return check(placement); }
};

// The A/B records that the advertising manager reads; it holds no data of its own.
class IAdvertisingAbTestData : public IAbTestData {};

// What each rewarded placement offers; only the manifest lists placements. Exists once per run.
struct AbTestRewardSettingsData final : IAdvertisingAbTestData {
    std::vector<RvPlacementAbTestData> rewardedVideoAbSettings;

    static void Describe(engine::Schema<AbTestRewardSettingsData>& schema);
    static AbTestRewardSettingsData& Instance();

    // The list, from which the advertising manager maps each placement to its settings at start.
    const std::vector<RvPlacementAbTestData>& GetRewardsSettings() const { return rewardedVideoAbSettings; }
    // The first entry of that placement.
    std::optional<RvPlacementAbTestData> GetRvPlacementData(const std::string& placement) const;
    // Throws std::out_of_range for a placement that is not listed.
    AbTestRvSettings GetRvSettings(const std::string& placement) const;
};

// The in-game pacing and minimum levels that the interstitial and banner rules read; the kit's defaults.
struct InGameAdvertisingAbTestData : IAdvertisingAbTestData {
    int minLevelForBannerShowing = 0;
    int minLevelForInterstitialShowing = 0;
    float delayBetweenInterstitials = 30;  // Seconds.
    bool isNeedShowInactivityInterstitial = true;
    float delayBetweenInactivityInterstitials = 60;  // Seconds.
};

// Whether the interstitials at the moments of a game's state are wanted; the kit's defaults.
struct InterstitialForGameStateAbTestData : IAdvertisingAbTestData {
    bool isNeedShowInterstitialBeforeResult = true;
    bool isNeedShowInterstitialAfterResult = false;
    bool isNeedShowInterstitialAfterBackground = true;
    bool isNeedShowInGameRestartInterstitial = false;
    bool isNeedShowInterstitialAfterSegment = true;
};

// Whether the interstitials of the menus' places are wanted; the kit's defaults.
struct InterstitialForPlacementsAbTestData : IAdvertisingAbTestData {
    bool isNeedShowSettingsOpenInterstitials = false;
    bool isNeedShowSettingsCloseInterstitials = false;
    bool isNeedShowGalleryOpenInterstitials = false;
    bool isNeedShowGalleryCloseInterstitials = false;
    bool isNeedShow9ChestInterstitial = true;
};

// The pacing of the interstitials that advertise the maker's other games; the kit's defaults.
struct CrossPromoAdvertisingAbTestData : IAdvertisingAbTestData {
    int xPromoIntersititalPresentationOffset = 0;
    int xPromoInterstitialMaxPerDay = 0;
    int xPromoFirstInterstitialShowNumber = 0;
};

// What the advertising manager must know of the player.
class IAdvertisingNecessaryInfo {
public:
    engine::Event<> OnPurchasesListUpdate;
    engine::Event<> OnPersonalDataDeletingDetect;
    engine::Event<int> OnPlayerLevelUpdate;

    virtual ~IAdvertisingNecessaryInfo() = default;
    virtual bool IsSubscriptionActive() const = 0;
    virtual bool IsNoAdsActive() const = 0;
    virtual bool IsPersonalDataDeleted() const = 0;
    virtual int CurrentPlayerLevel() const = 0;
};

// One ad network.
class IAdvertisingService : public IInitializable {
public:
    virtual bool IsSupportedByCurrentPlatform() const = 0;
    virtual std::string ServiceName() const = 0;
    virtual std::vector<std::shared_ptr<sdk::ads::EventAdsImplementor>> SupportedAdsModules() const = 0;
};

// The game registers one in the container before the advertising manager starts; it is an Owner only so
// that the container can hold it.
struct AdvertisingManagerSettings final : engine::Owner {
    std::vector<std::shared_ptr<IAdvertisingService>> adServices;
    std::shared_ptr<IAdvertisingNecessaryInfo> advertisingInfo;
    std::vector<std::shared_ptr<IAdvertisingAbTestData>> abTestData;
    std::vector<AdAvailabilityParameter> adAvailabilityParameters;
    std::vector<AdPlacementModel> advertisingPlacements;
};

// The one advertising service: it starts the networks, decides by placement and rule whether an ad may show,
// and shows and hides ads.
class IAdvertisingManager : public virtual IInitializationResultNotifier {
public:
    using ResultCallback = engine::Action<AdActionResultType>;

    engine::Event<AdModule, AdActionResultType> OnAdRespond;
    engine::Event<AdModule, AdActionResultType> OnAdShow;
    engine::Event<AdModule, AdActionResultType> OnAdHide;
    engine::Event<AdModule> OnAdClick;

    virtual void Initialize(const AdvertisingManagerSettings& settings) = 0;
    virtual void TryShowAdByModule(AdModule module, const std::string& placement,
                                   ResultCallback callback = {}) = 0;
    virtual void TryHideAdByModule(AdModule module, ResultCallback callback = {}) = 0;
    // The callback is told the reason.
    virtual bool IsAdModuleByPlacementAvailable(AdModule module, const std::string& placementName,
                                                engine::Action<const std::string&> callback = {}) = 0;
    virtual RewardedVideoPlacementSettings GetPlacementSettings(const std::string& placement) = 0;
    virtual void LockAd(AdModule module, const std::string& reason) = 0;
    virtual void UnlockAd(AdModule module, const std::string& reason) = 0;
    virtual IAdvertisingService* FindService(std::type_index type) const = 0;
    virtual bool IsFullScreenAdShowing() const = 0;
    virtual void CreateInactivityTimer(engine::Function<bool()> checkCondition = {}) = 0;

    // The started network of that class, or null.
    template <class T>
    T* GetService() const {
        return dynamic_cast<T*>(FindService(typeid(T)));
    }
};

}  // namespace framework
