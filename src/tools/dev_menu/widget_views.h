#pragma once

#include <memory>
#include <vector>

#include "tools/dev_menu/widget_models.h"

namespace engine {
class Button;
class ColorPicker;
class Dropdown;
class EventTrigger;
class Image;
class InputField;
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

// Two number fields. Dragging sideways over an axis's name steps that component: each `dragStep` of
// accumulated drag (pixels times `dragMultiplier`) changes it by `dragStep`.
class Vector2View final : public ViewOf<Vector2Model> {
public:
    static void Describe(engine::Schema<Vector2View>& schema);
    void Show() override;
    void ShowValue();
    void Drag(int axis, float distance);

private:
    void TakeFields();

    engine::Ref<engine::InputField> xInputField;
    engine::Ref<engine::InputField> yInputField;
    std::vector<engine::Ref<engine::EventTrigger>> dragAreas;  // One per axis, in order.
    float dragMultiplier = 0.5f;
    float dragStep = 1;
    engine::Vec2 accumulated{0, 0};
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
