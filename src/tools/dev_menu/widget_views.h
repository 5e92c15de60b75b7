#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "engine/core/text.h"
#include "engine/ui/entry_controls.h"
#include "engine/ui/pointer.h"
#include "tools/dev_menu/widget_models.h"

namespace engine {
class Button;
class ColorPicker;
class Dropdown;
class Image;
class LayoutElement;
class Slider;
class Toggle;
}  // namespace engine

// The views of the plain kinds. Each shows its model when initialized and again whenever a bound setter
// changes it; the controls write back through the model's setters, which ignore an unchanged value.
namespace tools::dev_menu {

// The label, and the button with its caption.
class ButtonView final : public ViewOf<ButtonModel> {
public:
    static void Describe(engine::Schema<ButtonView>& schema);
    void Show() override;
    void Refresh();

private:
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Button> button;
};

// The two buttons with their captions.
class DoubleButtonView final : public ViewOf<DoubleButtonModel> {
public:
    static void Describe(engine::Schema<DoubleButtonView>& schema);
    void Show() override;
    void Refresh();

private:
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> secondaryButtonText;
    engine::Ref<engine::Button> secondaryButton;
};

// The label alone.
class SeparatorView final : public ViewOf<SeparatorModel> {
public:
    static void Describe(engine::Schema<SeparatorView>& schema);
    void Show() override;
};

// The toolkit's dropdown with the model's options.
class DropdownView final : public ViewOf<DropdownModel> {
public:
    static void Describe(engine::Schema<DropdownView>& schema);
    void Show() override;
    void ShowOptions();
    void ShowValue();

private:
    engine::Ref<engine::Dropdown> dropdown;
};

// The chosen text between a left and a right arrow.
class SwitchView final : public ViewOf<SwitchModel> {
public:
    static void Describe(engine::Schema<SwitchView>& schema);
    void Show() override;
    void ShowValue();

private:
    engine::Ref<engine::Text> value;
    engine::Ref<engine::Button> leftButton;
    engine::Ref<engine::Button> rightButton;
};

// Serves the text, integer and number inputs.
class InputView final : public ViewOf<BaseInputModel> {
public:
    static void Describe(engine::Schema<InputView>& schema);
    void Show() override;
    void ShowValue();
    void ShowPlaceholder();

private:
    engine::Ref<engine::InputField> inputField;
};

// The toolkit's slider and the value as text.
class SliderView final : public ViewOf<SliderModel> {
public:
    static void Describe(engine::Schema<SliderView>& schema);
    void Show() override;
    void ShowRange();
    void ShowValue();

private:
    void ShowValueText();

    engine::Ref<engine::Text> currentValue;
    engine::Ref<engine::Slider> slider;
};

// An on-off toggle.
class TumblerView final : public ViewOf<TumblerModel> {
public:
    static void Describe(engine::Schema<TumblerView>& schema);
    void Show() override;
    void ShowValue();

private:
    engine::Ref<engine::Toggle> button;  // Shows its on and off indicators.
};

// What a vector view does with a sideways drag over one axis's name: adds `distance` pixels times
// `multiplier` to what the axis has gathered, and takes out the whole steps that this now holds. Returns
// their number, negative for a drag to the left.
float TakeDragSteps(float& accumulated, float distance, float multiplier, float step);

// A number field for each of a vector's `Axes` components, which `View` lists in axis order through its
// InputFields(). Dragging sideways over an axis's name steps that component: each `dragStep` of accumulated
// drag (pixels times `dragMultiplier`) changes it by `dragStep`. What is typed is taken once every field
// holds a number.
template <class View, class Model, int Axes>
class VectorView : public ViewOf<Model> {
public:
    void Show() override {
        this->ShowLabel(this->model->Label());
        ShowValue();
        for (engine::InputField* field : Fields()) {
            field->OnEndEdit.Add(this, &VectorView::TakeFields);
        }
        for (int axis = 0; axis < std::min<int>(Axes, std::ssize(dragAreas)); ++axis) {
            dragAreas[axis]
                ->On(engine::PointerEventType::Drag)
                .Add(this, [this, axis](const engine::PointerEvent& e) { Drag(axis, e.delta.x); });
        }
    }

    void ShowValue() {
        const auto value = this->model->Value();
        for (int axis = 0; axis < Axes; ++axis) {
            Fields()[axis]->SetTextWithoutNotify(engine::ToText(value[axis]));
        }
    }

    void Drag(int axis, float distance) {
        const float steps = TakeDragSteps(accumulated[axis], distance, dragMultiplier, dragStep);
        if (steps == 0) {
            return;
        }
        auto value = this->model->Value();
        value[axis] += steps * dragStep;
        this->model->SetValue(value);
    }

protected:
    std::vector<engine::Ref<engine::EventTrigger>> dragAreas;  // One per axis, in order.
    float dragMultiplier = 0.5f;
    float dragStep = 1;

private:
    std::array<engine::InputField*, Axes> Fields() { return static_cast<View&>(*this).InputFields(); }

    void TakeFields() {
        auto value = this->model->Value();
        for (int axis = 0; axis < Axes; ++axis) {
            const std::optional<float> typed = engine::ParseFloat(Fields()[axis]->GetText());
            if (!typed) {
                return;
            }
            value[axis] = *typed;
        }
        this->model->SetValue(value);
    }

    std::array<float, Axes> accumulated{};
};

// Two number fields.
class Vector2View final : public VectorView<Vector2View, Vector2Model, 2> {
public:
    static void Describe(engine::Schema<Vector2View>& schema);
    std::array<engine::InputField*, 2> InputFields() { return {&*xInputField, &*yInputField}; }

private:
    engine::Ref<engine::InputField> xInputField;
    engine::Ref<engine::InputField> yInputField;
};

// A swatch that opens an editor: the toolkit's colour picker and an alpha slider.
class ColorView final : public ViewOf<ColorModel> {
public:
    static void Describe(engine::Schema<ColorView>& schema);
    void Show() override;
    void ShowValue();
    void SetEditorState(bool open);

private:
    void TakePicked(engine::Color color);

    engine::Ref<engine::Image> swatch;
    engine::Ref<engine::Button> swatchButton;  // Opens and closes the editor.
    engine::Ref<engine::ColorPicker> colorPicker;
    engine::Ref<engine::Slider> alphaSlider;
    engine::Ref<engine::Button> revertButton;
    engine::Ref<engine::SceneObject> colorEditorObject;
    float initialHeight = 100;
    float expandedHeight = 420;
};

}  // namespace tools::dev_menu
