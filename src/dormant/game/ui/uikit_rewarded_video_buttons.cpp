/*
 * Runs the cycle of a rewarded-video button: a press blocks the button and asks the advertising
 * manager for a video, and the answer comes back through the virtual OnRewardedVideoShow. That
 * either resets the button or starts a countdown, during which Update polls for a video. Derived
 * classes extend the same virtual steps, calling the base first when an answer arrives and raising
 * their own events afterwards. Initialize has to come before use, since it sets the placement that
 * requests and polling name.
 */
#include "dormant/game/ui/uikit_rewarded_video_buttons.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "framework/custom_debug.h"
#include "framework/services.h"

namespace game::ui {

using framework::AdActionResultType;
using framework::AdModule;
using framework::RewardedVideoShowingAdsState;

namespace {

// Parts that a template leaves unassigned are skipped, so callers need not check each one.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool value) {
    if (object) {
        object->SetActive(value);
    }
}

}  // namespace

void UiKitSingleRewardedVideoButton::Describe(engine::Schema<UiKitSingleRewardedVideoButton>& schema) {
    using T = UiKitSingleRewardedVideoButton;
    schema.Field("rewardButton", &T::rewardButton)
        .Field("videoImageComponent", &T::videoImageComponent)
        .Field("advertisingLoaderComponent", &T::advertisingLoaderComponent)
        .Field("counter", &T::counter);
}

// The outer optional records that the lookup was made, the reference inside may still be empty. A
// lookup that found nothing is therefore remembered too, and callers have to check for null.
framework::IAdvertisingManager* UiKitSingleRewardedVideoButton::AdvertisingManager() {
    if (!advertisingManager) {
        advertisingManager = framework::Services::AdvertisingManager();
    }
    return advertisingManager->Get();
}

// Unlike the other parts, rewardButton is used unchecked and must be assigned. OnDisabled removes
// the listener again, so enabling the button repeatedly does not make one click count several
// times.
void UiKitSingleRewardedVideoButton::OnEnabled() {
    rewardButton->OnClick.Add(this, &UiKitSingleRewardedVideoButton::Press);
}

void UiKitSingleRewardedVideoButton::OnDisabled() {
    rewardButton->OnClick.RemoveAll(this);
}

void UiKitSingleRewardedVideoButton::Initialize(const std::string& placementName) {
    // Set before the reset, because an override of ResetButtonCondition may choose what to show by
    // the placement.
    placement = placementName;
    ResetButtonCondition();
}

void UiKitSingleRewardedVideoButton::SetInteractable(bool isOn) {
    rewardButton->SetInteractable(isOn);
}

// The one place that refills the countdown. It starts at 10 seconds while the label starts at 9,
// so the 9 stays until the time left falls below 9.
void UiKitSingleRewardedVideoButton::ResetButtonCondition() {
    SetActive(videoImageComponent, true);
    if (counter) {
        counter->Object().SetActive(true);
    }
    SetActive(advertisingLoaderComponent, false);
    isTimerStarted = false;
    currentCounterValue = ButtonLabelCounterValue;
    remainingTime = ButtonTimerValue;
}

void UiKitSingleRewardedVideoButton::Press() {
    framework::IAdvertisingManager* manager = AdvertisingManager();
    if (!manager) {
        return;
    }
    // Blocked before the request goes out, so that the answer, however soon it comes, is what
    // unblocks the button. The call is virtual, so the extra buttons of derived classes are
    // blocked as well.
    SetInteractable(false);
    // A countdown under way halts during the request. If the request fails, it goes on from the
    // time left, as nothing here refills it.
    isTimerStarted = false;
    manager->TryShowAdByModule(AdModule::RewardedVideo, placement,
                               {this, [this](AdActionResultType result) { OnRewardedVideoShow(result); }});
}

void UiKitSingleRewardedVideoButton::OnRewardedVideoShow(AdActionResultType result) {
    SetInteractable(true);
    switch (result) {
        case AdActionResultType::Success:
        case AdActionResultType::Skip:
            ResetButtonCondition();
            break;
        case AdActionResultType::NoInternet:
            ResetButtonCondition();
            framework::CustomDebug::LogWarning("No internet connection");
            break;
        case AdActionResultType::Error:
        case AdActionResultType::NotAvailable:
            if (isTimerStarted) {
                currentCounterValue = static_cast<int>(std::floor(remainingTime));
            } else {
                SetActive(videoImageComponent, false);
                SetActive(advertisingLoaderComponent, true);
                isTimerStarted = true;
            }
            ShowCounter();
            break;
    }
    // Raised last, so listeners find the button already reset or counting down.
    OnRewardedVideoShown.Raise(result);
}

