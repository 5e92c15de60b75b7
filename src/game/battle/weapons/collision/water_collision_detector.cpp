/*
 * Polls whether the target collider overlaps anything that the contact filter lets through, and
 * raises an event when the answer differs from the remembered one. Deinitializing drops the
 * starting state, so the next use learns it afresh.
 */
#include "game/battle/weapons/collision/water_collision_detector.h"

#include "engine/physics/collider.h"
#include "engine/scene/schema.h"

namespace game::weapons {

void WaterCollisionDetector::Describe(engine::Schema<WaterCollisionDetector>& schema) {
    schema.Base<ActivatableComponent>()
        .Field("targetCollider", &WaterCollisionDetector::targetCollider)
        .Field("contactFilter2D", &WaterCollisionDetector::contactFilter2D)
        .Field("onWaterEnter", &WaterCollisionDetector::OnWaterEnter)
        .Field("onWaterExit", &WaterCollisionDetector::OnWaterExit);
}

void WaterCollisionDetector::CustomFixedUpdate(float) {
    // Inactive steps leave the remembered state alone, so a change during them is reported on the
    // next active step.
    if (!IsActive()) {
        return;
    }
    const bool overlaps = targetCollider->Overlap(contactFilter2D, collidedResults) > 0;
    if (!waterStateInited) {
        waterStateInited = true;
        isInsideWater = overlaps;
        return;
    }
    if (overlaps && !isInsideWater) {
        // Set before the event, so a listener that asks IsInsideWater gets the new answer.
        isInsideWater = true;
        OnWaterEnter.Raise(MakeContact());
    } else if (!overlaps && isInsideWater) {
        isInsideWater = false;
        OnWaterExit.Raise(MakeContact());
    }
}

ContactData WaterCollisionDetector::MakeContact() const {
    return {Position(), ColliderPayload{targetCollider}};
}

}  // namespace game::weapons
