#pragma once

#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Dropdown;
class Image;
}  // namespace engine

namespace tools::legacy_menu {
class UIColorWidget;
}  // namespace tools::legacy_menu

namespace tools::color_scheme_editor {

struct ColorScheme;
struct ColorSchemePreset;

// The legacy menu's colour-scheme view: pick a scheme of the storage, one of its presets and one of its
// colours, and edit that colour on the running scene. Revert puts back the target's own colours; the edited
// preset stays edited.
class UIColorSchemesWidget final : public engine::Component {
public:
    static void Describe(engine::Schema<UIColorSchemesWidget>& schema);

    // `onChange` hears every edited colour with its scheme's id.
    void Init(const engine::Action<engine::Color, int>& onChange);

private:
    void LateUpdate(float deltaTime) override;

    void OnChangeColorScheme(int index);
    void OnChangePreset(int index);
    void OnAdapterPropertyChanged(int index);
    void OnColorChanged(engine::Color color);
    void OnRevertPreset();
    void ShowGradient(const ColorSchemePreset& preset);

    engine::Ref<engine::Dropdown> schemesList;
    engine::Ref<engine::Dropdown> presetsList;
    engine::Ref<engine::Dropdown> propertiesList;
    engine::Ref<legacy_menu::UIColorWidget> colorWidget;
    engine::Ref<engine::Button> revertButton;
    engine::Ref<engine::Image> gradientImage;

    // Borrowed from the storage, which outlives every view.
    ColorScheme* currentScheme = nullptr;
    ColorSchemePreset* currentPreset = nullptr;
    int currentAdapterProperty = -1;
    engine::Action<engine::Color, int> onColorChangedCallback;
    bool isInitialized = false;  // Until then, the first late frame chooses the first scheme.
    bool hasChosenFirst = false;
};

}  // namespace tools::color_scheme_editor
