#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/ui/controls.h"
#include "game/media/audio_source_wrapper.h"
#include "game/media/sound_manager.h"
#include "gui/menus/menu_test.h"
#include "gui/widgets/button_feedback.h"
#include "gui/widgets/upgrade_widgets.h"

namespace gui::widgets {
namespace {

namespace Services = game::services::CachedServices;

// The real game's sound manager hears which of its two configs a state button plays.
class ButtonStateFeedbackTest : public menus::MenuTest {
protected:
    static int Playing(std::string_view prefix) {
        const auto& sounds =
            dynamic_cast<game::media::SoundManager&>(*Services::SoundManager()).ActiveSounds();
        return static_cast<int>(std::ranges::count_if(sounds, [&](const game::media::SoundHandle& sound) {
            return sound.IsValid() && sound.Get()->ConfigId().starts_with(prefix);
        }));
    }
};

// The state follows the animated button that shows it; switching the player off and on again leaves one
// listener, so a click plays one sound.
TEST_F(ButtonStateFeedbackTest, AClickSoundsByTheButtonsState) {
    engine::SceneObject& object = engine::Template<>("ui/widgets/state_button").Instantiate();
    auto* player = object.GetComponent<UIButtonStateFeedbackPlayer>();
    auto* button = object.GetComponent<engine::Button>();
    const widgets::AnimatableButton animated{button, nullptr, player};
    animated.SetActive(false);
    player->SetEnabled(false);
    player->SetEnabled(true);
    const int clicks = Playing("ui/click");
    const int refusals = Playing("ui/denied");
    button->OnClick.Raise();
    EXPECT_EQ(Playing("ui/denied"), refusals + 1);
    EXPECT_EQ(Playing("ui/click"), clicks);
    animated.SetActive(true);
    button->OnClick.Raise();
    EXPECT_EQ(Playing("ui/click"), clicks + 1);
    EXPECT_EQ(Playing("ui/denied"), refusals + 1);
    object.Destroy();
}

// Without play on click only a call plays.
TEST_F(ButtonStateFeedbackTest, WithoutPlayOnClickOnlyACallPlays) {
    WriteContent("ui/quiet_state_button.json", R"({
        "extends": "ui/widgets/state_button", "set": { "UIButtonStateFeedbackPlayer": { "playOnClick": false } }
    })");
    engine::SceneObject& object = engine::Template<>("ui/quiet_state_button").Instantiate();
    const int clicks = Playing("ui/click");
    object.GetComponent<engine::Button>()->OnClick.Raise();
    EXPECT_EQ(Playing("ui/click"), clicks);
    object.GetComponent<UIButtonStateFeedbackPlayer>()->Play();
    EXPECT_EQ(Playing("ui/click"), clicks + 1);
    object.Destroy();
}

}  // namespace
}  // namespace gui::widgets
