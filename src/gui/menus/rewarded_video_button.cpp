/*
 * Drives two buttons that trade a watched video for a reward. A press goes through AskForVideo,
 * which checks the connection and the placement before asking the advertising manager; the answer
 * comes back through HandleAnswer into TakeAnswer, which runs the settings' callbacks and raises
 * the button's events. Both templates take the button's member functions as arguments, so the two
 * classes share one order of steps. The cooldown button also compares a stored charge time with
 * the clock on each update and blocks itself until the wait is over. Initialize connects a button
 * to its presses and Deinitialize disconnects it.
 */
#include "gui/menus/rewarded_video_button.h"

#include <stdexcept>
#include <string>

#include "engine/core/clock.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "framework/util/text_extensions.h"
#include "game/meta/prefs/currency_prefs.h"
#include "gui/helpers/gui_helper.h"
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
    // An absent manager and a placement without a video end the same way, in onNoAdAvaliable
    // below.
    framework::IAdvertisingManager* ads = settings.advertisingManager.Get();
    if (ads && ads->IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, settings.placementName)) {
        // The callback keeps a Ref, which can be tested when the answer arrives; a captured
        // VideoButton& could not tell that the button is gone.
        engine::Ref<VideoButton> self = button;
        ads->TryShowAdByModule(AdModule::RewardedVideo, settings.placementName,
                               [self, answer](AdActionResultType result) {
                                   if (self) {
                                       ((*self).*answer)(result);
                                   }
                               });
        // From here on the manager's answer does the reporting, so onNoAdAvaliable must not run
        // here as well.
        return;
    }
    (button.*refresh)();
    if (settings.onNoAdAvaliable) {
        settings.onNoAdAvaliable();
    }
}

// What both video buttons do with the answer: every answer refreshes the button and is reported once the
// answer's own callback has run. A reward runs `rewarded`, the button's own refresh after a reward, between
// the settings' callback and the event.
template <class VideoButton, class Rewarded>
void TakeAnswer(VideoButton& button, const RewardedVideoButtonSettings& settings, AdActionResultType result,
                void (VideoButton::*refresh)(), const Rewarded& rewarded) {
    switch (result) {
        case AdActionResultType::Success:
            if (settings.onRewardAchieved) {
                settings.onRewardAchieved();
            }
            // For the cooldown button this stores the charge time and updates the block, so
            // OnRewardAchieved listeners see the new cooldown while onRewardAchieved still ran
            // before it.
            rewarded();
            button.OnRewardAchieved.Raise();
            break;
        case AdActionResultType::Skip:
            (button.*refresh)();
            break;
        case AdActionResultType::NoInternet:
            (button.*refresh)();
            if (settings.onNoInternetConnection) {
                settings.onNoInternetConnection();
            }
            break;
        case AdActionResultType::Error:
        case AdActionResultType::NotAvailable:
            (button.*refresh)();
            if (settings.onNoAdAvaliable) {
                settings.onNoAdAvaliable();
            }
            break;
        default:
            // The throw leaves before the reports below, so an unknown value reaches neither
            // onRewardedVideoShown nor the event.
            throw std::out_of_range("resultType is no answer of the advertising manager: " +
                                    std::to_string(static_cast<int>(result)));
    }
    // Failures arrive here as well as rewards, so a listener has to look at the result before
    // treating the video as watched.
    if (settings.onRewardedVideoShown) {
        settings.onRewardedVideoShown(result);
    }
    button.OnRewardedVideoShown.Raise(result);
}

// The look of both video buttons between videos: the video icon, without the loading icon or the timer.
void ShowResting(const engine::Ref<engine::SceneObject>& videoIcon,
                 const engine::Ref<engine::SceneObject>& loadingIcon,
                 const engine::Ref<engine::Text>& timerLabel) {
    helpers::SetActiveIfPresent(videoIcon, true);
    helpers::SetActiveIfPresent(loadingIcon, false);
    if (timerLabel) {
        timerLabel->Object().SetActive(false);
    }
}

}  // namespace

void RewardedVideoButton::Describe(engine::Schema<RewardedVideoButton>& schema) {
    schema.Field("rewardButton", &RewardedVideoButton::rewardButton)
        .Field("videoIcon", &RewardedVideoButton::videoIcon)
        .Field("loadingIcon", &RewardedVideoButton::loadingIcon)
        .Field("timerLabel", &RewardedVideoButton::timerLabel);
}

// Needs rewardButton to be set. The settings are copied, so later changes to the caller's object
// have no effect until the next Initialize.
void RewardedVideoButton::Initialize(const RewardedVideoButtonSettings& buttonSettings) {
    settings = buttonSettings;
    Refresh();
    // Removing first keeps one handler after a repeated Initialize; with two, a single press would
    // ask for two videos.
    rewardButton->OnClick.RemoveAll(this);
    rewardButton->OnClick.Add(this, &RewardedVideoButton::HandlePress);
}

void RewardedVideoButton::Deinitialize() {
    Refresh();
    if (rewardButton) {
        rewardButton->OnClick.RemoveAll(this);
    }
}

