#pragma once

#include <optional>

#include "game/battle/terrain/motion/path_motion.h"

namespace game::terrain {

// Sails a vehicle left and right through its path motion, with a push that dies away. It refuses to
// sail into the ground.
class WaterMotion final : public RampedMotion {
public:
    engine::Event<> OnStuck;  // On the first refused move after a free one.

    static void Describe(engine::Schema<WaterMotion>& schema);

    WaterMotion() { SetSpeedDirection(1); }

    void Initialize(float topSpeed, engine::Vec2 position);
    void SetPosition(engine::Vec2 position);
    engine::Vec3 Position() const { return targetTransform->Position(); }
    float CurrentSpeed() const override;
    // Replaces the push that is left.
    void Push(float horizontalSpeed) { pushSpeed = horizontalSpeed; }

    bool IsStucked() const { return isStucked; }
    void SetStucked(bool value) { isStucked = value; }

private:
    void ApplyMovement(float deltaTime) override;

    engine::Ref<SplinePathMotion> splinePathMotion;
    float colliderRadius = 0;   // World units, of the test against the ground.
    float pushDamping = 0.99f;  // Kept of the push in each update.

    engine::ContactFilter groundFilter;
    float pushSpeed = 0;  // World units a second, signed; added to the sailing.
    bool isStucked = false;
    // The height of the first grounding. Every later test uses it, so no wave lifts a hull over a shore.
    std::optional<float> collidedTargetYPos;
};

}  // namespace game::terrain
