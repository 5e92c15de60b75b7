#include "gui/menus/rewarded_video_button.h"

#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/meta/prefs/currency_prefs.h"
#include "platform/http/http_policies.h"

namespace gui::menus {

using framework::AdActionResultType;
using framework::AdModule;

namespace {

// What both video buttons do when pressed: without a connection only say so; otherwise report the click and
// ask for a rewarded video, whose answer reaches `answer` while the button lives, or say that none is there.
template <class VideoButton>
void AskForVideo(VideoButton& button, const RewardedVideoButtonSettings& settings,
                 void (VideoButton::*refresh)(), void (VideoButton::*answer)(AdActionResultType)) {
    if (!platform::http::IsInternetReachable()) {
        if (settings.onNoInternetConnection) {
            settings.onNoInternetConnection();
        }
        return;
    }
    if (settings.onButtonClicked) {
        settings.onButtonClicked();
    }
    (button.*refresh)();
    framework::IAdvertisingManager* ads = settings.advertisingManager.Get();
    if (ads && ads->IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, settings.placementName)) {
        engine::Ref<VideoButton> self = button;
        ads->TryShowAdByModule(AdModule::RewardedVideo, settings.placementName,
                               [self, answer](AdActionResultType result) {
                                   if (self) {
                                       ((*self).*answer)(result);
                                   }
                               });
        return;
    }
    (button.*refresh)();
    if (settings.onNoAdAvaliable) {
        settings.onNoAdAvaliable();
    }
}

}  // namespace

void RewardedVideoButton::Describe(engine::Schema<RewardedVideoButton>& schema) {
    schema.Field("rewardButton", &RewardedVideoButton::rewardButton)
        .Field("videoIcon", &RewardedVideoButton::videoIcon)
        .Field("loadingIcon", &RewardedVideoButton::loadingIcon)
        .Field("timerLabel", &RewardedVideoButton::timerLabel);
}

void RewardedVideoButton::Initialize(const RewardedVideoButtonSettings& buttonSettings) {
    settings = buttonSettings;
    Refresh();
    rewardButton->OnClick.RemoveAll(this);
    rewardButton->OnClick.Add(this, &RewardedVideoButton::HandlePress);
}

void RewardedVideoButton::Deinitialize() {
    Refresh();
    if (rewardButton) {
        rewardButton->OnClick.RemoveAll(this);
    }
}

bool RewardedVideoButton::IsButtonEnabled() const {
    return IsEnabled() && rewardButton && rewardButton->IsEnabled();
}

void RewardedVideoButton::SetButtonEnabled(bool value) {
    SetEnabled(value);
    rewardButton->SetEnabled(value);
}

void RewardedVideoButton::Refresh() {
    if (videoIcon) {
        videoIcon->SetActive(true);
    }
    if (loadingIcon) {
        loadingIcon->SetActive(false);
    }
    if (timerLabel) {
        timerLabel->Object().SetActive(false);
    }
}

void RewardedVideoButton::HandlePress() {
    AskForVideo(*this, settings, &RewardedVideoButton::Refresh, &RewardedVideoButton::HandleAnswer);
}

void RewardedVideoButton::HandleAnswer(AdActionResultType result) {
    switch (result) {
        case AdActionResultType::Success:
            if (settings.onRewardAchieved) {
                settings.onRewardAchieved();
            }
            Refresh();
            OnRewardAchieved.Raise();
            break;
        case AdActionResultType::Skip:
            Refresh();
            break;
        case AdActionResultType::NoInternet:
            Refresh();
            if (settings.onNoInternetConnection) {
                settings.onNoInternetConnection();
            }
            break;
        case AdActionResultType::Error:
        case AdActionResultType::NotAvailable:
            Refresh();
            if (settings.onNoAdAvaliable) {
                settings.onNoAdAvaliable();
            }
            break;
        default:
            throw std::out_of_range("resultType");
    }
    if (settings.onRewardedVideoShown) {
        settings.onRewardedVideoShown(result);
    }
    OnRewardedVideoShown.Raise(result);
}

// --- CooldownRewardedVideoButton ---

