/*
 * Runs the settings popups and the exit confirmation: it connects their buttons to callbacks from
 * the settings object and keeps the sound, music and vibration switches in step with the stored
 * preferences. Initialize stores the settings and sets the first look, OnShow attaches the click
 * listeners, and OnHidden removes them. Listeners are registered under the popup or group as
 * owner, and that owner is the key for removing them, so each OnShow needs its matching OnHidden.
 */
#include "gui/popups/settings_popups.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "game/meta/prefs/common_prefs.h"
#include "game/services/ui/ui_exception.h"

namespace gui::popups {

namespace {

// Lets a settings object leave callbacks unset; an empty action is skipped, not called.
void Call(const engine::Action<>& action) {
    if (action) {
        action();
    }
}

void AddClick(const engine::Ref<engine::Button>& button, engine::Component* owner,
              const engine::Action<>& action) {
    if (button) {
        // The action is captured by copy, so the listener does not depend on the settings object
        // staying alive. An empty action still gets a listener, which then does nothing.
        button->OnClick.Add(owner, [action] { Call(action); });
    }
}

// Removes whatever the owner has on this button, not one particular listener. Like AddClick it
// accepts a button missing from the template.
void RemoveClicks(const engine::Ref<engine::Button>& button, const engine::Component* owner) {
    if (button) {
        button->OnClick.RemoveAll(owner);
    }
}

}  // namespace

void SwitchableButton::Describe(engine::Schema<SwitchableButton>& schema) {
    schema.Field("button", &SwitchableButton::button)
        .Field("buttonAnimator", &SwitchableButton::buttonAnimator);
}

void SwitchableButton::AddListener(engine::Component* owner, engine::Action<> listener) const {
    button->OnClick.Add(owner, std::move(listener));
}

void SwitchableButton::RemoveListener(const engine::Component* owner) const {
    button->OnClick.RemoveAll(owner);
}

// Sets a lasting state, used for the first look; Switch fires triggers for changes after a click.
void SwitchableButton::Enable(bool isEnabled) const {
    buttonAnimator->SetBool(EnabledStateHash, isEnabled);
}

// Sets one trigger and clears the opposite one, which may still be waiting from an earlier click.
// Without that, two quick clicks could leave both set and the final look could be the wrong one.
void SwitchableButton::Switch(bool isActive) const {
    if (isActive) {
        buttonAnimator->SetTrigger(NormalStateHash);
        buttonAnimator->ResetTrigger(DisabledStateHash);
    } else {
        buttonAnimator->SetTrigger(DisabledStateHash);
        buttonAnimator->ResetTrigger(NormalStateHash);
    }
}

void FeedbackButtonsGroup::Describe(engine::Schema<FeedbackButtonsGroup>& schema) {
    schema.Field("soundButton", &FeedbackButtonsGroup::soundButton)
        .Field("musicButton", &FeedbackButtonsGroup::musicButton)
        .Field("vibrationButton", &FeedbackButtonsGroup::vibrationButton);
}

void FeedbackButtonsGroup::Initialize(SwitchableButtonSettings settings) {
    // Checked before the assignment, so a refused call leaves the previous settings in place. The
    // later methods use the pointer without checking it.
    if (!settings.commonPrefs) {
        throw game::services::UiException("The settings switches were given no common preferences");
    }
    currentSettings = std::move(settings);
    Configure();
}

// Reads the flags through the stored settings, so it needs a successful Initialize before it.
// Calling it again brings the enabled states back in line with the preferences.
void FeedbackButtonsGroup::Configure() {
    const game::meta::CommonPrefs& prefs = *currentSettings.commonPrefs;
    vibrationButton.Enable(prefs.IsVibrationEnabled());
    musicButton.Enable(prefs.IsMusicEnabled());
    soundButton.Enable(prefs.IsSoundEnabled());
}

// Each listener passes a pointer to the flag's getter, not its value, so the flag is read at the
// click and not when the popup opens. The listeners capture this, so they must be removed in
// OnHidden before the group goes away.
void FeedbackButtonsGroup::OnShow() {
    soundButton.AddListener(this, [this] {
        HandleClick(soundButton, &game::meta::CommonPrefs::IsSoundEnabled,
                    currentSettings.onSoundButtonClicked);
    });
    musicButton.AddListener(this, [this] {
        HandleClick(musicButton, &game::meta::CommonPrefs::IsMusicEnabled,
                    currentSettings.onMusicButtonClicked);
    });
    vibrationButton.AddListener(this, [this] {
        HandleClick(vibrationButton, &game::meta::CommonPrefs::IsVibrationEnabled,
                    currentSettings.onVibrationButtonClicked);
    });
}

void FeedbackButtonsGroup::OnHidden() {
    soundButton.RemoveListener(this);
    musicButton.RemoveListener(this);
    vibrationButton.RemoveListener(this);
}

// The look follows the stored flag only if the callback stores it: the next click reads the flag again.
void FeedbackButtonsGroup::HandleClick(const SwitchableButton& switchButton,
                                       bool (game::meta::CommonPrefs::*flag)() const,
                                       const engine::Action<bool>& callback) {
    // With sound stored as on, a click computes false, passes false to the callback and switches
    // the look to off. If the callback stored it, the next click computes true; if not, it
    // computes false again.
    const bool newState = !(currentSettings.commonPrefs->*flag)();
    if (callback) {
        callback(newState);
    }
    switchButton.Switch(newState);
}

void CustomMainSettingsPopup::Describe(engine::Schema<CustomMainSettingsPopup>& schema) {
    schema.Base<game::services::UiBaseItem>()
        .Field("feedbackButtonsGroup", &CustomMainSettingsPopup::feedbackButtonsGroup)
        .Field("closeButtons", &CustomMainSettingsPopup::closeButtons)
        .Field("privacyButton", &CustomMainSettingsPopup::privacyButton)
        .Field("optionalButtonGroups", &CustomMainSettingsPopup::optionalButtonGroups);
}

void CustomMainSettingsPopup::Initialize(const std::string& itemAlias,
                                         const std::shared_ptr<CustomMainSettingsPopupSettings>& settings) {
    // The base goes first because ItemSettings() is read on the next line.
    UiItem::Initialize(itemAlias, settings);
    const CustomMainSettingsPopupSettings& popupSettings = ItemSettings();
    // The cast picks out the switches' part of the settings, and the group keeps its own copy of
    // it.
    feedbackButtonsGroup->Initialize(static_cast<const SwitchableButtonSettings&>(popupSettings));
    if (privacyButton) {
        // Set before the loop below, which counts active children: a privacy button inside one of
        // the groups has to have its final state by then.
        privacyButton->Object().SetActive(popupSettings.isPrivacyPolicyAvailable);
    }
    for (const auto& group : optionalButtonGroups) {
        bool anyShown = false;
        for (const engine::SceneObject* child : group->Children()) {
            // Looks at the child's own flag, not at whether it is visible on screen. A group
            // hidden by an earlier Initialize can therefore come back once one of its children is
            // active. A group without children is hidden.
            anyShown = anyShown || child->IsActiveSelf();
        }
        group->SetActive(anyShown);
    }
}

void CustomMainSettingsPopup::OnShow() {
    UiItem::OnShow();
    const CustomMainSettingsPopupSettings& settings = ItemSettings();
    // Runs before the click listeners are attached, so the owner hears of the popup before any
    // click can reach it.
    Call(settings.onShow);
    for (const auto& button : closeButtons) {
        AddClick(button, this, settings.onCloseButtonClicked);
    }
    AddClick(privacyButton, this, settings.onPrivacyButtonClicked);
}

void CustomMainSettingsPopup::OnHidden() {
    // Called while the listeners are still attached and before the base is told, the mirror of
    // OnShow.
    Call(ItemSettings().onHidden);
    for (const auto& button : closeButtons) {
        RemoveClicks(button, this);
    }
    RemoveClicks(privacyButton, this);
    UiItem::OnHidden();
}

void CustomInGameSettingsPopup::Describe(engine::Schema<CustomInGameSettingsPopup>& schema) {
    schema.Base<game::services::UiBaseItem>()
        .Field("feedbackButtonsGroup", &CustomInGameSettingsPopup::feedbackButtonsGroup)
        .Field("mainMenuButton", &CustomInGameSettingsPopup::mainMenuButton)
        .Field("resumeButtons", &CustomInGameSettingsPopup::resumeButtons);
}

void CustomInGameSettingsPopup::Initialize(
    const std::string& itemAlias, const std::shared_ptr<CustomInGameSettingsPopupSettings>& settings) {
    UiItem::Initialize(itemAlias, settings);
    feedbackButtonsGroup->Initialize(static_cast<const SwitchableButtonSettings&>(ItemSettings()));
}

void CustomInGameSettingsPopup::OnShow() {
    UiItem::OnShow();
    const CustomInGameSettingsPopupSettings& settings = ItemSettings();
    Call(settings.onShow);
    // The switches get their listeners here, after the onShow callback; OnHidden has to make the
    // matching call or they would keep them.
    feedbackButtonsGroup->OnShow();
    for (const auto& button : resumeButtons) {
        AddClick(button, this, settings.onResumeButtonClicked);
    }
    AddClick(mainMenuButton, this, settings.onMainMenuButtonClicked);
}

// Takes back what OnShow attached, with the base notified last. The settings are still read here,
// so they must remain available until this point.
void CustomInGameSettingsPopup::OnHidden() {
    Call(ItemSettings().onHidden);
    feedbackButtonsGroup->OnHidden();
    for (const auto& button : resumeButtons) {
        RemoveClicks(button, this);
    }
    RemoveClicks(mainMenuButton, this);
    UiItem::OnHidden();
}

void CustomExitConfirmationPopup::Describe(engine::Schema<CustomExitConfirmationPopup>& schema) {
    schema.Base<game::services::UiBaseItem>()
        .Field("exitButton", &CustomExitConfirmationPopup::exitButton)
        .Field("cancelButtons", &CustomExitConfirmationPopup::cancelButtons);
}

// This popup has no show or hidden callbacks of its own; the owner hears only the two answers. All
// the cancel buttons share one action, so any of them gives the same answer.
void CustomExitConfirmationPopup::OnShow() {
    UiItem::OnShow();
    const CustomExitConfirmationPopupSettings& settings = ItemSettings();
    AddClick(exitButton, this, settings.onExitButtonClicked);
    for (const auto& button : cancelButtons) {
        AddClick(button, this, settings.onCancelRequested);
    }
}

// Clicks are detached before the base handles hiding, so a late press can't answer a popup that is
// already closing.
void CustomExitConfirmationPopup::OnHidden() {
    RemoveClicks(exitButton, this);
    for (const auto& button : cancelButtons) {
        RemoveClicks(button, this);
    }
    UiItem::OnHidden();
}

}  // namespace gui::popups
