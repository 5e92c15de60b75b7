/*
 * Controls which parts of the interface catch touches, either by switching a blocking object or by
 * setting the graphics themselves. The blocking object follows the map of counts, being active
 * while a name is left in it.
 */
#include "game/services/ui/touch_components.h"

#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"

namespace game::services {

void TouchBlockerController::Describe(engine::Schema<TouchBlockerController>& schema) {
    schema.Field("targetSceneObject", &TouchBlockerController::targetSceneObject);
}

void TouchBlockerController::Initialize() {
    blockers.clear();
    SetBlockerEnabled(false);
}

void TouchBlockerController::Block(const std::string& id) {
    ++blockers[id];
    SetBlockerEnabled(true);
}

void TouchBlockerController::Unblock(const std::string& id) {
    // After two blocks under one name, the first Unblock leaves 1 and the second erases the entry.
    // For an unknown name the count goes from 0 to -1 and is erased too, so no debt is left for a
    // later Block.
    if (--blockers[id] <= 0) {
        blockers.erase(id);
    }
    SetBlockerEnabled(!blockers.empty());
}

void RaycastTargetEnabler::SetAll(bool isTouchable) {
    for (auto* graphic : Object().GetComponentsInChildren<engine::Graphic>(engine::Inactive::Include)) {
        graphic->SetTouchable(isTouchable);
    }
}

}  // namespace game::services
