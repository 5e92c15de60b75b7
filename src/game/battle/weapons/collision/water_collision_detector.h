#pragma once

#include "engine/physics/physics.h"
#include "game/battle/weapons/weapon_component.h"
#include "game/services/updater_service.h"

namespace game::weapons {

// Tells when the weapon's collider enters or leaves the water. It learns on its first active step whether it
// starts in the water, and raises nothing for that.
class WaterCollisionDetector final : public ActivatableComponent, public services::IFixedUpdatable {
public:
    // At the detector, with the weapon's own collider as payload.
    ContactEvent OnWaterEnter;
    ContactEvent OnWaterExit;

    static void Describe(engine::Schema<WaterCollisionDetector>& schema);

    bool IsInsideWater() const { return isInsideWater; }
    void CustomFixedUpdate(float fixedDeltaTime) override;

private:
    void OnDeinitialize() override { waterStateInited = false; }
    ContactData MakeContact() const;

    engine::Ref<engine::Collider> targetCollider;
    engine::ContactFilter contactFilter2D;

    engine::Physics::Colliders collidedResults;
    bool waterStateInited = false;
    bool isInsideWater = false;
};

}  // namespace game::weapons
