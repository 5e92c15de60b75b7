/*
 * Writes a colour into a named property of each listed renderer. ColorChanger walks its targets in
 * list order, and each target checks its own setup before it writes. A target that throws ends the
 * walk: those before it are already recoloured, those after it are not.
 */
#include "game/battle/arena/color_changer.h"

#include "engine/render/renderer.h"
#include "engine/scene/schema.h"

namespace game::arena {

void RendererPropertiesChanger::Describe(engine::Schema<RendererPropertiesChanger>& schema) {
    schema.Field("renderer", &RendererPropertiesChanger::renderer)
        .Field("propertyToChange", &RendererPropertiesChanger::propertyToChange);
}

void RendererPropertiesChanger::ApplyColor(engine::Color color) const {
    if (!renderer || propertyToChange.empty()) {
        throw RendererPropertiesChangerException();
    }
    renderer->Properties().SetColor(propertyToChange, color);
}

void RendererPropertiesChanger::ApplyColorByIndex(engine::Color color, int materialIndex) const {
    if (!renderer || propertyToChange.empty()) {
        throw RendererPropertiesChangerException();
    }
    // The setup check comes first, so a target without a renderer throws even for an index that
    // would change nothing.
    if (materialIndex == 0) {
        renderer->Properties().SetColor(propertyToChange, color);
    }
}

void ColorChanger::Describe(engine::Schema<ColorChanger>& schema) {
    schema.Field("rendererTargets", &ColorChanger::rendererTargets)
        .Action("ApplyColor", &ColorChanger::ApplyColor);
}

void ColorChanger::ApplyColor(engine::Color color) const {
    for (const RendererPropertiesChanger& target : rendererTargets) {
        target.ApplyColor(color);
    }
}

void ColorChanger::ApplyColorByIndex(engine::Color color, int materialIndex) const {
    for (const RendererPropertiesChanger& target : rendererTargets) {
        target.ApplyColorByIndex(color, materialIndex);
    }
}

}  // namespace game::arena
