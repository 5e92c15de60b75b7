#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/core/owner.h"
#include "tools/dev_menu/widget_models_fwd.h"

namespace tools::dev_menu {

class ColorSchemeModel;
class DevContent;

// Lets code written against the legacy menu's widget calls put its widgets on this menu instead. Each call
// builds the matching model with the legacy arguments, adds it on the given tab (negative: the default one)
// and returns it. Values are set before the widget is added, so none reaches a callback. Meant to be derived
// from; making one makes the menu.
class V1Bridge {
public:
    virtual ~V1Bridge() = default;

protected:
    V1Bridge();

    std::shared_ptr<ButtonModel> AddButtonWidget(std::string label, std::string text,
                                                 engine::Action<> callback, int tabIndex = -1);
    std::shared_ptr<ColorModel> AddColorWidget(std::string label, engine::Color currentColor,
                                               engine::Action<engine::Color> onChange, int tabIndex = -1);
    std::shared_ptr<DropdownModel> AddDropdownWidget(std::string label, std::vector<std::string> options,
                                                     engine::Action<int> onChange, int selected,
                                                     int tabIndex = -1);
    // The legacy radio buttons become a dropdown.
    std::shared_ptr<DropdownModel> AddRadiobuttonsWidget(std::string label, std::vector<std::string> options,
                                                         engine::Action<int> onChange, int selected,
                                                         int tabIndex = -1);
    // The legacy switches become dropdowns too; the callback gets the option's text, its index, or both.
    std::shared_ptr<DropdownModel> AddSwitchWidget(std::string label, std::vector<std::string> items,
                                                   int currentIndex,
                                                   engine::Action<const std::string&> onValueChange,
                                                   int tabIndex = -1);
    std::shared_ptr<DropdownModel> AddSwitchWidget(std::string label, std::vector<std::string> items,
                                                   int currentIndex, engine::Action<int> onIndexChange,
                                                   int tabIndex = -1);
    std::shared_ptr<DropdownModel> AddSwitchWidget(std::string label, std::vector<std::string> items,
                                                   int currentIndex,
                                                   engine::Action<int, const std::string&> onChange,
                                                   int tabIndex = -1);
    std::shared_ptr<InputModel> AddInputWidget(std::string label, engine::Action<const std::string&> setValue,
                                               int tabIndex = -1);
    std::shared_ptr<IntInputModel> AddInputIntWidget(std::string label, engine::Action<int> setValue,
                                                     int tabIndex = -1);
    std::shared_ptr<FloatInputModel> AddInputFloatWidget(std::string label, engine::Action<float> setValue,
                                                         int tabIndex = -1);
    std::shared_ptr<TumblerModel> AddTumblerWidget(std::string label, bool isOn,
                                                   engine::Action<bool> onChange, int tabIndex = -1);
    std::shared_ptr<SeparatorModel> AddSeparator(std::string label, int tabIndex = -1);
    std::shared_ptr<SliderModel> AddSlider(std::string label, float value, float minValue, float maxValue,
                                           engine::Action<float> onChange, int tabIndex = -1);
    std::shared_ptr<ColorSchemeModel> AddColorSchemeWidget(int tabIndex = -1);
    // The legacy camera presets have no counterpart here: nothing is added.
    void AddStaticCameraPresetsWidget(int tabIndex = -1);

    engine::Ref<DevContent> devContent;  // Lives as long as the engine.
};

}  // namespace tools::dev_menu
