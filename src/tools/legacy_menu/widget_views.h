#pragma once

#include <string>
#include <vector>

#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"

namespace engine {
class Button;
class ColorPicker;
class Dropdown;
class Image;
class InputField;
class Slider;
class Text;
class Toggle;
}  // namespace engine

// The views of the legacy developer menu's widgets. The panel makes each from its template and calls its Init
// once with the description's values; from then on the view hands the user's changes to the callbacks.
namespace tools::legacy_menu {

// A labelled button.
class UIButtonWidget final : public engine::Component {
public:
    static void Describe(engine::Schema<UIButtonWidget>& schema);

    void Init(const std::string& labelText, const std::string& caption, const engine::Action<>& onClick);

private:
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> text;
};

// A slider between two bounds, showing the bounds and its value.
class UISliderWidget final : public engine::Component {
public:
    static void Describe(engine::Schema<UISliderWidget>& schema);

    // The first value, clamped by the slider, is shown but not reported.
    void Init(const std::string& label, float value, float min, float max, engine::Action<float> setValue);

private:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> labelText;
    engine::Ref<engine::Text> minValue;
    engine::Ref<engine::Text> maxValue;
    engine::Ref<engine::Text> sliderValue;
};

// A colour picker with an alpha slider, which always starts at 1.
class UIColorWidget final : public engine::Component {
public:
    static void Describe(engine::Schema<UIColorWidget>& schema);

    void Init(const std::string& labelText, engine::Color currentColor,
              const engine::Action<engine::Color>& onChange);
    void SetLabel(const std::string& labelText);
    // Reports a change to the listeners when the colour differs from the picker's.
    void SetCurrentColor(engine::Color color);
    void AddColorChangedListener(const engine::Action<engine::Color>& listener);

private:
    void OnChangeAlpha(float alpha);

    engine::Ref<engine::ColorPicker> picker;
    engine::Ref<engine::Text> label;
    engine::Ref<UISliderWidget> alphaSlider;
};

// A labelled dropdown; a choice reports its index.
class UIDropdownWidget final : public engine::Component {
public:
    static void Describe(engine::Schema<UIDropdownWidget>& schema);

    void Init(const std::string& labelText, const std::vector<std::string>& options,
              const engine::Action<int>& callback, int selectedIndex);
    // Shows no choice, then the options.
    void SetOptions(const std::vector<std::string>& options);

private:
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Dropdown> dropdown;
};

// A labelled line of text.
class UIInputWidget final : public engine::Component {
public:
    static void Describe(engine::Schema<UIInputWidget>& schema);

    // The whole text goes to `setValue` at the end of every edit.
    void Init(const std::string& labelText, const std::string& defaultText,
              const engine::Action<const std::string&>& setValue);

private:
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Text> defaultValue;
    engine::Ref<engine::InputField> inputField;
};

// Toggles of which one at most is on. Turning one on reports its index once.
class UIRadioButtonsWidget final : public engine::Component {
public:
    static void Describe(engine::Schema<UIRadioButtonsWidget>& schema);

    void Init(const std::string& label, const std::vector<std::string>& options,
              const engine::Action<int>& callback, int selected);

private:
    void OnToggleChanged(int changed, bool isOn);

    engine::Ref<engine::SceneObject> togglesGroup;
    engine::Template<engine::Toggle> toggleTemplate;  // Holds a text for its option.
    engine::Ref<engine::Text> groupLabel;
    int currentSelected = -1;
    std::vector<engine::Ref<engine::Toggle>> toggles;
    engine::Action<int> onChange;
};

// A heading between widgets.
class UISeparatorWidget final : public engine::Component {
public:
    static void Describe(engine::Schema<UISeparatorWidget>& schema);

    void Init(const std::string& labelText);

private:
    engine::Ref<engine::Text> label;
};

// Steps through its items with two arrows, round and round.
class UISwitchWidget final : public engine::Component {
public:
    static void Describe(engine::Schema<UISwitchWidget>& schema);

    // `currentIndex` must be an index of `items`.
    void Init(const std::string& labelText, const std::vector<std::string>& items, int currentIndex,
              const engine::Action<const std::string&>& onValueChange,
              const engine::Action<int>& onIndexChange,
              const engine::Action<int, const std::string&>& onChange);

private:
    void Step(int by);

    engine::Ref<engine::Button> leftButton;
    engine::Ref<engine::Button> rightButton;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Text> selectedText;
    int current = 0;
    std::vector<std::string> shownItems;
    engine::Action<const std::string&> valueChanged;
    engine::Action<int> indexChanged;
    engine::Action<int, const std::string&> changed;
};

// An on-off switch: a click flips it and reports the new state.
class UITumblerWidget final : public engine::Component {
public:
    static void Describe(engine::Schema<UITumblerWidget>& schema);

    void Init(const std::string& labelText, bool isOn, const engine::Action<bool>& onChange);

private:
    void Show();

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::SceneObject> onIndicator;
    engine::Ref<engine::SceneObject> offIndicator;
    engine::Color onColor;
    engine::Color offColor;
    bool isEnabled = false;
    engine::Action<bool> changed;
};

}  // namespace tools::legacy_menu
