#pragma once

#include <string>

#include "engine/core/owner.h"
#include "sdk/ads/mediation_facility.h"

namespace engine {
class SceneObject;
}

namespace host {

// The desktop's ad-mediation service. It reaches no network: every ad unit that is asked for loads a step
// later, and a full-screen ad is a stand-in panel that takes every touch and counts its seconds in real
// time; a rewarded video watched to the end grants its reward before it hides. A banner has no picture.
// Every callback comes in a later step than its call, on the main thread.
class DesktopMediation final : public sdk::ads::IMediationFacility {
public:
    static constexpr float AdSeconds = 5;  // Real time.

    void SetVerboseLogging(bool) override {}
    void SetHasUserConsent(bool hasUserConsent) override { hasConsent = hasUserConsent; }
    void SetUserId(const std::string& id) override { userId = id; }
    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    void InitializeSdk() override;
    void ShowMediationDebugger() override {}
    std::string CountryCode() const override { return "US"; }
    std::string UserSegmentName() const override { return {}; }
    bool IsTablet() const override { return false; }

    void SetBannerWidth(const std::string&, int) override {}
    void SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void CreateBanner(const std::string& adUnit, sdk::ads::MediationBannerPosition position) override;
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    void LoadInterstitial(const std::string& adUnit) override;
    void ShowInterstitial(const std::string& adUnit, const std::string& placement) override;
    void LoadRewardedAd(const std::string& adUnit) override;
    void ShowRewardedAd(const std::string& adUnit, const std::string& placement) override;

    // Closes the panel as the player's close button does.
    void CloseAd();

private:
    void Later(engine::Action<> action);
    void Load(sdk::ads::MediationFormatCallbacks& format, const std::string& adUnit);
    void Show(sdk::ads::MediationFormatCallbacks& format, const sdk::ads::MediationAdInfo& info);
    void Tick();
    void EndAd(bool isWatched);

    bool hasConsent = false;
    std::string userId;
    std::string sdkKey;
    engine::Ref<engine::SceneObject> panel;
    sdk::ads::MediationFormatCallbacks* shownFormat = nullptr;
    sdk::ads::MediationAdInfo shownAd;
    double shownSeconds = 0;
};

}  // namespace host
