/*
 * Gives the cheat panel's pages their tab and their widgets. Create adds the tab and makes it the
 * default; the helpers then build a model, fill it in and hand it to the menu, which places it on
 * that default tab. They share one order: values first, handler next, AddWidget last, so filling
 * in a widget never triggers the page's own code. Each helper returns the model, so a page can
 * keep it and change the widget later.
 */
#include "tools/cheat_panel/base_tab.h"

#include "tools/dev_menu/widget_models.h"

namespace tools::cheat_panel {

using namespace dev_menu;

// Must run before the page adds widgets. The helpers pass -1 instead of a tab number and so rely
// on the default set here; index has to be the position of the tab just added, or the widgets land
// on another page.
void BaseTab::Create(int index) {
    Menu().Tabs().AddTab(icon);
    Menu().SetDefaultTabIndex(index);
}

void BaseTab::Tell(const std::string& message) {
    Menu().GetPopup().Show(message);
}

// The label goes straight to the constructor, as a separator has no value or handler to set.
std::shared_ptr<SeparatorModel> BaseTab::AddSeparator(std::string label) {
    return Menu().AddWidget(std::make_shared<SeparatorModel>(std::move(label)), -1);
}

std::shared_ptr<ButtonModel> BaseTab::AddButton(std::string label, std::string caption,
                                                engine::Action<> onClick) {
    auto model = Labelled<ButtonModel>(std::move(label));
    model->SetButton(std::move(caption));
    model->onClick = std::move(onClick);
    return Menu().AddWidget(model, -1);
}

std::shared_ptr<TumblerModel> BaseTab::AddSwitch(std::string label, bool isOn,
                                                 engine::Action<bool> onChange) {
    auto model = Labelled<TumblerModel>(std::move(label));
    // Set before onChange is assigned, so showing the starting state does not count as the user
    // flipping the switch.
    model->SetValue(isOn);
    model->onChange = std::move(onChange);
    return Menu().AddWidget(model, -1);
}

std::shared_ptr<DropdownModel> BaseTab::AddDropdown(std::string label, std::vector<std::string> options,
                                                    int selected, engine::Action<int> onChange) {
    auto model = Labelled<DropdownModel>(std::move(label));
    // The options go in before the selection, because selected is an index into them. The handler
    // receives an index too, not the option's text.
    model->SetOptions(std::move(options));
    model->SetValue(selected);
    model->onIndexChange = std::move(onChange);
    return Menu().AddWidget(model, -1);
}

std::shared_ptr<InputModel> BaseTab::AddTextInput(std::string label, std::string placeholder,
                                                  engine::Action<const std::string&> onChange, bool isSaved) {
    auto model = Labelled<InputModel>(std::move(label));
    // Decided before the model reaches the menu, so the widget is never there with the wrong
    // saving rule.
    model->SetShouldBeSerialized(isSaved);
    model->SetPlaceholder(std::move(placeholder));
    model->onChange = std::move(onChange);
    return Menu().AddWidget(model, -1);
}

std::shared_ptr<IntInputModel> BaseTab::AddIntInput(std::string label, std::string placeholder, int value,
                                                    engine::Action<int> onChange, bool isSaved) {
    auto model = Labelled<IntInputModel>(std::move(label));
    model->SetShouldBeSerialized(isSaved);
    model->SetPlaceholder(std::move(placeholder));
    // Unlike the text input, this one starts with a value as well as a placeholder; it is set
    // while no handler is attached.
    model->SetValue(value);
    model->onChange = std::move(onChange);
    return Menu().AddWidget(model, -1);
}

// Has no isSaved parameter, unlike the text and integer inputs, so the model's own default decides
// whether the value is saved.
std::shared_ptr<FloatInputModel> BaseTab::AddFloatInput(std::string label, std::string placeholder,
                                                        float value, engine::Action<float> onChange) {
    auto model = Labelled<FloatInputModel>(std::move(label));
    model->SetPlaceholder(std::move(placeholder));
    model->SetValue(value);
    model->onChange = std::move(onChange);
    return Menu().AddWidget(model, -1);
}

std::shared_ptr<SliderModel> BaseTab::AddSlider(std::string label, float value, float min, float max,
                                                engine::Action<float> onChange) {
    auto model = Labelled<SliderModel>(std::move(label));
    model->SetValue(value);
    model->SetMax(max);
    model->SetMin(min);
    // Attached after the value and both bounds, so whatever those setters do to the value stays
    // unseen by the page.
    model->onChange = std::move(onChange);
    return Menu().AddWidget(model, -1);
}

std::shared_ptr<Vector2Model> BaseTab::AddVector2(std::string label, engine::Vec2 value,
                                                  engine::Action<engine::Vec2> onChange) {
    // One widget edits both components, and the handler gets the whole vector, so a page need not
    // combine x and y itself.
    auto model = Labelled<Vector2Model>(std::move(label));
    model->SetValue(value);
    model->onChange = std::move(onChange);
    return Menu().AddWidget(model, -1);
}

std::shared_ptr<ColorModel> BaseTab::AddColor(std::string label, engine::Color value,
                                              engine::Action<engine::Color> onChange) {
    auto model = Labelled<ColorModel>(std::move(label));
    model->SetValue(value);
    // The starting colour is also recorded as the default, so the default is whatever the page
    // passed in and not a fixed colour.
    model->SetDefaultColor(value);
    model->onChange = std::move(onChange);
    return Menu().AddWidget(model, -1);
}

}  // namespace tools::cheat_panel
