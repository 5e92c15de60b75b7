/*
 * Drives the popup with the ladder of video rewards and the main screen button that leads to it.
 * The popup keeps no progress of its own: the service's current slot index decides how every slot
 * looks, and each refresh derives all slot states from it again. A watched video travels from the
 * slot's button to the popup, which checks the slot, hands out the reward, marks it received and
 * refreshes. Countdown labels are polled through the updater service, so whatever registers there
 * has to unregister in Deinitialize.
 */
#include "gui/popups/ads_popup.h"

#include "engine/animation/animator.h"
#include "engine/core/enum.h"
#include "engine/core/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "framework/util/text_extensions.h"
#include "game/ads/ads_popup_service.h"
#include "game/analytics/custom_analytics_service.h"
#include "game/analytics/data_object.h"
#include "game/tutorials/ui_tutorials.h"
#include "gui/helpers/gui_helper.h"

namespace gui::popups {

using game::ads::AdsPopupException;

namespace {

constexpr auto TimerViewPattern = "hh\\:mm\\:ss";  // Days, where there are any, stand in front.

}  // namespace

void AdsPopupSlot::Describe(engine::Schema<AdsPopupSlot>& schema) {
    schema.Field("rvButton", &AdsPopupSlot::rvButton)
        .Field("animator", &AdsPopupSlot::animator)
        .Field("receivedStateTrigger", &AdsPopupSlot::receivedStateTrigger)
        .Field("currentStateTrigger", &AdsPopupSlot::currentStateTrigger)
        .Field("nextStateTrigger", &AdsPopupSlot::nextStateTrigger);
}

void AdsPopupSlot::Initialize(int index, const AdsPopupSlotSettings& slotSettings) {
    cachedIndex = index;
    // None matches no state that a refresh sets, so the first SetState after this always reaches
    // the animator and the button, even on a slot that was used before.
    currentState = AdsPopupSlotState::None;
    menus::RewardedVideoButtonSettings buttonSettings;
    // The first slot's placement ends in 1.
    buttonSettings.placementName = engine::Format(PlacementFormat, index + 1);
    // The slot passes itself along, which lets the popup compare its index with the ladder before
    // giving anything out.
    buttonSettings.onRewardAchieved = {this, [this] { OnRewardRequested.Raise(*this); }};
    buttonSettings.onButtonClicked = {this, [this] { OnButtonClicked.Raise(); }};
    buttonSettings.advertisingManager = slotSettings.advertisingManager;
    buttonSettings.updaterService = slotSettings.updaterService;
    buttonSettings.onNoInternetConnection = slotSettings.onNoInternetConnection;
    buttonSettings.onNoAdAvaliable = &gui::helpers::GuiHelper::ShowNoAdsPopup;
    rvButton->Initialize(buttonSettings);
}

void AdsPopupSlot::SetState(AdsPopupSlotState state) {
    // Refreshes set every slot again, so an unchanged state returns here and does not fire its
    // animation trigger a second time.
    if (state == currentState) {
        return;
    }
    const std::string* trigger = nullptr;
    switch (state) {
        case AdsPopupSlotState::Next:
            trigger = &nextStateTrigger;
            break;
        case AdsPopupSlotState::Current:
            trigger = &currentStateTrigger;
            break;
        case AdsPopupSlotState::Received:
            trigger = &receivedStateTrigger;
            break;
        default:
            // Thrown before the animator, the button or currentState is touched, so a rejected
            // state leaves the slot as it was.
            throw AdsPopupException(engine::Format("Invalid ads popup slot ({0})", engine::EnumName(state)));
    }
    if (animator) {
        // All three triggers are cleared first, so one still pending from an earlier state cannot
        // compete with the new one when states change quickly.
        for (const std::string* each : {&nextStateTrigger, &currentStateTrigger, &receivedStateTrigger}) {
            animator->ResetTrigger(*each);
        }
        animator->SetTrigger(*trigger);
    }
    // Done with or without an animator: only the current slot's video can be started, which keeps
    // the rewards in order.
    rvButton->SetButtonEnabled(state == AdsPopupSlotState::Current);
    currentState = state;
}

void AdsPopupSlot::Deinitialize() {
    rvButton->Deinitialize();
}

void AdsPopup::Describe(engine::Schema<AdsPopup>& schema) {
    schema.Base<game::services::UiBaseItem>()
        .Field("closeButtons", &AdsPopup::closeButtons)
        .Field("slots", &AdsPopup::slots)
        .Field("timerRoot", &AdsPopup::timerRoot)
        .Field("timerLabel", &AdsPopup::timerLabel)
        .Field("skipTimerButton", &AdsPopup::skipTimerButton)
        .Action("FillFields", &AdsPopup::FillFields);
}

void AdsPopup::FillFields() {
    // Emptied first, so running the action again does not list the same slots twice. Inactive
    // children are included as well.
    slots.clear();
    for (AdsPopupSlot* slot : Object().GetComponentsInChildren<AdsPopupSlot>(engine::Inactive::Include)) {
        slots.emplace_back(*slot);
    }
}

void AdsPopup::Initialize(const std::string& itemAlias, const std::shared_ptr<AdsPopupSettings>& settings) {
    UiItem::Initialize(itemAlias, settings);
    const AdsPopupSlotSettings slotSettings{.advertisingManager = settings->advertisingManager,
                                            .updaterService = settings->updaterService,
                                            .onNoInternetConnection = settings->onNoInternetConnection};
    for (int index = 0; index < static_cast<int>(slots.size()); ++index) {
        AdsPopupSlot& slot = *slots[static_cast<std::size_t>(index)];
        // Has to come before RefreshContent below, which relies on the cached index and on the
        // state having been reset.
        slot.Initialize(index, slotSettings);
        slot.OnRewardRequested.Add(this, &AdsPopup::HandleSlotRewardRequested);
        // Counts presses of any slot's button, whether or not a reward follows.
        slot.OnButtonClicked.Add(this, [this] { ++rewardButtonTap; });
    }
    skipTimerButton->Initialize(settings->skipTimerButtonSettings);
    RefreshContent();
    RefreshTimer();
    settings->targetService->OnRewardsRefreshed.Add(this, &AdsPopup::RefreshContent);
    for (const auto& button : closeButtons) {
        button->OnClick.Add(this, &AdsPopup::CloseButton_OnClicked);
    }
    settings->updaterService->Register(this);
}

// Undoes Initialize and zeroes the counters, so the next showing counts from the start. The base
// is deinitialized last because the settings are still read through it here.
void AdsPopup::Deinitialize() {
    const AdsPopupSettings& settings = ItemSettings();
    if (settings.updaterService) {
        settings.updaterService->Unregister(this);
    }
    for (const auto& slot : slots) {
        slot->OnRewardRequested.RemoveAll(this);
        slot->OnButtonClicked.RemoveAll(this);
        slot->Deinitialize();
    }
    skipTimerButton->Deinitialize();
    if (settings.targetService) {
        settings.targetService->OnRewardsRefreshed.RemoveAll(this);
    }
    for (const auto& button : closeButtons) {
        button->OnClick.RemoveAll(this);
    }
    rewardButtonShow = 0;
    rewardButtonTap = 0;
    UiItem::Deinitialize();
}

void AdsPopup::CustomUpdate(float /*deltaTime*/) {
    RefreshTimer();
}

// Compares each slot's index with the service's current one. With five slots and a current index
// of 2, slots 0 and 1 become Received, slot 2 Current, and slots 3 and 4 Next. An index past the
// last slot makes all of them Received, so no slot's video can be started.
void AdsPopup::RefreshContent() {
    game::ads::IAdsPopupService& service = *ItemSettings().targetService;
    const int current = service.CurrentSlotIndex();
    for (const auto& slot : slots) {
        const int index = slot->CachedIndex();
        if (index < current) {
            slot->SetState(AdsPopupSlotState::Received);
        } else if (index > current) {
            slot->SetState(AdsPopupSlotState::Next);
        } else {
            slot->SetState(AdsPopupSlotState::Current);
            // Goes up once for each refresh that finds a current slot, also when that slot is the
            // same as before.
            ++rewardButtonShow;
        }
    }
    RefreshTimer();
    const bool skipAvailable = service.IsSkipTimerButtonAvailable();
    skipTimerButton->SetButtonEnabled(skipAvailable);
    skipTimerButton->Object().SetActive(skipAvailable);
}

// Runs on every update as well as on refreshes, so the timer disappears on the first update after
// the cooldown ends. Without a cooldown the label keeps its old text, hidden along with its root.
void AdsPopup::RefreshTimer() {
    game::ads::IAdsPopupService& service = *ItemSettings().targetService;
    const bool hasCooldown = service.HasCooldown();
    timerRoot->SetActive(hasCooldown);
    if (hasCooldown) {
        timerLabel->SetText(framework::ToCountdown(service.CooldownRemainingTime(), TimerViewPattern));
    }
}

void AdsPopup::HandleSlotRewardRequested(AdsPopupSlot& slot) {
    const AdsPopupSettings& settings = ItemSettings();
    game::ads::IAdsPopupService& service = *settings.targetService;
    // A reward belongs to the current slot only; a request from any other slot stops here, before
    // a reward is fetched or the ladder is marked.
    if (slot.CachedIndex() != service.CurrentSlotIndex()) {
        throw AdsPopupException("Incorrect index");
    }
    // Fetched and handed over before MarkRewardReceived, so it is the reward of the slot just
    // checked and not of the ladder's position after marking.
    const std::shared_ptr<game::meta::Reward> reward = service.GetReward();
    if (settings.onRewardRequested) {
        settings.onRewardRequested(reward);
    }
    service.MarkRewardReceived();
    // Moves the slots to the state the service reports after marking, and shows the timer if a
    // cooldown has begun.
    RefreshContent();
}

void AdsPopup::CloseButton_OnClicked() {
    if (const auto& onClose = ItemSettings().onCloseRequested) {
        onClose();
    }
    game::analytics::DataObject data;
    data.Add("reward_button_show", rewardButtonShow);
    data.Add("reward_button_tap", rewardButtonTap);
    game::analytics::SendAnalyticsEvent("reward_popup_close", data);
}

void AdsButton::Describe(engine::Schema<AdsButton>& schema) {
    schema.Field("button", &AdsButton::button)
        .Field("useTimer", &AdsButton::useTimer)
        .Field("timerLabel", &AdsButton::timerLabel);
}

void AdsButton::Initialize(game::ads::IAdsPopupService& adsPopupService,
                           game::services::IUpdaterService& updater,
                           game::tutorials::IUiTutorialController* tutorial) {
    targetService = &adsPopupService;
    updaterService = &updater;
    tutorialController = tutorial;
    RefreshTimer();
    // Removed before being added, so a repeated Initialize does not make one tap run the handler
    // twice.
    button->OnClick.RemoveAll(this);
    button->OnClick.Add(this, &AdsButton::Button_OnClicked);
    adsPopupService.OnRewardsRefreshed.Add(this, &AdsButton::RefreshTimer);
    // Unregistering first keeps a repeated Initialize from registering this button twice with the
    // updater.
    updater.Unregister(this);
    updater.Register(this);
}

// Each pointer is checked, so this may also be called on a button that was never initialized.
void AdsButton::Deinitialize() {
    if (updaterService) {
        updaterService->Unregister(this);
    }
    if (button) {
        button->OnClick.RemoveAll(this);
    }
    if (targetService) {
        targetService->OnRewardsRefreshed.RemoveAll(this);
    }
}

void AdsButton::CustomUpdate(float /*deltaTime*/) {
    RefreshTimer();
}

void AdsButton::RefreshTimer() {
    // With useTimer off the label is never touched, so such a button needs no timerLabel. The
    // service check covers a refresh that comes before Initialize.
    if (!useTimer || !targetService) {
        return;
    }
    const bool hasCooldown = targetService->HasCooldown();
    timerLabel->SetEnabled(hasCooldown);
    if (hasCooldown) {
        timerLabel->SetText(framework::ToCountdown(targetService->CooldownRemainingTime(), TimerViewPattern));
    }
}

void AdsButton::Button_OnClicked() {
    if (tutorialController) {
        // The tutorial is hidden before the callback runs, so it is already gone when the owner
        // reacts to the tap.
        tutorialController->HideActiveTutorial();
    }
    if (clickedCallback) {
        clickedCallback();
    }
}

void AdsButtonController::Describe(engine::Schema<AdsButtonController>& schema) {
    schema.Field("adsButton", &AdsButtonController::adsButton);
}

void AdsButtonController::Initialize(game::ads::IAdsPopupService& adsPopupService,
                                     game::services::IUpdaterService& updater,
                                     engine::Action<> clickedCallback,
                                     game::tutorials::IUiTutorialController* tutorial) {
    // Availability is read once and kept; a ladder that becomes available later shows its button
    // only after another Initialize. While it is unavailable, the button is inactive and gets
    // neither services nor a callback.
    isAvailable = adsPopupService.IsAvailable();
    adsButton->Object().SetActive(isAvailable);
    if (isAvailable) {
        adsButton->Initialize(adsPopupService, updater, tutorial);
        adsButton->SetClickedCallback(std::move(clickedCallback));
    }
}

void AdsButtonController::Deinitialize() {
    // Follows the stored answer and does not ask the service again, so the button is torn down
    // exactly when the last Initialize set it up.
    if (isAvailable) {
        adsButton->Deinitialize();
    }
}

}  // namespace gui::popups
