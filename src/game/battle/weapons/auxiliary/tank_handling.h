#pragma once

#include <optional>
#include <vector>

#include "game/battle/weapons/weapon_component.h"

namespace game::arena {
class CollisionReporter2D;
}  // namespace game::arena

namespace game::weapons {

class IShooter;
class IVehicleMotion;
class SplineMotion;

// Draws the ships that a trigger reports towards this object: each drives at it, without fuel, until the
// trigger reports it gone.
class TankMover final : public WeaponComponent {
public:
    using Reporters = std::vector<engine::Ref<arena::CollisionReporter2D>>;

    static void Describe(engine::Schema<TankMover>& schema);

    void MoveTanks(const Reporters& reporters);
    void StopTanks(const Reporters& reporters);

private:
    float moveSpeed = 0;  // Authored, but the ships keep their own speed.
};

// Carries the shooter along with a rolling motion: each physics step the shooter moves as far along as the
// motion's object has, and is seated on the ground line there. Every stage starts from a muzzle, ahead of its
// hull, so the shooter keeps the distance it had from the object at the first step rather than jumping onto
// it.
class TankTow final : public ActivatableComponent {
public:
    static void Describe(engine::Schema<TankTow>& schema);

protected:
    // Throws WeaponException without a shooter, or with one that is not a vehicle.
    void OnInitialize() override;
    void OnDeinitialize() override;
    void FixedUpdate(float fixedDeltaTime) override;

private:
    engine::Ref<SplineMotion> activeMotion;

    IShooter* shooter = nullptr;
    engine::Ref<IVehicleMotion> motionController;
    std::optional<float> hullOffsetX;  // The shooter's x less the object's, from the first carried step.
};

}  // namespace game::weapons
