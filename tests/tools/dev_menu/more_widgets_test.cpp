/*
 * Tests the further widget kinds: radio, vectors, transform, nullable group and the sample that
 * shows them together. The models are added to an open menu and changed by setters, view calls or
 * played input, and the tests look at what the callbacks report. Input is played only after some
 * frames have run on the new views. The sample test instead lets a scene template fill the menu
 * itself.
 */
#include "tools/dev_menu/more_widgets.h"
#include <filesystem>

#include "engine/core/global.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "game/flow/app_lifecycle/application_manager.h"
#include "support/game/game_test.h"
#include "tools/dev_menu/dev_content.h"
#include "tools/dev_menu/widget_views.h"

namespace tools::dev_menu {
namespace {

class MoreWidgets : public support::GameTest {
protected:
    // The tab and the open menu come first, so widgets added by a test are at once within reach of
    // taps and drags.
    MoreWidgets() {
        DevContent::Instance().Tabs().AddTab(TabIcon::Flask);
        DevContent::Instance().SetActive(true);
    }

    template <class T>
    static std::shared_ptr<T> Add(std::shared_ptr<T> model) {
        return DevContent::Instance().AddWidget(std::move(model), -1);
    }
};

TEST_F(MoreWidgets, ARadioKeepsOneOptionOn) {
    auto radio = std::make_shared<RadioModel>();
    radio->SetOptions({"Option 1", "Option 2", "OPT3", "Foooooooooo"});
    // Set before the callback and before the adding, so only the tap on "OPT3" is reported, as
    // index 2.
    radio->SetValue(1);
    std::vector<int> seen;
    radio->onChange = [&](int index) { seen.push_back(index); };
    Add(radio);
    Step(2);
    Play("tap \"OPT3\"\ntap \"OPT3\"");  // The second tap would switch the chosen option off.
    EXPECT_EQ(seen, (std::vector<int>{2}));
    // Replaces the options of a radio already on screen: after one frame the dump must show the
    // new buttons and no trace of the old.
    radio->SetOptions({"A", "B"});
    Step();
    const std::string shown = Play("dump");
    EXPECT_NE(shown.find("\"B\""), std::string::npos);
    EXPECT_EQ(shown.find("\"OPT3\""), std::string::npos);
}

TEST_F(MoreWidgets, AVectorStepsWithADrag) {
    auto vector = std::make_shared<Vector3Model>();
    vector->SetValue({1, 0, 0});
    std::vector<engine::Vec3> seen;
    vector->onChange = [&](engine::Vec3 value) { seen.push_back(value); };
    Add(vector);
    // The cast relies on the view registered for this kind of model; Instance() is set only after
    // the adding.
    auto& view = static_cast<Vector3View&>(*vector->Instance());
    view.Drag(1, 3);  // 1.5 steps of 1: one step, half kept.
    // Adds half a step to the half kept from the drag before, which makes one whole step: y goes
    // from 1 to 2. The drag of -2 on axis 2 is one step back, so z becomes -1.
    view.Drag(1, 1);
    view.Drag(2, -2);
    EXPECT_EQ(seen, (std::vector<engine::Vec3>{{1, 1, 0}, {1, 2, 0}, {1, 2, -1}}));
    Step(2);
    Play("drag XName 60 0");  // By the player, over the axis's name.
    EXPECT_GT(vector->Value().x, 1);
}

TEST_F(MoreWidgets, AVectorTakesWhatIsTypedOnlyWhileEveryFieldHoldsANumber) {
    auto vector = std::make_shared<Vector2Model>();
    vector->SetValue({1, 2});
    std::vector<engine::Vec2> seen;
    vector->onChange = [&](engine::Vec2 value) { seen.push_back(value); };
    Add(vector);
    Step(2);
    // The fields show "1" and "2" to begin with; an emptied field changes nothing.
    for (const char* typed : {"7", ""}) {
        // Two backspaces are enough to empty the one-digit field. The first round turns x from 1
        // to 7 while y keeps its 2; the second leaves the field empty, so nothing is reported and
        // 7 stays.
        Play("tap DevMenu/Menu/Pages/X\nkey Backspace\nkey Backspace");
        engine::Global<engine::Input>().Feed(engine::window_event::Text{typed});
        Play("key Return");
    }
    EXPECT_EQ(seen, (std::vector<engine::Vec2>{{7, 2}}));
    EXPECT_EQ(vector->Value(), engine::Vec2(7, 2));
}

TEST_F(MoreWidgets, ATransformMovesItsObject) {
    engine::SceneObject& target = Spawn(R"({ "name": "Target", "position": [1, 2, 0] })");
    auto placement = std::make_shared<TransformModel>();
    placement->SetTransform(&target);
    Add(placement);
    placement->SetLocalPosition({4, 5, 0});
    // The model takes a vector, but the object turns about one axis only, so just the third
    // number, 30, arrives.
    placement->SetLocalRotation({0, 0, 30});
    EXPECT_EQ(target.LocalPosition(), engine::Vec3(4, 5, 0));
    EXPECT_FLOAT_EQ(target.LocalRotation(), 30);
}

TEST_F(MoreWidgets, ANullableWidgetHasAValueOnlyWhileItsGroupIsOpen) {
    int changes = 0;
    auto input = std::make_shared<InputModel>();
    // The group starts closed, so there is no widget to be had until the toggle is tapped.
    NullableWidget<InputModel> nullable("Nullable input", true, input, [&] { ++changes; }, -1);
    Step(2);
    EXPECT_EQ(nullable.TryGetWidget(), nullptr);
    Play("tap Toggle");
    EXPECT_EQ(nullable.TryGetWidget(), input);
    input->SetValue("Some default value");
    // One change for opening the group and one for the new text: the callback covers both.
    EXPECT_EQ(changes, 2);
}

class Sample : public support::GameTest {};

TEST_F(Sample, PutsEveryKindOnItsTabsAndKeepsThem) {
    // Creating the template's object is all it takes: the sample makes its own tabs and widgets
    // and turns persistence on.
    engine::Template<>("tools/dev_menu/sample").Instantiate();
    Step(2);
    DevContent& menu = DevContent::Instance();
    EXPECT_EQ(menu.Tabs().TabCount(), 4);
    const auto& dropdown = *std::ranges::find_if(menu.Widgets(), [](const auto& widget) {
        const auto* model = dynamic_cast<const DropdownModel*>(widget.get());
        return model && model->Label() == "My Dropdown";
    });
    // The search matched only after a dynamic_cast to this type, so a static cast is enough here.
    EXPECT_EQ(static_cast<const DropdownModel&>(*dropdown).Options().size(), 4);
    menu.SetActive(false);  // Persistence is on: hiding writes the file.
    menu.SetActive(true);
    menu.SetActive(false);
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / "ua_data.json"));
}

}  // namespace
}  // namespace tools::dev_menu