void UiKitSingleRewardedVideoButton::Update(float deltaTime) {
    if (!isTimerStarted) {
        return;
    }
    framework::IAdvertisingManager* manager = AdvertisingManager();
    // Polling goes on after the count has run out, since only the timer flag stops it.
    if (manager && manager->IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, placement)) {
        isTimerStarted = false;
        SetActive(videoImageComponent, true);
        SetActive(advertisingLoaderComponent, false);
    }
    // The label is rewritten only when the whole second changes: 8.98 floors to 8, below the 9
    // shown, so 8 appears. At -0.01 the floor is -1, which makes ShowCounter hide the label; a
    // bare cast would give 0 until a full second later.
    if (static_cast<int>(std::floor(remainingTime)) < currentCounterValue) {
        currentCounterValue = static_cast<int>(std::floor(remainingTime));
        ShowCounter();
    }
    remainingTime -= deltaTime;
}

// Sets the text but does not show a hidden label again; ResetButtonCondition does that.
void UiKitSingleRewardedVideoButton::ShowCounter() {
    if (!counter) {
        return;
    }
    if (currentCounterValue >= 0) {
        counter->SetText(std::to_string(currentCounterValue));
    } else if (counter->Object().IsActiveSelf()) {
        counter->Object().SetActive(false);
    }
}

void UiKitBaseRewardVideoButton::Describe(engine::Schema<UiKitBaseRewardVideoButton>& schema) {
    schema.Base<UiKitSingleRewardedVideoButton>().Field("skipButton",
                                                        &UiKitBaseRewardVideoButton::skipButton);
}

void UiKitBaseRewardVideoButton::OnEnabled() {
    UiKitSingleRewardedVideoButton::OnEnabled();
    if (skipButton) {
        skipButton->OnClick.Add(this, [this] {
            // Listeners are told before the reset, so they can still see whether the countdown was
            // running.
            OnSkipButtonClick.Raise();
            ResetButtonCondition();
        });
    }
}

void UiKitBaseRewardVideoButton::OnDisabled() {
    UiKitSingleRewardedVideoButton::OnDisabled();
    if (skipButton) {
        skipButton->OnClick.RemoveAll(this);
    }
}

// The base class calls this around each request, so skipping is blocked too until the answer
// arrives.
void UiKitBaseRewardVideoButton::SetInteractable(bool isOn) {
    UiKitSingleRewardedVideoButton::SetInteractable(isOn);
    if (skipButton) {
        skipButton->SetInteractable(isOn);
    }
}

void UiKitRewardedVideoAdvertisingButton::Describe(
    engine::Schema<UiKitRewardedVideoAdvertisingButton>& schema) {
    schema.Base<UiKitBaseRewardVideoButton>();
}

void UiKitRewardedVideoAdvertisingButton::ResetButtonCondition() {
    SetActive(videoImageComponent, true);
    if (counter) {
        counter->Object().SetActive(true);
    }
    SetActive(advertisingLoaderComponent, false);
    UiKitBaseRewardVideoButton::ResetButtonCondition();
}

// Listeners of OnRewardedVideoShown hear the answer first, then those of
// OnRewardedVideoButtonShow, both with the same result.
void UiKitRewardedVideoAdvertisingButton::OnRewardedVideoShow(AdActionResultType result) {
    UiKitBaseRewardVideoButton::OnRewardedVideoShow(result);
    OnRewardedVideoButtonShow.Raise(result);
}

void CustomRewardedVideoAdvertisingButton::Describe(
    engine::Schema<CustomRewardedVideoAdvertisingButton>& schema) {
    schema.Base<UiKitRewardedVideoAdvertisingButton>();
}

void CustomRewardedVideoAdvertisingButton::OnRewardedVideoShow(AdActionResultType result) {
    UiKitRewardedVideoAdvertisingButton::OnRewardedVideoShow(result);
    // A skipped video resets the button just as a watched one does, but does not raise this event.
    if (result == AdActionResultType::Success) {
        OnSuccessShown.Raise();
    }
}

void UiKitRewardedVideoButton::Describe(engine::Schema<UiKitRewardedVideoButton>& schema) {
    using T = UiKitRewardedVideoButton;
    schema.Base<UiKitBaseRewardVideoButton>()
        .Field("freeRewardButton", &T::freeRewardButton)
        .Field("rewardButtonComponent", &T::rewardButtonComponent)
        .Field("secondaryButtonComponent", &T::secondaryButtonComponent)
        .Field("freeRewardButtonComponent", &T::freeRewardButtonComponent);
}

