#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "engine/scene/component.h"
#include "game/services/ui/ui_item.h"
#include "game/services/ui/ui_lifecycle_followers.h"

namespace engine {
class Animator;
class Button;
class SceneObject;
}  // namespace engine

namespace game::meta {
class CommonPrefs;
}

namespace gui::popups {

// What the sound, music and vibration switches show and whom they tell. Each callback gets the new state and
// decides whether it is stored; absent ones are skipped.
struct SwitchableButtonSettings {
    engine::Action<bool> onVibrationButtonClicked;
    engine::Action<bool> onMusicButtonClicked;
    engine::Action<bool> onSoundButtonClicked;
    game::meta::CommonPrefs* commonPrefs = nullptr;  // Owned by the player preferences service.
};

// A button whose look is on or off, driven by an animator: the boolean "enabled" sets the first look, the
// triggers "normal" and "disabled" move it afterwards.
struct SwitchableButton {
    static constexpr auto EnabledStateHash = "enabled";
    static constexpr auto NormalStateHash = "normal";
    static constexpr auto DisabledStateHash = "disabled";

    static void Describe(engine::Schema<SwitchableButton>& schema);

    // The owner's listeners live until RemoveListener with the same owner.
    void AddListener(engine::Component* owner, engine::Action<> listener) const;
    void RemoveListener(const engine::Component* owner) const;
    void Enable(bool isEnabled) const;
    void Switch(bool isActive) const;

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Animator> buttonAnimator;
};

// The three switches of a settings popup. It shows the stored flags once, at initialization; afterwards each
// click computes the new state from the flag as stored at that moment.
class FeedbackButtonsGroup final : public engine::Component,
                                   public game::services::IUiShowable,
                                   public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<FeedbackButtonsGroup>& schema);

    // Throws UiException without common preferences.
    void Initialize(SwitchableButtonSettings settings);
    void Configure();
    void OnShow() override;
    void OnHidden() override;

private:
    void HandleClick(const SwitchableButton& switchButton, bool (game::meta::CommonPrefs::*flag)() const,
                     const engine::Action<bool>& callback);

    SwitchableButton soundButton;
    SwitchableButton musicButton;
    SwitchableButton vibrationButton;
    SwitchableButtonSettings currentSettings;
};

// The menus' settings popup: the switches, the privacy button where there is a policy, and the close.
struct CustomMainSettingsPopupSettings : SwitchableButtonSettings {
    bool isPrivacyPolicyAvailable = false;
    engine::Action<> onPrivacyButtonClicked;
    engine::Action<> onCloseButtonClicked;
    engine::Action<> onShow;
    engine::Action<> onHidden;
};

// The battle's menu: the switches, resume and the way back to the main menu.
struct CustomInGameSettingsPopupSettings : SwitchableButtonSettings {
    engine::Action<> onResumeButtonClicked;
    engine::Action<> onMainMenuButtonClicked;
    engine::Action<> onShow;
    engine::Action<> onHidden;
};

// Who hears the exit confirmation's two answers.
struct CustomExitConfirmationPopupSettings {
    engine::Action<> onExitButtonClicked;
    engine::Action<> onCancelRequested;
};

// "Main_Settings_Popup": the menus' settings. Its template lists the feedback group among its followers, so
// the group hears show and hidden through the base notifications.
class CustomMainSettingsPopup final : public game::services::UiItem<CustomMainSettingsPopupSettings> {
public:
    static void Describe(engine::Schema<CustomMainSettingsPopup>& schema);

    void Initialize(const std::string& itemAlias,
                    const std::shared_ptr<CustomMainSettingsPopupSettings>& settings) override;

protected:
    void OnShow() override;
    void OnHidden() override;

private:
    engine::Ref<FeedbackButtonsGroup> feedbackButtonsGroup;
    std::vector<engine::Ref<engine::Button>> closeButtons;
    engine::Ref<engine::Button> privacyButton;  // May be absent.
    // Rows of optional buttons, hidden when none of their buttons is shown.
    std::vector<engine::Ref<engine::SceneObject>> optionalButtonGroups;
};

// "In_Game_Settings_Popup": the battle's menu. It tells its feedback group of show and hidden itself, so its
// template must not list the group as a follower.
class CustomInGameSettingsPopup final : public game::services::UiItem<CustomInGameSettingsPopupSettings> {
public:
    static void Describe(engine::Schema<CustomInGameSettingsPopup>& schema);

    void Initialize(const std::string& itemAlias,
                    const std::shared_ptr<CustomInGameSettingsPopupSettings>& settings) override;

protected:
    void OnShow() override;
    void OnHidden() override;

private:
    engine::Ref<FeedbackButtonsGroup> feedbackButtonsGroup;
    engine::Ref<engine::Button> mainMenuButton;
    std::vector<engine::Ref<engine::Button>> resumeButtons;
};

// "Exit_Confirmation_Popup": asks whether to leave the battle.
class CustomExitConfirmationPopup final : public game::services::UiItem<CustomExitConfirmationPopupSettings> {
public:
    static void Describe(engine::Schema<CustomExitConfirmationPopup>& schema);

protected:
    void OnShow() override;
    void OnHidden() override;

private:
    engine::Ref<engine::Button> exitButton;
    std::vector<engine::Ref<engine::Button>> cancelButtons;
};

}  // namespace gui::popups
