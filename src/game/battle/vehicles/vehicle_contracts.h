#pragma once

#include "engine/core/math.h"
#include "game/battle/vehicles/vehicle_enums.h"

namespace engine {
class SceneObject;
}

namespace game::weapons {
struct DamageData;
}

namespace game::vehicles {

// Whatever an aim handler and its trajectory view aim from.
class IAimSource {
public:
    virtual ~IAimSource() = default;

    // A world direction whose length is the share of full launch power.
    virtual engine::Vec2 AimVector() const = 0;
    virtual void SetAimVector(engine::Vec2 value) = 0;
    virtual engine::Vec3 AimStartPoint() const = 0;
    virtual engine::SceneObject& SceneTransform() const = 0;
    virtual VehicleDirection Direction() const = 0;
    // The handler's answer with the new world aim vector.
    virtual void UpdateAim(engine::Vec2 worldAimVector) = 0;
};

// Decides whether a vehicle may sail a way: the vehicle itself, unless the tutorial replaces it.
class IMoveDirectionDelegate {
public:
    virtual ~IMoveDirectionDelegate() = default;

    // Negative is left.
    virtual bool IsDirectionEnabled(float direction) = 0;
};

// Sees every record on its way to the health; the receiver passes it through unchanged.
class IDamageModifier {
public:
    virtual ~IDamageModifier() = default;

    virtual weapons::DamageData ModifyDamage(const weapons::DamageData& damageData) = 0;
};

}  // namespace game::vehicles
