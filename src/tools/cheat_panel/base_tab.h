#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "engine/core/math.h"
#include "tools/dev_menu/dev_content.h"
#include "tools/dev_menu/widget_models_fwd.h"

namespace tools::cheat_panel {

// One page of the cheat panel. What every page does first: a tab of its own, which then takes the page's
// widgets. The helpers add one widget each to that tab; building a widget calls none of its handlers.
class BaseTab {
public:
    explicit BaseTab(dev_menu::TabIcon icon) : icon(icon) {}
    virtual ~BaseTab() = default;

    dev_menu::TabIcon Icon() const { return icon; }
    virtual void Create(int index);

protected:
    static dev_menu::DevContent& Menu() { return dev_menu::DevContent::Instance(); }
    // In the menu's message box.
    static void Tell(const std::string& message);

    static std::shared_ptr<dev_menu::SeparatorModel> AddSeparator(std::string label);
    static std::shared_ptr<dev_menu::ButtonModel> AddButton(std::string label, std::string caption,
                                                            engine::Action<> onClick);
    static std::shared_ptr<dev_menu::TumblerModel> AddSwitch(std::string label, bool isOn,
                                                             engine::Action<bool> onChange);
    static std::shared_ptr<dev_menu::DropdownModel> AddDropdown(std::string label,
                                                                std::vector<std::string> options,
                                                                int selected, engine::Action<int> onChange);
    // A widget that is not saved is never restored from "ua_data.json" either.
    static std::shared_ptr<dev_menu::InputModel> AddTextInput(std::string label, std::string placeholder,
                                                              engine::Action<const std::string&> onChange,
                                                              bool isSaved = true);
    static std::shared_ptr<dev_menu::IntInputModel> AddIntInput(std::string label, std::string placeholder,
                                                                int value, engine::Action<int> onChange,
                                                                bool isSaved = true);
    static std::shared_ptr<dev_menu::FloatInputModel> AddFloatInput(std::string label,
                                                                    std::string placeholder, float value,
                                                                    engine::Action<float> onChange);
    static std::shared_ptr<dev_menu::SliderModel> AddSlider(std::string label, float value, float min,
                                                            float max, engine::Action<float> onChange);
    static std::shared_ptr<dev_menu::Vector2Model> AddVector2(std::string label, engine::Vec2 value,
                                                              engine::Action<engine::Vec2> onChange);
    static std::shared_ptr<dev_menu::ColorModel> AddColor(std::string label, engine::Color value,
                                                          engine::Action<engine::Color> onChange);

    // The names of an enumeration's values, in the order of their values.
    template <class E>
    static std::vector<std::string> EnumOptions() {
        std::vector<std::string> names;
        for (const engine::Enumerator& enumerator : engine::Enumerators<E>) {
            names.emplace_back(enumerator.name);
        }
        return names;
    }

private:
    dev_menu::TabIcon icon;
};

}  // namespace tools::cheat_panel
