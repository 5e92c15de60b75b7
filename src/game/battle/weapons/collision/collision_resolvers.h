#pragma once

#include <optional>

#include "engine/core/enum.h"
#include "game/battle/weapons/collision/cast_collision_detection.h"

namespace engine {
class Collider;
}

// What a projectile does about the hits that its detector reports. Each is wired to a detector's
// "onCollided".
namespace game::weapons {

// Stops at the first hit and reports it, with the hit collider as payload.
class BasicCollisionResolver final : public ActivatableComponent {
public:
    ContactEvent OnCollided;

    static void Describe(engine::Schema<BasicCollisionResolver>& schema);

    void ResolveCollisions(const CollisionData& data);

private:
    engine::Ref<AbstractMotion> activeMotion;
};

// How a bounce turns a velocity.
struct BounceSettings {
    enum class BounceMode { None, Reflect, OverrideNormal };
    BOOST_DESCRIBE_NESTED_ENUM(BounceMode, None, Reflect, OverrideNormal)

    BounceMode bounceMode = BounceMode::Reflect;
    engine::Vec2 overrideNormal{0, 1};
    float bounceDamping = 0.7f;  // The share of speed kept.
    bool useMinVerticalBounceSpeed = false;
    float minVerticalBounceSpeed = 0;  // Units a second upwards, at the least.

    static void Describe(engine::Schema<BounceSettings>& schema);

    engine::Vec2 GetResultVector(engine::Vec2 currentVelocity, engine::Vec2 surfaceNormal,
                                 bool shouldOpposeDirection) const;
};

// Bounces off whatever it meets until it is too slow, and then lands. It reports the bounces it was asked to
// count, and no more, though it goes on bouncing.
class BounceCollisionResolver final : public ActivatableComponent {
public:
    ContactEvent OnBounced;
    ContactEvent OnTargetBouncesReached;
    ContactEvent OnLanded;

    static void Describe(engine::Schema<BounceCollisionResolver>& schema);

    void ResolveCollisions(const CollisionData& data);
    // From then on it turns back along its path, when the contact lies to its left.
    void InitializeTargetDirection(const ContactData& contact);

private:
    void OnDeinitialize() override;
    void Reflect(const engine::RaycastHit& hit);
    void CountBounce();

    engine::Ref<AbstractMotion> activeMotion;
    engine::Ref<engine::Collider> activeCollider;
    bool unlimitedBounces = false;
    int targetBounces = 1;
    float bounceThreshold = 10;  // A squared speed: slower bounces land.
    BounceSettings bounceSettings;

    int currentBounces = 0;
    std::optional<engine::Vec2> lastImpactPoint;
    bool shouldOpposeDirection = false;
};

// Reports the first hit on a shooter, with the shooter's own collider as payload, and ignores the rest.
class ShooterCollisionResolver final : public ActivatableComponent {
public:
    ContactEvent OnCollided;

    static void Describe(engine::Schema<ShooterCollisionResolver>& schema);

    void ResolveCollisions(const CollisionData& data);
};

// Reports the first hit on something that sets off mines.
class MineCollisionResolver final : public ActivatableComponent {
public:
    ContactEvent OnCollided;

    static void Describe(engine::Schema<MineCollisionResolver>& schema);

    void ResolveCollisions(const CollisionData& data);
};

}  // namespace game::weapons