// A button reference that is not set reads as disabled.
bool RewardedVideoButton::IsButtonEnabled() const {
    return IsEnabled() && rewardButton && rewardButton->IsEnabled();
}

void RewardedVideoButton::SetButtonEnabled(bool value) {
    SetEnabled(value);
    rewardButton->SetEnabled(value);
}

void RewardedVideoButton::Refresh() {
    ShowResting(videoIcon, loadingIcon, timerLabel);
}

void RewardedVideoButton::HandlePress() {
    AskForVideo(*this, settings, &RewardedVideoButton::Refresh, &RewardedVideoButton::HandleAnswer);
}

void RewardedVideoButton::HandleAnswer(AdActionResultType result) {
    // A reward needs no extra step here, so it gets the same refresh as the other answers.
    TakeAnswer(*this, settings, result, &RewardedVideoButton::Refresh, [this] { Refresh(); });
}

void CooldownRewardedVideoButton::Describe(engine::Schema<CooldownRewardedVideoButton>& schema) {
    schema.Field("rewardButton", &CooldownRewardedVideoButton::rewardButton)
        .Field("videoIcon", &CooldownRewardedVideoButton::videoIcon)
        .Field("loadingIcon", &CooldownRewardedVideoButton::loadingIcon)
        .Field("timerLabel", &CooldownRewardedVideoButton::timerLabel)
        .Field("cooldownTimerLabel", &CooldownRewardedVideoButton::cooldownTimerLabel)
        .Field("adBlockedCooldown", &CooldownRewardedVideoButton::adBlockedCooldown)
        .Field("defaultButtonName", &CooldownRewardedVideoButton::defaultButtonName);
}

// chargesPrefs has to be set before UpdateBlockingCooldown, which does nothing without it. The
// plain Refresh is needed too, because SetCooldown redraws only when the flag changes.
void CooldownRewardedVideoButton::Initialize(const RewardedVideoButtonSettings& buttonSettings,
                                             game::meta::ChargesPrefs& prefs) {
    settings = buttonSettings;
    chargesPrefs = &prefs;
    Refresh();
    // Evaluated at once, so the caption and the block are right before the first CustomUpdate.
    UpdateBlockingCooldown();
    rewardButton->OnClick.RemoveAll(this);
    rewardButton->OnClick.Add(this, &CooldownRewardedVideoButton::HandlePress);
    if (settings.updaterService) {
        // Keeps a repeated Initialize with the same service from registering the button twice.
        settings.updaterService->Unregister(this);
        settings.updaterService->Register(this);
    }
}

void CooldownRewardedVideoButton::Deinitialize() {
    // Leaving the updater first ends the per-frame cooldown checks before the button is put back
    // to rest.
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

// A last charge at 12:00:00 with the default 300 seconds gives 12:05:00. Needs chargesPrefs, which
// UpdateBlockingCooldown checks before calling.
engine::DateTime CooldownRewardedVideoButton::RechargeDate() const {
    return chargesPrefs->LastTimeChargedForAds().AddSeconds(adBlockedCooldown);
}

void CooldownRewardedVideoButton::SetCooldown(bool value) {
    // The cooldown is checked on each update, so an unchanged flag returns here without touching
    // the widgets.
    if (isCooldown == value) {
        return;
    }
    isCooldown = value;
    Refresh();
}

void CooldownRewardedVideoButton::Refresh() {
    ShowResting(videoIcon, loadingIcon, timerLabel);
    if (rewardButton) {
        // Both conditions must hold: SetInteractable(true) during a cooldown is remembered, but
        // takes effect only when the cooldown ends.
        rewardButton->SetInteractable(interactable && !isCooldown);
    }
}

// Works from the stored date instead of counting time down, so skipped frames or a paused screen
// cannot stretch the wait.
void CooldownRewardedVideoButton::UpdateBlockingCooldown() {
    if (!chargesPrefs) {
        return;
    }
    const engine::DateTime now = engine::Time().Now();
    const engine::DateTime rechargeDate = RechargeDate();
    // With a recharge date of 12:05:00 and the clock at 12:03:30, the button is blocked and 90
    // seconds are shown as 01:30. At exactly 12:05:00 the comparison fails and the button is free.
    if (rechargeDate > now) {
        SetCooldown(true);
        if (cooldownTimerLabel) {
            cooldownTimerLabel->SetText(framework::ToCountdown(rechargeDate - now, "mm\\:ss"));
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
    // Stops a press that still arrives during the cooldown, before any callback or request.
    if (isCooldown) {
        return;
    }
    AskForVideo(*this, settings, &CooldownRewardedVideoButton::Refresh,
                &CooldownRewardedVideoButton::HandleAnswer);
}

void CooldownRewardedVideoButton::HandleAnswer(AdActionResultType result) {
    TakeAnswer(*this, settings, result, &CooldownRewardedVideoButton::Refresh, [this] {
        if (chargesPrefs) {
            // Stored before UpdateBlockingCooldown reads it back, so the block starts with this
            // answer and not on the next update. Without prefs no time is stored and no block
            // starts.
            chargesPrefs->SetLastTimeChargedForAds(engine::Time().Now());
        }
        Refresh();
        UpdateBlockingCooldown();
    });
}

}  // namespace gui::menus
