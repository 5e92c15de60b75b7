/*
 * Turns legacy widget calls into models of this menu. Each adding method that does anything fills
 * a new model, attaches the caller's callback and passes the model with its tab index to the
 * shared DevContent. Dropdowns, radio buttons and switches all end up as a DropdownModel built by
 * Choice, and differ only in which of its callbacks the caller's action is attached to. The
 * returned model is the caller's handle for reading or changing the widget later.
 */
#include "tools/dev_menu/v1_bridge.h"

#include "tools/dev_menu/color_scheme_widget.h"
#include "tools/dev_menu/dev_content.h"
#include "tools/dev_menu/widget_models.h"

namespace tools::dev_menu {
namespace {

// A dropdown of the options with one chosen; its callbacks are the caller's to set.
std::shared_ptr<DropdownModel> Choice(std::string label, std::vector<std::string> options, int selected) {
    auto model = Labelled<DropdownModel>(std::move(label));
    model->SetOptions(std::move(options));
    // The index is not checked here. DropdownModel keeps it as given, even outside the options,
    // and later raises the choice callbacks only for an index in range.
    model->SetValue(selected);
    return model;
}

}  // namespace

V1Bridge::V1Bridge() : devContent(DevContent::Instance()) {}

std::shared_ptr<ButtonModel> V1Bridge::AddButtonWidget(std::string label, std::string text,
                                                       engine::Action<> callback, int tabIndex) {
    auto model = Labelled<ButtonModel>(std::move(label));
    model->SetButton(std::move(text));
    model->onClick = std::move(callback);
    return devContent->AddWidget(model, tabIndex);
}

std::shared_ptr<ColorModel> V1Bridge::AddColorWidget(std::string label, engine::Color currentColor,
                                                     engine::Action<engine::Color> onChange, int tabIndex) {
    auto model = Labelled<ColorModel>(std::move(label));
    model->SetValue(currentColor);
    model->onChange = std::move(onChange);
    return devContent->AddWidget(model, tabIndex);
}

// The action goes to onIndexChange, which gets the index alone. With options "Low" and "High" and
// 1 selected, picking "Low" calls it with 0. The model's other two callbacks stay unset.
std::shared_ptr<DropdownModel> V1Bridge::AddDropdownWidget(std::string label,
                                                           std::vector<std::string> options,
                                                           engine::Action<int> onChange, int selected,
                                                           int tabIndex) {
    auto model = Choice(std::move(label), std::move(options), selected);
    model->onIndexChange = std::move(onChange);
    return devContent->AddWidget(model, tabIndex);
}

// Forwards unchanged, so an edit to AddDropdownWidget also alters this call and the index-only
// AddSwitchWidget.
std::shared_ptr<DropdownModel> V1Bridge::AddRadiobuttonsWidget(std::string label,
                                                               std::vector<std::string> options,
                                                               engine::Action<int> onChange, int selected,
                                                               int tabIndex) {
    return AddDropdownWidget(std::move(label), std::move(options), std::move(onChange), selected, tabIndex);
}

// The three overloads differ only in the callback's parameters, so the type of the callback picks
// one. The items go to a DropdownModel and not a SwitchModel, so an index past the ends does not
// wrap: with three items, -1 stays -1 here, where a SwitchModel would turn it into 2.
std::shared_ptr<DropdownModel> V1Bridge::AddSwitchWidget(std::string label, std::vector<std::string> items,
                                                         int currentIndex,
                                                         engine::Action<const std::string&> onValueChange,
                                                         int tabIndex) {
    auto model = Choice(std::move(label), std::move(items), currentIndex);
    // Drops the index and passes on the text: picking "High" at index 1 calls
    // onValueChange("High"). The action is captured by copy because the model calls it long after
    // this method has returned.
    model->onChange = [onValueChange](int, const std::string& option) { onValueChange(option); };
    return devContent->AddWidget(model, tabIndex);
}

// Mind the order: the index comes before the callback here and after it in AddDropdownWidget.
std::shared_ptr<DropdownModel> V1Bridge::AddSwitchWidget(std::string label, std::vector<std::string> items,
                                                         int currentIndex, engine::Action<int> onIndexChange,
                                                         int tabIndex) {
    return AddDropdownWidget(std::move(label), std::move(items), std::move(onIndexChange), currentIndex,
                             tabIndex);
}

std::shared_ptr<DropdownModel> V1Bridge::AddSwitchWidget(std::string label, std::vector<std::string> items,
                                                         int currentIndex,
                                                         engine::Action<int, const std::string&> onChange,
                                                         int tabIndex) {
    auto model = Choice(std::move(label), std::move(items), currentIndex);
    // Index and text are what onChange already carries, so the action needs no wrapper.
    model->onChange = std::move(onChange);
    return devContent->AddWidget(model, tabIndex);
}

// Takes no starting value. One set on the returned model comes after the widget was added, so if
// it differs from the current value it is shown and also passed to setValue.
std::shared_ptr<InputModel> V1Bridge::AddInputWidget(std::string label,
                                                     engine::Action<const std::string&> setValue,
                                                     int tabIndex) {
    auto model = Labelled<InputModel>(std::move(label));
    model->onChange = std::move(setValue);
    return devContent->AddWidget(model, tabIndex);
}

// The callback gets parsed numbers: the model's TakeText ignores text that is no int, so such
// input leaves both the value and the caller untouched.
std::shared_ptr<IntInputModel> V1Bridge::AddInputIntWidget(std::string label, engine::Action<int> setValue,
                                                           int tabIndex) {
    auto model = Labelled<IntInputModel>(std::move(label));
    model->onChange = std::move(setValue);
    return devContent->AddWidget(model, tabIndex);
}

// Works as the int version does, except that TakeText also ignores a number approximately equal to
// the current one.
std::shared_ptr<FloatInputModel> V1Bridge::AddInputFloatWidget(std::string label,
                                                               engine::Action<float> setValue, int tabIndex) {
    auto model = Labelled<FloatInputModel>(std::move(label));
    model->onChange = std::move(setValue);
    return devContent->AddWidget(model, tabIndex);
}

// The callback hears flips only: with isOn true, a later SetValue(true) on the model is silent.
std::shared_ptr<TumblerModel> V1Bridge::AddTumblerWidget(std::string label, bool isOn,
                                                         engine::Action<bool> onChange, int tabIndex) {
    auto model = Labelled<TumblerModel>(std::move(label));
    model->SetValue(isOn);
    model->onChange = std::move(onChange);
    return devContent->AddWidget(model, tabIndex);
}

std::shared_ptr<SeparatorModel> V1Bridge::AddSeparator(std::string label, int tabIndex) {
    return devContent->AddWidget(std::make_shared<SeparatorModel>(std::move(label)), tabIndex);
}

std::shared_ptr<SliderModel> V1Bridge::AddSlider(std::string label, float value, float minValue,
                                                 float maxValue, engine::Action<float> onChange,
                                                 int tabIndex) {
    auto model = Labelled<SliderModel>(std::move(label));
    // While no view is bound these three setters just store, so their order does not matter, and
    // the model does not clamp: 15 with a range of 0 to 10 is still 15 when the widget is added.
    model->SetValue(value);
    model->SetMax(maxValue);
    model->SetMin(minValue);
    model->onChange = std::move(onChange);
    return devContent->AddWidget(model, tabIndex);
}

std::shared_ptr<ColorSchemeModel> V1Bridge::AddColorSchemeWidget(int tabIndex) {
    return devContent->AddWidget(std::make_shared<ColorSchemeModel>(), tabIndex);
}

// Returns no model, so callers have nothing to configure afterwards.
void V1Bridge::AddStaticCameraPresetsWidget(int) {}

}  // namespace tools::dev_menu
