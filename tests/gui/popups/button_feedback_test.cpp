/*
 * Raises a button's click event and compares the number of active click sounds before and after,
 * with the feedback player enabled and then disabled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/assets/assets.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls.h"
#include "game/media/audio_source_wrapper.h"
#include "game/media/sound_manager.h"
#include "gui/menus/menu_test.h"
#include "gui/popups/button_feedback.h"

namespace gui::popups {
namespace {

// The real game's sound manager hears what a button's feedback plays.
class ButtonFeedbackTest : public menus::MenuTest {
protected:
    // Matches by prefix, so every sound whose config id begins with "ui/click" counts. Validity is
    // tested first because Get() is dereferenced right after.
    int ClicksPlaying() const {
        const auto& sounds =
            dynamic_cast<game::media::SoundManager&>(*Services::SoundManager()).ActiveSounds();
        return static_cast<int>(std::ranges::count_if(sounds, [](const game::media::SoundHandle& sound) {
            return sound.IsValid() && sound.Get()->ConfigId().starts_with("ui/click");
        }));
    }
};

// A click plays the button's sound, and a disabled player plays none.
TEST_F(ButtonFeedbackTest, PlaysItsSoundOnAClickOnlyWhileEnabled) {
    engine::SceneObject& button = engine::Template<>("ui/kit/button").Instantiate();
    auto& player = button.AddComponent<UIButtonFeedbackPlayer>();
    player.SetFeedbackConfig(engine::LoadAsset<UIFeedbackConfig>("ui/feedback/click"));
    // Switching off and on first makes the exact +1 below check that re-enabling leaves one sound
    // per click, neither none nor two.
    player.SetEnabled(false);
    player.SetEnabled(true);
    const int before = ClicksPlaying();
    button.GetComponent<engine::Button>()->OnClick.Raise();
    EXPECT_EQ(ClicksPlaying(), before + 1);
    player.SetEnabled(false);
    button.GetComponent<engine::Button>()->OnClick.Raise();
    // The first click's sound is still active and counted; the second click adds nothing.
    EXPECT_EQ(ClicksPlaying(), before + 1);
    button.Destroy();
}

}  // namespace
}  // namespace gui::popups
