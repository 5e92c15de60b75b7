#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/assets/assets.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls.h"
#include "game/media/audio_source_wrapper.h"
#include "game/media/sound_manager.h"
#include "game/services/ui/ui_item_type.h"
#include "gui/menus/menu_test.h"
#include "gui/popups/settings_popups.h"
#include "gui/widgets/button_feedback.h"

namespace gui::widgets {
namespace {

namespace Services = game::services::CachedServices;

// The real game's sound manager hears what a button's feedback plays.
class ButtonFeedbackTest : public menus::MenuTest {
protected:
    static int Playing(std::string_view idStart) {
        const auto& sounds =
            dynamic_cast<game::media::SoundManager&>(*Services::SoundManager()).ActiveSounds();
        return static_cast<int>(std::ranges::count_if(sounds, [&](const game::media::SoundHandle& sound) {
            return sound.IsValid() && sound.Get()->ConfigId().starts_with(idStart);
        }));
    }
    static int ClicksPlaying() { return Playing("ui/click"); }
};

// A kit button clicks when pressed, once, and a disabled player plays nothing.
TEST_F(ButtonFeedbackTest, PlaysItsSoundOnAClickOnlyWhileEnabled) {
    engine::SceneObject& button = engine::Template<>("ui/kit/button").Instantiate();
    auto& player = *button.GetComponent<UIButtonFeedbackPlayer>();
    player.SetEnabled(false);
    player.SetEnabled(true);
    const int before = ClicksPlaying();
    button.GetComponent<engine::Button>()->OnClick.Raise();
    EXPECT_EQ(ClicksPlaying(), before + 1);
    player.SetEnabled(false);
    button.GetComponent<engine::Button>()->OnClick.Raise();
    EXPECT_EQ(ClicksPlaying(), before + 1);
    button.Destroy();
}

// A dialog pops in with its open sound as its show begins, and goes with its close sound as its hide begins.
TEST_F(ButtonFeedbackTest, ADialogSoundsAsItComesAndGoes) {
    const auto alias = game::services::UiItemType::ExitConfirmationPopup;
    Services::UiManager()->Show<popups::CustomExitConfirmationPopup>(
        alias, std::make_shared<popups::CustomExitConfirmationPopupSettings>());
    Step(1);
    EXPECT_EQ(Playing("ui/popup_open"), 1);
    EXPECT_EQ(Playing("ui/popup_close"), 0);
    Services::UiManager()->Hide(alias);
    Step(1);
    EXPECT_EQ(Playing("ui/popup_close"), 1);
}

}  // namespace
}  // namespace gui::widgets
