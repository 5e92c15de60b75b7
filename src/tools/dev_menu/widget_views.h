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

class ButtonView final : public WidgetView {
public:
    static void Describe(engine::Schema<ButtonView>& schema);
    void Init(const std::shared_ptr<WidgetModel>& model) override;
    void Refresh();

private:
    std::shared_ptr<ButtonModel> model;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Button> button;
};

class DoubleButtonView final : public WidgetView {
public:
    static void Describe(engine::Schema<DoubleButtonView>& schema);
    void Init(const std::shared_ptr<WidgetModel>& model) override;
    void Refresh();

private:
    std::shared_ptr<DoubleButtonModel> model;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> secondaryButtonText;
    engine::Ref<engine::Button> secondaryButton;
};

class SeparatorView final : public WidgetView {
public:
    static void Describe(engine::Schema<SeparatorView>& schema);
    void Init(const std::shared_ptr<WidgetModel>& model) override;
};

class DropdownView final : public WidgetView {
public:
    static void Describe(engine::Schema<DropdownView>& schema);
    void Init(const std::shared_ptr<WidgetModel>& model) override;
    void ShowOptions();
    void ShowValue();

private:
    std::shared_ptr<DropdownModel> model;
    engine::Ref<engine::Dropdown> dropdown;
};

class SwitchView final : public WidgetView {
public:
    static void Describe(engine::Schema<SwitchView>& schema);
    void Init(const std::shared_ptr<WidgetModel>& model) override;
    void ShowValue();

private:
    std::shared_ptr<SwitchModel> model;
    engine::Ref<engine::Text> value;
    engine::Ref<engine::Button> leftButton;
    engine::Ref<engine::Button> rightButton;
};

// Serves the text, integer and number inputs.
class InputView final : public WidgetView {
public:
    static void Describe(engine::Schema<InputView>& schema);
    void Init(const std::shared_ptr<WidgetModel>& model) override;
    void ShowValue();
    void ShowPlaceholder();

private:
    std::shared_ptr<BaseInputModel> model;
    engine::Ref<engine::InputField> inputField;
};

class SliderView final : public WidgetView {
public:
    static void Describe(engine::Schema<SliderView>& schema);
    void Init(const std::shared_ptr<WidgetModel>& model) override;
    void ShowRange();
    void ShowValue();

private:
    void ShowValueText();

    std::shared_ptr<SliderModel> model;
    engine::Ref<engine::Text> currentValue;
    engine::Ref<engine::Slider> slider;
};

class TumblerView final : public WidgetView {
public:
    static void Describe(engine::Schema<TumblerView>& schema);
    void Init(const std::shared_ptr<WidgetModel>& model) override;
    void ShowValue();

private:
    std::shared_ptr<TumblerModel> model;
    engine::Ref<engine::Toggle> button;  // Shows its on and off indicators.
};

// Two number fields. Dragging sideways over an axis's name steps that component: each `dragStep` of
// accumulated drag (pixels times `dragMultiplier`) changes it by `dragStep`.
class Vector2View final : public WidgetView {
public:
    static void Describe(engine::Schema<Vector2View>& schema);
    void Init(const std::shared_ptr<WidgetModel>& model) override;
    void ShowValue();
    void Drag(int axis, float distance);

private:
    void TakeFields();

    std::shared_ptr<Vector2Model> model;
    engine::Ref<engine::InputField> xInputField;
    engine::Ref<engine::InputField> yInputField;
    std::vector<engine::Ref<engine::EventTrigger>> dragAreas;  // One per axis, in order.
    float dragMultiplier = 0.5f;
    float dragStep = 1;
    engine::Vec2 accumulated{0, 0};
};

// A swatch that opens an editor: the toolkit's colour picker and an alpha slider.
class ColorView final : public WidgetView {
public:
    static void Describe(engine::Schema<ColorView>& schema);
    void Init(const std::shared_ptr<WidgetModel>& model) override;
    void ShowValue();
    void SetEditorState(bool open);

private:
    void TakePicked(engine::Color color);

    std::shared_ptr<ColorModel> model;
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
