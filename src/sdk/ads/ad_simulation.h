#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/function.h"
#include "engine/core/owner.h"
#include "engine/core/schema_fwd.h"
#include "engine/scene/component.h"
#include "framework/singletons.h"
#include "sdk/ads/banner_view.h"
#include "sdk/ads/event_ads.h"

namespace engine {
class SceneObject;
}

namespace sdk::ads {

// The simulation of the ad network, authored with the content. `supportedModules` combines AdModule flags.
struct AdvertisingEditorSettings : framework::ScriptableSingleton<AdvertisingEditorSettings> {
    int supportedModules = 7;
    CustomBannerSettings customBannerSettings;
    VideoSettings videoSettings;
    AdModuleSettings interstitialModuleSettings;
    AdModuleSettings rewardedVideoModuleSettings;

    // In the order banner, interstitial, rewarded video.
    std::vector<AdModule> SupportedModules() const;
    static void Describe(engine::Schema<AdvertisingEditorSettings>& schema);
};

// A countdown that runs its callback once when it reaches 0.
class SimpleTimer {
public:
    float RemainingTime() const { return remainingTime; }
    // A duration of about 0 runs the callback at once.
    void ResetTimer(float duration, engine::Action<> callback = {});
    void CustomUpdate(float delta);

private:
    float remainingTime = 0;  // Seconds.
    engine::Action<> completeCallback;
};

// The overlay on which the simulation draws its ads: a banner strip and a full-screen view with a countdown
// and a close button.
class AdvertisingEditorCanvas final : public engine::Component {
public:
    using ShowCallback = engine::Action<AdActionResultType, int, const std::string&, const std::string&>;

    static engine::Event<AdModule, AdActionResultType>& OnEditorAdHide();
    // The live overlay, made from its template when none lives.
    static AdvertisingEditorCanvas& Instance();

    void ShowBanner(const std::string& placementName, const CustomBannerSettings& settings,
                    ShowCallback showCallback);
    void ShowInterstitial(const std::string& placementName, const VideoSettings& videoSettings,
                          const AdModuleSettings& moduleSettings, ShowCallback showCallback);
    void ShowRewardedVideo(const std::string& placementName, const VideoSettings& videoSettings,
                           const AdModuleSettings& moduleSettings, ShowCallback showCallback);
    void HideAdView(AdModule module, AdActionResultType resultStatus);
    bool IsAdModuleShowing(AdModule module) const;
    void CloseButton_OnClick();

    static void Describe(engine::Schema<AdvertisingEditorCanvas>& schema);

private:
    void OnCreated() override;
    void Update(float deltaTime) override;
    void ShowFullScreen(AdModule module, const std::string& placementName, const VideoSettings& videoSettings,
                        const AdModuleSettings& moduleSettings, ShowCallback showCallback);
    void AnswerLater(ShowCallback showCallback);
    engine::SceneObject& Child(const char* path) const;

    SimpleTimer timer;
    SimpleTimer interstitialCloseButtonTimer;
    AdModule currentModule = AdModule::None;
    std::map<AdModule, std::vector<AdCloseStatusHotKey>> moduleHotKeys;
    bool shouldTimersUseUnscaledDeltaTime = false;
};

// The simulated network, named "editor". It reports no platform support, so the manager drops it and in
// the running game only its constructor runs.
class EditorAdvertisingServiceImplementor final : public engine::Owner, public IAdvertisingService {
public:
    explicit EditorAdvertisingServiceImplementor(const AdvertisingEditorSettings& settings);

    bool IsSupportedByCurrentPlatform() const override { return false; }
    std::string ServiceName() const override { return "editor"; }
    std::vector<std::shared_ptr<EventAdsImplementor>> SupportedAdsModules() const override {
        return supportedAdsModules;
    }
    bool IsAsyncInitializationEnabled() const override { return true; }
    void PreInitialize() override {}
    void SetUserConsent(bool) override {}
    void Initialize() override;

private:
    template <class Module>
    void AddModule(const AdvertisingEditorSettings& settings);

    const AdvertisingEditorSettings& advertisingEditorSettings;
    std::vector<std::shared_ptr<EventAdsImplementor>> supportedAdsModules;
    std::vector<engine::Action<>> moduleStarts;  // Each module's first load, in the same order.
};

}  // namespace sdk::ads
