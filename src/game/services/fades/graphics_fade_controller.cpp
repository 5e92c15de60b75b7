/*
 * Keeps a wanted alpha and the one last applied, and passes the first on to the graphics when the
 * two differ.
 */
#include "game/services/fades/graphics_fade_controller.h"

#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"

namespace game::services {

void GraphicsFadeController::Describe(engine::Schema<GraphicsFadeController>& schema) {
    schema.Field("alpha", &GraphicsFadeController::alpha);
}

void GraphicsFadeController::SetAlphaAtOnce(float value) {
    alpha = value;
    Apply();
}

engine::Tween GraphicsFadeController::DoFade(float endValue, float duration) {
    return engine::TweenFade(this, *this, endValue, duration);
}

void GraphicsFadeController::OnCreated() {
    const auto found = Object().GetComponentsInChildren<engine::Graphic>(engine::Inactive::Include);
    graphics.assign(found.begin(), found.end());
    // Unconditional, because the graphics may have been authored with an alpha of their own even
    // where the two fields already agree.
    Apply();
}

void GraphicsFadeController::ApplyIfChanged() {
    if (!engine::Approximately(currentAlpha, alpha)) {
        Apply();
    }
}

void GraphicsFadeController::Apply() {
    currentAlpha = alpha;
    for (const auto& graphic : graphics) {
        // A graphic may have been destroyed since the list was made.
        if (graphic) {
            graphic->SetAlpha(currentAlpha);
        }
    }
}

}  // namespace game::services
