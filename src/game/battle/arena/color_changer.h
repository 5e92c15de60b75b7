#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class Renderer;
}

namespace game::arena {

// clang-format off
struct RendererPropertiesChangerException : std::runtime_error { RendererPropertiesChangerException() : runtime_error("RendererPropertiesChanger not initialized correctly.") {} };
// clang-format on

// One colour property of one renderer, set through the renderer's own properties so that its shared material
// stays untouched.
struct RendererPropertiesChanger {
    engine::Ref<engine::Renderer> renderer;
    std::string propertyToChange;

    static void Describe(engine::Schema<RendererPropertiesChanger>& schema);

    // Both throw RendererPropertiesChangerException without a renderer or a property name.
    void ApplyColor(engine::Color color) const;
    // A renderer here has one material, at index 0; any other index changes nothing.
    void ApplyColorByIndex(engine::Color color, int materialIndex) const;
};

// Recolours one property of several renderers at once.
class ColorChanger final : public engine::Component {
public:
    static void Describe(engine::Schema<ColorChanger>& schema);

    void ApplyColor(engine::Color color) const;
    void ApplyColorByIndex(engine::Color color, int materialIndex) const;

private:
    std::vector<RendererPropertiesChanger> rendererTargets;
};

}  // namespace game::arena
