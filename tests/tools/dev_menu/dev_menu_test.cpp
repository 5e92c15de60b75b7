/*
 * Exercises the developer menu from model to screen. A model added to the DevContent singleton
 * gets an id, a tab and a view; from then on a changed value, whether set in code or entered by
 * simulated input, goes through the model to its callback. Saving writes the values by widget id
 * to a JSON file in the data folder, and loading brings them back by the same route. Tests that
 * play input on widgets first open the menu and step some frames, while tests of the models alone
 * call the setters directly.
 */
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/content.h"
#include "engine/core/global.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/app_lifecycle/application_manager.h"
#include "support/game/game_test.h"
#include "tools/dev_menu/color_scheme_widget.h"
#include "tools/dev_menu/dev_content.h"
#include "tools/dev_menu/safe_area.h"
#include "tools/dev_menu/v1_bridge.h"
#include "tools/dev_menu/widget_models.h"
#include "tools/dev_menu/widget_views.h"
#include "tools/ua_color_scheme_editor/ua_color_schemes.h"

namespace tools::dev_menu {
namespace {

class DevMenu : public support::GameTest {
protected:
    // Fixed because SaveData writes the version into the file and LoadData compares it with the
    // running one.
    DevMenu() { game::flow::AppInfo().version = "1.2.3"; }

    static DevContent& Menu() { return DevContent::Instance(); }

    // Tab -1 means the menu's default tab. The result is the model itself, or null if no view
    // could be made for it.
    template <class T>
    static std::shared_ptr<T> Add(std::shared_ptr<T> model, int tab = -1) {
        return Menu().AddWidget(std::move(model), tab);
    }

