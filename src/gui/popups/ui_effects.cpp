/*
 * Hands one common anchor to a set of interface effects and lists them for the base controller.
 * The set is either given by the template or gathered from the children on creation, and
 * Initialize reaches just the effects in it at that moment.
 */
#include "gui/popups/ui_effects.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/ui/rect_transform.h"

namespace gui::popups {

void UiBaseEffect::Describe(engine::Schema<UiBaseEffect>& schema) {
    schema.Base<game::media::BaseEffect>()
        .Field("effectRoot", &UiBaseEffect::effectRoot)
        .Field("defaultEffectAnchor", &UiBaseEffect::defaultEffectAnchor);
}

void UiBaseEffect::Initialize(engine::SceneObject* effectAnchor) {
    // Replaces the anchor set in the template; passing null clears it.
    defaultEffectAnchor = effectAnchor ? effectAnchor->GetComponent<engine::RectTransform>() : nullptr;
}

void UiEffectsController::Describe(engine::Schema<UiEffectsController>& schema) {
    schema.Field("uiBaseEffects", &UiEffectsController::uiBaseEffects);
}

void UiEffectsController::OnCreated() {
    // A list set by hand is kept as it is, even if it leaves out some children.
    if (uiBaseEffects.empty()) {
        FillContainer();
    }
}

std::vector<game::media::BaseEffect*> UiEffectsController::Effects() const {
    std::vector<game::media::BaseEffect*> effects;
    for (const engine::Ref<UiBaseEffect>& effect : uiBaseEffects) {
        effects.push_back(effect.Get());
    }
    return effects;
}

void UiEffectsController::FillContainer() {
    // Clearing first keeps a repeated call from listing an effect twice.
    uiBaseEffects.clear();
    for (UiBaseEffect* effect : Object().GetComponentsInChildren<UiBaseEffect>(engine::Inactive::Include)) {
        uiBaseEffects.emplace_back(effect);
    }
}

void UiEffectsController::Initialize(engine::SceneObject* uiEffectAnchor) {
    for (const engine::Ref<UiBaseEffect>& effect : uiBaseEffects) {
        effect->Initialize(uiEffectAnchor);
    }
}

}  // namespace gui::popups
