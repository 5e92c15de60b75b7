/*
 * Gives each kind of control its setters and its saved form. Setters keep the new state and, when
 * a view is bound, have it redrawn; settings stop there, while values also raise the kind's
 * callbacks and then onWidgetValueChanged. Save adds the kind's members to those of LabelledModel,
 * and Load reads them back through the same setters, so restoring into a bound model behaves like
 * a change by hand.
 */
#include "tools/dev_menu/widget_models.h"

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/core/text.h"
#include "tools/dev_menu/widget_views.h"

namespace tools::dev_menu {
namespace {

// Calls `set` only for a member that is there and not null, so older or partial data keeps the
// model's current value. A member of the wrong type makes get throw, which is left to the caller.
template <class T>
void LoadMember(const engine::Json& members, const char* name, auto&& set) {
    const auto found = members.find(name);
    if (found == members.end() || found->is_null()) {
        return;
    }
    set(found->get<T>());
}

// A model's saved members with its own value as "Value".
template <class T>
engine::Json WithValue(engine::Json members, const T& value) {
    members["Value"] = value;
    return members;
}

engine::Json VectorToJson(engine::Vec2 vector) {
    return engine::Json{{"x", vector.x}, {"y", vector.y}};
}

// Both keys are required: at throws when one is missing, unlike LoadMember, which skips an absent
// member.
engine::Vec2 VectorFromJson(const engine::Json& json) {
    return {json.at("x").get<float>(), json.at("y").get<float>()};
}

}  // namespace

engine::Json ColorToJson(engine::Color color) {
    return engine::Json{{"a", color.a}, {"r", color.r}, {"g", color.g}, {"b", color.b}};
}

engine::Color ColorFromJson(const engine::Json& json) {
    return {json.at("r").get<float>(), json.at("g").get<float>(), json.at("b").get<float>(),
            json.at("a").get<float>()};
}

// This label is the button's own field, not the private one of LabelledModel, so Refresh redraws
// it rather than ShowLabel.
void ButtonModel::SetLabel(std::string value) {
    ChangeSetting(label, std::move(value), &ButtonView::Refresh);
}

void ButtonModel::SetButton(std::string value) {
    ChangeSetting(button, std::move(value), &ButtonView::Refresh);
}

void ButtonModel::SetInteractable(bool value) {
    ChangeSetting(interactable, value, &ButtonView::Refresh);
}

void DoubleButtonModel::SetMainButton(std::string value) {
    ChangeSetting(mainButton, std::move(value), &DoubleButtonView::Refresh);
}

void DoubleButtonModel::SetSecondaryButton(std::string value) {
    ChangeSetting(secondaryButton, std::move(value), &DoubleButtonView::Refresh);
}

// Only the index is saved, not the options. A saved 2 means the third option of whatever list the
// model has when it is loaded, so reordering the options changes what old data selects.
engine::Json ChoiceModel::Save() const {
    return WithValue(LabelledModel::Save(), value);
}

void ChoiceModel::Load(const engine::Json& members) {
    LabelledModel::Load(members);
    LoadMember<int>(members, "Value", [this](int index) { SetValue(index); });
}

void ChoiceModel::RaiseChoice(int index) {
    // Copied, because a callback may replace the options while the later ones still need the text.
    // The index must be in range; both callers see to that first.
    const std::string option = options[index];
    onIndexChange(index);
    onValueChange(option);
    onChange(index, option);
}

// The index is left alone and no choice is raised: with 2 selected, a new list of two options
// leaves the index out of range.
void DropdownModel::SetOptions(std::vector<std::string> value) {
    ChangeSetting(options, std::move(value), &DropdownView::ShowOptions);
}

void DropdownModel::SetValue(int index) {
    if (index == value) {
        return;
    }
    // Stored before anything is raised, so a callback that sets the same index again returns at
    // the check above instead of looping.
    value = index;
    auto* view = BoundView<DropdownView>();
    if (!view) {
        return;
    }
    view->ShowValue();
    // An index outside the options is still kept and shown. With three options, 5 raises none of
    // the choice callbacks, but onWidgetValueChanged is raised all the same.
    if (index >= 0 && index < std::ssize(options)) {
        RaiseChoice(index);
    }
    onWidgetValueChanged();
}

// Steps past either end come round to the other, so a caller can pass the current index plus or
// minus one. With three options -1 becomes 2 and 3 becomes 0. It is no modulo: 5 also becomes 0.
void SwitchModel::SetValue(int index) {
    if (index == value) {
        return;
    }
    value = index;
    // Without options there is nothing to wrap to, so the index is kept as given and nothing is
    // shown or raised.
    if (options.empty()) {
        return;
    }
    if (value < 0) {
        value = static_cast<int>(options.size()) - 1;
    } else if (value >= std::ssize(options)) {
        value = 0;
    }
    auto* view = BoundView<SwitchView>();
    if (!view) {
        return;
    }
    view->ShowValue();
    // Passes the wrapped value, not the index received, since RaiseChoice does not check its
    // range.
    RaiseChoice(value);
    onWidgetValueChanged();
}

void BaseInputModel::SetPlaceholder(std::string value) {
    ChangeSetting(placeholder, std::move(value), &InputView::ShowPlaceholder);
}

void InputModel::SetValue(std::string text) {
    ChangeValue<InputView>(value, std::move(text), onChange);
}

engine::Json InputModel::Save() const {
    return WithValue(LabelledModel::Save(), value);
}

void InputModel::Load(const engine::Json& members) {
    LabelledModel::Load(members);
    LoadMember<std::string>(members, "Value", [this](std::string text) { SetValue(std::move(text)); });
}

template <class T>
void NumberInputModel<T>::SetValue(T number) {
    ChangeValue<InputView>(value, number, onChange);
}

template <class T>
std::string NumberInputModel<T>::ValueText() const {
    return engine::ToText(value);
}

// Takes typed text. Text that does not parse, such as "abc", leaves the value as it is. An int
// needs no further test, as ChangeValue drops equal numbers; a float is compared approximately, so
// that text differing from the value only by rounding does not count as a change.
template <class T>
void NumberInputModel<T>::TakeText(const std::string& text) {
    if constexpr (std::is_same_v<T, int>) {
        if (const std::optional<int> number = engine::ParseInt(text)) {
            SetValue(*number);
        }
    } else {
        if (const std::optional<float> number = engine::ParseFloat(text);
            number && !engine::Approximately(*number, value)) {
            SetValue(*number);
        }
    }
}

template <class T>
engine::Json NumberInputModel<T>::Save() const {
    return WithValue(LabelledModel::Save(), value);
}

template <class T>
void NumberInputModel<T>::Load(const engine::Json& members) {
    LabelledModel::Load(members);
    LoadMember<T>(members, "Value", [this](T number) { SetValue(number); });
}

// The member definitions are in this .cpp, so other sources can link only against the kinds
// instantiated here. A new number type needs its own line, and its own branch in TakeText, which
// parses everything but int as float.
template class NumberInputModel<int>;
template class NumberInputModel<float>;

void SliderModel::SetMin(float value) {
    ChangeSetting(min, value, &SliderView::ShowRange);
}

void SliderModel::SetMax(float value) {
    ChangeSetting(max, value, &SliderView::ShowRange);
}

void SliderModel::SetWholeNumbers(bool value) {
    ChangeSetting(wholeNumbers, value, &SliderView::ShowRange);
}

void SliderModel::SetValue(float number) {
    ChangeValue<SliderView>(value, number, onChange);
}

// The range is saved with the value, so a restored range replaces the one given by the creator.
engine::Json SliderModel::Save() const {
    engine::Json members = LabelledModel::Save();
    members["Min"] = min;
    members["Max"] = max;
    members["Value"] = value;
    members["WholeNumbers"] = wholeNumbers;
    return members;
}

void SliderModel::Load(const engine::Json& members) {
    LabelledModel::Load(members);
    // The range comes before the value, so that a bound view already has the saved limits when it
    // shows the number: a saved 7 in 0 to 10 is not shown against an older range of 0 to 1.
    LoadMember<float>(members, "Min", [this](float number) { SetMin(number); });
    LoadMember<float>(members, "Max", [this](float number) { SetMax(number); });
    LoadMember<float>(members, "Value", [this](float number) { SetValue(number); });
    LoadMember<bool>(members, "WholeNumbers", [this](bool whole) { SetWholeNumbers(whole); });
}

void TumblerModel::SetValue(bool state) {
    ChangeValue<TumblerView>(value, state, onChange);
}

engine::Json TumblerModel::Save() const {
    return WithValue(LabelledModel::Save(), value);
}

void TumblerModel::Load(const engine::Json& members) {
    LabelledModel::Load(members);
    LoadMember<bool>(members, "Value", [this](bool state) { SetValue(state); });
}

void Vector2Model::SetValue(engine::Vec2 vector) {
    ChangeValue<Vector2View>(value, vector, onChange);
}

engine::Json Vector2Model::Save() const {
    engine::Json members = LabelledModel::Save();
    members["Value"] = VectorToJson(value);
    members["DefaultValue"] = VectorToJson(defaultValue);
    return members;
}

void Vector2Model::Load(const engine::Json& members) {
    LabelledModel::Load(members);
    LoadMember<engine::Json>(members, "Value",
                             [this](const engine::Json& json) { SetValue(VectorFromJson(json)); });
    // The default is restored too, and so takes the place of one set in code.
    LoadMember<engine::Json>(members, "DefaultValue",
                             [this](const engine::Json& json) { SetDefaultValue(VectorFromJson(json)); });
}

void ColorModel::SetValue(engine::Color color) {
    ChangeValue<ColorView>(value, color, onChange);
}

// Does not compare with the old state, so a bound view is told on every call. The view's flag is
// the opposite one: collapsed means the editor is off.
void ColorModel::SetCollapsed(bool value) {
    isCollapsed = value;
    if (auto* view = BoundView<ColorView>()) {
        view->SetEditorState(!isCollapsed);
    }
}

// The collapsed state is left out, so it is not restored with the colours.
engine::Json ColorModel::Save() const {
    engine::Json members = LabelledModel::Save();
    members["Value"] = ColorToJson(value);
    members["DefaultColor"] = ColorToJson(defaultColor);
    return members;
}

void ColorModel::Load(const engine::Json& members) {
    LabelledModel::Load(members);
    LoadMember<engine::Json>(members, "Value",
                             [this](const engine::Json& json) { SetValue(ColorFromJson(json)); });
    LoadMember<engine::Json>(members, "DefaultColor",
                             [this](const engine::Json& json) { SetDefaultColor(ColorFromJson(json)); });
}

}  // namespace tools::dev_menu