    void WriteUaData(const std::string& text) {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before a LoadData that follows.
        std::ofstream(DataFolder() / DevContent::UaDataFilename) << text;
    }
};

TEST_F(DevMenu, ValuesReachTheCallbacksOnlyWhenBoundAndChanged) {
    auto input = std::make_shared<IntInputModel>();
    std::vector<int> seen;
    input->onChange = [&](int value) { seen.push_back(value); };
    input->SetValue(5);  // Not yet in the menu.
    Add(input);
    // The model already holds 5 from the silent call above, so this is no change. Of the four
    // calls only the first 7 is reported.
    input->SetValue(5);
    input->SetValue(7);
    input->SetValue(7);
    EXPECT_EQ(seen, (std::vector<int>{7}));

    auto dropdown = std::make_shared<DropdownModel>();
    dropdown->SetOptions({"a", "b"});
    std::vector<std::string> chosen;
    // The callback gets both the index and the text; joined, option 1 reads "1b".
    dropdown->onChange = [&](int index, const std::string& option) {
        chosen.push_back(std::to_string(index) + option);
    };
    Add(dropdown);
    dropdown->SetValue(5);  // Outside the options: shown as no choice, raises nothing.
    dropdown->SetValue(1);
    EXPECT_EQ(chosen, (std::vector<std::string>{"1b"}));
}

TEST_F(DevMenu, ASwitchWrapsAroundBothEnds) {
    auto steps = std::make_shared<SwitchModel>();
    steps->SetOptions({"0", "1", "2", "3"});
    // Set before the switch is in the menu, so it raises nothing and only fixes where the wrapping
    // starts.
    steps->SetValue(3);
    std::vector<std::string> seen;
    steps->onValueChange = [&](const std::string& option) { seen.push_back(option); };
    Add(steps);
    // With four options, 4 is one past the last and becomes 0; -1 is one before the first and
    // becomes 3. The callback gets the option's text, while Value() stays an index.
    steps->SetValue(4);
    steps->SetValue(-1);
    EXPECT_EQ(seen, (std::vector<std::string>{"0", "3"}));
    EXPECT_EQ(steps->Value(), 3);
}

TEST_F(DevMenu, TypedTextReachesAnInputOnceAndOnlyWhenItReads) {
    Menu().Tabs().AddTab(TabIcon::Gear);
    Menu().SetActive(true);
    auto input = std::make_shared<IntInputModel>();
    input->SetLabel("Count");
    std::vector<int> seen;
    input->onChange = [&](int value) { seen.push_back(value); };
    Add(input);
    Step(2);
    // The field shows "0" to begin with; letters are refused as they are typed, and an empty field is
    // ignored.
    for (const char* typed : {"12", "12", "x"}) {
        // Two backspaces empty the field whether it shows "0" or "12". The first round reports 12,
        // the second enters the same number and is no change, and in the third the refused "x"
        // leaves the field empty, so 12 stays.
        Play("tap DevMenu/Menu/Pages/Field\nkey Backspace\nkey Backspace");
        engine::Global<engine::Input>().Feed(engine::window_event::Text{typed});
        // Return ends the edit, which is when the text is read into the model.
        Play("key Return");
    }
    EXPECT_EQ(seen, (std::vector<int>{12}));
    EXPECT_EQ(input->Value(), 12);
}

TEST_F(DevMenu, IdsAndTabsFollowTheOrderOfAddition) {
    for (int i = 0; i < 3; ++i) {
        Menu().Tabs().AddTab(TabIcon::Gear);
    }
    auto named = std::make_shared<SeparatorModel>("Named");
    // An id set by hand is kept and uses up no number: the widget added after this one is still
    // "widget_2".
    named->SetId("mine");
    const auto first = Add(std::make_shared<SeparatorModel>("First"));
    Add(named);
    const auto second = Add(std::make_shared<SeparatorModel>("Second"), 7);  // No tab 7: the first tab.
    // Counts only for widgets added later without a tab of their own, so "Third" goes to tab 2
    // while the earlier ones stay where they are.
    Menu().SetDefaultTabIndex(2);
    const auto third = Add(std::make_shared<SeparatorModel>("Third"));
    EXPECT_EQ(first->Id(), "widget_1");
    EXPECT_EQ(second->Id(), "widget_2");
    EXPECT_EQ(named->Id(), "mine");
    EXPECT_TRUE(second->Instance()->Object().IsWithin(Menu().Tabs().GetTabContainer(0)));
    EXPECT_TRUE(third->Instance()->Object().IsWithin(Menu().Tabs().GetTabContainer(2)));
}

// A kind of model that no view shows.
class UnshownModel final : public WidgetModel {};

TEST_F(DevMenu, AModelWithoutAViewTemplateIsNotAddedAndNotKept) {
    // A null template takes away the separator's view, so the loop covers both a kind that was
    // never registered and one that no longer has a view.
    WidgetsConfigStorage::Instance().RegisterWidget<SeparatorModel>(nullptr);
    for (const std::shared_ptr<WidgetModel>& model :
         {std::shared_ptr<WidgetModel>(std::make_shared<UnshownModel>()),
          std::shared_ptr<WidgetModel>(std::make_shared<SeparatorModel>("Unregistered"))}) {
        EXPECT_EQ(Add(model), nullptr);
    }
    // A refused model must not stay in the list either, where it would be a widget without a view.
    EXPECT_TRUE(Menu().Widgets().empty());
}

TEST_F(DevMenu, AMenuWithoutTabsMakesOneForItsFirstWidget) {
    Add(std::make_shared<SeparatorModel>("Alone"));
    // The fixture adds no tabs, so the one counted here was made by AddWidget.
    EXPECT_EQ(Menu().Tabs().TabCount(), 1);
}

TEST_F(DevMenu, SavedValuesComeBackThroughTheCallbacks) {
    auto slider = std::make_shared<SliderModel>();
    slider->SetId("zoom");
    slider->SetMax(30);
    auto color = std::make_shared<ColorModel>();
    color->SetId("tint");
    Add(slider);
    Add(color);
    slider->SetValue(20);
    color->SetValue({0.25f, 0.5f, 0.75f, 1});
    // Writes one entry per widget under its id, next to the app version, which is why both models
    // were given fixed ids.
    Menu().SaveData();

    const engine::Json saved = engine::ParseJson(*engine::ReadFile(DataFolder() / "ua_data.json"));
    EXPECT_EQ(saved["appVersion"], "1.2.3");
    // The four channels are fractions that a float holds exactly, so they can be compared with the
    // JSON numbers without a tolerance.
    EXPECT_EQ(saved["tint"]["Value"], (engine::Json{{"a", 1}, {"r", 0.25}, {"g", 0.5}, {"b", 0.75}}));

    // Moves both values away from the saved ones. Without this, loading 20 over 20 would be no
    // change and the callback would stay silent.
    slider->SetValue(1);
    color->SetValue(engine::Color::White());
    std::vector<float> sliderSeen;
    // Attached after the value was set to 1, so the list holds only what the loading raises.
    slider->onChange = [&](float value) { sliderSeen.push_back(value); };
    Menu().LoadData();
    EXPECT_EQ(sliderSeen, (std::vector<float>{20}));
    EXPECT_FLOAT_EQ(color->Value().b, 0.75f);
}

TEST_F(DevMenu, RestoresNothingFromAnotherVersionOrABrokenFile) {
    struct Case {
        const char* text;
        bool restores;
        bool logsError;
    };
    // A file without a version is accepted, one with another version is passed over quietly, and
    // so is an empty file. Only text that cannot be parsed logs an error.
    const Case cases[] = {
        {R"({ "appVersion": "1.2.3", "on": { "Value": true } })", true, false},
        {R"({ "on": { "Value": true } })", true, false},
        {R"({ "appVersion": "0.9", "on": { "Value": true } })", false, false},
        {"", false, false},
        {"not json", false, true},
    };
    auto tumbler = std::make_shared<TumblerModel>();
    tumbler->SetId("on");
    Add(tumbler);
    for (const Case& c : cases) {
        // Starts each case from false, so a true left by the case before cannot pass for a
        // restored value.
        tumbler->SetValue(false);
        WriteUaData(c.text);
        std::vector<std::string> errors;
        // The handler refers to the list of this round, so it has to be removed before the round
        // ends; otherwise the next message would write to a list that is gone.
        GetEngine().OnLog.Add(this, [&](engine::LogLevel level, std::string_view message) {
            if (level == engine::LogLevel::Error) {
                errors.emplace_back(message);
            }
        });
        Menu().LoadData();
        GetEngine().OnLog.RemoveAll(this);
        EXPECT_EQ(tumbler->Value(), c.restores) << c.text;
        EXPECT_EQ(errors,
                  c.logsError ? std::vector<std::string>{"UA data is malformed"} : std::vector<std::string>{})
            << c.text;
    }
}

TEST_F(DevMenu, HidingSavesOnlyWithPersistenceOn) {
    const auto path = DataFolder() / "ua_data.json";
    // Persistence is off at this point, so showing and hiding the menu must leave no file behind.
    // The same two calls write one once it is on.
    Menu().SetActive(true);
    Menu().SetActive(false);
    EXPECT_FALSE(std::filesystem::exists(path));
    DevContent::SetSerializationEnabled(true);
    Menu().SetActive(true);
    Menu().SetActive(false);
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(DevMenu, TheTransparencySliderStartsTheBackgroundsClear) {
    std::vector<float> told;
    // Added before the slider, because the starting value is announced while the slider is being
    // added and a later listener would miss it.
    DevContent::OnMenuOpacityChanged().Add(this, [&](float alpha) { told.push_back(alpha); });
    Menu().AddTransparencySlider(-1);
    // The slider was added last, so it is at the back of the list, and the cast relies on that.
    const auto& slider = static_cast<SliderModel&>(*Menu().Widgets().back());
    EXPECT_EQ(slider.Value(), 0);
    EXPECT_EQ(told, (std::vector<float>{0}));
    for (const char* background : {"Menu", "Menu/Tabs"}) {
        const engine::SceneObject* found = Menu().Object().Find(background);
        // Stops the test here if the object is missing, since the next line dereferences the
        // pointer.
        ASSERT_TRUE(found);
        EXPECT_EQ(found->RequireComponent<engine::Image>().GetColor().a, 0) << background;
    }
}

TEST_F(DevMenu, FourFingersOpenItAndNoOtherNumber) {
    // The first call creates the menu, which must exist before it can notice any touches.
    Menu();
    auto& input = engine::Global<engine::Input>();
    const auto touch = [&](int id, engine::window_event::PointerPhase phase) {
        input.Feed(engine::window_event::Pointer{phase, id, {100.f + 50 * id, 300}});
    };
    // Four comes last, so the wrong numbers are tried while the menu is still closed and a menu
    // opened by them would show.
    for (const int fingers : {3, 5, 4}) {
        for (int id = 1; id <= fingers; ++id) {
            touch(id, engine::window_event::PointerPhase::Down);
        }
        // All fingers go down before this one frame. With a frame after each of them, five fingers
        // would pass through a state with four.
        Step();
        EXPECT_EQ(Menu().IsActive(), fingers == 4) << fingers;
        for (int id = 1; id <= fingers; ++id) {
            touch(id, engine::window_event::PointerPhase::Up);
        }
        // Lets the lifted fingers take effect, so the next count starts from none.
        Step();
    }
}

TEST_F(DevMenu, F1OpensIt) {
    // Creates the menu and gives it a frame before the key arrives.
    Menu();
    Step();
    Play("key F1");
    Step();
    EXPECT_TRUE(Menu().IsActive());
}

TEST_F(DevMenu, ItsPanelFollowsTheSafeAreaWhichOnADesktopIsTheWholeWindow) {
    Menu();
    Step();
    const SafeArea* safeArea = Menu().Object().GetComponent<SafeArea>();
    ASSERT_NE(safeArea, nullptr);
    auto& screen = engine::Global<engine::Screen>();
    EXPECT_EQ(safeArea->LastSafeArea(), screen.SafeArea());

    // The component takes up the new size during the next frame, so the step has to come before
    // the checks.
    screen.Resize(1600, 1200);
    Step();
    EXPECT_EQ(safeArea->LastSafeArea(), engine::Rect::FromMinMax({0, 0}, {1600, 1200}));
    const auto* panel = Menu().Object().GetComponent<engine::RectTransform>();
    // Anchors are fractions of the parent: an area that fills the window runs from 0 to 1 on both
    // axes, whatever its size in pixels.
    EXPECT_EQ(panel->AnchorMin(), engine::Vec2(0, 0));
    EXPECT_EQ(panel->AnchorMax(), engine::Vec2(1, 1));
}

TEST_F(DevMenu, ThePopupReportsItsSwitchWhenClosed) {
    std::vector<bool> closed;
    Menu().GetPopup().Show("Hello", [&](bool dontShow) { closed.push_back(dontShow); });
    // Closing from code counts as closing too: the callback gets false, as the switch was not
    // touched.
    Menu().GetPopup().Hide();
    Menu().GetPopup().Show("Again", [&](bool dontShow) { closed.push_back(dontShow); });
    Step(2);
    // Turns the switch on and closes by the button, so the second callback gets true. Two entries
    // in all show that the first callback was not called again.
    Play("tap DevMenu/Popup/Plate/DontShow/Toggle\ntap \"OK\"");
    EXPECT_EQ(closed, (std::vector<bool>{false, true}));
}

// The widget edits working copies of the recolourable schemes; the manager's own stay as authored, and the
// edits come back from "ua_data.json" by scheme and preset id.
TEST_F(DevMenu, TheColourSchemeWidgetKeepsItsEdits) {
    namespace schemes = ua_color_scheme_editor;
    Menu().Tabs().AddTab(TabIcon::Palette);
    Menu().SetActive(true);
    const auto widget = Add(std::make_shared<ColorSchemeModel>());
    Step(2);
    // A reference into the manager's own list, not a copy, so an edit that leaked into the
    // authored scheme would be seen through it.
    const schemes::ColorScheme& authored = schemes::ColorSchemeManager::Instance()->colorSchemes.front();
    // Both sides are looked up by the same colour id, so authored and edited values can be
    // compared directly.
    const std::string colorId = *authored.targets.front().GetColorId(0);
    const engine::Color before = authored.presets[authored.activePreset].GetColor(colorId);
    // The tap on the swatch opens the picker, and dragging the value handle 300 to the left
    // darkens the colour; the sum of its channels must drop.
    Play(
        "tap color_scheme_model/Color/Swatch\ndrag color_scheme_model/Picker/Value/Slider/Track/Handle -300 "
        "0");
    // Looks the colour up afresh on each call, since the revert and the loading below both change
    // the working copies.
    const auto edited = [&] {
        const schemes::ColorScheme& working = widget->ColorSchemes()->front();
        return working.presets[working.activePreset].GetColor(colorId);
    };
    const engine::Color changed = edited();
    EXPECT_LT(changed.r + changed.g + changed.b, before.r + before.g + before.b);
    EXPECT_FLOAT_EQ(authored.presets[authored.activePreset].GetColor(colorId).r, before.r);

    // Saved before the revert, so the file holds the edit while the widget goes back to the
    // authored colour. Only then does the loading prove anything.
    Menu().SaveData();
    Play("tap color_scheme_model/Color/Editor/Revert");
    EXPECT_FLOAT_EQ(edited().g, before.g);
    Menu().LoadData();
    EXPECT_FLOAT_EQ(edited().g, changed.g);
}

TEST_F(DevMenu, RemovedWidgetsLoseTheirViews) {
    const auto kept = Add(std::make_shared<SeparatorModel>("Kept"));
    const auto removed = Add(std::make_shared<SeparatorModel>("Removed"));
    // The id that no widget has is passed over and does not stop the removal of the other.
    Menu().RemoveWidgets({removed->Id(), "absent"});
    Step();
    // The test still holds the model, so this shows that a removed model forgets its view and does
    // not keep a pointer to it.
    EXPECT_EQ(removed->Instance(), nullptr);
    EXPECT_NE(kept->Instance(), nullptr);
    EXPECT_EQ(Menu().Widgets().size(), 1);
}

// Legacy calls, as code written for the first menu makes them.
class LegacyCalls : public V1Bridge {
public:
    using V1Bridge::AddDropdownWidget;
    using V1Bridge::AddSwitchWidget;
};

TEST_F(DevMenu, TheLegacyBridgeSetsValuesBeforeAddingAndAdaptsTheCallbacks) {
    LegacyCalls legacy;
    std::vector<std::string> seen;
    // The starting value 2 is set before the dropdown joins the menu, so it shows in Value() but
    // not among the reported values.
    const auto dropdown = legacy.AddDropdownWidget(
        "Dropdown", {"a", "b", "c"}, [&](int index) { seen.push_back(std::to_string(index)); }, 2);
    // The callback's type is spelled out because this one takes the option's text, where the
    // dropdown's takes an index. Hence "y" for index 1 here and "0" for the dropdown.
    const auto byText = legacy.AddSwitchWidget(
        "Switch", {"x", "y"}, 0,
        engine::Action<const std::string&>([&](const std::string& text) { seen.push_back(text); }));
    EXPECT_EQ(dropdown->Value(), 2);
    byText->SetValue(1);
    dropdown->SetValue(0);
    EXPECT_EQ(seen, (std::vector<std::string>{"y", "0"}));
}

}  // namespace
}  // namespace tools::dev_menu