void UiKitRewardedVideoButton::Initialize(const std::string& placementName) {
    // Fetched before the base call, which resets the button and reads these settings to choose
    // what to show. Without a manager the earlier settings stay.
    if (framework::IAdvertisingManager* manager = AdvertisingManager()) {
        placementSettings = manager->GetPlacementSettings(placementName);
    }
    UiKitBaseRewardVideoButton::Initialize(placementName);
}

void UiKitRewardedVideoButton::OnEnabled() {
    UiKitBaseRewardVideoButton::OnEnabled();
    if (freeRewardButton) {
        // The free reward needs no video: the click raises the event at once as a success, with
        // the reward read at that moment, and leaves the button's look alone.
        freeRewardButton->OnClick.Add(this, [this] {
            OnRewardedVideoButtonShow.Raise(RewardedVideoShowingAdsState::FreeReward,
                                            AdActionResultType::Success, CurrentPlacementSettings().reward);
        });
    }
}

void UiKitRewardedVideoButton::OnDisabled() {
    UiKitBaseRewardVideoButton::OnDisabled();
    if (freeRewardButton) {
        freeRewardButton->OnClick.RemoveAll(this);
    }
}

void UiKitRewardedVideoButton::SetInteractable(bool isOn) {
    UiKitBaseRewardVideoButton::SetInteractable(isOn);
    if (freeRewardButton) {
        freeRewardButton->SetInteractable(isOn);
    }
}

void UiKitRewardedVideoButton::ResetButtonCondition() {
    // None switches off the whole object, and Rewarded switches it on again, so a button hidden
    // for one placement can return for another.
    switch (CurrentPlacementSettings().showAdsState) {
        case RewardedVideoShowingAdsState::None:
            Object().SetActive(false);
            break;
        case RewardedVideoShowingAdsState::FreeReward:
            SetActive(freeRewardButtonComponent, true);
            SetActive(rewardButtonComponent, false);
            SetActive(secondaryButtonComponent, false);
            break;
        case RewardedVideoShowingAdsState::Rewarded:
            Object().SetActive(true);
            SetActive(videoImageComponent, true);
            if (counter) {
                counter->Object().SetActive(true);
            }
            SetActive(advertisingLoaderComponent, false);
            break;
    }
    UiKitBaseRewardVideoButton::ResetButtonCondition();
}

void UiKitRewardedVideoButton::OnRewardedVideoShow(AdActionResultType result) {
    UiKitBaseRewardVideoButton::OnRewardedVideoShow(result);
    // The reward goes out with failed and skipped answers too, so a listener has to check the
    // result before paying it.
    OnRewardedVideoButtonShow.Raise(RewardedVideoShowingAdsState::Rewarded, result,
                                    CurrentPlacementSettings().reward);
}

void CustomCounterRewardedVideoButton::Initialize(const std::string& placementName) {
    // Cleared first, because the base call resets the button and so asks for the settings.
    // Clearing later would show the previous placement's offer.
    customPlacementSettings.reset();
    UiKitRewardedVideoButton::Initialize(placementName);
}

// Made on the first request after Initialize and then kept, so a Counter that rises while the
// button is shown does not change the offer or its reward until the next Initialize.
framework::RewardedVideoPlacementSettings CustomCounterRewardedVideoButton::CurrentPlacementSettings() {
    if (!customPlacementSettings) {
        const framework::AbTestRvSettings rv = AbTestData().GetRvSettings(placement);
        const int count = std::max(1, Counter());  // Offered at least once.
        const auto mainCount = static_cast<int>(rv.rewardedMain.size());
        RewardedVideoShowingAdsState state = RewardedVideoShowingAdsState::None;
        if (count <= mainCount) {
            state = rv.rewardedMain[count - 1];
        } else if (!rv.rewardedLoop.empty()) {
            // The count is 1-based. With 3 main entries and 2 loop entries, count 3 takes main
            // entry 2, count 4 takes loop entry 0, and count 7 takes (7 - 3 - 1) % 2 = loop entry
            // 1. With an empty loop the offer stays None once the main list is used up.
            state = rv.rewardedLoop[(count - mainCount - 1) % static_cast<int>(rv.rewardedLoop.size())];
        }
        customPlacementSettings = framework::RewardedVideoPlacementSettings{state, rv.rewardValue};
    }
    return *customPlacementSettings;
}

}  // namespace game::ui
