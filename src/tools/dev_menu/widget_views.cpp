/*
 * Ties each kind of menu control to its model in both directions. Show fills the controls from the
 * model and then subscribes handlers, which pass clicks and edits on to the model's callbacks and
 * setters. Smaller methods such as Refresh and ShowValue repaint from the model and subscribe
 * nothing, so they can run again after a model change without doubling a handler. Where a control
 * reports its own changes, its value is repainted through a WithoutNotify setter, which keeps the
 * update from travelling back to the model.
 */
#include "tools/dev_menu/widget_views.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "engine/ui/color_picker.h"
#include "engine/ui/controls.h"
#include "engine/ui/entry_controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace tools::dev_menu {

void ButtonView::Describe(engine::Schema<ButtonView>& schema) {
    schema.Base<WidgetView>()
        .Field("buttonText", &ButtonView::buttonText)
        .Field("button", &ButtonView::button);
}

// Subscribing happens here and not in Refresh, because a second subscription would raise the
// model's onClick twice for one press.
void ButtonView::Show() {
    Refresh();
    button->OnClick.Add(this, [this] { model->onClick(); });
}

void ButtonView::Refresh() {
    ShowLabel(model->Label());
    buttonText->SetText(model->Button());
    button->SetInteractable(model->Interactable());
}

void DoubleButtonView::Describe(engine::Schema<DoubleButtonView>& schema) {
    schema.Base<WidgetView>()
        .Field("buttonText", &DoubleButtonView::buttonText)
        .Field("button", &DoubleButtonView::button)
        .Field("secondaryButtonText", &DoubleButtonView::secondaryButtonText)
        .Field("secondaryButton", &DoubleButtonView::secondaryButton);
}

void DoubleButtonView::Show() {
    Refresh();
    button->OnClick.Add(this, [this] { model->onMainButtonClick(); });
    secondaryButton->OnClick.Add(this, [this] { model->onSecondaryButtonClick(); });
}

void DoubleButtonView::Refresh() {
    buttonText->SetText(model->MainButton());
    secondaryButtonText->SetText(model->SecondaryButton());
}

void SeparatorView::Describe(engine::Schema<SeparatorView>& schema) {
    schema.Base<WidgetView>();
}

void SeparatorView::Show() {
    ShowLabel(model->Label());
}

void DropdownView::Describe(engine::Schema<DropdownView>& schema) {
    schema.Base<WidgetView>().Field("dropdown", &DropdownView::dropdown);
}

void DropdownView::Show() {
    ShowLabel(model->Label());
    dropdown->SetOptions(model->Options());
    ShowValue();
    dropdown->OnValueChanged.Add(this, [this](int index) {
        // Picking the option the model already holds ends here, so no choice is raised for it.
        if (index != model->Value()) {
            model->SetValue(index);
        }
    });
}

// Replaces the texts only. The selected index is not set again here, whereas Show follows the
// options with ShowValue.
void DropdownView::ShowOptions() {
    dropdown->SetOptions(model->Options());
}

void DropdownView::ShowValue() {
    dropdown->SetValueWithoutNotify(model->Value());
}

void SwitchView::Describe(engine::Schema<SwitchView>& schema) {
    schema.Base<WidgetView>()
        .Field("value", &SwitchView::value)
        .Field("leftButton", &SwitchView::leftButton)
        .Field("rightButton", &SwitchView::rightButton);
}

void SwitchView::Show() {
    ShowLabel(model->Label());
    ShowValue();
    // The arrows pass the neighbouring index without checking the ends, and the model's SetValue
    // does the wrapping. With three options and index 0, the left arrow passes -1; at index 2 the
    // right arrow passes 3.
    leftButton->OnClick.Add(this, [this] { model->SetValue(model->Value() - 1); });
    rightButton->OnClick.Add(this, [this] { model->SetValue(model->Value() + 1); });
}

void SwitchView::ShowValue() {
    const int index = model->Value();
    const auto& options = model->Options();
    // An index outside the options shows as empty text. This covers a model that has no options
    // yet: its index is 0, and 0 < 0 fails. std::ssize is signed, so the comparison with an int
    // stays a signed one.
    value->SetText(index >= 0 && index < std::ssize(options) ? options[index] : "");
}

void InputView::Describe(engine::Schema<InputView>& schema) {
    schema.Base<WidgetView>().Field("inputField", &InputView::inputField);
}

void InputView::Show() {
    ShowLabel(model->Label());
    ShowPlaceholder();
    switch (model->InputKind()) {
        case BaseInputModel::Kind::Text:
            inputField->SetContent(engine::InputContent::Any);
            break;
        case BaseInputModel::Kind::Integer:
            inputField->SetContent(engine::InputContent::Integer);
            break;
        case BaseInputModel::Kind::Float:
            break;  // The template's.
    }
    // From here on no case per kind is needed: ValueText gives the value as text, and TakeText
    // reads it back when editing ends.
    ShowValue();
    inputField->OnEndEdit.Add(this, [this](const std::string& text) { model->TakeText(text); });
}

void InputView::ShowValue() {
    inputField->SetTextWithoutNotify(model->ValueText());
}

void InputView::ShowPlaceholder() {
    inputField->SetPlaceholder(model->Placeholder());
}

