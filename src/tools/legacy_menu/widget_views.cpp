/*
 * Fills ready-made engine controls with first values and forwards their later events to the
 * callbacks given at set-up. Each Describe names the parts a template supplies, and each Init
 * writes to those parts and then hooks up the events. The callbacks are copied into the listeners
 * or the view, so they outlast the references passed in. State is kept here just where a control
 * has none of its own: the chosen radio button, the position of a switch, the on-off flag. Init is
 * meant to run once per view, since it adds listeners and removes none.
 */
#include "tools/legacy_menu/widget_views.h"

#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "engine/ui/color_picker.h"
#include "engine/ui/controls.h"
#include "engine/ui/entry_controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace tools::legacy_menu {

// The parts named here are used by Init without a check, so a template has to fill all three.
void UIButtonWidget::Describe(engine::Schema<UIButtonWidget>& schema) {
    schema.Field("label", &UIButtonWidget::label)
        .Field("button", &UIButtonWidget::button)
        .Field("text", &UIButtonWidget::text);
}

void UIButtonWidget::Init(const std::string& labelText, const std::string& caption,
                          const engine::Action<>& onClick) {
    label->SetText(labelText);
    text->SetText(caption);
    button->OnClick.Add(this, [onClick] { onClick(); });
}

void UISliderWidget::Describe(engine::Schema<UISliderWidget>& schema) {
    schema.Field("slider", &UISliderWidget::slider)
        .Field("labelText", &UISliderWidget::labelText)
        .Field("minValue", &UISliderWidget::minValue)
        .Field("maxValue", &UISliderWidget::maxValue)
        .Field("sliderValue", &UISliderWidget::sliderValue);
}

void UISliderWidget::Init(const std::string& label, float value, float min, float max,
                          engine::Action<float> setValue) {
    // The bounds go in before the value because the slider clamps to them: against bounds left
    // from the template, a valid value could be cut.
    slider->SetMinValue(min);
    slider->SetMaxValue(max);
    slider->SetValueWithoutNotify(value);
    labelText->SetText(label);
    minValue->SetText(engine::FormatFloat(min, "0.0"));
    maxValue->SetText(engine::FormatFloat(max, "0.0"));
    // Reads the value back from the slider instead of using the argument, so the text agrees with
    // the handle: for 15 between 0 and 10 it shows the clamped 10.
    sliderValue->SetText(engine::FormatFloat(slider->Value(), "0.0"));
    slider->OnValueChanged.Add(this, [this, setValue](float changed) {
        sliderValue->SetText(engine::FormatFloat(changed, "0.0"));
        setValue(changed);
    });
}

void UIColorWidget::Describe(engine::Schema<UIColorWidget>& schema) {
    schema.Field("picker", &UIColorWidget::picker)
        .Field("label", &UIColorWidget::label)
        .Field("alphaSlider", &UIColorWidget::alphaSlider);
}

void UIColorWidget::Init(const std::string& labelText, engine::Color currentColor,
                         const engine::Action<engine::Color>& onChange) {
    SetLabel(labelText);
    picker->SetColorWithoutNotify(currentColor);
    // Without a callback no listener is attached; one can still be added later through
    // AddColorChangedListener.
    if (onChange) {
        AddColorChangedListener(onChange);
    }
    // The slider's first value is not reported, so OnChangeAlpha first runs when the user moves
    // it, and the picker keeps the alpha of the given colour until then.
    alphaSlider->Init("Альфа канал", 1, 0, 1, {this, &UIColorWidget::OnChangeAlpha});
}

void UIColorWidget::SetLabel(const std::string& labelText) {
    label->SetText(labelText);
}

void UIColorWidget::SetCurrentColor(engine::Color color) {
    picker->SetColor(color);
}

// Adds to the listeners already there and replaces none. The lambda holds its own copy of the
// action.
void UIColorWidget::AddColorChangedListener(const engine::Action<engine::Color>& listener) {
    picker->OnColorChanged.Add(this, [listener](engine::Color color) { listener(color); });
}

