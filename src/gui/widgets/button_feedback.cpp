/*
 * Turns button clicks and the coming and going of screens into sounds and haptics. Both player
 * components subscribe their Play to the button's OnClick while enabled and take it off again when
 * disabled. Play passes on to a UIFeedbackConfig asset, which picks the sound and asks the haptic
 * service. A config or button that is not set, or a haptic service that is not there, is skipped
 * quietly.
 */
#include "gui/widgets/button_feedback.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "game/media/sound_manager.h"
#include "game/media/taptic_service.h"
#include "game/services/cached_services.h"

namespace gui::widgets {

namespace CachedServices = game::services::CachedServices;

void UIFeedbackConfig::Describe(engine::Schema<UIFeedbackConfig>& schema) {
    schema.Field("soundConfigs", &UIFeedbackConfig::soundConfigs)
        .Field("useTaptics", &UIFeedbackConfig::useTaptics)
        .Field("tapticId", &UIFeedbackConfig::tapticId);
}

void UIFeedbackConfig::Play() const {
    // The sound and the haptic are independent: a config without sounds can still give its haptic.
    // The check also keeps RandomSound from having to choose out of an empty list.
    if (!soundConfigs.empty()) {
        game::media::PlayIfPresent(game::media::RandomSound(soundConfigs));
    }
    if (useTaptics) {
        if (const auto taptics = CachedServices::TapticService()) {
            taptics->Play(tapticId);
        }
    }
}

void UIButtonFeedbackPlayer::Describe(engine::Schema<UIButtonFeedbackPlayer>& schema) {
    schema.Field("feedbackConfig", &UIButtonFeedbackPlayer::feedbackConfig)
        .Field("button", &UIButtonFeedbackPlayer::button)
        .Field("playOnClick", &UIButtonFeedbackPlayer::playOnClick);
}

void UIButtonFeedbackPlayer::FindButton() {
    // Includes inactive objects, so the button is found even while its branch is hidden. The
    // result replaces the held button, and becomes null if there is none.
    button = Object().GetComponentInParent<engine::Button>(engine::Inactive::Include);
}

void UIButtonFeedbackPlayer::OnEnabled() {
    // A button given through the schema wins; the search runs only while none is held.
    if (!button) {
        FindButton();
    }
    if (playOnClick && button) {
        // Removing first keeps a single subscription, so one click plays once.
        button->OnClick.Remove(this, &UIButtonFeedbackPlayer::Play);
        button->OnClick.Add(this, &UIButtonFeedbackPlayer::Play);
    }
}

void UIButtonFeedbackPlayer::OnDisabled() {
    if (playOnClick && button) {
        button->OnClick.Remove(this, &UIButtonFeedbackPlayer::Play);
    }
}

void UIButtonFeedbackPlayer::Play() {
    if (feedbackConfig) {
        feedbackConfig->Play();
    }
}

void UIButtonStateFeedbackPlayer::Describe(engine::Schema<UIButtonStateFeedbackPlayer>& schema) {
    schema.Field("enabledFeedbackConfig", &UIButtonStateFeedbackPlayer::enabledFeedbackConfig)
        .Field("disabledFeedbackConfig", &UIButtonStateFeedbackPlayer::disabledFeedbackConfig)
        .Field("button", &UIButtonStateFeedbackPlayer::button)
        .Field("playOnClick", &UIButtonStateFeedbackPlayer::playOnClick)
        .Field("buttonState", &UIButtonStateFeedbackPlayer::buttonState);
}

void UIButtonStateFeedbackPlayer::OnCreated() {
    if (!button) {
        button = Object().GetComponent<engine::Button>();
    }
}

void UIButtonStateFeedbackPlayer::OnEnabled() {
    if (playOnClick && button) {
        button->OnClick.Remove(this, &UIButtonStateFeedbackPlayer::Play);
        button->OnClick.Add(this, &UIButtonStateFeedbackPlayer::Play);
    }
}

void UIButtonStateFeedbackPlayer::OnDisabled() {
    if (playOnClick && button) {
        button->OnClick.Remove(this, &UIButtonStateFeedbackPlayer::Play);
    }
}

void UIButtonStateFeedbackPlayer::Play() {
    // The state is read at the click, so SetActive counts from the next click on without
    // subscribing again.
    PlayConfig(buttonState ? enabledFeedbackConfig : disabledFeedbackConfig);
}

void UIButtonStateFeedbackPlayer::PlayConfig(const engine::Asset<UIFeedbackConfig>& config) {
    if (config) {
        config->Play();
    }
}

void UiItemSounds::Describe(engine::Schema<UiItemSounds>& schema) {
    schema.Field("showSound", &UiItemSounds::showSound).Field("hideSound", &UiItemSounds::hideSound);
}

void UiItemSounds::Play(const engine::Asset<game::media::SoundConfig>& sound) {
    if (!sound) {
        return;
    }
    game::media::PlayIfPresent(sound);
}

}  // namespace gui::widgets
