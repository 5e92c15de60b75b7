#pragma once

#include "game/battle/weapons/motion/arc_motion.h"
#include "game/services/updater_service.h"

// Small components that change a motion once, when a template event asks: a contact, an activation, a timer.
// Each offers a call at a contact and one in place; the contact itself is not used. Triggered twice, a
// factor applies twice.
namespace game::weapons {

class WeaponCameraWrapper;

// Multiplies the motion's velocity by the factor.
class AbstractMotionSpeedModifier final : public engine::Component {
public:
    static void Describe(engine::Schema<AbstractMotionSpeedModifier>& schema);

    void SpeedUp();

private:
    engine::Ref<AbstractMotion> abstractMotion;
    float speedVelocityMultiplier = 2;
};

// Multiplies the arc's gravity by the factor.
class ArcMotionGravityModifier final : public engine::Component {
public:
    static void Describe(engine::Schema<ArcMotionGravityModifier>& schema);

    void OverrideGravity();

private:
    engine::Ref<ArcMotion> arcMotion;
    float gravityMultiplier = 0.5f;
};

// Strengthens the gravity at once, then turns it over a while.
class ArcMotionGravityRotatorModifier final : public WeaponComponent {
public:
    static void Describe(engine::Schema<ArcMotionGravityRotatorModifier>& schema);

    void PerformModifier();
    // The next turn goes the other way.
    void InverseAngle() { rotationAngle = -rotationAngle; }

private:
    void OnCreated() override { initialRotationAngle = rotationAngle; }
    void OnDeinitialize() override;

    engine::Ref<ArcMotion> arcMotion;
    float durationOfReverse = 1;  // Seconds.
    float rotationAngle = 89;     // Degrees.
    float gravityMultiplier = 2;

    float initialRotationAngle = 89;
};

// Throws the projectile up again, keeping its horizontal direction.
class ArcMotionJumpModifier final : public engine::Component {
public:
    static void Describe(engine::Schema<ArcMotionJumpModifier>& schema);

    void Jump();

private:
    engine::Ref<AbstractMotion> arcMotion;
    // The new speed: a share of the old one, or else a fixed speed in units a second.
    bool useVelocityMultiplier = true;
    float jumpVelocityMultiplier = 0.5f;
    float jumpVelocity = 10;
    engine::Vec2 jumpDirection{1, 1};  // Mirrored for a leftward flight.
};

// Sets the heading spinning, a spin that dies away.
class ArcMotionVelocityRotatorModifier final : public WeaponComponent, public services::IFixedUpdatable {
public:
    static void Describe(engine::Schema<ArcMotionVelocityRotatorModifier>& schema);

    void PerformModifier();
    void CustomFixedUpdate(float fixedDeltaTime) override;

private:
    void OnDeinitialize() override { isActivated = false; }

    engine::Ref<AbstractMotion> arcMotion;
    float rotationSpeed = -180;        // Degrees a second.
    float speedMultiplier = 1;         // Applied to the velocity once, when it starts.
    float angleDeliminatorSpeed = 10;  // How fast the spin dies away: the share of it lost a second.

    bool isActivated = false;
    float currentRotationSpeed = 0;
};

// Throws the projectile back the way it came, turned and slowed.
class MotionReboundModifier final : public engine::Component {
public:
    static void Describe(engine::Schema<MotionReboundModifier>& schema);

    void Rebound();

private:
    engine::Ref<AbstractMotion> motion;
    float reboundVelocityMultiplier = 0.5f;
    float reboundAngle = 45;  // Degrees.
    float reboundGravityMultiplier = 1;
};

// Turns the object about.
class InvertTransformModifier final : public engine::Component {
public:
    static void Describe(engine::Schema<InvertTransformModifier>& schema);

    void InvertTransformDirection();
};

// Has the camera follow the weapon when it points along a direction.
class WeaponCameraDirectionModifier final : public engine::Component {
public:
    static void Describe(engine::Schema<WeaponCameraDirectionModifier>& schema);

    void InitializeIfNeeded();

private:
    engine::Ref<WeaponCameraWrapper> cameraWrapper;
    engine::Vec2 directionToActivate{0, -1};
    float minimalThreshold = 0.5f;  // Of the dot product with the object's up axis.
    float priority = 1;
};

}  // namespace game::weapons
