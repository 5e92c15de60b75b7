#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace game::arena {
class ColorChanger;
}

namespace game::terrain {

// Recolours what its colour changer covers with the background colour that the developer panel picks for
// recordings: at once, when one is already picked, and at every new pick while it is enabled.
class SampleColorChangeListener final : public engine::Component {
public:
    static void Describe(engine::Schema<SampleColorChangeListener>& schema);

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void ApplyColor(engine::Color color);

    engine::Ref<arena::ColorChanger> colorChanger;
    bool subscribed = false;
};

}  // namespace game::terrain
