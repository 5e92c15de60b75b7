/*
 * Simulates an ad network inside the program: one module per enabled format pretends to load an ad
 * after a configured delay, and a shared overlay draws it. A show request goes from a module to
 * the overlay, which activates its view and answers through the scheduler. Closing the view raises
 * a hide event held outside the overlay, and the module of that format reports the hide and starts
 * its next load. The service's constructor only builds the modules, so no load begins until its
 * Initialize runs. Settings are held by reference throughout and must outlive the service and its
 * modules.
 */
#include "sdk/ads/ad_simulation.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/enum.h"
#include "engine/core/global.h"
#include "engine/core/math.h"
#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/scene/template.h"
#include "engine/ui/controls.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/custom_debug.h"
#include "platform/scheduler.h"

namespace sdk::ads {
namespace {

constexpr auto AdIdentifier = "adIdentifier";
constexpr auto OverlayTemplate = "host/advertising_editor_canvas";

// Runs the action through the scheduler on behalf of the owner, so even a delay of 0 goes through
// the scheduler instead of being called here directly. Without a live scheduler the action is
// dropped silently, and the answer or hide it carried never arrives.
void Later(const engine::Owner* owner, float delay, engine::Action<> action) {
    if (framework::IScheduler* scheduler = platform::Scheduler::InstanceIfExist()) {
        scheduler->CallMethodWithDelay({owner, [action] { action(); }}, delay, false);
    }
}

// The event sits beside the overlay reference rather than inside the overlay, so modules can
// subscribe before any overlay exists and keep their subscriptions when a new one is made.
struct OverlaySlot {
    engine::Ref<AdvertisingEditorCanvas> instance;
    engine::Event<AdModule, AdActionResultType> onHide;
};

OverlaySlot& Overlay() {
    return engine::Global<OverlaySlot>();
}

// One simulated format over its base: answers loads after the settings' delays, shows on the overlay, and
// hears the overlay's hides of its own format.
template <class Base>
class EditorModule : public Base {
public:
    EditorModule(IAdvertisingService& service, const AdvertisingEditorSettings& settings,
                 const AdModuleSettings& moduleSettings)
        : Base(service), settings(settings), moduleSettings(moduleSettings) {
        // The event is shared by the modules of all formats, so each handler first compares the
        // format. Without that test, closing an interstitial would also report a hide and start a
        // reload for the banner.
        AdvertisingEditorCanvas::OnEditorAdHide().Add(
            this, [this](AdModule module, AdActionResultType result) {
                if (module != this->Module()) {
                    return;
                }
                this->Invoke_OnAdHide(result, "", AdIdentifier);
                // A hide starts the next load, whatever its result was. After a successful show
                // this is what makes the format available again.
                AnswerAfter(static_cast<float>(this->moduleSettings.reloadDelay));
            });
    }

    void Initialize() { AnswerAfter(static_cast<float>(moduleSettings.firstLoadDelay)); }

protected:
    // Availability is set before the response is raised, so a listener that asks for the ad from
    // inside the response already finds it loaded.
    void AnswerAfter(float delay) {
        Later(this, delay, {this, [this, delay] {
                                isAvailable = true;
                                this->Invoke_OnAdRespond(static_cast<int>(delay), AdActionResultType::Success,
                                                         "", "", "");
                            }});
    }

    // Wraps the overlay's answer for one show. Success uses up the loaded ad, so the format stays
    // unavailable until the hide has been heard and the reload delay has passed; any other result
    // would keep the ad loaded.
    AdvertisingEditorCanvas::ShowCallback Shown() {
        return {this, [this](AdActionResultType result, int delay, const std::string& error,
                             const std::string& adIdentifier) {
                    if (result == AdActionResultType::Success) {
                        isAvailable = false;
                    }
                    this->Invoke_OnAdShow(result, delay, error, adIdentifier);
                }};
    }

