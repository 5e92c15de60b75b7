/*
 * Lets a developer recolour scheme presets in the menu and turns the edits into JSON and back. The
 * view owns working copies of the manager's schemes, and the model reads and writes those copies
 * through its bound view, so it has nothing to save or load into before binding. Choices run down
 * a chain: a scheme fills the preset and target lists, a target fills the parameter list, and a
 * preset or parameter refreshes the colour widget. A colour picked there goes back into the
 * working copy at the current indices.
 */
#include "tools/dev_menu/color_scheme_widget.h"

#include <nlohmann/json.hpp>

#include "engine/scene/schema.h"
#include "tools/dev_menu/widget_models.h"
#include "tools/dev_menu/widget_views.h"
#include "tools/ua_color_scheme_editor/ua_color_schemes.h"

namespace tools::dev_menu {

using ua_color_scheme_editor::ColorScheme;
using ua_color_scheme_editor::ColorSchemeManager;
using ua_color_scheme_editor::ColorSchemePreset;

const std::vector<ColorScheme>* ColorSchemeModel::ColorSchemes() const {
    auto* view = BoundView<ColorSchemeView>();
    return view ? &view->WorkingSchemes() : nullptr;
}

// Matches by id at each level, so the order of schemes and presets may change between saving and
// loading. A missing "presets" or "colors" counts as empty, but a value of the wrong JSON type
// throws; colours written before that stay, and the caller has to catch it, as
// DevContent::PopulateWidget does.
void ColorSchemeModel::PopulateData(const engine::Json& saved) {
    auto* view = BoundView<ColorSchemeView>();
    if (!view || !saved.is_array()) {
        return;
    }
    for (const engine::Json& savedScheme : saved) {
        const std::string id = savedScheme.value("id", "");
        auto& schemes = view->WorkingSchemes();
        const auto scheme = std::ranges::find(schemes, id, &ColorScheme::id);
        if (scheme == schemes.end()) {
            continue;
        }
        const engine::Json savedPresets = savedScheme.value("presets", engine::Json::array());
        for (const engine::Json& savedPreset : savedPresets) {
            const std::string presetId = savedPreset.value("id", "");
            const auto preset = std::ranges::find(scheme->presets, presetId, &ColorSchemePreset::id);
            if (preset == scheme->presets.end()) {
                continue;
            }
            const engine::Json colors = savedPreset.value("colors", engine::Json::object());
            for (const auto& [colorId, color] : colors.items()) {
                scheme->SetColor(*preset, colorId, ColorFromJson(color));
            }
        }
    }
}

// Builds the same nesting that PopulateData reads: schemes, their presets, then colours keyed by
// colour id. Without a bound view the result still has "ColorSchemes", as an empty array.
engine::Json ColorSchemeModel::Save() const {
    engine::Json schemes = engine::Json::array();
    if (const auto* working = ColorSchemes()) {
        for (const ColorScheme& scheme : *working) {
            engine::Json presets = engine::Json::array();
            for (const ColorSchemePreset& preset : scheme.presets) {
                engine::Json colors = engine::Json::object();
                for (const auto& [colorId, color] : preset.colors) {
                    colors[colorId] = ColorToJson(color);
                }
                presets.push_back({{"id", preset.id}, {"colors", std::move(colors)}});
            }
            schemes.push_back({{"id", scheme.id}, {"presets", std::move(presets)}});
        }
    }
    return engine::Json{{"ColorSchemes", std::move(schemes)}};
}

void ColorSchemeModel::Load(const engine::Json& members) {
    if (const auto found = members.find("ColorSchemes"); found != members.end()) {
        PopulateData(*found);
    }
}

void ColorSchemeView::Describe(engine::Schema<ColorSchemeView>& schema) {
    schema.Base<WidgetView>()
        .Field("schemesList", &ColorSchemeView::schemesList)
        .Field("presetsList", &ColorSchemeView::presetsList)
        .Field("targetsList", &ColorSchemeView::targetsList)
        .Field("propertiesList", &ColorSchemeView::propertiesList)
        .Field("colorWidget", &ColorSchemeView::colorWidget);
}

// Defined here, like the destructor, because the header only declares ColorScheme, and making or
// destroying the vector of them needs the complete type.
ColorSchemeView::ColorSchemeView() = default;

ColorSchemeView::~ColorSchemeView() = default;

void ColorSchemeView::Init(const std::shared_ptr<WidgetModel>&) {
    // With no manager or no schemes there is nothing to pick, so the widget hides and its lists
    // are left without models.
    const ColorSchemeManager* manager = ColorSchemeManager::Instance();
    if (!manager || manager->colorSchemes.empty()) {
        Object().SetActive(false);
        return;
    }
    colorSchemes = manager->colorSchemes;

    colorWidgetModel = Labelled<ColorModel>("Цвет");
    colorWidgetModel->onChange = {this, &ColorSchemeView::OnColorChanged};
    Bind(colorWidgetModel, *colorWidget);
    // The handler is attached last, so neither the starting -1 nor the binding calls it while the
    // other lists may still lack a model.
    const auto makeList = [this](std::shared_ptr<DropdownModel>& list, DropdownView& view, const char* label,
                                 void (ColorSchemeView::*handler)(int)) {
        list = Labelled<DropdownModel>(label);
        list->SetValue(-1);
        Bind(list, view);
        list->onIndexChange = {this, handler};
    };
    makeList(presetsModel, *presetsList, "Пресет", &ColorSchemeView::OnPresetChanged);
    makeList(targetsModel, *targetsList, "Целевой объект", &ColorSchemeView::OnTargetChanged);
    makeList(propertiesModel, *propertiesList, "Параметр", &ColorSchemeView::OnPropertyChanged);

    // The other three lists exist by now, which OnColorSchemeChanged needs in order to fill them.
    // With a single scheme it is called directly and schemesModel stays null; otherwise selecting
    // entry 0 calls it through the list.
    if (colorSchemes.size() == 1) {
        schemesList->Object().SetActive(false);
        OnColorSchemeChanged(0);
    } else {
        makeList(schemesModel, *schemesList, "Цветовая схема", &ColorSchemeView::OnColorSchemeChanged);
        std::vector<std::string> names;
        for (const ColorScheme& scheme : colorSchemes) {
            names.push_back(scheme.displayName);
        }
        Fill(*schemesModel, std::move(names), 0);
    }
    // Until this point OnColorChanged ignores its calls, so the colour shown while the lists are
    // first filled is not taken for an edit.
    isInitialized = true;
}

// Going through -1 makes the last step a change even if the new options select the same position
// as the old ones, say 0 again after another target is picked.
void ColorSchemeView::Fill(DropdownModel& list, std::vector<std::string> options, int index) {
    list.SetOptions(std::move(options));
    list.SetValue(-1);
    list.SetValue(index);
}

// On the first run the presets are filled while currentTarget is still -1, so RefreshColor returns
// at once. Filling the targets then sets currentTarget to 0 and fills the parameters, and the
// selection of parameter 0 shows the colour.
void ColorSchemeView::OnColorSchemeChanged(int index) {
    currentScheme = index;
    const ColorScheme& scheme = colorSchemes.at(index);
    std::vector<std::string> presets;
    for (const ColorSchemePreset& preset : scheme.presets) {
        presets.push_back(preset.displayName);
    }
    Fill(*presetsModel, std::move(presets), scheme.activePreset);
    std::vector<std::string> targets;
    for (const auto& target : scheme.targets) {
        targets.push_back(target.displayName);
    }
    Fill(*targetsModel, std::move(targets), 0);
}

void ColorSchemeView::OnPresetChanged(int index) {
    currentPreset = index;
    colorSchemes.at(currentScheme).SetActivePreset(index);
    RefreshColor();
}

// Does not refresh the colour itself: selecting the first parameter does that through
// OnPropertyChanged.
void ColorSchemeView::OnTargetChanged(int index) {
    currentTarget = index;
    Fill(*propertiesModel, colorSchemes.at(currentScheme).targets.at(index).ShaderParams(), 0);
}

void ColorSchemeView::OnPropertyChanged(int index) {
    currentParameterIndex = index;
    RefreshColor();
}

void ColorSchemeView::RefreshColor() {
    if (currentScheme < 0 || currentPreset < 0 || currentTarget < 0) {
        return;
    }
    ColorScheme& scheme = colorSchemes.at(currentScheme);
    const auto& target = scheme.targets.at(currentTarget);
    const std::optional<std::string> colorId = target.GetColorId(currentParameterIndex);
    // An index past the target's parameters, such as 2 when there are two, has no colour to show,
    // and the widget keeps the one it has.
    if (!colorId || currentParameterIndex >= std::ssize(target.ShaderParams())) {
        return;
    }
    const ColorSchemePreset& preset = scheme.presets.at(currentPreset);
    if (!preset.colors.Contains(*colorId)) {
        return;
    }
    // The authored scheme is read by the same preset position, so that position is checked against
    // its own list first. Without a matching authored colour the widget's default is left alone.
    if (const ColorScheme* authored = ColorSchemeManager::GetScheme(scheme.id);
        authored && scheme.activePreset < std::ssize(authored->presets) &&
        authored->presets[scheme.activePreset].colors.Contains(*colorId)) {
        colorWidgetModel->SetDefaultColor(authored->presets[scheme.activePreset].GetColor(*colorId));
    }
    colorWidgetModel->SetValue(preset.GetColor(*colorId));
}

// Also runs when a refresh sets the widget's value; the colour written then is the one just read
// from the same place.
void ColorSchemeView::OnColorChanged(engine::Color color) {
    if (!isInitialized || currentScheme < 0 || currentPreset < 0 || currentTarget < 0) {
        return;
    }
    ColorScheme& scheme = colorSchemes.at(currentScheme);
    scheme.SetColor(scheme.presets.at(currentPreset), scheme.targets.at(currentTarget), currentParameterIndex,
                    color);
}

}  // namespace tools::dev_menu
