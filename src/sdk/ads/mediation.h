#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/schema_fwd.h"
#include "framework/contracts/advertising.h"
#include "framework/singletons.h"
#include "sdk/ads/event_ads.h"
#include "sdk/ads/mediation_facility.h"

namespace sdk::ads {

BOOST_DESCRIBE_ENUM(MediationBannerPosition, TopCenter, BottomCenter)

// The mediation service's account and ad units, authored with the content. A format whose unit is empty
// is not offered.
struct NxMediationSettings : framework::ScriptableSingleton<NxMediationSettings> {
    std::string SdkKey;
    bool IsBannerEnabled = true;
    std::string BannerId;
    bool IsInterstitialEnabled = true;
    std::string InterstitialId;
    bool IsRewardedEnabled = true;
    std::string RewardedId;
    MediationBannerPosition BannerPosition = MediationBannerPosition::BottomCenter;
    int PhoneBannerWidth = 320;
    int TabletBannerWidth = 728;
    // Adaptive banners are sized based on device width for positions that stretch full width.
    bool EnableAdaptiveBanners = false;
    // Showing banners instead of leader on tablets.
    bool ForceBanners = false;
    bool ShouldStopAutoRefreshOnAdExpand = true;
    std::vector<std::string> EnabledAdapters = DefaultAdapters();

    static std::vector<std::string> DefaultAdapters();
    static bool IsAdapterEnabled(const std::string& adapterName);
    static void Describe(engine::Schema<NxMediationSettings>& schema);
};

// Holds the player's consent to personalised ads, which the privacy manager sets by the class's name. The
// consent is the running engine's: a new engine starts without it.
namespace NxMediationManager {
bool HasUserConsent();
void SetUserConsent(bool isConsentShouldBeSet);
void ShowMediationDebugger();
}  // namespace NxMediationManager

// Turns a paid revenue into the impression record that analytics receives.
namespace MediationUtils {
// Caches the application's version for the running engine.
void Initialize();
std::string GetRevenueInfo(AdModule adModule, const MediationAdInfo& adInfo);
}  // namespace MediationUtils

// Load timing and the back-off that the three formats share. Times are on the game's wall clock, so that a
// seeded run reports the same delays however busy the machine is.
class MediationLoadClock {
public:
    static engine::DateTime Now();

    // Milliseconds since the last load request, and since the last load answer; halves round to even.
    int ResponseDelay() const;
    int ShowDelay() const;
    // 2 to the power of min(6, failures in a row) seconds.
    static float RetryDelay(int retryAttempt);

    int retryAttempt = 0;
    engine::DateTime requestDate = Now();
    engine::DateTime responseDate = Now();
};

// The mediation service's banner, loaded again after a failure, each time a little later.
class MediationBannerModuleImplementor final : public BannerModuleImplementor {
public:
    MediationBannerModuleImplementor(IAdvertisingService& service, IMediationFacility& facility);

    bool IsBannerAvailable() const override { return isAvailable; }
    void ShowBanner(const std::string& placementName) override;
    void HideBanner() override;
    void LoadBanner();

private:
    int BannerWidth() const;

    IMediationFacility& facility;
    MediationLoadClock clock;
    bool isAvailable = false;
};

// The mediation service's interstitial, loaded again after each close, and after a failure each time a little
// later.
class MediationInterstitialModuleImplementor final : public InterstitialModuleImplementor {
public:
    MediationInterstitialModuleImplementor(IAdvertisingService& service, IMediationFacility& facility);

    bool IsInterstitialAvailable() const override { return isAvailable; }
    void ShowInterstitial(const std::string& placementName) override;
    void LoadInterstitial();

private:
    IMediationFacility& facility;
    MediationLoadClock clock;
    bool isAvailable = false;
};

// A rewarded video reports its hide with Success at the reward, and with Skip at a close without one.
class MediationRewardedAdModuleImplementor final : public RewardedVideoModuleImplementor {
public:
    MediationRewardedAdModuleImplementor(IAdvertisingService& service, IMediationFacility& facility);

    bool IsVideoAvailable() const override { return isAvailable; }
    void ShowVideo(const std::string& placementName) override;
    void LoadRewardedAd();

private:
    IMediationFacility& facility;
    MediationLoadClock clock;
    bool isAvailable = false;
    bool isWatched = false;
};

// The game's ad network: the outside mediation service, one implementor per format whose unit is set.
class MediationAdvertisingServiceImplementor final : public engine::Owner, public IAdvertisingService {
public:
    static constexpr auto DefaultDeviceId = "00000000-0000-0000-0000-000000000000";

    MediationAdvertisingServiceImplementor();

    bool IsSupportedByCurrentPlatform() const override { return true; }
    std::string ServiceName() const override { return "max"; }
    std::vector<std::shared_ptr<EventAdsImplementor>> SupportedAdsModules() const override {
        return supportedAdsModules;
    }

    bool IsAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool isConsentAvailable) override;
    // Without the settings, the key or the service, writes an error line and reports Skipped: the game runs
    // on without ads.
    void Initialize() override;

private:
    void OnSdkInitialized();

    IMediationFacility* facility = nullptr;
    // Each is also listed in supportedAdsModules, which the ad controllers walk.
    std::shared_ptr<MediationBannerModuleImplementor> bannerModuleImplementor;
    std::shared_ptr<MediationInterstitialModuleImplementor> interstitialModuleImplementor;
    std::shared_ptr<MediationRewardedAdModuleImplementor> rewardedAdModuleImplementor;
    std::vector<std::shared_ptr<EventAdsImplementor>> supportedAdsModules;
};

}  // namespace sdk::ads
