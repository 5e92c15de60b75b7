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

// No picture stands in for an interstitial: it is shown and closed at once, without a reward to lose.
void DesktopMediation::ShowInterstitial(const std::string& adUnit, const std::string& placement) {
    const sdk::ads::MediationAdInfo info = AdInfo(adUnit, placement);
    Later({this, [this, info] {
               Interstitial.OnAdDisplayed.Raise(info.adUnitIdentifier, info);
               Later({this, [this, info] { Interstitial.OnAdHidden.Raise(info.adUnitIdentifier, info); }});
           }});
}

void DesktopMediation::ShowRewardedAd(const std::string& adUnit, const std::string& placement) {
    if (rewardedPanel) {
        const sdk::ads::MediationAdInfo info = AdInfo(adUnit, placement);
        Later({this, [this, info] {
                   Rewarded.OnAdDisplayFailed.Raise(info.adUnitIdentifier,
                                                    {"Ad is showing", "another video is on screen"}, info);
               }});
        return;
    }
    shownAd = AdInfo(adUnit, placement);
    shownSeconds = 0;
    engine::SceneObject& panel = engine::Template<>("host/rewarded_video").Instantiate();
    engine::Scenes().MarkToSurvive(panel);
    rewardedPanel = &panel;
    panel.Find("Window/Close")->GetComponent<engine::Button>()->OnClick.Add(this, [this] {
        CloseRewardedVideo();
    });
    TickRewardedVideo();
    engine::DelayedCall(this, TickSeconds,
                        {this,
                         [this] {
                             shownSeconds += TickSeconds;
                             TickRewardedVideo();
                         }})
        .SetLoops(engine::Tween::Endless)
        .SetRealTime()
        .SetId(this);
    Later({this, [this, info = shownAd] { Rewarded.OnAdDisplayed.Raise(info.adUnitIdentifier, info); }});
}

void DesktopMediation::TickRewardedVideo() {
    if (!rewardedPanel) {
        return;
    }
    const double remaining = std::max(0.0, RewardedVideoSeconds - shownSeconds);
    rewardedPanel->Find("Window/Countdown")
        ->GetComponent<engine::Text>()
        ->SetText(std::to_string(static_cast<int>(std::ceil(remaining - 1e-6))));
    rewardedPanel->Find("Window/Progress")
        ->GetComponent<engine::Slider>()
        ->SetValueWithoutNotify(static_cast<float>(shownSeconds / RewardedVideoSeconds));
    if (remaining <= 1e-6) {
        EndRewardedVideo(true);
    }
}

void DesktopMediation::CloseRewardedVideo() {
    if (rewardedPanel) {
        EndRewardedVideo(false);
    }
}

engine::SceneObject* DesktopMediation::RewardedPanel() const {
    return rewardedPanel.Get();
}

void DesktopMediation::EndRewardedVideo(bool isWatched) {
    engine::KillTweens(this);
    rewardedPanel->Destroy();
    rewardedPanel = nullptr;
    const sdk::ads::MediationAdInfo info = shownAd;
    Later({this, [this, info, isWatched] {
               if (isWatched) {
                   Rewarded.OnAdReceivedReward.Raise(info.adUnitIdentifier, {"reward", 1}, info);
               }
               Rewarded.OnAdHidden.Raise(info.adUnitIdentifier, info);
           }});
}

}  // namespace host
