#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/owner.h"

namespace sdk::ads {

// What the mediation service tells of one ad.
struct MediationAdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    std::string creativeIdentifier;
    std::string placement;
    double revenue = 0;
};

// Why a load or a show failed, in the service's words.
struct MediationErrorInfo {
    std::string message;
    std::string adLoadFailureInfo;
};

// What a watched rewarded ad gives, as its unit is set up with the service.
struct MediationReward {
    std::string label;
    int amount = 0;
};

enum class MediationBannerPosition { TopCenter, BottomCenter };

// The callbacks of one ad format; each names the ad unit first. They come a step after the call that causes
// them, never inside it.
struct MediationFormatCallbacks {
    engine::Event<const std::string&, const MediationAdInfo&> OnAdLoaded;
    engine::Event<const std::string&, const MediationErrorInfo&> OnAdLoadFailed;
    engine::Event<const std::string&, const MediationAdInfo&> OnAdDisplayed;
    engine::Event<const std::string&, const MediationErrorInfo&, const MediationAdInfo&> OnAdDisplayFailed;
    engine::Event<const std::string&, const MediationAdInfo&> OnAdClicked;
    engine::Event<const std::string&, const MediationAdInfo&> OnAdHidden;
    engine::Event<const std::string&, const MediationAdInfo&> OnAdRevenuePaid;
    engine::Event<const std::string&, const MediationReward&, const MediationAdInfo&> OnAdReceivedReward;
};

// The outside ad-mediation service as the bridge uses it. The host installs one before start-up; its
// callbacks arrive on the main thread.
class IMediationFacility : public engine::Owner {
public:
    engine::Event<> OnSdkInitialized;
    MediationFormatCallbacks Banner;
    MediationFormatCallbacks Interstitial;
    MediationFormatCallbacks Rewarded;

    ~IMediationFacility() override = default;

    virtual void SetVerboseLogging(bool isEnabled) = 0;
    virtual void SetHasUserConsent(bool hasUserConsent) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void InitializeSdk() = 0;
    virtual void ShowMediationDebugger() = 0;
    virtual std::string CountryCode() const = 0;
    virtual std::string UserSegmentName() const = 0;
    virtual bool IsTablet() const = 0;

    virtual void SetBannerWidth(const std::string& adUnit, int width) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnit, const std::string& key,
                                         const std::string& value) = 0;
    virtual void CreateBanner(const std::string& adUnit, MediationBannerPosition position) = 0;
    virtual void ShowBanner(const std::string& adUnit) = 0;
    virtual void HideBanner(const std::string& adUnit) = 0;
    virtual void LoadInterstitial(const std::string& adUnit) = 0;
    virtual void ShowInterstitial(const std::string& adUnit, const std::string& placement) = 0;
    virtual void LoadRewardedAd(const std::string& adUnit) = 0;
    virtual void ShowRewardedAd(const std::string& adUnit, const std::string& placement) = 0;
};

void InstallMediationFacility(std::shared_ptr<IMediationFacility> facility);
// Null until the host installed one.
IMediationFacility* MediationFacility();

}  // namespace sdk::ads
