/*
 * Builds the legacy developer menu from a BaseDevContent and checks its views, its callbacks and
 * the ways to open and close it. A test first adds widgets to the content, then Open turns them
 * into views under the shared canvas, and the test finds these by position and works their
 * controls directly. Callbacks write into local lists, which show both what was reported and what
 * was not. Only the dragging test goes through a script.
 */
#include "tools/legacy_menu/dev_menu.h"

#include "engine/core/global.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/color_picker.h"
#include "engine/ui/controls.h"
#include "engine/ui/entry_controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/game/game_test.h"
#include "tools/legacy_menu/widget_views.h"

namespace tools::legacy_menu {
namespace {

class LegacyMenu : public support::GameTest {
protected:
    // Widgets must be added to the content before this call, because the views are made here. The
    // step lets the new objects run a frame before a test looks at them.
    void Open(BaseDevContent& content) {
        DevMenuManager::Initialize(content);
        Step();
    }

    static engine::SceneObject& Menu() { return DevCanvas::Instance().GetDevMenu().Object(); }

    // The views under the panel, in creation order.
    static const std::vector<engine::SceneObject*>& Views() {
        // The opacity slider comes first in each menu, so a test's own widgets start at index 1.
        return Menu().Find("Scroll/Content")->Children();
    }

    // The path is relative to the view and must exist, as the result of Find is used without a
    // check.
    template <class T>
    static T& Part(const engine::SceneObject& view, std::string_view path) {
        return view.Find(path)->RequireComponent<T>();
    }