void UIColorWidget::OnChangeAlpha(float alpha) {
    picker->SetChannel(engine::ColorChannel::Alpha, alpha);
}

void UIDropdownWidget::Describe(engine::Schema<UIDropdownWidget>& schema) {
    schema.Field("label", &UIDropdownWidget::label).Field("dropdown", &UIDropdownWidget::dropdown);
}

void UIDropdownWidget::Init(const std::string& labelText, const std::vector<std::string>& options,
                            const engine::Action<int>& callback, int selectedIndex) {
    label->SetText(labelText);
    SetOptions(options);
    // Attached after SetOptions, whose reset to -1 is silent, and before the first choice is set.
    dropdown->OnValueChanged.Add(this, [callback](int index) { callback(index); });
    dropdown->SetValue(selectedIndex);
}

void UIDropdownWidget::SetOptions(const std::vector<std::string>& options) {
    // With -1 as the current value, choosing index 0 afterwards still counts as a change.
    dropdown->SetValueWithoutNotify(-1);
    dropdown->SetOptions(options);
}

void UIInputWidget::Describe(engine::Schema<UIInputWidget>& schema) {
    schema.Field("label", &UIInputWidget::label)
        .Field("defaultValue", &UIInputWidget::defaultValue)
        .Field("inputField", &UIInputWidget::inputField);
}

void UIInputWidget::Init(const std::string& labelText, const std::string& defaultText,
                         const engine::Action<const std::string&>& setValue) {
    label->SetText(labelText);
    // An empty default leaves whatever text the template has. The default goes to a separate text,
    // not into the input field, so it is not handed to the callback as an edit.
    if (!defaultText.empty()) {
        defaultValue->SetText(defaultText);
    }
    inputField->OnEndEdit.Add(this, [setValue](const std::string& text) { setValue(text); });
}

void UIRadioButtonsWidget::Describe(engine::Schema<UIRadioButtonsWidget>& schema) {
    schema.Field("togglesGroup", &UIRadioButtonsWidget::togglesGroup)
        .Field("toggleTemplate", &UIRadioButtonsWidget::toggleTemplate)
        .Field("groupLabel", &UIRadioButtonsWidget::groupLabel);
}

void UIRadioButtonsWidget::Init(const std::string& label, const std::vector<std::string>& options,
                                const engine::Action<int>& callback, int selected) {
    groupLabel->SetText(label);
    // Set before any toggle exists and not reported. An index outside the options, such as -1,
    // leaves every toggle off.
    currentSelected = selected;
    onChange = callback;
    for (int index = 0; index < int(options.size()); ++index) {
        engine::Toggle& toggle = toggleTemplate.Instantiate(togglesGroup.Get());
        // The search includes inactive objects, so a caption that is switched off in the template
        // still gets its option's text.
        if (auto* text = toggle.Object().GetComponentInChildren<engine::Text>(engine::Inactive::Include)) {
            text->SetText(options[index]);
        }
        toggle.SetOnWithoutNotify(index == selected);
        // The index is captured by value and equals the toggle's place in `toggles`, which
        // OnToggleChanged relies on.
        toggle.OnValueChanged.Add(this, [this, index](bool isOn) { OnToggleChanged(index, isOn); });
        toggles.emplace_back(&toggle);
    }
}

// Example with three options and 0 chosen: turning on 2 silently clears 0 and 1, then the last
// loop finds 2 on, stores it and reports 2 once. Touching 2 again arrives as off for the current
// choice, so it is put back on and nothing is reported.
void UIRadioButtonsWidget::OnToggleChanged(int changed, bool isOn) {
    // The group keeps one toggle on at most: turning one on turns the others off, and the one that is on
    // stays on when touched again.
    if (isOn) {
        for (int index = 0; index < int(toggles.size()); ++index) {
            if (index != changed) {
                // Silent, because a notification here would re-enter this method for each toggle
                // being cleared.
                toggles[index]->SetOnWithoutNotify(false);
            }
        }
    } else if (changed == currentSelected) {
        toggles[changed]->SetOnWithoutNotify(true);
        return;
    }
    for (int index = 0; index < int(toggles.size()); ++index) {
        if (toggles[index]->IsOn() && index != currentSelected) {
            currentSelected = index;
            onChange(index);
        }
    }
}

