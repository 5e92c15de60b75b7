#pragma once

#include <vector>

#include "engine/animation/tween.h"
#include "engine/scene/component.h"

namespace engine {
class Graphic;
}

namespace game::services {

// Gives one alpha to all the graphics that were at or below its object when it was created.
class GraphicsFadeController final : public engine::Component {
public:
    static void Describe(engine::Schema<GraphicsFadeController>& schema);

    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }  // Reaches the graphics late in the step.
    void SetAlphaAtOnce(float value);
    // The controller is the tween's owner and target.
    engine::Tween DoFade(float endValue, float duration);

private:
    void OnCreated() override;
    void OnEnabled() override { ApplyIfChanged(); }
    void LateUpdate(float) override { ApplyIfChanged(); }

    void ApplyIfChanged();
    void Apply();

    static constexpr float DefaultAlpha = 1;

    float alpha = DefaultAlpha;
    float currentAlpha = DefaultAlpha;  // As last applied.
    std::vector<engine::Ref<engine::Graphic>> graphics;
};

}  // namespace game::services
