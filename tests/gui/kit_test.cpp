/*
 * Builds the "ui/sample" template afresh for each test, plays taps, keys and drags against it,
 * then reads the controls' values back. A second test resizes the window and looks for overflowing
 * texts. Named looks objects up in the scene by name, so the template must be built and stepped
 * first.
 */
#include "engine/core/global.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/entry_controls.h"
#include "engine/ui/survey.h"
#include "support/game/game_test.h"

namespace gui {
namespace {

class InterfaceKit : public support::GameTest {
protected:
    InterfaceKit() {
        engine::Template<>("ui/sample").Instantiate();
        Step(2);
    }

    template <class T>
    static T& Named(std::string_view name) {
        return engine::GetScene().Find(name)->RequireComponent<T>();
    }
};

TEST_F(InterfaceKit, ItsControlsAnswerThePlayer) {
    auto& field = Named<engine::InputField>("Name");
    std::string entered;
    field.SetContent(engine::InputContent::Integer);
    field.OnEndEdit.Add(this, [&](const std::string& text) { entered = text; });
    Play("tap Name");
    // The integer field drops the x and the second minus, which leaves -427, and Backspace makes
    // that -42. The result arrives through OnEndEdit, so editing has to end before it is checked.
    engine::Global<engine::Input>().Feed(engine::window_event::Text{"-4x-27"});
    Play(R"(
        key Backspace
        drag Volume 400 0
        tap Music
        tap Sea
        tap "Canyon"
        tap "Battle!"
        wait-for "Set sail?"
        wait 0.5
        tap Popup/Panel/CloseButton
        wait-gone "Set sail?"
    )");
    EXPECT_EQ(entered, "-42");
    EXPECT_EQ(Named<engine::Slider>("Health").Value(), 1);
    EXPECT_TRUE(Named<engine::Toggle>("Music").IsOn());
    EXPECT_EQ(Named<engine::Dropdown>("Sea").Value(), 1);
}

TEST_F(InterfaceKit, ItsTextsFitFromFourByThreeToUltrawide) {
    for (const int width : {1440, 2560}) {
        engine::Global<engine::Screen>().Resize(width, 1080);
        Step();
        // Without this, an empty list would let the loop pass unchecked.
        EXPECT_FALSE(engine::VisibleTexts().empty());
        for (const engine::VisibleText& text : engine::VisibleTexts()) {
            EXPECT_FALSE(text.overflows) << text.text;
        }
    }
}

}  // namespace
}  // namespace gui
