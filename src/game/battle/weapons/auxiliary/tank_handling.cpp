/*
 * Lets a weapon move vehicles in two ways. TankMover turns lists of collision reporters into the
 * start and finish of forced moves, while TankTow drags the shooter behind a moving object at each
 * physics step, between marking its motion as towed and clearing that mark.
 */
#include "game/battle/weapons/auxiliary/tank_handling.h"

#include "engine/scene/schema.h"
#include "game/battle/arena/collision_reporter.h"
#include "game/battle/weapons/combatants.h"
#include "game/battle/weapons/motion/spline_motions.h"
#include "game/battle/weapons/shot_data.h"

namespace game::weapons {

void TankMover::Describe(engine::Schema<TankMover>& schema) {
    schema.Field("moveSpeed", &TankMover::moveSpeed)
        .Action("MoveTanks", &TankMover::MoveTanks)
        .Action("StopTanks", &TankMover::StopTanks);
}

void TankMover::MoveTanks(const Reporters& reporters) {
    // The loop runs over a copy, so a change to the caller's list during these calls cannot
    // invalidate it.
    for (const Reporters::value_type& reporter : Reporters(reporters)) {
        if (!reporter) {
            continue;
        }
        if (auto* vehicle = reporter->TargetAs<IDrivenVehicle>()) {
            vehicle->StartForcedMove(Object());
        }
    }
}

void TankMover::StopTanks(const Reporters& reporters) {
    for (const Reporters::value_type& reporter : Reporters(reporters)) {
        if (!reporter) {
            continue;
        }
        if (auto* vehicle = reporter->TargetAs<IDrivenVehicle>()) {
            vehicle->FinishForcedMove();
        }
    }
}

void TankTow::Describe(engine::Schema<TankTow>& schema) {
    schema.Base<ActivatableComponent>().Field("activeMotion", &TankTow::activeMotion);
}

void TankTow::OnInitialize() {
    SetActive(true);
    hullOffsetX.reset();
    shooter = Shot().Shooter();
    if (!shooter) {
        throw WeaponException("No tank for tow");
    }
    if (auto* vehicle = dynamic_cast<IDrivenVehicle*>(shooter)) {
        vehicle->RemoveMovementBlock();
    }
    motionController = dynamic_cast<IVehicleMotion*>(shooter->Motion());
    if (!motionController) {
        // Dropping the shooter before the throw keeps FixedUpdate idle after a failed start.
        shooter = nullptr;
        throw WeaponException("Wrong controller type at TankTow");
    }
    motionController->SetTowed(true);
}

void TankTow::FixedUpdate(float) {
    if (!IsInUse() || !IsActive() || !shooter || !activeMotion || !motionController) {
        return;
    }
    const engine::Vec3 carried = activeMotion->Object().Position();
    engine::SceneObject& hull = shooter->SceneTransform();
    if (!hullOffsetX) {
        // Taken once, on the first step that carries: a hull at x 3 and an object at 5 give -2, so
        // when the object reaches 9 the hull is set to 7.
        hullOffsetX = hull.Position().x - carried.x;
    }
    hull.SetPosition(engine::Vec3(carried.x + *hullOffsetX, carried.y, hull.Position().z));
    // Comes after the move, so that the nearest point is sought from the new place.
    motionController->SetNearestSplinePosition();
}

void TankTow::OnDeinitialize() {
    SetActive(true);
    // The motion may already be gone, in which case there is no towed mark to clear.
    if (IVehicleMotion* motion = motionController.Get()) {
        motion->SetTowed(false);
    }
    motionController = nullptr;
    shooter = nullptr;
    hullOffsetX.reset();
}

}  // namespace game::weapons
