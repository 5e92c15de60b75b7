#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "tools/dev_menu/widget.h"
#include "tools/dev_menu/widget_models_fwd.h"

// The kinds of control of the developer menu. Each value setter returns at once when the value is unchanged
// (colours and vectors: closer than 1e-5), so a control raises its callbacks exactly once per change.
namespace tools::dev_menu {

// A labelled button with a caption.
class ButtonModel final : public WidgetModel {
public:
    ButtonModel() : WidgetModel(false) {}

    const std::string& Label() const { return label; }
    void SetLabel(std::string value);
    const std::string& Button() const { return button; }
    void SetButton(std::string value);
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);

    engine::Action<> onClick;

private:
    std::string label;
    std::string button;
    bool interactable = true;
};

// Two buttons side by side, with no label.
class DoubleButtonModel final : public WidgetModel {
public:
    DoubleButtonModel() : WidgetModel(false) {}

    const std::string& MainButton() const { return mainButton; }
    void SetMainButton(std::string value);
    const std::string& SecondaryButton() const { return secondaryButton; }
    void SetSecondaryButton(std::string value);

    engine::Action<> onMainButtonClick;
    engine::Action<> onSecondaryButtonClick;

private:
    std::string mainButton;
    std::string secondaryButton;
};

// A heading between widgets.
class SeparatorModel final : public LabelledModel {
public:
    SeparatorModel() : LabelledModel(false) {}
    explicit SeparatorModel(std::string label) : LabelledModel(false) { SetLabel(std::move(label)); }
};

// What the dropdown and the switch share: a list of texts, the index of the chosen one, and the three
// callbacks that hear of a new choice. Only the chosen index is saved.
class ChoiceModel : public LabelledModel {
public:
    const std::vector<std::string>& Options() const { return options; }
    int Value() const { return value; }
    virtual void SetValue(int index) = 0;

    engine::Json Save() const override;
    void Load(const engine::Json& members) override;

    engine::Action<int> onIndexChange;
    engine::Action<const std::string&> onValueChange;
    engine::Action<int, const std::string&> onChange;

protected:
    // Raises the three callbacks for the option at `index`, which must be one of the options.
    void RaiseChoice(int index);

    std::vector<std::string> options;
    int value = 0;
};

// A choice among texts, by index. An index outside the options moves the control but raises only the group.
class DropdownModel final : public ChoiceModel {
public:
    // Keeps the control's selected index.
    void SetOptions(std::vector<std::string> value);
    void SetValue(int index) override;
};

// A choice stepped through with two arrows; the index wraps around at both ends.
class SwitchModel final : public ChoiceModel {
public:
    void SetOptions(std::vector<std::string> value) { options = std::move(value); }
    void SetValue(int index) override;
};

// What the three inputs share: one template, a placeholder, and a value that is taken when editing ends.
class BaseInputModel : public LabelledModel {
public:
    enum class Kind { Text, Integer, Float };

    const std::string& Placeholder() const { return placeholder; }
    void SetPlaceholder(std::string value);
    virtual Kind InputKind() const = 0;
    virtual std::string ValueText() const = 0;
    // Text that does not read as the kind's value is ignored.
    virtual void TakeText(const std::string& text) = 0;

private:
    std::string placeholder;
};

// A line of text, taken when editing ends.
class InputModel final : public BaseInputModel {
public:
    const std::string& Value() const { return value; }
    void SetValue(std::string text);

    Kind InputKind() const override { return Kind::Text; }
    std::string ValueText() const override { return value; }
    void TakeText(const std::string& text) override { SetValue(text); }
    engine::Json Save() const override;
    void Load(const engine::Json& members) override;

    engine::Action<const std::string&> onChange;

private:
    std::string value;
};

// A number typed in, `int` or `float`. A float is taken only when it differs by a relative 1e-6 or more.
template <class T>
class NumberInputModel final : public BaseInputModel {
public:
    T Value() const { return value; }
    void SetValue(T number);

    Kind InputKind() const override { return std::is_same_v<T, int> ? Kind::Integer : Kind::Float; }
    std::string ValueText() const override;
    void TakeText(const std::string& text) override;
    engine::Json Save() const override;
    void Load(const engine::Json& members) override;

    engine::Action<T> onChange;

private:
    T value = 0;
};

extern template class NumberInputModel<int>;
extern template class NumberInputModel<float>;

// A number between two bounds, whole or not.
class SliderModel final : public LabelledModel {
public:
    float Min() const { return min; }
    void SetMin(float value);
    float Max() const { return max; }
    void SetMax(float value);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool value);
    float Value() const { return value; }
    void SetValue(float number);

    engine::Json Save() const override;
    void Load(const engine::Json& members) override;

    engine::Action<float> onChange;

private:
    float min = 0;
    float max = 1;
    float value = 0;
    bool wholeNumbers = false;
};

// An on-off switch.
class TumblerModel final : public LabelledModel {
public:
    bool Value() const { return value; }
    void SetValue(bool state);

    engine::Json Save() const override;
    void Load(const engine::Json& members) override;

    engine::Action<bool> onChange;

private:
    bool value = false;
};

// A 2D vector, with a default to go back to.
class Vector2Model final : public LabelledModel {
public:
    engine::Vec2 Value() const { return value; }
    void SetValue(engine::Vec2 vector);
    engine::Vec2 DefaultValue() const { return defaultValue; }
    void SetDefaultValue(engine::Vec2 vector) { defaultValue = vector; }
    void DropToDefault() { SetValue(defaultValue); }

    engine::Json Save() const override;
    void Load(const engine::Json& members) override;

    engine::Action<engine::Vec2> onChange;

private:
    engine::Vec2 value{0, 0};
    engine::Vec2 defaultValue{0, 0};
};

// A colour, with a default to revert to, edited in a panel that opens and closes.
class ColorModel final : public LabelledModel {
public:
    engine::Color Value() const { return value; }
    void SetValue(engine::Color color);
    engine::Color DefaultColor() const { return defaultColor; }
    void SetDefaultColor(engine::Color color) { defaultColor = color; }
    bool IsCollapsed() const { return isCollapsed; }
    void SetCollapsed(bool value);
    void RevertColor() { SetValue(defaultColor); }

    engine::Json Save() const override;
    void Load(const engine::Json& members) override;

    engine::Action<engine::Color> onChange;

private:
    engine::Color value;
    engine::Color defaultColor;
    bool isCollapsed = true;
};

// The colour in "ua_data.json": "a", "r", "g", "b", from 0 to 1.
engine::Json ColorToJson(engine::Color color);
engine::Color ColorFromJson(const engine::Json& json);

}  // namespace tools::dev_menu