void UISeparatorWidget::Describe(engine::Schema<UISeparatorWidget>& schema) {
    schema.Field("label", &UISeparatorWidget::label);
}

void UISeparatorWidget::Init(const std::string& labelText) {
    label->SetText(labelText);
}

void UISwitchWidget::Describe(engine::Schema<UISwitchWidget>& schema) {
    schema.Field("leftButton", &UISwitchWidget::leftButton)
        .Field("rightButton", &UISwitchWidget::rightButton)
        .Field("label", &UISwitchWidget::label)
        .Field("selectedText", &UISwitchWidget::selectedText);
}

void UISwitchWidget::Init(const std::string& labelText, const std::vector<std::string>& items,
                          int currentIndex, const engine::Action<const std::string&>& onValueChange,
                          const engine::Action<int>& onIndexChange,
                          const engine::Action<int, const std::string&>& onChange) {
    label->SetText(labelText);
    shownItems = items;
    current = currentIndex;
    // The checked access throws std::out_of_range for a bad index or an empty list, before the
    // arrows are connected, so Step never divides by a count of zero.
    selectedText->SetText(shownItems.at(current));
    valueChanged = onValueChange;
    indexChanged = onIndexChange;
    changed = onChange;
    leftButton->OnClick.Add(this, [this] { Step(-1); });
    rightButton->OnClick.Add(this, [this] { Step(1); });
}

void UISwitchWidget::Step(int by) {
    const int count = int(shownItems.size());
    // Adding the count keeps the left side from going negative, as the remainder in C++ takes the
    // sign of the dividend. With three items, a step left from 0 gives (0 - 1 + 3) % 3 = 2, and a
    // step right from 2 gives 6 % 3 = 0.
    current = (current + by + count) % count;
    const std::string& item = shownItems[current];
    selectedText->SetText(item);
    // A description sets one of the three callbacks, so this relies on calls of the unset ones
    // doing nothing. The text is updated first, so a callback finds the new item already shown.
    changed(current, item);
    valueChanged(item);
    indexChanged(current);
}

void UITumblerWidget::Describe(engine::Schema<UITumblerWidget>& schema) {
    schema.Field("button", &UITumblerWidget::button)
        .Field("background", &UITumblerWidget::background)
        .Field("label", &UITumblerWidget::label)
        .Field("onIndicator", &UITumblerWidget::onIndicator)
        .Field("offIndicator", &UITumblerWidget::offIndicator)
        .Field("onColor", &UITumblerWidget::onColor)
        .Field("offColor", &UITumblerWidget::offColor);
}

void UITumblerWidget::Init(const std::string& labelText, bool isOn, const engine::Action<bool>& onChange) {
    label->SetText(labelText);
    isEnabled = isOn;
    changed = onChange;
    // Draws the first state without reporting it; the callback hears clicks alone.
    Show();
    button->OnClick.Add(this, [this] {
        // The flag flips and the view is redrawn before the callback runs, so the callback
        // receives the state already on screen.
        isEnabled = !isEnabled;
        Show();
        changed(isEnabled);
    });
}

// Derives both indicators and the background from `isEnabled`, so it has to run after every change
// of the flag.
void UITumblerWidget::Show() {
    onIndicator->SetActive(isEnabled);
    offIndicator->SetActive(!isEnabled);
    background->SetColor(isEnabled ? onColor : offColor);
}

}  // namespace tools::legacy_menu