void SliderView::Describe(engine::Schema<SliderView>& schema) {
    schema.Base<WidgetView>()
        .Field("currentValue", &SliderView::currentValue)
        .Field("slider", &SliderView::slider);
}

void SliderView::Show() {
    ShowLabel(model->Label());
    // The bounds go in before the value, so that the value is set against the model's range and
    // not the one the control came with. The handler is added last and hears nothing of this
    // setup.
    ShowRange();
    ShowValue();
    slider->OnValueChanged.Add(this, [this](float value) {
        // Repainted before the comparison, so the text follows the handle even when the move is
        // too small to reach the model.
        ShowValueText();
        if (!engine::Approximately(value, model->Value())) {
            model->SetValue(value);
        }
    });
}

void SliderView::ShowRange() {
    slider->SetWholeNumbers(model->WholeNumbers());
    slider->SetMinValue(model->Min());
    slider->SetMaxValue(model->Max());
    ShowValueText();
}

void SliderView::ShowValue() {
    slider->SetValueWithoutNotify(model->Value());
    ShowValueText();
}

// Reads the control and not the model, because during a drag the control already has the new value
// while the model still holds the old one.
void SliderView::ShowValueText() {
    currentValue->SetText(engine::ToText(slider->Value(), "0.##"));
}

void TumblerView::Describe(engine::Schema<TumblerView>& schema) {
    schema.Base<WidgetView>().Field("button", &TumblerView::button);
}

void TumblerView::Show() {
    ShowLabel(model->Label());
    ShowValue();
    button->OnValueChanged.Add(this, [this](bool isOn) {
        if (isOn != model->Value()) {
            model->SetValue(isOn);
        }
    });
}

void TumblerView::ShowValue() {
    button->SetOnWithoutNotify(model->Value());
}

void Vector2View::Describe(engine::Schema<Vector2View>& schema) {
    schema.Base<WidgetView>()
        .Field("xInputField", &Vector2View::xInputField)
        .Field("yInputField", &Vector2View::yInputField)
        .Field("dragAreas", &Vector2View::dragAreas)
        .Field("dragMultiplier", &Vector2View::dragMultiplier)
        .Field("dragStep", &Vector2View::dragStep);
}

// The remainder stays in `accumulated` for the next call, so slow drags add up. With multiplier
// 0.5 and step 1, a drag of 3 pixels gathers 1.5, returns 1 and keeps 0.5; one more pixel makes
// 1.0 and returns 1 again. Truncating toward zero treats both directions alike: -3 pixels return
// -1 and keep -0.5. `step` must not be 0, as it is the divisor.
float TakeDragSteps(float& accumulated, float distance, float multiplier, float step) {
    accumulated += distance * multiplier;
    const float steps = std::trunc(accumulated / step);
    if (steps != 0) {
        accumulated -= steps * step;
    }
    return steps;
}

void ColorView::Describe(engine::Schema<ColorView>& schema) {
    schema.Base<WidgetView>()
        .Field("swatch", &ColorView::swatch)
        .Field("swatchButton", &ColorView::swatchButton)
        .Field("colorPicker", &ColorView::colorPicker)
        .Field("alphaSlider", &ColorView::alphaSlider)
        .Field("revertButton", &ColorView::revertButton)
        .Field("colorEditorObject", &ColorView::colorEditorObject)
        .Field("initialHeight", &ColorView::initialHeight)
        .Field("expandedHeight", &ColorView::expandedHeight);
}

void ColorView::Show() {
    ShowLabel(model->Label());
    ShowValue();
    // The slider does not write to the model itself. Alpha goes into the picker, which holds the
    // other channels too, and the whole colour reaches the model through TakePicked.
    alphaSlider->OnValueChanged.Add(
        this, [this](float alpha) { colorPicker->SetChannel(engine::ColorChannel::Alpha, alpha); });
    colorPicker->OnColorChanged.Add(this, &ColorView::TakePicked);
    // Only the model's flag is flipped here; the editor follows when the model's change comes back
    // to the view.
    swatchButton->OnClick.Add(this, [this] { model->SetCollapsed(!model->IsCollapsed()); });
    revertButton->OnClick.Add(this, [this] { model->RevertColor(); });
    // Brings the editor and the height in line with the model at the start, since no change has
    // been raised yet. A new model is collapsed, so its editor starts closed.
    SetEditorState(!model->IsCollapsed());
}

void ColorView::ShowValue() {
    const engine::Color color = model->Value();
    swatch->SetColor(color);
    colorPicker->SetColorWithoutNotify(color);
    alphaSlider->SetValueWithoutNotify(color.a);
}

void ColorView::SetEditorState(bool open) {
    colorEditorObject->SetActive(open);
    const float height = open ? expandedHeight : initialHeight;
    if (auto* element = GetComponent<engine::LayoutElement>()) {
        element->SetPreferredHeight(height);
    }
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        rect->SetHeight(height);
    }
}

// The swatch is painted directly because the model ignores a colour closer than 1e-5 to its own,
// and then nothing would repaint it.
void ColorView::TakePicked(engine::Color color) {
    swatch->SetColor(color);
    model->SetValue(color);
}

}  // namespace tools::dev_menu
