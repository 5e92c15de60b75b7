/*
 * Counts down between checks and raises the event on each check that finds the weapon outside its
 * bounds, so listeners may hear it repeatedly.
 */
#include "game/battle/weapons/collision/bounds_checker.h"

#include "engine/scene/schema.h"

namespace game::weapons {

void BoundsChecker::Describe(engine::Schema<BoundsChecker>& schema) {
    schema.Base<ActivatableComponent>()
        .Field("checkInterval", &BoundsChecker::checkInterval)
        .Field("onOutOfBounds", &BoundsChecker::OnOutOfBounds);
}

void BoundsChecker::CustomFixedUpdate(float fixedDeltaTime) {
    if (!IsActive()) {
        return;
    }
    // The step that uses up the countdown still returns; the check waits for the next one.
    if (currentCheckInterval > 0) {
        currentCheckInterval -= fixedDeltaTime;
        return;
    }
    currentCheckInterval = checkInterval;
    if (!weaponBounds.Contains(Object().Position())) {
        OnOutOfBounds.Raise();
    }
}

}  // namespace game::weapons
