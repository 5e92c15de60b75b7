/*
 * Changes a motion, or the object or camera that goes with it, when a template event fires an
 * action. The motion modifiers read the current velocity or gravity and write a new value through
 * QueueVelocityChange or OverrideGravity, so each builds on what earlier ones left. Two of them
 * work on after the event: the gravity rotator through a tween, the velocity rotator through fixed
 * updates. Both stop when they are deinitialized.
 */
#include "game/battle/weapons/motion/motion_modifiers.h"

#include "engine/animation/tween.h"
#include "engine/scene/schema.h"
#include "game/battle/weapons/auxiliary/weapon_camera.h"

namespace game::weapons {

void AbstractMotionSpeedModifier::Describe(engine::Schema<AbstractMotionSpeedModifier>& schema) {
    schema.Field("abstractMotion", &AbstractMotionSpeedModifier::abstractMotion)
        .Field("speedVelocityMultiplier", &AbstractMotionSpeedModifier::speedVelocityMultiplier)
        .Action("PerformModifier", &AbstractMotionSpeedModifier::SpeedUp)
        .Action("SpeedUp", &AbstractMotionSpeedModifier::SpeedUp);
}

void AbstractMotionSpeedModifier::SpeedUp() {
    // Scales both components alike, so the heading stays: a factor of 2 takes (3, 4) to (6, 8),
    // speed 5 to 10. A sleeping motion has zero velocity, which stays zero.
    abstractMotion->QueueVelocityChange(abstractMotion->Velocity() * speedVelocityMultiplier);
}

void ArcMotionGravityModifier::Describe(engine::Schema<ArcMotionGravityModifier>& schema) {
    schema.Field("arcMotion", &ArcMotionGravityModifier::arcMotion)
        .Field("gravityMultiplier", &ArcMotionGravityModifier::gravityMultiplier)
        .Action("PerformModifier", &ArcMotionGravityModifier::OverrideGravity)
        .Action("OverrideGravity", &ArcMotionGravityModifier::OverrideGravity);
}

void ArcMotionGravityModifier::OverrideGravity() {
    // Works from the gravity as it stands, not from the settings: with 0.5, a pull of -10 becomes
    // -5, and -2.5 if triggered again.
    arcMotion->OverrideGravity(arcMotion->Gravity() * gravityMultiplier);
}

void ArcMotionGravityRotatorModifier::Describe(engine::Schema<ArcMotionGravityRotatorModifier>& schema) {
    schema.Field("arcMotion", &ArcMotionGravityRotatorModifier::arcMotion)
        .Field("durationOfReverse", &ArcMotionGravityRotatorModifier::durationOfReverse)
        .Field("rotationAngle", &ArcMotionGravityRotatorModifier::rotationAngle)
        .Field("gravityMultiplier", &ArcMotionGravityRotatorModifier::gravityMultiplier)
        .Action("PerformModifier", &ArcMotionGravityRotatorModifier::PerformModifier)
        .Action("InverseAngle", &ArcMotionGravityRotatorModifier::InverseAngle);
}

void ArcMotionGravityRotatorModifier::PerformModifier() {
    // The end value is the start value rotated, so both have the same strength. A gravity of (0,
    // -10) doubled is (0, -20); a turn of 90 degrees would end with a level pull of 20.
    const engine::Vec2 from = arcMotion->Gravity() * gravityMultiplier;
    arcMotion->OverrideGravity(from);
    // The callback holds the motion itself, while the tween carries this component as its id,
    // which is how OnDeinitialize finds it.
    engine::TweenValue(this, from, engine::Rotate(from, rotationAngle), durationOfReverse,
                       [motion = arcMotion](engine::Vec2 value) { motion->OverrideGravity(value); })
        .SetId(this);
}

void ArcMotionGravityRotatorModifier::OnDeinitialize() {
    // Stops a half-finished turn from writing gravity into a motion that may already be in its
    // next use. The angle is restored because InverseAngle may have flipped its sign an odd number
    // of times.
    engine::KillTweens(this);
    rotationAngle = initialRotationAngle;
}

void ArcMotionJumpModifier::Describe(engine::Schema<ArcMotionJumpModifier>& schema) {
    schema.Field("arcMotion", &ArcMotionJumpModifier::arcMotion)
        .Field("useVelocityMultiplier", &ArcMotionJumpModifier::useVelocityMultiplier)
        .Field("jumpVelocityMultiplier", &ArcMotionJumpModifier::jumpVelocityMultiplier)
        .Field("jumpVelocity", &ArcMotionJumpModifier::jumpVelocity)
        .Field("jumpDirection", &ArcMotionJumpModifier::jumpDirection)
        .Action("PerformModifier", &ArcMotionJumpModifier::Jump)
        .Action("Jump", &ArcMotionJumpModifier::Jump);
}

void ArcMotionJumpModifier::Jump() {
    const engine::Vec2 velocity = arcMotion->Velocity();
    // With the defaults, a velocity of (-6, -8) has speed 10, halved to 5, and gives (-5, 5). The
    // direction is used at its own length, so (1, 1) makes the resulting speed about 7.07; a unit
    // vector would keep it at 5.
    const float speed =
        useVelocityMultiplier ? engine::Length(velocity) * jumpVelocityMultiplier : jumpVelocity;
    // A purely vertical flight counts as rightward, so it jumps along the direction as configured.
    const float side = velocity.x >= 0 ? 1.f : -1.f;
    arcMotion->QueueVelocityChange({speed * jumpDirection.x * side, speed * jumpDirection.y});
}

void ArcMotionVelocityRotatorModifier::Describe(engine::Schema<ArcMotionVelocityRotatorModifier>& schema) {
    schema.Field("arcMotion", &ArcMotionVelocityRotatorModifier::arcMotion)
        .Field("rotationSpeed", &ArcMotionVelocityRotatorModifier::rotationSpeed)
        .Field("speedMultiplier", &ArcMotionVelocityRotatorModifier::speedMultiplier)
        .Field("angleDeliminatorSpeed", &ArcMotionVelocityRotatorModifier::angleDeliminatorSpeed)
        .Action("PerformModifier", &ArcMotionVelocityRotatorModifier::PerformModifier);
}

void ArcMotionVelocityRotatorModifier::PerformModifier() {
    // A second trigger scales the speed again and starts the spin afresh at its full rate.
    arcMotion->QueueVelocityChange(arcMotion->Velocity() * speedMultiplier);
    isActivated = true;
    currentRotationSpeed = rotationSpeed;
}

void ArcMotionVelocityRotatorModifier::CustomFixedUpdate(float fixedDeltaTime) {
    if (!isActivated) {
        return;
    }
    // Loses a share of what is left, so the spin fades without a fixed end. With the defaults and
    // a step of 0.02 s the share is 0.2: -180 drops to -144 before it is used, the first step
    // turns the velocity by -2.88 degrees, and the whole turn adds up to about -14.4.
    currentRotationSpeed = engine::Lerp(currentRotationSpeed, 0.f, angleDeliminatorSpeed * fixedDeltaTime);
    arcMotion->QueueVelocityChange(
        engine::Rotate(arcMotion->Velocity(), currentRotationSpeed * fixedDeltaTime));
}

void MotionReboundModifier::Describe(engine::Schema<MotionReboundModifier>& schema) {
    schema.Field("motion", &MotionReboundModifier::motion)
        .Field("reboundVelocityMultiplier", &MotionReboundModifier::reboundVelocityMultiplier)
        .Field("reboundAngle", &MotionReboundModifier::reboundAngle)
        .Field("reboundGravityMultiplier", &MotionReboundModifier::reboundGravityMultiplier)
        .Action("PerformModifier", &MotionReboundModifier::Rebound)
        .Action("Rebound", &MotionReboundModifier::Rebound);
}

void MotionReboundModifier::Rebound() {
    const engine::Vec2 velocity = motion->Velocity();
    // The angle is added to the reversed heading and, unlike the jump's direction, is not mirrored
    // for leftward flight. Length and heading are handled apart: with the defaults a speed of 10
    // comes back as 5, whatever the angle.
    const engine::Vec2 back = engine::Rotate(-engine::Normalized(velocity), reboundAngle);
    motion->QueueVelocityChange(back * engine::Length(velocity) * reboundVelocityMultiplier);
    motion->OverrideGravity(motion->Gravity() * reboundGravityMultiplier);
}

void InvertTransformModifier::Describe(engine::Schema<InvertTransformModifier>& schema) {
    schema.Action("InvertTransformDirection", &InvertTransformModifier::InvertTransformDirection);
}

void InvertTransformModifier::InvertTransformDirection() {
    // Only the facing changes, not the velocity. A motion that turns with its velocity sets the
    // rotation anew at its next rotation update, so the half turn lasts only where that is off.
    Object().SetLocalRotation(Object().LocalRotation() + 180);
}

void WeaponCameraDirectionModifier::Describe(engine::Schema<WeaponCameraDirectionModifier>& schema) {
    schema.Field("cameraWrapper", &WeaponCameraDirectionModifier::cameraWrapper)
        .Field("directionToActivate", &WeaponCameraDirectionModifier::directionToActivate)
        .Field("minimalThreshold", &WeaponCameraDirectionModifier::minimalThreshold)
        .Field("priority", &WeaponCameraDirectionModifier::priority)
        .Action("InitializeIfNeeded", &WeaponCameraDirectionModifier::InitializeIfNeeded);
}

void WeaponCameraDirectionModifier::InitializeIfNeeded() {
    // With the defaults this holds when the up axis is less than 60 degrees from straight down;
    // exactly 60 is not enough. The direction is not normalized, so its length widens or narrows
    // the cone: at length 2 the limit is about 75.5 degrees.
    if (engine::Dot(Object().Up(), directionToActivate) > minimalThreshold) {
        cameraWrapper->ActivateCamera(priority);
    }
}

}  // namespace game::weapons
