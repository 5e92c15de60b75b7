/*
 * Moves a weapon through water by letting a regulator rewrite its velocity step by step. Launch
 * sets the starting velocity from the external speed. After that, UpdateVelocityInternal passes
 * the velocity through the regulator and puts the motion to sleep when the regulator says so. The
 * same regulator answers trajectory predictions, so a change to how it steps usually needs a
 * matching change in its PredictTrajectoryAtTime.
 */
#include "game/battle/weapons/motion/underwater_motion.h"

#include <algorithm>

#include "engine/scene/schema.h"
#include "game/content/settings/weapon_settings.h"

namespace game::weapons {

namespace {

// Critically damped easing of a vector towards a goal, at most `speedLimit` units a second.
engine::Vec2 SmoothDamp(engine::Vec2 current, engine::Vec2 goal, engine::Vec2& velocity, float smoothTime,
                        float speedLimit, float deltaTime) {
    // Keeps the division below finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x), the share of the offset left after the step, without calling exp.
    const float k = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    // Limiting the offset limits the speed: at 10 units a second and a smoothing time of 0.02, the
    // step works on an offset of at most 0.2, however far the goal is.
    const engine::Vec2 change = engine::ClampLength(current - goal, speedLimit * smoothTime);
    const engine::Vec2 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * k;
    engine::Vec2 result = current - change + (change + temp) * k;
    // A positive dot product means the result has passed the goal. Snapping to it and clearing the
    // rate stops the value from swinging back and forth.
    if (engine::Dot(goal - current, result - goal) > 0) {
        result = goal;
        velocity = engine::Vec2(0);
    }
    return result;
}

}  // namespace

void ArcHydroVelocityRegulator::Describe(engine::Schema<ArcHydroVelocityRegulator>& schema) {
    schema.Field("resistance", &ArcHydroVelocityRegulator::resistance);
}

engine::Vec2 ArcHydroVelocityRegulator::CalculateVelocity(engine::Vec2 currentVelocity, float deltaTime) {
    return {GetModifiedX(currentVelocity.x, resistance.x * deltaTime),
            GetModifiedY(currentVelocity.y, resistance.y * deltaTime)};
}

engine::Vec2 ArcHydroVelocityRegulator::PredictTrajectoryAtTime(float time, engine::Vec2 aimVector,
                                                                float maxSpeed) const {
    // Constant acceleration gives ½·a·t². Aim (1, 0), speed 10, resistance (-2, -1) and 2 seconds
    // give (20, 0) + (-4, -2) = (16, -2).
    const engine::Vec2 push{aimVector.x >= 0 ? resistance.x : -resistance.x, resistance.y};
    return aimVector * maxSpeed * time + 0.5f * time * time * push;
}

void ResistanceHydroVelocityRegulator::Describe(engine::Schema<ResistanceHydroVelocityRegulator>& schema) {
    schema.Field("maxSmoothSpeed", &ResistanceHydroVelocityRegulator::maxSmoothSpeed)
        .Field("sleepThreshold", &ResistanceHydroVelocityRegulator::sleepThreshold);
}

engine::Vec2 ResistanceHydroVelocityRegulator::CalculateVelocity(engine::Vec2 currentVelocity,
                                                                 float deltaTime) {
    // What is smoothed here is the velocity itself, so angularVelocity holds its rate of change
    // and must survive between steps. The smoothing time equals the step, which leaves
    // maxSmoothSpeed as the main brake on fast weapons.
    return SmoothDamp(currentVelocity, engine::Vec2(0), angularVelocity, deltaTime, maxSmoothSpeed,
                      deltaTime);
}

void TorpedoHydroVelocityRegulator::Describe(engine::Schema<TorpedoHydroVelocityRegulator>& schema) {
    schema.Field("maxVelocityX", &TorpedoHydroVelocityRegulator::maxVelocityX)
        .Field("speedImpact", &TorpedoHydroVelocityRegulator::speedImpact);
}

engine::Vec2 TorpedoHydroVelocityRegulator::CalculateVelocity(engine::Vec2 currentVelocity, float deltaTime) {
    const float impact = speedImpact * deltaTime;
    // At 8 with an impact of 2.5 and a limit of 10, the result is 10, not 10.5. A weapon already
    // above the limit drops to it in one step.
    const float x = currentVelocity.x >= 0 ? std::min(maxVelocityX, currentVelocity.x + impact)
                                           : std::max(-maxVelocityX, currentVelocity.x - impact);
    return {x, currentVelocity.y};
}

void WaterMotion::Describe(engine::Schema<WaterMotion>& schema) {
    schema.Base<AbstractMotion>()
        .Field("regulator", &WaterMotion::regulator)
        .Field("isRequireAiming", &WaterMotion::isRequireAiming)
        .Field("onLaunch", &WaterMotion::OnLaunch);
}

void WaterMotion::SetExternalSettings(const content::ExternalWeaponSettings& settings) {
    speed = settings.MaxSpeed();
}

void WaterMotion::Launch(engine::Vec2 direction) {
    // The direction isn't normalised: its length scales the speed, so 0.5 launches at half. The
    // speed is 0 until SetExternalSettings has run.
    StartMoving(direction * speed);
    OnLaunch.Raise();
}

void WaterMotion::UpdateVelocityInternal(float deltaTime) {
    velocity = regulator->CalculateVelocity(velocity, deltaTime);
    // Asks about the new velocity, so the weapon sleeps in the same step that brings it under the
    // threshold.
    if (regulator->ShouldSleep(velocity)) {
        Sleep();
    }
}

void WaterMotion::UpdateRotationInternal(float) {
    if (EnableTranslation()) {
        TurnWithVelocity();
    }
}

engine::Vec2 WaterMotion::PredictTrajectoryAtTime(float time, engine::Vec2 aimVector) const {
    return regulator->PredictTrajectoryAtTime(time, aimVector, speed);
}

}  // namespace game::weapons
