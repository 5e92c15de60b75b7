/*
 * Runs the life that all weapon motions share: asleep in the pool, woken by StartMoving, stepped
 * by the four Update calls, and put back to sleep by Sleep. Each Update call checks whether the
 * motion may run, then hands over to a virtual Internal method, so a derived motion supplies only
 * its own arithmetic. Velocity feeds translation and translation feeds position, so a change to
 * one shows in the next only after its own update.
 */
#include "game/battle/weapons/motion/motion.h"

#include "engine/core/clock.h"
#include "engine/scene/schema.h"

namespace game::weapons {

void AbstractMotion::Describe(engine::Schema<AbstractMotion>& schema) {
    schema.Base<ActivatableComponent>()
        .Field("enableTranslation", &AbstractMotion::enableTranslation)
        .Field("enableVelocityRotation", &AbstractMotion::enableVelocityRotation)
        .Field("maxAimAngleFromShipNormal", &AbstractMotion::maxAimAngleFromShipNormal)
        .Field("onSleep", &AbstractMotion::OnSleep)
        .Action("Sleep", &AbstractMotion::Sleep)
        .Action("ResetRotation", &AbstractMotion::ResetRotation)
        .Action("SetEnableTranslation", &AbstractMotion::SetEnableTranslation);
}

void AbstractMotion::OnCreated() {
    ActivatableComponent::OnCreated();
    // Template actions can switch translation during a flight, so the starting value is kept for
    // Deinitialize to put back.
    initialEnableTranslation = enableTranslation;
}

void AbstractMotion::Sleep() {
    if (isSleeping) {
        return;
    }
    // Set before the event is raised, so a listener that calls Sleep again returns at the check
    // above instead of raising it a second time.
    isSleeping = true;
    velocity = engine::Vec2(0);
    OnSleep.Raise();
}

void AbstractMotion::Deinitialize() {
    ActivatableComponent::Deinitialize();
    // A pooled motion stays still until its next launch.
    isSleeping = true;
    // The flag above is set without calling Sleep, so going back to the pool raises no OnSleep
    // here.
    enableTranslation = initialEnableTranslation;
}

engine::Vec2 AbstractMotion::PredictTrajectoryAtTime(float, engine::Vec2) const {
    throw WeaponException("Motion is not predictable");
}

AimSolution AbstractMotion::TryGetAimVector(const AimQuery&) const {
    throw WeaponException("Motion can't solve an aim");
}

engine::Vec2 AbstractMotion::CalculateTranslation(engine::Vec2 targetVelocity) const {
    return targetVelocity * engine::Time().Delta();
}

void AbstractMotion::UpdateVelocity(float deltaTime) {
    if (IsRunning()) {
        UpdateVelocityInternal(deltaTime);
    }
}

void AbstractMotion::UpdateTranslation(float deltaTime) {
    // While this check fails, the translation is not recomputed and keeps its last value.
    if (IsRunning() && enableTranslation) {
        UpdateTranslationInternal(deltaTime);
    }
}

void AbstractMotion::UpdatePosition(float deltaTime) {
    if (IsRunning() && enableTranslation) {
        UpdatePositionInternal(deltaTime);
    }
}

void AbstractMotion::UpdateRotation(float deltaTime) {
    if (IsRunning()) {
        UpdateRotationInternal(deltaTime);
    }
}

void AbstractMotion::StartMoving(engine::Vec2 initialVelocity) {
    velocity = initialVelocity;
    isSleeping = false;
    TurnWithVelocity();
}

void AbstractMotion::TurnWithVelocity() {
    TurnTowards(velocity);
}

void AbstractMotion::TurnTowards(engine::Vec2 direction) {
    // A zero vector has no heading, so the object keeps its facing. The 90 is there because the up
    // axis, not the right one, follows the direction: straight up (90 degrees) gives rotation 0,
    // and rightward (0 degrees) gives -90.
    if (enableVelocityRotation && engine::SqrLength(direction) > 0) {
        Object().SetLocalRotation(engine::AngleOf(direction) - 90);
    }
}

}  // namespace game::weapons