    // Puts four fingers down at x 100, 150, 200 and 250, then lifts them. The step between gives
    // the menu a frame in which all four are down; without it the presses and lifts would arrive
    // together.
    void LiftFourFingers() {
        using engine::window_event::Pointer;
        using engine::window_event::PointerPhase;
        for (int finger = 0; finger < 4; ++finger) {
            engine::Global<engine::Input>().Feed(
                Pointer{PointerPhase::Down, finger, {100.f + 50 * finger, 100}});
        }
        Step();
        for (int finger = 0; finger < 4; ++finger) {
            engine::Global<engine::Input>().Feed(
                Pointer{PointerPhase::Up, finger, {100.f + 50 * finger, 100}});
        }
        Step();
    }
};

TEST_F(LegacyMenu, StartsWithTheOpacitySliderWhichSetsTheBackdropsAlpha) {
    BaseDevContent content;
    Open(content);
    ASSERT_EQ(Views().size(), 1u);
    const engine::SceneObject& slider = *Views()[0];
    EXPECT_EQ(Part<engine::Text>(slider, "Label").GetText(), "Прозрачность меню");
    EXPECT_EQ(Part<engine::Text>(slider, "Value").GetText(), "0.0");
    EXPECT_EQ(Part<engine::Text>(slider, "Max").GetText(), "1.0");

    auto& backdrop = Menu().Find("Backdrop")->RequireComponent<engine::Image>();
    const engine::Color before = backdrop.GetColor();
    Part<engine::Slider>(slider, "Slider").SetValue(0.5f);
    // Only alpha may change: the backdrop keeps the colour it had before.
    EXPECT_EQ(backdrop.GetColor(), before.WithAlpha(0.5f));
    EXPECT_EQ(Part<engine::Text>(slider, "Value").GetText(), "0.5");

    // Outlined texts take the settings' outline: here 3 units, on a text of 30.
    EXPECT_EQ(Part<engine::Text>(slider, "Label").OutlineWidth(), 0.1f);
    EXPECT_EQ(Part<engine::Text>(slider, "Max").OutlineWidth(), 0);
    DevMenuSettings::Instance().outlineColor = {1, 0, 0, 1};
    DevMenuSettings::Instance().outlineDistance = {-1, 6};
    // The settings are plain values, so texts that are already built take the new outline through
    // this call.
    DevMenuSettings::UpdateOutlineColor();
    EXPECT_EQ(Part<engine::Text>(slider, "Label").OutlineColor(), (engine::Color{1, 0, 0, 1}));
    // The longer side of the distance counts, whatever its sign: of -1 and 6 it is 6, and 6 / 30 =
    // 0.2.
    EXPECT_FLOAT_EQ(Part<engine::Text>(slider, "Label").OutlineWidth(), 0.2f);
    // A text built without an outline must not gain one from the update.
    EXPECT_EQ(Part<engine::Text>(slider, "Max").OutlineWidth(), 0);

    // A second build adds a second set of views to the same canvas.
    DevMenuManager::Initialize(content);
    EXPECT_EQ(Views().size(), 2u);
}

TEST_F(LegacyMenu, FindsViewsByInstanceName) {
    BaseDevContent content;
    content.AddDropdownWidget("Level", {"one", "two", "three"}, nullptr, 2, "level");
    // Adding a widget only describes it, so there is nothing to find until the menu is built.
    EXPECT_EQ(content.GetWidget<UIDropdownWidget>("level"), nullptr);  // No view yet.
    Open(content);
    EXPECT_NE(content.GetWidget<UIDropdownWidget>("level"), nullptr);
    EXPECT_EQ(content.GetWidget<UIDropdownWidget>("other"), nullptr);
    // Only drop-downs carry a name: no name finds the opacity slider.
    EXPECT_NE(content.GetWidget<UISliderWidget>(""), nullptr);
}

TEST_F(LegacyMenu, OpensByButtonOrFourLiftedFingersAndClosesByItsButton) {
    BaseDevContent content;
    bool shown = false;
    // Holds the last value reported, so it follows both the opening and the closing.
    MenuEvents().OnDevContentEnable.Add(this, [&](bool isShowing) { shown = isShowing; });
    Open(content);
    DevCanvas& canvas = DevCanvas::Instance();
    engine::SceneObject& open = *canvas.Object().Find("OpenButton");
    EXPECT_FALSE(Menu().IsActiveSelf());

    LiftFourFingers();
    EXPECT_TRUE(Menu().IsActiveSelf());
    EXPECT_FALSE(open.IsActiveSelf());
    EXPECT_TRUE(shown);
    LiftFourFingers();  // Already shown: nothing changes.
    EXPECT_TRUE(Menu().IsActiveSelf());

    Menu().Find("Header/Close")->RequireComponent<engine::Button>().OnClick.Raise();
    EXPECT_FALSE(Menu().IsActiveSelf());
    EXPECT_FALSE(shown);

    // Hidden, the button still opens the menu.
    MenuEvents().OnChangeDebugButtonVisibility.Raise(false);
    // The button is made transparent but stays active, which is why it can still take the click
    // below.
    EXPECT_EQ(open.Find("Face")->RequireComponent<engine::Image>().GetColor(), engine::Color::Clear());
    open.RequireComponent<engine::Button>().OnClick.Raise();
    EXPECT_TRUE(Menu().IsActiveSelf());
}

TEST_F(LegacyMenu, DraggingTheOpenButtonMovesItWithoutOpeningTheMenu) {
    BaseDevContent content;
    Open(content);
    auto& button =
        DevCanvas::Instance().Object().Find("OpenButton")->RequireComponent<engine::RectTransform>();
    // Taken before the drag, as the checks below compare against it.
    const engine::Vec2 before = button.AnchoredPosition();
    Play("drag OpenButton 300 100");
    EXPECT_FALSE(Menu().IsActiveSelf());
    // The bounds are well below the 300 and 100 pixels dragged, so they check the direction and a
    // fair distance but not the canvas scale.
    EXPECT_GT(button.AnchoredPosition().x, before.x + 100);
    // Scripts count y downwards and anchored positions count it upwards, so a drag down lowers y.
    EXPECT_LT(button.AnchoredPosition().y, before.y - 30);
    // A plain tap after the drag must still open the menu, so the drag may not leave the button
    // deaf to clicks.
    Play("tap OpenButton");
    EXPECT_TRUE(Menu().IsActiveSelf());
}

TEST_F(LegacyMenu, SwitchesGoRoundInBothDirections) {
    BaseDevContent content;
    std::vector<std::string> reported;
    content.AddSwitchWidget("Items", {"a", "b", "c"}, 0,
                            engine::Action<int, const std::string&>([&](int index, const std::string& item) {
                                reported.push_back(std::to_string(index) + " " + item);
                            }));
    Open(content);
    const engine::SceneObject& view = *Views()[1];
    // From index 0 a step left wraps round to 2, "c"; the step right after it wraps from 2 back to
    // 0, "a".
    Part<engine::Button>(view, "Left").OnClick.Raise();
    EXPECT_EQ(Part<engine::Text>(view, "Selected").GetText(), "c");
    Part<engine::Button>(view, "Right").OnClick.Raise();
    EXPECT_EQ(reported, (std::vector<std::string>{"2 c", "0 a"}));
}

TEST_F(LegacyMenu, NumberInputsCallBackOnlyForNumbers) {
    BaseDevContent content;
    std::vector<float> numbers;
    // The 7 is only shown as the placeholder and is not reported, so it is absent from the numbers
    // at the end.
    content.AddInputIntWidget("Int", 7, [&](int value) { numbers.push_back(float(value)); });
    content.AddInputFloatWidget("Float", [&](float value) { numbers.push_back(value); });
    Open(content);
    const engine::SceneObject& intView = *Views()[1];
    EXPECT_EQ(Part<engine::Text>(intView, "Field/Placeholder").GetText(), "7");
    auto& intField = Part<engine::InputField>(intView, "Field");
    auto& floatField = Part<engine::InputField>(*Views()[2], "Field");
    // The integer field takes only text that is a whole number from end to end: "42" is reported,
    // while "4.2" and "42a" are dropped and not cut down to 4 or 42.
    for (const char* text : {"42", "4.2", "42a"}) {
        intField.OnEndEdit.Raise(text);
    }
    floatField.OnEndEdit.Raise("4.5");
    floatField.OnEndEdit.Raise("x");
    EXPECT_EQ(numbers, (std::vector<float>{42, 4.5f}));
}

TEST_F(LegacyMenu, SlidersClampTheirFirstValueWithoutReportingIt) {
    BaseDevContent content;
    std::vector<float> reported;
    // The first value 5 lies outside 0 to 1, so the slider starts at 1. The callback stays silent
    // about that and hears only the later change to 0.25.
    content.AddSlider("Speed", 5, 0, 1, [&](float value) { reported.push_back(value); });
    Open(content);
    const engine::SceneObject& view = *Views()[1];
    EXPECT_EQ(Part<engine::Text>(view, "Value").GetText(), "1.0");
    EXPECT_TRUE(reported.empty());
    Part<engine::Slider>(view, "Slider").SetValue(0.25f);
    EXPECT_EQ(reported, std::vector<float>{0.25f});
}

TEST_F(LegacyMenu, RadioButtonsReportEachNewChoiceOnce) {
    BaseDevContent content;
    std::vector<int> reported;
    // The last argument is the first choice; -1 matches no button, so all three start off.
    content.AddRadiobuttonsWidget("Mode", {"a", "b", "c"}, [&](int index) { reported.push_back(index); }, -1);
    Open(content);
    const std::vector<engine::SceneObject*>& toggles = Views()[1]->Find("Toggles")->Children();
    ASSERT_EQ(toggles.size(), 3u);
    for (const engine::SceneObject* toggle : toggles) {
        EXPECT_FALSE(toggle->RequireComponent<engine::Toggle>().IsOn());
    }
    toggles[1]->RequireComponent<engine::Toggle>().SetOn(true);
    // Turning the third on turns the second off, and that switching off is not reported: the list
    // is 1, 2 with nothing between.
    toggles[2]->RequireComponent<engine::Toggle>().SetOn(true);
    EXPECT_FALSE(toggles[1]->RequireComponent<engine::Toggle>().IsOn());
    EXPECT_EQ(reported, (std::vector<int>{1, 2}));
}

TEST_F(LegacyMenu, TumblersFlipAndColourWidgetsStartAtFullAlpha) {
    BaseDevContent content;
    std::vector<bool> flips;
    std::vector<engine::Color> colors;
    content.AddTumblerWidget("Sound", true, [&](bool isOn) { flips.push_back(isOn); });
    // The alpha of 0.2 given here is not kept: the view starts at 1.0, and no colour is reported
    // until the slider moves.
    content.AddColorWidget("Tint", {1, 0, 0, 0.2f}, [&](engine::Color color) { colors.push_back(color); });
    Open(content);
    const engine::SceneObject& tumbler = *Views()[1];
    EXPECT_TRUE(tumbler.Find("Tumbler/Face/On")->IsActiveSelf());
    Part<engine::Button>(tumbler, "Tumbler").OnClick.Raise();
    EXPECT_FALSE(tumbler.Find("Tumbler/Face/On")->IsActiveSelf());
    EXPECT_TRUE(tumbler.Find("Tumbler/Face/Off")->IsActiveSelf());
    // The widget starts on, so a single press reports the new state, false, and not the old one.
    EXPECT_EQ(flips, std::vector<bool>{false});

    const engine::SceneObject& color = *Views()[2];
    EXPECT_EQ(Part<engine::Text>(color, "Alpha/Value").GetText(), "1.0");
    EXPECT_TRUE(colors.empty());
    Part<engine::Slider>(color, "Alpha/Slider").SetValue(0.5f);
    // Moving alpha reports the whole colour, with red still as it was given.
    EXPECT_EQ(colors, (std::vector<engine::Color>{{1, 0, 0, 0.5f}}));
}

}  // namespace
}  // namespace tools::legacy_menu
