#pragma once

#include <memory>
#include <vector>

#include "tools/dev_menu/widget.h"
#include "tools/dev_menu/widget_models_fwd.h"

namespace tools::ua_color_scheme_editor {
struct ColorScheme;
struct ColorSchemePreset;
struct Target;
}  // namespace tools::ua_color_scheme_editor

namespace tools::dev_menu {

class ColorSchemeView;
class ColorView;
class DropdownView;

// Edits the colours of the recolourable schemes' presets, and keeps the edits in "ua_data.json". Its saved
// form is "ColorSchemes": every working scheme's id and, for each preset, its id and colours.
class ColorSchemeModel final : public WidgetModel {
public:
    static constexpr auto ModelId = "color_scheme_model";

    ColorSchemeModel() { SetId(ModelId); }

    // The view's working copies; none until it is bound.
    const std::vector<ua_color_scheme_editor::ColorScheme>* ColorSchemes() const;
    // Writes the saved colours into the working copies; schemes and presets that are gone are skipped.
    void PopulateData(const engine::Json& colorSchemes);

    engine::Json Save() const override;
    void Load(const engine::Json& members) override;
};

// Picks a scheme, a preset, a target and one of its parameters, and edits that colour. The manager's own
// schemes stay as authored, so reverting the colour widget returns to them.
class ColorSchemeView final : public WidgetView {
public:
    static void Describe(engine::Schema<ColorSchemeView>& schema);

    ColorSchemeView();
    ~ColorSchemeView() override;

    void Init(const std::shared_ptr<WidgetModel>& model) override;
    std::vector<ua_color_scheme_editor::ColorScheme>& WorkingSchemes() { return colorSchemes; }

private:
    void OnColorSchemeChanged(int index);
    void OnPresetChanged(int index);
    void OnTargetChanged(int index);
    void OnPropertyChanged(int index);
    void OnColorChanged(engine::Color color);
    void RefreshColor();
    static void Fill(DropdownModel& list, std::vector<std::string> options, int index);

    engine::Ref<DropdownView> schemesList;
    engine::Ref<DropdownView> presetsList;
    engine::Ref<DropdownView> targetsList;
    engine::Ref<DropdownView> propertiesList;
    engine::Ref<ColorView> colorWidget;

    std::shared_ptr<DropdownModel> schemesModel;
    std::shared_ptr<DropdownModel> presetsModel;
    std::shared_ptr<DropdownModel> targetsModel;
    std::shared_ptr<DropdownModel> propertiesModel;
    std::shared_ptr<ColorModel> colorWidgetModel;

    std::vector<ua_color_scheme_editor::ColorScheme> colorSchemes;
    int currentScheme = -1;  // Indices into colorSchemes and its lists; -1 for none.
    int currentPreset = -1;
    int currentTarget = -1;
    int currentParameterIndex = 0;
    bool isInitialized = false;
};

}  // namespace tools::dev_menu
