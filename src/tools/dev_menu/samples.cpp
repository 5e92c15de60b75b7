/*
 * Fills the dev menu with sample widgets that show how each is set up, and turns an object at a
 * steady speed. Start does all the menu work in one pass: it adds the tabs, then builds each
 * model, gives it a starting value and a callback, and hands it to the menu. Most callbacks write
 * the new value to the log. The two nullable widgets are kept as members, since one callback asks
 * its widget for the value later.
 */
#include "tools/dev_menu/samples.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "tools/dev_menu/color_scheme_widget.h"
#include "tools/dev_menu/dev_content.h"
#include "tools/dev_menu/more_widgets.h"
#include "tools/dev_menu/special_widgets.h"
#include "tools/dev_menu/widget_models.h"

namespace tools::dev_menu::example {
namespace {

constexpr engine::Color Blue{0, 0, 1, 1};
constexpr engine::Color Cyan{0, 1, 1, 1};

// Three decimals per channel: Cyan becomes "RGBA(0.000, 1.000, 1.000, 1.000)".
std::string ColorText(engine::Color color) {
    return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", color.r, color.g, color.b, color.a);
}

}  // namespace

void TestDevContent::Describe(engine::Schema<TestDevContent>& schema) {
    schema.Field("objectToTransform", &TestDevContent::objectToTransform);
}

void TestDevContent::Start() {
    // Switched on before the first widget is added, so that it is in force for all of them.
    DevContent::SetSerializationEnabled(true);
    DevContent& menu = DevContent::Instance();
    // The tabs come before the widgets, which name them by index: these four are 0 to 3.
    for (const TabIcon icon : {TabIcon::Gear, TabIcon::Dice, TabIcon::Flask, TabIcon::Wrench}) {
        menu.Tabs().AddTab(icon);
    }
    menu.AddTransparencySlider(0);
    menu.AddWidget(std::make_shared<AbTestModel>(), 0);
    menu.AddWidget(std::make_shared<ColorSchemeModel>(), 0);

    // A widget added with tab index -1 goes to the default tab, so this call steers the ones after
    // it until the default changes again. An index of 0 or more names its tab directly.
    menu.SetDefaultTabIndex(1);
    menu.AddWidget(std::make_shared<SeparatorModel>("FIRST TAB"), -1);
    auto color = Labelled<ColorModel>("My Color");
    color->SetValue(Blue);
    // Assigned after the starting value, so that setting Blue logs nothing. The samples below keep
    // the same order.
    color->onChange = [](engine::Color value) { engine::LogInfo("Color: " + ColorText(value)); };
    menu.AddWidget(color, -1);
    auto button = Labelled<ButtonModel>("Some Button");
    button->SetButton("Click Me");
    button->onClick = [] { engine::LogInfo("Button click"); };
    menu.AddWidget(button, -1);
    auto dropdown = Labelled<DropdownModel>("My Dropdown");
    dropdown->SetOptions({"Option1", "Option2", "Option3"});
    dropdown->onChange = [](int index, const std::string& option) {
        engine::LogInfo(fmt::format("Dropdown Field {}: {}", index, option));
    };
    menu.AddWidget(dropdown, -1);
    // Replaces the options after the dropdown is in the menu, which shows that a widget on display
    // takes a new list, here growing from three entries to four.
    dropdown->SetOptions({"New Option 1", "New option 2", "New Option 3", "New Option 4"});

    menu.SetDefaultTabIndex(2);
    menu.AddWidget(std::make_shared<SeparatorModel>("SECOND TAB"), 1);
    auto floatInput = Labelled<FloatInputModel>("Some Float");
    floatInput->SetValue(125.5f);
    floatInput->SetPlaceholder("37.5");
    floatInput->onChange = [](float value) { engine::LogInfo("Float field " + engine::ToText(value)); };
    menu.AddWidget(floatInput, -1);
    auto intInput = Labelled<IntInputModel>("Some Int");
    intInput->SetValue(12);
    intInput->SetPlaceholder("33");
    intInput->onChange = [](int value) { engine::LogInfo("Int field " + engine::ToText(value)); };
    menu.AddWidget(intInput, -1);
    auto textInput = Labelled<InputModel>("Some Text");
    textInput->SetValue("Default");
    textInput->SetPlaceholder("Enter text...");
    textInput->onChange = [](const std::string& value) { engine::LogInfo("Field " + value); };
    menu.AddWidget(textInput, -1);
    const std::vector<std::string> fourOptions{"Option 1", "Option 2", "OPT3", "Foooooooooo"};
    auto radio = Labelled<RadioModel>("Some Radio");
    radio->SetOptions(fourOptions);
    // An index into the options, counted from 0, so "Option 2" starts as the chosen one.
    radio->SetValue(1);
    radio->onChange = [](int index) { engine::LogInfo("Radio Field " + engine::ToText(index)); };
    menu.AddWidget(radio, -1);
    menu.AddWidget(std::make_shared<SeparatorModel>("SECOND DIVIDER"), 1);
    auto slider = Labelled<SliderModel>("Some Slider");
    slider->SetMin(12);
    slider->SetMax(25);
    slider->SetValue(1);
    slider->onChange = [](float value) { engine::LogInfo("Slider Field " + engine::ToText(value)); };
    menu.AddWidget(slider, 1);
    auto switcher = Labelled<SwitchModel>("Some Switch");
    switcher->SetOptions(fourOptions);
    switcher->SetValue(1);
    switcher->onChange = [](int index, const std::string& option) {
        engine::LogInfo(fmt::format("Switch Field {}: {}", index, option));
    };
    menu.AddWidget(switcher, 1);
    auto tumbler = Labelled<TumblerModel>("Some Tumbler");
    tumbler->onChange = [](bool isOn) { engine::LogInfo("Tumbler Field " + engine::ToText(isOn)); };
    menu.AddWidget(tumbler, 1);

    menu.SetDefaultTabIndex(3);
    auto vector2 = Labelled<Vector2Model>("Vector 2");
    vector2->SetValue({0, -1});
    vector2->onChange = [](engine::Vec2 value) {
        engine::LogInfo(fmt::format("Vector2 Field ({}, {})", value.x, value.y));
    };
    menu.AddWidget(vector2, -1);
    auto vector3 = Labelled<Vector3Model>("Vector 3");
    vector3->SetValue({1, 0, 0});
    vector3->onChange = [](engine::Vec3 value) {
        engine::LogInfo(fmt::format("Vector3 Field ({}, {}, {})", value.x, value.y, value.z));
    };
    menu.AddWidget(vector3, -1);
    auto placement = Labelled<TransformModel>("Transformation");
    // Copies the object's placement into the model before the widget is shown. If no object is
    // set, the model keeps its defaults: zero position and rotation, and a scale of one.
    placement->SetTransform(objectToTransform.Get());
    placement->onChange = [] { engine::LogInfo("Transform Changed"); };
    menu.AddWidget(placement, -1);

    // Tab 4 does not exist, so these land on the first tab.
    menu.SetDefaultTabIndex(4);
    auto group = Labelled<WidgetGroupModel>("Test Group");
    // The group has to be in the menu before anything is added to it, because its container comes
    // from its bound view and asking for it earlier throws.
    menu.AddWidget(group, -1);
    auto inGroup = Labelled<InputModel>("Input in group");
    inGroup->SetValue("I'm value");
    group->AddWidget(inGroup);
    auto selector = Labelled<DropdownModel>("Selector");
    selector->SetOptions({"Opt 1", "Opt 2", "Opt 3"});
    group->AddWidget(selector);
    auto groupColor = Labelled<ColorModel>("Color in group");
    groupColor->SetDefaultColor(Blue);
    group->AddWidget(groupColor);
    auto nullableText = Labelled<InputModel>("Nullable input");
    nullableText->SetValue("Some default value");
    // False starts the group open, so the text counts as present from the beginning. The empty
    // action means that nothing is told of changes.
    nullableInput = std::make_unique<NullableWidget<InputModel>>("Nullable input", false, nullableText,
                                                                 engine::Action<>(), -1);
    auto nullableColorModel = Labelled<ColorModel>("Nullable color");
    nullableColorModel->SetDefaultColor(Cyan);
    // This is the colour widget's own collapsed state, apart from that of the group around it,
    // which the true below starts closed.
    nullableColorModel->SetCollapsed(false);
    // The callback serves two events: the group opening or closing, and the colour changing. It
    // starts closed, so TryGetWidget gives null until the group is opened.
    nullableColor = std::make_unique<NullableWidget<ColorModel>>(
        "Nullable color", true, nullableColorModel,
        engine::Action<>(this,
                         [this] {
                             // The constructor hands out this callback and adds the widgets before
                             // make_unique returns, so a call made during that time finds
                             // nullableColor still empty. The check turns that case into "null" in
                             // the log.
                             const auto widget = nullableColor ? nullableColor->TryGetWidget() : nullptr;
                             engine::LogInfo(widget ? "Nullable color: " + ColorText(widget->Value())
                                                    : "Nullable color: null");
                         }),
        -1);
}

void Rotator::Describe(engine::Schema<Rotator>& schema) {
    schema.Field("speed", &Rotator::speed);
}

// Scaling by the frame's duration keeps the turning speed the same at any frame rate: a z speed of
// 90 over a frame of 0.5 adds 45. Only z is used, as an object here turns about a single axis.
void Rotator::Update(float deltaTime) {
    Object().SetLocalRotation(Object().LocalRotation() + speed.z * deltaTime);
}

}  // namespace tools::dev_menu::example
