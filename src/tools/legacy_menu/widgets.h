#pragma once

#include <string>
#include <vector>

#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/core/owner.h"
#include "engine/scene/scene_object.h"

namespace engine {
class SceneObject;
}  // namespace engine

// What each widget of the legacy developer menu is: its label, its first value and the callbacks that carry
// the user's changes back to the program. The menu panel makes one view per description (widget_views.h).
namespace tools::legacy_menu {

class DevMenu;

// The base of every description: its label, and the view that the panel made for it, which it does not own.
class Widget {
public:
    Widget(std::string label, std::string widgetName = {})
        : Label(std::move(label)), instanceName(std::move(widgetName)) {}
    virtual ~Widget() = default;

    const std::string& InstanceName() const { return instanceName; }
    // The view made for it; none until the panel made one. Setting it refreshes the view's text outlines.
    engine::SceneObject* InstantiatedWidget() const;
    void SetInstantiatedWidget(engine::SceneObject& view);
    // Gives every outlined text under the view the outline of DevMenuSettings.
    void UpdateOutlineColor() const;
    // Has the panel make the view of this kind of description.
    virtual void AddTo(DevMenu& menu) = 0;

    std::string Label;

private:
    std::string instanceName;  // Only drop-downs have one.
    engine::Ref<engine::SceneObject> instantiatedWidget;
};

// A button with a caption.
struct ButtonWidget : Widget {
    ButtonWidget(std::string label, std::string text, engine::Action<> onClick)
        : Widget(std::move(label)), Text(std::move(text)), OnClick(std::move(onClick)) {}
    void AddTo(DevMenu& menu) override;

    std::string Text;
    engine::Action<> OnClick;
};

// A colour to edit.
struct ColorWidget : Widget {
    ColorWidget(std::string label, engine::Color currentColor, engine::Action<engine::Color> onChange)
        : Widget(std::move(label)), CurrentColor(currentColor), OnChange(std::move(onChange)) {}
    void AddTo(DevMenu& menu) override;

    engine::Color CurrentColor;
    engine::Action<engine::Color> OnChange;
};

// A choice among texts, by index: what the dropdown and the radio buttons share.
struct ChoiceWidget : Widget {
    ChoiceWidget(std::string label, std::vector<std::string> options, engine::Action<int> onChange,
                 int selected, std::string widgetName = {})
        : Widget(std::move(label), std::move(widgetName)),
          Options(std::move(options)),
          SelectedIndex(selected),
          OnChange(std::move(onChange)) {}

    std::vector<std::string> Options;
    int SelectedIndex;
    engine::Action<int> OnChange;
};

// A dropdown; its name lets the menu find its view again.
struct DropdownWidget : ChoiceWidget {
    using ChoiceWidget::ChoiceWidget;
    void AddTo(DevMenu& menu) override;
};

// One toggle per option.
struct RadioButtonsWidget : ChoiceWidget {
    using ChoiceWidget::ChoiceWidget;
    void AddTo(DevMenu& menu) override;
};

// The colour-scheme editor; the callback hears each edited colour with its scheme's id.
struct ColorSchemeWidget : Widget {
    explicit ColorSchemeWidget(engine::Action<engine::Color, int> onChange)
        : Widget("Color schemes"), OnChange(std::move(onChange)) {}
    void AddTo(DevMenu& menu) override;

    engine::Action<engine::Color, int> OnChange;
};

// The camera utilities' panel; it has no label and no callback.
struct StaticCameraPresetWidget : Widget {
    StaticCameraPresetWidget() : Widget("") {}
    void AddTo(DevMenu& menu) override;
};

// A line of text. Without a callback of its own it hands the text to DefaultChangeValue.
struct InputWidget : Widget {
    InputWidget(std::string label, std::string defaultText, engine::Action<const std::string&> setValue);
    void AddTo(DevMenu& menu) override;

    virtual void DefaultChangeValue(const std::string&) {}

    engine::Action<const std::string&> SetValue;
    std::string defaultValue;
};

// Calls back with the number when the text is a whole number, and with nothing otherwise.
struct InputIntWidget : InputWidget {
    InputIntWidget(std::string label, std::string defaultText, engine::Action<int> setValue);

    void DefaultChangeValue(const std::string& text) override;

    engine::Action<int> IntSetValue;
    int value = 0;
};

// Calls back with the number when the text reads as one; other text is ignored.
struct InputFloatWidget : InputWidget {
    InputFloatWidget(std::string label, std::string defaultText, engine::Action<float> setValue);

    void DefaultChangeValue(const std::string& text) override;

    engine::Action<float> FloatSetValue;
    float value = 0;
};

// Steps through items; exactly one of the three callbacks is set.
struct SwitchWidget : Widget {
    SwitchWidget(std::string label, std::vector<std::string> items, int currentIndex)
        : Widget(std::move(label)), Items(std::move(items)), CurrentIndex(currentIndex) {}
    void AddTo(DevMenu& menu) override;

    std::vector<std::string> Items;
    int CurrentIndex;
    engine::Action<const std::string&> OnValueChange;
    engine::Action<int> OnIndexChange;
    engine::Action<int, const std::string&> OnChange;
};

// An on-off switch.
struct TumblerWidget : Widget {
    TumblerWidget(std::string label, bool isOn, engine::Action<bool> onChange)
        : Widget(std::move(label)), IsOn(isOn), OnChange(std::move(onChange)) {}
    void AddTo(DevMenu& menu) override;

    bool IsOn;
    engine::Action<bool> OnChange;
};

// A heading between widgets.
struct SeparatorWidget : Widget {
    explicit SeparatorWidget(std::string label) : Widget(std::move(label)) {}
    void AddTo(DevMenu& menu) override;
};

// A number between two bounds.
struct SliderWidget : Widget {
    SliderWidget(std::string label, float value, float minValue, float maxValue,
                 engine::Action<float> onChange)
        : Widget(std::move(label)),
          Value(value),
          MinValue(minValue),
          MaxValue(maxValue),
          OnChange(std::move(onChange)) {}
    void AddTo(DevMenu& menu) override;

    float Value;
    float MinValue;
    float MaxValue;
    engine::Action<float> OnChange;
};

}  // namespace tools::legacy_menu
