#pragma once

#include "engine/physics/physics.h"
#include "game/battle/weapons/collision/collision_detection_filter.h"
#include "game/battle/weapons/weapon_component.h"
#include "game/services/updater_service.h"

namespace engine {
class BoxCollider;
class CircleCollider;
}  // namespace engine

namespace game::weapons {

class AbstractMotion;

// The hits of one sweep, nearest first. They are the detector's own list, refilled in the next physics step.
struct CollisionData {
    const engine::Physics::Hits& collisionResults;
};

using CollisionEvent = engine::Event<const CollisionData&>;

// Sweeps the projectile's shape along the path that it is about to travel, in every physics step after the
// motions have set their velocities, and reports what it would hit. Resolvers decide what to do about it.
class CastCollisionDetection : public ActivatableComponent, public services::IFixedUpdatable {
public:
    CollisionEvent OnCollided;

    static void Describe(engine::Schema<CastCollisionDetection>& schema);

    void CustomFixedUpdate(float fixedDeltaTime) override;

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

    // Fills the list with the hits of this step's path.
    virtual void CastTest(engine::Physics::Hits& results) const = 0;
    const AbstractMotion& Motion() const { return *motion; }
    const engine::ContactFilter& Filter() const { return contactFilter; }

private:
    engine::Ref<AbstractMotion> motion;
    engine::ContactFilter contactFilter;
    CollisionDetectionFilter collisionDetectionFilter;

    engine::Physics::Hits collisionResults;
};

// Sweeps the circle of its collider: the offset and radius as authored, unscaled and unturned.
class CircleCastCollisionDetection final : public CastCollisionDetection {
public:
    static void Describe(engine::Schema<CircleCastCollisionDetection>& schema);

private:
    void CastTest(engine::Physics::Hits& results) const override;

    engine::Ref<engine::CircleCollider> circleCollider;
};

// Sweeps the box of its collider, turned along the flight.
class BoxCastCollisionDetection final : public CastCollisionDetection {
public:
    static void Describe(engine::Schema<BoxCastCollisionDetection>& schema);

private:
    void CastTest(engine::Physics::Hits& results) const override;

    engine::Ref<engine::BoxCollider> boxCollider;
};

}  // namespace game::weapons