void CooldownRewardedVideoButton::Describe(engine::Schema<CooldownRewardedVideoButton>& schema) {
    schema.Field("rewardButton", &CooldownRewardedVideoButton::rewardButton)
        .Field("videoIcon", &CooldownRewardedVideoButton::videoIcon)
        .Field("loadingIcon", &CooldownRewardedVideoButton::loadingIcon)
        .Field("timerLabel", &CooldownRewardedVideoButton::timerLabel)
        .Field("cooldownTimerLabel", &CooldownRewardedVideoButton::cooldownTimerLabel)
        .Field("adBlockedCooldown", &CooldownRewardedVideoButton::adBlockedCooldown)
        .Field("defaultButtonName", &CooldownRewardedVideoButton::defaultButtonName);
}

void CooldownRewardedVideoButton::Initialize(const RewardedVideoButtonSettings& buttonSettings,
                                             game::meta::ChargesPrefs& prefs) {
    settings = buttonSettings;
    chargesPrefs = &prefs;
    Refresh();
    UpdateBlockingCooldown();
    rewardButton->OnClick.RemoveAll(this);
    rewardButton->OnClick.Add(this, &CooldownRewardedVideoButton::HandlePress);
    if (settings.updaterService) {
        settings.updaterService->Unregister(this);
        settings.updaterService->Register(this);
    }
}

void CooldownRewardedVideoButton::Deinitialize() {
    if (settings.updaterService) {
        settings.updaterService->Unregister(this);
    }
    Refresh();
    if (rewardButton) {
        rewardButton->OnClick.RemoveAll(this);
    }
}

void CooldownRewardedVideoButton::SetInteractable(bool value) {
    interactable = value;
    Refresh();
}

engine::DateTime CooldownRewardedVideoButton::RechargeDate() const {
    return chargesPrefs->LastTimeChargedForAds().AddSeconds(adBlockedCooldown);
}

void CooldownRewardedVideoButton::SetCooldown(bool value) {
    if (isCooldown == value) {
        return;
    }
    isCooldown = value;
    Refresh();
}

void CooldownRewardedVideoButton::Refresh() {
    if (videoIcon) {
        videoIcon->SetActive(true);
    }
    if (loadingIcon) {
        loadingIcon->SetActive(false);
    }
    if (timerLabel) {
        timerLabel->Object().SetActive(false);
    }
    if (rewardButton) {
        rewardButton->SetInteractable(interactable && !isCooldown);
    }
}

void CooldownRewardedVideoButton::UpdateBlockingCooldown() {
    if (!chargesPrefs) {
        return;
    }
    const engine::DateTime now = engine::Time().Now();
    const engine::DateTime rechargeDate = RechargeDate();
    if (rechargeDate > now) {
        SetCooldown(true);
        if (cooldownTimerLabel) {
            cooldownTimerLabel->SetText((rechargeDate - now).ToString("mm\\:ss"));
        }
        return;
    }
    SetCooldown(false);
    if (cooldownTimerLabel) {
        cooldownTimerLabel->SetText(defaultButtonName);
    }
}

void CooldownRewardedVideoButton::CustomUpdate(float /*deltaTime*/) {
    UpdateBlockingCooldown();
}

void CooldownRewardedVideoButton::HandlePress() {
    if (isCooldown) {
        return;
    }
    AskForVideo(*this, settings, &CooldownRewardedVideoButton::Refresh,
                &CooldownRewardedVideoButton::HandleAnswer);
}

void CooldownRewardedVideoButton::HandleAnswer(AdActionResultType result) {
    switch (result) {
        case AdActionResultType::Success:
            if (settings.onRewardAchieved) {
                settings.onRewardAchieved();
            }
            if (chargesPrefs) {
                chargesPrefs->SetLastTimeChargedForAds(engine::Time().Now());
            }
            Refresh();
            UpdateBlockingCooldown();
            OnRewardAchieved.Raise();
            break;
        case AdActionResultType::Skip:
            Refresh();
            break;
        case AdActionResultType::NoInternet:
            Refresh();
            if (settings.onNoInternetConnection) {
                settings.onNoInternetConnection();
            }
            break;
        case AdActionResultType::Error:
        case AdActionResultType::NotAvailable:
            Refresh();
            if (settings.onNoAdAvaliable) {
                settings.onNoAdAvaliable();
            }
            break;
        default:
            throw std::out_of_range("resultType");
    }
    if (settings.onRewardedVideoShown) {
        settings.onRewardedVideoShown(result);
    }
    OnRewardedVideoShown.Raise(result);
}

}  // namespace gui::menus
