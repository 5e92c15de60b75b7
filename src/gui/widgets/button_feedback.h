#pragma once

#include <string>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "game/media/sound_config.h"
#include "game/services/ui/ui_lifecycle_followers.h"

namespace engine {
class Button;
}

namespace gui::widgets {

// What a button says when pressed: one of its sounds, picked anew each time, and perhaps a haptic.
struct UIFeedbackConfig {
    static void Describe(engine::Schema<UIFeedbackConfig>& schema);

    const game::media::SoundConfigs& SoundConfigs() const { return soundConfigs; }
    bool UseTaptics() const { return useTaptics; }
    const std::string& TapticId() const { return tapticId; }

    // Plays nothing for a config without sounds or haptic.
    void Play() const;

    game::media::SoundConfigs soundConfigs;
    bool useTaptics = false;
    std::string tapticId;  // One of game::media::TapticIds.
};

// Plays its config when its button is clicked, while enabled; Play also works with playOnClick off.
class UIButtonFeedbackPlayer final : public engine::Component {
public:
    static void Describe(engine::Schema<UIButtonFeedbackPlayer>& schema);

    void Play();
    // The first button on this object or above it.
    void FindButton();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Asset<UIFeedbackConfig> feedbackConfig;
    engine::Ref<engine::Button> button;
    bool playOnClick = true;
};

// Like the player above, for a button that looks active or not while it stays clickable (an upgrade that
// cannot be paid yet): a click plays the enabled config while the button state is on, the disabled one else.
// Whoever shows the state sets it.
class UIButtonStateFeedbackPlayer final : public engine::Component {
public:
    static void Describe(engine::Schema<UIButtonStateFeedbackPlayer>& schema);

    void SetActive(bool value) { buttonState = value; }
    bool ButtonState() const { return buttonState; }
    void Play();
    void PlayConfig(const engine::Asset<UIFeedbackConfig>& config);

protected:
    // Without a button given, the one on its own object.
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Asset<UIFeedbackConfig> enabledFeedbackConfig;
    engine::Asset<UIFeedbackConfig> disabledFeedbackConfig;
    engine::Ref<engine::Button> button;
    bool playOnClick = true;
    bool buttonState = true;
};

// What a screen or popup says as it comes and goes: the show sound as its show begins, the hide sound as its
// hide begins. Either may be left empty. It hears the phases as one of the item's lifecycle followers.
class UiItemSounds final : public engine::Component,
                           public game::services::IUiShowable,
                           public game::services::IUiHideable {
public:
    static void Describe(engine::Schema<UiItemSounds>& schema);

    void OnShow() override { Play(showSound); }
    void OnHide() override { Play(hideSound); }

private:
    static void Play(const engine::Asset<game::media::SoundConfig>& sound);

    engine::Asset<game::media::SoundConfig> showSound;
    engine::Asset<game::media::SoundConfig> hideSound;
};

}  // namespace gui::widgets
