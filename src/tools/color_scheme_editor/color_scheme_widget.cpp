/*
 * Fills three dropdowns from ColorSchemeStorage and turns each choice into a recolouring of the
 * scene through ColorScheme::Apply. Init subscribes the handlers, and the first LateUpdate after
 * it makes the opening selection. From then on a choice works downwards: a scheme picks its first
 * preset, a preset its first colour, and that colour is loaded into the colour control. An edit
 * travels the other way, into the chosen preset and on to the targets. The current scheme and
 * preset are pointers into the storage's vectors, so those vectors must not grow or shrink while
 * the widget holds them.
 */
#include "tools/color_scheme_editor/color_scheme_widget.h"

#include "engine/render/sprite.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/entry_controls.h"
#include "engine/ui/graphic.h"
#include "tools/color_scheme_editor/color_schemes.h"
#include "tools/legacy_menu/widget_views.h"

namespace tools::color_scheme_editor {

namespace {

// The strip samples the gradient at i / 256, so column 64 shows it at 0.25.
constexpr int GradientWidth = 256;
constexpr int GradientHeight = 8;

}  // namespace

// The handlers use these references without testing them, so a layout has to set all six.
void UIColorSchemesWidget::Describe(engine::Schema<UIColorSchemesWidget>& schema) {
    schema.Field("schemesList", &UIColorSchemesWidget::schemesList)
        .Field("presetsList", &UIColorSchemesWidget::presetsList)
        .Field("propertiesList", &UIColorSchemesWidget::propertiesList)
        .Field("colorWidget", &UIColorSchemesWidget::colorWidget)
        .Field("revertButton", &UIColorSchemesWidget::revertButton)
        .Field("gradientImage", &UIColorSchemesWidget::gradientImage);
}

void UIColorSchemesWidget::Init(const engine::Action<engine::Color, int>& onChange) {
    std::vector<ColorScheme>& schemes = ColorSchemeStorage::Instance().Schemes();
    // Without schemes the widget hides and leaves isInitialized false, so no handler is subscribed
    // and LateUpdate selects nothing.
    if (schemes.empty()) {
        Object().SetActive(false);
        return;
    }
    // The lists are emptied before the handlers are added, so emptying them cannot call one.
    schemesList->SetOptions({});
    presetsList->SetOptions({});
    propertiesList->SetOptions({});
    schemesList->OnValueChanged.Add(this, &UIColorSchemesWidget::OnChangeColorScheme);
    presetsList->OnValueChanged.Add(this, &UIColorSchemesWidget::OnChangePreset);
    propertiesList->OnValueChanged.Add(this, &UIColorSchemesWidget::OnAdapterPropertyChanged);
    revertButton->OnClick.Add(this, &UIColorSchemesWidget::OnRevertPreset);

    std::vector<std::string> names;
    for (const ColorScheme& scheme : schemes) {
        names.push_back(scheme.SchemeName());
    }
    schemesList->SetOptions(std::move(names));
    // Only the display is set here; the selection itself waits for LateUpdate.
    schemesList->SetValueWithoutNotify(0);

    onColorChangedCallback = onChange;
    colorWidget->Init("", engine::Color::White(), {this, &UIColorSchemesWidget::OnColorChanged});
    isInitialized = true;
}

void UIColorSchemesWidget::LateUpdate(float) {
    // Until Init has run, the left test stops before the exchange, so hasChosenFirst is still
    // false on the first frame after it. That frame gets the old value, false, and goes on; later
    // ones get true and return.
    if (!isInitialized || std::exchange(hasChosenFirst, true)) {
        return;
    }
    OnChangeColorScheme(0);
    // For a scheme without presets, OnAdapterPropertyChanged(0) would replace the -1 that stands
    // for no chosen colour.
    if (currentScheme && !currentScheme->Presets().empty()) {
        OnChangePreset(0);
        OnAdapterPropertyChanged(0);
    }
}

// Recolours the targets of the new scheme at once with its first preset. An index outside the
// storage leaves the selection as it was.
void UIColorSchemesWidget::OnChangeColorScheme(int index) {
    std::vector<ColorScheme>& schemes = ColorSchemeStorage::Instance().Schemes();
    if (index < 0 || index >= int(schemes.size())) {
        return;
    }
    currentScheme = &schemes[index];
    std::vector<ColorSchemePreset>& presets = currentScheme->Presets();

    std::vector<std::string> aliases;
    for (const ColorSchemePreset& preset : presets) {
        aliases.push_back(preset.PresetAlias);
    }
    presetsList->SetOptions(std::move(aliases));
    // A notification here would run OnChangePreset halfway through the switch; the first preset is
    // taken directly below instead.
    presetsList->SetValueWithoutNotify(0);
    if (presets.empty()) {
        currentPreset = nullptr;
        currentAdapterProperty = -1;
        presetsList->Object().SetActive(false);
    } else {
        currentPreset = &presets.front();
        // A single preset leaves nothing to choose, so the list shows from two upwards.
        presetsList->Object().SetActive(presets.size() >= 2);
    }

    const IColorAccess* access = currentScheme->ColorAccess();
    // Editing needs an accessor to name the colours and a preset to hold them.
    if (access && currentPreset && access->ColorsCount() > 0) {
        std::vector<std::string> fields;
        for (int field = 0; field < access->ColorsCount(); ++field) {
            fields.push_back(access->GetColorFieldNameByIndex(field));
        }
        propertiesList->SetOptions(std::move(fields));
        propertiesList->SetValueWithoutNotify(0);
        propertiesList->Object().SetActive(true);
        OnAdapterPropertyChanged(0);
    } else {
        propertiesList->Object().SetActive(false);
    }
    const bool showsGradient = access && access->IsGradientApplicable();
    gradientImage->Object().SetActive(showsGradient);

    if (currentPreset) {
        currentScheme->Apply(*currentPreset);
        if (showsGradient) {
            ShowGradient(*currentPreset);
        }
    }
}

void UIColorSchemesWidget::OnChangePreset(int index) {
    if (!currentScheme || index < 0 || index >= int(currentScheme->Presets().size())) {
        return;
    }
    currentPreset = &currentScheme->Presets()[index];
    // The list goes back to its first entry silently, and the explicit OnAdapterPropertyChanged(0)
    // below loads that colour from the new preset.
    propertiesList->SetValueWithoutNotify(0);
    currentScheme->Apply(*currentPreset);
    OnAdapterPropertyChanged(0);
}

// The colour shown is the preset's, not one read from the target. For a line whose preset holds
// one colour, index 1 changes the label to EndColor, but 1 < 1 fails and the control keeps its
// colour.
void UIColorSchemesWidget::OnAdapterPropertyChanged(int index) {
    currentAdapterProperty = index;
    const IColorAccess* access = currentScheme ? currentScheme->ColorAccess() : nullptr;
    colorWidget->SetLabel(access ? access->GetColorFieldNameByIndex(index) : std::string());
    // The authored presets are expected to hold a colour for every field the accessor names.
    if (currentPreset && index >= 0 && index < int(currentPreset->Colors.size())) {
        colorWidget->SetCurrentColor(currentPreset->Colors[index]);
    }
}

void UIColorSchemesWidget::OnColorChanged(engine::Color color) {
    if (!currentScheme) {
        return;
    }
    // The listener is told first, even without a preset; only storing the colour needs one.
    onColorChangedCallback(color, currentScheme->schemeId);
    if (currentPreset && currentAdapterProperty >= 0 &&
        currentAdapterProperty < int(currentPreset->Colors.size())) {
        currentPreset->Colors[currentAdapterProperty] = color;
        // Apply takes a whole preset, so the other colours are written again along with the edited
        // one.
        currentScheme->Apply(*currentPreset);
    }
}

// The colour control is not touched either, and the next edit applies the preset with all its
// earlier edits.
void UIColorSchemesWidget::OnRevertPreset() {
    if (currentScheme) {
        currentScheme->RevertChanges();
    }
}

void UIColorSchemesWidget::ShowGradient(const ColorSchemePreset& preset) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "gradient";
    sprite->texture = GenerateTextureFromGradient(preset.Gradient, GradientWidth, GradientHeight);
    sprite->size = {GradientWidth, GradientHeight};
    gradientImage->SetSprite(engine::Asset<engine::Sprite>(std::move(sprite)));
}

}  // namespace tools::color_scheme_editor