    const AdvertisingEditorSettings& settings;
    const AdModuleSettings& moduleSettings;
    bool isAvailable = false;
};

class AdvertisingEditorBannerModuleImplementor final : public EditorModule<BannerModuleImplementor> {
public:
    AdvertisingEditorBannerModuleImplementor(IAdvertisingService& service,
                                             const AdvertisingEditorSettings& settings)
        : EditorModule(service, settings, settings.customBannerSettings) {}
    bool IsBannerAvailable() const override { return isAvailable; }
    void ShowBanner(const std::string& placementName) override {
        // The banner's own settings are passed instead of the base's moduleSettings reference,
        // because the overlay also needs the strip's geometry from them.
        AdvertisingEditorCanvas::Instance().ShowBanner(placementName, settings.customBannerSettings, Shown());
    }
    void HideBanner() override {
        // The module reports nothing itself here: its hide notice comes back through the overlay's
        // event. Instance() creates the overlay if none lives, even for a hide.
        AdvertisingEditorCanvas::Instance().HideAdView(AdModule::Banner, AdActionResultType::Success);
    }
};

class AdvertisingEditorInterstitialModuleImplementor final
    : public EditorModule<InterstitialModuleImplementor> {
public:
    AdvertisingEditorInterstitialModuleImplementor(IAdvertisingService& service,
                                                   const AdvertisingEditorSettings& settings)
        : EditorModule(service, settings, settings.interstitialModuleSettings) {}
    bool IsInterstitialAvailable() const override { return isAvailable; }
    void ShowInterstitial(const std::string& placementName) override {
        AdvertisingEditorCanvas::Instance().ShowInterstitial(placementName, settings.videoSettings,
                                                             moduleSettings, Shown());
    }
};

class AdvertisingEditorRewardedVideoModuleImplementor final
    : public EditorModule<RewardedVideoModuleImplementor> {
public:
    AdvertisingEditorRewardedVideoModuleImplementor(IAdvertisingService& service,
                                                    const AdvertisingEditorSettings& settings)
        : EditorModule(service, settings, settings.rewardedVideoModuleSettings) {}
    bool IsVideoAvailable() const override { return isAvailable; }
    void ShowVideo(const std::string& placementName) override {
        AdvertisingEditorCanvas::Instance().ShowRewardedVideo(placementName, settings.videoSettings,
                                                              moduleSettings, Shown());
    }
};

}  // namespace

void AdCloseStatusHotKey::Describe(engine::Schema<AdCloseStatusHotKey>& schema) {
    schema.Field("hotkey", &AdCloseStatusHotKey::hotkey)
        .Field("closeResultType", &AdCloseStatusHotKey::closeResultType);
}

void AdModuleSettings::Describe(engine::Schema<AdModuleSettings>& schema) {
    schema.Field("firstLoadDelay", &AdModuleSettings::firstLoadDelay)
        .Field("reloadDelay", &AdModuleSettings::reloadDelay)
        .Field("hotKeys", &AdModuleSettings::hotKeys);
}

void VideoSettings::Describe(engine::Schema<VideoSettings>& schema) {
    schema.Field("fullScreenAdDuration", &VideoSettings::fullScreenAdDuration)
        .Field("interstitialCloseButtonDelay", &VideoSettings::interstitialCloseButtonDelay)
        .Field("shouldUseUnscaledDeltaTime", &VideoSettings::shouldUseUnscaledDeltaTime);
}

void AdvertisingEditorSettings::Describe(engine::Schema<AdvertisingEditorSettings>& schema) {
    using T = AdvertisingEditorSettings;
    schema.Field("supportedModules", &T::supportedModules)
        .Field("customBannerSettings", &T::customBannerSettings)
        .Field("videoSettings", &T::videoSettings)
        .Field("interstitialModuleSettings", &T::interstitialModuleSettings)
        .Field("rewardedVideoModuleSettings", &T::rewardedVideoModuleSettings);
}

// Tests the mask against a fixed list, so the order of the result doesn't depend on the mask, and
// bits that match none of the three formats are ignored.
std::vector<AdModule> AdvertisingEditorSettings::SupportedModules() const {
    std::vector<AdModule> modules;
    for (AdModule module : {AdModule::Banner, AdModule::Interstitial, AdModule::RewardedVideo}) {
        if ((supportedModules & static_cast<int>(module)) != 0) {
            modules.push_back(module);
        }
    }
    return modules;
}

// Starting a countdown discards the previous callback without running it. Callers that only want
// to stop the clock pass 0 and leave the callback empty, so calling an empty action has to be
// harmless.
void SimpleTimer::ResetTimer(float duration, engine::Action<> callback) {
    remainingTime = duration;
    completeCallback = std::move(callback);
    // The comparison uses a small tolerance instead of exact equality. The callback runs inside
    // this call, so the caller must have finished its own preparations before it.
    if (std::abs(duration) < 1e-6f) {
        remainingTime = 0;
        completeCallback();
    }
}

// A countdown that lands exactly on 0 also runs its callback; otherwise an interstitial's close button
// could stay hidden for good.
void SimpleTimer::CustomUpdate(float delta) {
    // A finished countdown returns here, which is what keeps the callback from running again on
    // later frames.
    if (remainingTime <= 0) {
        return;
    }
    remainingTime -= delta;
    if (remainingTime <= 0) {
        // Overshoot is cut off before the callback: with 0.01 left and a step of 0.016 the
        // remainder would be -0.006, but the callback and the timer label see 0.
        remainingTime = 0;
        completeCallback();
    }
}

engine::Event<AdModule, AdActionResultType>& AdvertisingEditorCanvas::OnEditorAdHide() {
    return Overlay().onHide;
}

AdvertisingEditorCanvas& AdvertisingEditorCanvas::Instance() {
    OverlaySlot& slot = Overlay();
    // True on first use and again once an earlier overlay is gone. The new one is marked to
    // survive because the modules expect to find the same overlay across scene changes.
    if (!slot.instance) {
        engine::SceneObject& overlay = engine::Template<>(OverlayTemplate).Instantiate();
        engine::Scenes().MarkToSurvive(overlay);
        slot.instance = overlay.GetComponent<AdvertisingEditorCanvas>();
    }
    return *slot.instance;
}

void AdvertisingEditorCanvas::Describe(engine::Schema<AdvertisingEditorCanvas>&) {}

// The result of the search is dereferenced unchecked, so the overlay template has to contain each
// path used in this class, spelled exactly the same way.
engine::SceneObject& AdvertisingEditorCanvas::Child(const char* path) const {
    return *Object().Find(path);
}

// The close button keeps its handler for the overlay's whole life, hot keys included.
void AdvertisingEditorCanvas::OnCreated() {
    // Both views start inactive because IsAdModuleShowing has no flag of its own and reads the
    // active state of these objects.
    Child("FullScreen").SetActive(false);
    Child("Banner").SetActive(false);
    Child("FullScreen/Close")
        .GetComponent<engine::Button>()
        ->OnClick.Add(this, &AdvertisingEditorCanvas::CloseButton_OnClick);
}

void AdvertisingEditorCanvas::Update(float deltaTime) {
    // The choice was made by the last full-screen show. Real time lets the countdown go on while
    // the game's own delta is scaled or stopped.
    const float delta = shouldTimersUseUnscaledDeltaTime ? engine::Time().RealDelta() : deltaTime;
    interstitialCloseButtonTimer.CustomUpdate(delta);
    timer.CustomUpdate(delta);
    // Rounding up keeps the label from reaching 0 early: 4.2 seconds left reads 5, and 0 appears
    // only when the countdown is over.
    Child("FullScreen/Timer")
        .GetComponent<engine::Text>()
        ->SetText(engine::ToText(engine::CeilToInt(timer.RemainingTime())));

    // Hot keys belong to the format shown last. Before the first show currentModule is None, which
    // has no entry, and after a hide the inactive view ends the search here.
    const auto hotKeys = moduleHotKeys.find(currentModule);
    if (hotKeys == moduleHotKeys.end() || !IsAdModuleShowing(currentModule)) {
        return;
    }
    // Walks a copy, so the loop doesn't depend on the stored list staying unchanged while an ad is
    // being hidden. The first key that matches ends the search, so one frame closes at most one
    // ad.
    for (const AdCloseStatusHotKey& hotKey : std::vector(hotKeys->second)) {
        if (engine::Global<engine::Input>().WasKeyPressed(hotKey.hotkey)) {
            HideAdView(currentModule, hotKey.closeResultType);
            timer.ResetTimer(0);
            return;
        }
    }
}

// The answer is put off through the scheduler so that the caller's Show method has returned before
// its callback runs. A simulated show reports success with a delay of 0 and no error.
void AdvertisingEditorCanvas::AnswerLater(ShowCallback showCallback) {
    Later(this, 0, [showCallback] { showCallback(AdActionResultType::Success, 0, "", AdIdentifier); });
}

void AdvertisingEditorCanvas::ShowBanner(const std::string& placementName,
                                         const CustomBannerSettings& settings, ShowCallback showCallback) {
    currentModule = AdModule::Banner;
    // Stored anew on each show, so the keys in force are those of the settings passed with the
    // latest request.
    moduleHotKeys[AdModule::Banner] = settings.hotKeys;
    const BannerViewSettings geometry = BannerView::GetBannerSettings(settings);
    engine::SceneObject& banner = Child("Banner");
    auto& rect = *banner.GetComponent<engine::RectTransform>();
    rect.SetAnchorMin(geometry.anchor);
    rect.SetAnchorMax(geometry.anchor);
    rect.SetAnchoredPosition(geometry.positionShift);
    rect.SetWidth(geometry.size.x);
    rect.SetHeight(geometry.size.y);
    banner.SetActive(true);
    Child("Banner/Text")
        .GetComponent<engine::Text>()
        ->SetText(engine::Format(BannerView::bannerDescription, placementName));
    AnswerLater(std::move(showCallback));
}

// The common part of both full-screen formats. They share one view and one countdown, so a second
// show takes over the texts, hot keys and remaining time of the first.
void AdvertisingEditorCanvas::ShowFullScreen(AdModule module, const std::string& placementName,
                                             const VideoSettings& videoSettings,
                                             const AdModuleSettings& moduleSettings,
                                             ShowCallback showCallback) {
    currentModule = module;
    moduleHotKeys[module] = moduleSettings.hotKeys;
    shouldTimersUseUnscaledDeltaTime = videoSettings.shouldUseUnscaledDeltaTime;
    // No callback is given: the ad doesn't close itself when the time runs out. The countdown only
    // decides whether the close button reports Skip or Success.
    timer.ResetTimer(videoSettings.fullScreenAdDuration);
    Child("FullScreen").SetActive(true);
    Child("FullScreen/Format").GetComponent<engine::Text>()->SetText(engine::EnumName(module));
    Child("FullScreen/Placement").GetComponent<engine::Text>()->SetText(placementName);
    AnswerLater(std::move(showCallback));
}

void AdvertisingEditorCanvas::ShowInterstitial(const std::string& placementName,
                                               const VideoSettings& videoSettings,
                                               const AdModuleSettings& moduleSettings,
                                               ShowCallback showCallback) {
    // The button must be hidden before its timer starts. With a close delay of 0 the timer
    // activates the button at once, and hiding it afterwards would leave the ad without a button.
    Child("FullScreen/Close").SetActive(false);
    interstitialCloseButtonTimer.ResetTimer(videoSettings.interstitialCloseButtonDelay,
                                            {this, [this] { Child("FullScreen/Close").SetActive(true); }});
    ShowFullScreen(AdModule::Interstitial, placementName, videoSettings, moduleSettings,
                   std::move(showCallback));
}

void AdvertisingEditorCanvas::ShowRewardedVideo(const std::string& placementName,
                                                const VideoSettings& videoSettings,
                                                const AdModuleSettings& moduleSettings,
                                                ShowCallback showCallback) {
    // A rewarded video can be closed from its first moment, and closing it early counts as Skip.
    // The button is activated explicitly because an earlier interstitial may have left it hidden.
    Child("FullScreen/Close").SetActive(true);
    ShowFullScreen(AdModule::RewardedVideo, placementName, videoSettings, moduleSettings,
                   std::move(showCallback));
}

// The view disappears at once, while the hide event follows through the scheduler, so listeners
// run after the caller has finished. An unknown format changes nothing and raises no event.
void AdvertisingEditorCanvas::HideAdView(AdModule module, AdActionResultType resultStatus) {
    if (module == AdModule::RewardedVideo || module == AdModule::Interstitial) {
        Child("FullScreen").SetActive(false);
    } else if (module == AdModule::Banner) {
        Child("Banner").SetActive(false);
    } else {
        framework::CustomDebug::LogError("Try to hide advertising with unknown type!");
        return;
    }
    Later(this, 0, [module, resultStatus] { OnEditorAdHide().Raise(module, resultStatus); });
}

bool AdvertisingEditorCanvas::IsAdModuleShowing(AdModule module) const {
    // Both full-screen formats share one view, so this is true for either of them while the other
    // is on screen.
    if (module == AdModule::RewardedVideo || module == AdModule::Interstitial) {
        return Child("FullScreen").IsActiveSelf();
    }
    if (module == AdModule::Banner) {
        return Child("Banner").IsActiveSelf();
    }
    framework::CustomDebug::LogErrorFormat("Unknown ad type {0}", engine::EnumName(module));
    return false;
}

void AdvertisingEditorCanvas::CloseButton_OnClick() {
    // The result is read from the countdown before the reset below. Resetting first would turn an
    // early close with, say, 3 seconds left from Skip into Success.
    HideAdView(currentModule,
               timer.RemainingTime() <= 0 ? AdActionResultType::Success : AdActionResultType::Skip);
    timer.ResetTimer(0);
}

EditorAdvertisingServiceImplementor::EditorAdvertisingServiceImplementor(
    const AdvertisingEditorSettings& settings)
    : advertisingEditorSettings(settings) {
    // Modules are created in the order of SupportedModules, and that order carries over to both
    // the module list and the list of starts.
    for (AdModule module : settings.SupportedModules()) {
        if (module == AdModule::RewardedVideo) {
            AddModule<AdvertisingEditorRewardedVideoModuleImplementor>(settings);
        } else if (module == AdModule::Banner) {
            AddModule<AdvertisingEditorBannerModuleImplementor>(settings);
        } else if (module == AdModule::Interstitial) {
            AddModule<AdvertisingEditorInterstitialModuleImplementor>(settings);
        }
    }
}

template <class Module>
void EditorAdvertisingServiceImplementor::AddModule(const AdvertisingEditorSettings& settings) {
    auto module = std::make_shared<Module>(*this, settings);
    // The start action holds a raw pointer, which stays valid because the service keeps the module
    // in supportedAdsModules. It must be taken before the move below empties the local pointer.
    moduleStarts.emplace_back(module.get(), &Module::Initialize);
    supportedAdsModules.push_back(std::move(module));
}

void EditorAdvertisingServiceImplementor::Initialize() {
    // Success is announced before the first loads are scheduled, so listeners learn of the service
    // before any of its ads respond.
    OnServiceInitialized.Raise(*this, framework::InitializationStatus::Success);
    for (const engine::Action<>& start : moduleStarts) {
        start();
    }
}

}  // namespace sdk::ads
