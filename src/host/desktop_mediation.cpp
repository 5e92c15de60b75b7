/*
 * Answers load and show requests with events raised from a delayed call, and plays a full-screen
 * ad as a panel with a countdown. Loading keeps no state, while Show, Tick and EndAd share the one
 * panel, its format, its ad info and its elapsed seconds. Show fills these and starts the
 * repeating count; Tick when the time is up, or CloseAd before that, goes through EndAd, which
 * clears the panel and queues the closing events.
 */
#include "host/desktop_mediation.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/tween.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"

namespace host {
namespace {

constexpr float TickSeconds = 0.1f;
constexpr auto NetworkName = "Desktop stand-in";

sdk::ads::MediationAdInfo AdInfo(const std::string& adUnit, const std::string& placement = {}) {
    return {.adUnitIdentifier = adUnit,
            .networkName = NetworkName,
            .creativeIdentifier = "stand-in-" + adUnit,
            .placement = placement,
            .revenue = 0};
}

}  // namespace

void DesktopMediation::Later(engine::Action<> action) {
    engine::DelayedCall(this, 0, std::move(action)).SetRealTime();
}

void DesktopMediation::InitializeSdk() {
    Later({this, [this] { OnSdkInitialized.Raise(); }});
}

void DesktopMediation::Load(sdk::ads::MediationFormatCallbacks& format, const std::string& adUnit) {
    // The id is copied because the caller's string may be gone when this runs.
    Later({this, [&format, adUnit] {
               if (adUnit.empty()) {
                   format.OnAdLoadFailed.Raise(adUnit, {"No ad unit", "the ad unit id is empty"});
               } else {
                   format.OnAdLoaded.Raise(adUnit, AdInfo(adUnit));
               }
           }});
}

void DesktopMediation::CreateBanner(const std::string& adUnit, sdk::ads::MediationBannerPosition) {
    Load(Banner, adUnit);
}

void DesktopMediation::LoadInterstitial(const std::string& adUnit) {
    Load(Interstitial, adUnit);
}

void DesktopMediation::LoadRewardedAd(const std::string& adUnit) {
    Load(Rewarded, adUnit);
}

void DesktopMediation::ShowInterstitial(const std::string& adUnit, const std::string& placement) {
    Show(Interstitial, AdInfo(adUnit, placement));
}

void DesktopMediation::ShowRewardedAd(const std::string& adUnit, const std::string& placement) {
    Show(Rewarded, AdInfo(adUnit, placement));
}

void DesktopMediation::Show(sdk::ads::MediationFormatCallbacks& format,
                            const sdk::ads::MediationAdInfo& info) {
    // A second ad is refused before the shared state is touched, so the running one keeps its own
    // format and count.
    if (panel) {
        Later({this, [&format, info] {
                   format.OnAdDisplayFailed.Raise(info.adUnitIdentifier,
                                                  {"Ad is showing", "another ad is on screen"}, info);
               }});
        return;
    }
    shownFormat = &format;
    shownAd = info;
    shownSeconds = 0;
    // The format is told by its address, so callers must pass the member itself and not a copy.
    const bool isRewarded = &format == &Rewarded;
    engine::SceneObject& shown = engine::Template<>("host/full_screen_ad").Instantiate();
    engine::Scenes().MarkToSurvive(shown);
    panel = &shown;
    if (!isRewarded) {
        shown.Find("Window/Ribbon/Label")->GetComponent<engine::Text>()->SetText("Interstitial");
        shown.Find("Window/Note")->GetComponent<engine::Text>()->SetText("Close it whenever you like.");
    }
    shown.Find("Window/Close")->GetComponent<engine::Button>()->OnClick.Add(this, [this] { CloseAd(); });
    // Draws the full count at once instead of after the first interval.
    Tick();
    engine::DelayedCall(this, TickSeconds,
                        {this,
                         [this] {
                             shownSeconds += TickSeconds;
                             Tick();
                         }})
        .SetLoops(engine::Tween::Endless)
        .SetRealTime()
        .SetId(this);
    Later({this, [&format, info] { format.OnAdDisplayed.Raise(info.adUnitIdentifier, info); }});
}

void DesktopMediation::Tick() {
    if (!panel) {
        return;
    }
    // After 12 ticks 1.2 seconds are shown and 3.8 remain, which reads as 4. The small margin
    // stops a rounding error from adding a second: 4.0000001 still reads as 4.
    const double remaining = std::max(0.0, AdSeconds - shownSeconds);
    panel->Find("Window/Countdown")
        ->GetComponent<engine::Text>()
        ->SetText(std::to_string(static_cast<int>(std::ceil(remaining - 1e-6))));
    panel->Find("Window/Progress")
        ->GetComponent<engine::Slider>()
        ->SetValueWithoutNotify(static_cast<float>(shownSeconds / AdSeconds));
    // Must stay last, since EndAd destroys the panel used above.
    if (remaining <= 1e-6) {
        EndAd(true);
    }
}

void DesktopMediation::CloseAd() {
    if (panel) {
        EndAd(false);
    }
}

void DesktopMediation::EndAd(bool isWatched) {
    // Stops the count before the closing events are queued, so that they are not stopped with it.
    engine::KillTweens(this);
    panel->Destroy();
    panel = nullptr;
    sdk::ads::MediationFormatCallbacks& format = *shownFormat;
    const bool isRewarded = &format == &Rewarded;
    // Copied, as another ad may overwrite shownAd before the events are raised.
    const sdk::ads::MediationAdInfo info = shownAd;
    Later({this, [&format, info, isWatched, isRewarded] {
               if (isWatched && isRewarded) {
                   format.OnAdReceivedReward.Raise(info.adUnitIdentifier, {"reward", 1}, info);
               }
               format.OnAdHidden.Raise(info.adUnitIdentifier, info);
           }});
}

}  // namespace host
