/*
 * Implements the flights that need more than a plain arc: a straight line, a wave about an arc,
 * steering at a target, a loop round a point, and riding along with another object. Settings give
 * the speeds, OnInitialize reads the payload where a target is needed, Launch sets the first
 * velocity, and UpdateVelocityInternal reshapes it in each step. Values carried between steps,
 * such as the angular velocity, the wave's phase or the last followed position, are set afresh at
 * initialization or launch, so that one flight does not leak into the next.
 */
#include "game/battle/weapons/motion/other_motions.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/schema.h"
#include "game/battle/weapons/motion/trajectories.h"
#include "game/battle/weapons/shot_data.h"
#include "game/content/settings/weapon_settings.h"

namespace game::weapons {

void StraightMotion::Describe(engine::Schema<StraightMotion>& schema) {
    schema.Base<AbstractMotion>().Field("onStart", &StraightMotion::OnStart);
}

void StraightMotion::SetExternalSettings(const content::ExternalWeaponSettings& settings) {
    speed = settings.Speed();
    maxDistance = settings.ActivationDistance();
}

void StraightMotion::Launch(engine::Vec2 direction) {
    // Normalizing drops the power held in the aim vector's length: a pull of 0.3 flies as fast as
    // a full one.
    StartMoving(engine::Normalized(direction) * speed);
    OnStart.Raise();
}

engine::Vec2 StraightMotion::PredictTrajectoryAtTime(float time, engine::Vec2 aimVector) const {
    // Time acts here as a share of the reach, and the speed plays no part: at full power with a
    // distance of 30, time 0.5 gives 15 units and time 1 gives 30.
    return aimVector * maxDistance * time;
}

AimSolution StraightMotion::TryGetAimVector(const AimQuery& query) const {
    return StraightTrajectory::TryGetAimVector(query, maxDistance, MaxAimAngleFromShipNormal());
}

void SinMotion::Describe(engine::Schema<SinMotion>& schema) {
    schema.Base<AbstractMotion>()
        .Field("maxSpeed", &SinMotion::maxSpeed)
        .Field("sineAxisMultiplier", &SinMotion::sineAxisMultiplier)
        .Field("sineAmplitude", &SinMotion::sineAmplitude)
        .Field("sineTimeMultiplier", &SinMotion::sineTimeMultiplier);
}

void SinMotion::SetExternalSettings(const content::ExternalWeaponSettings& settings) {
    gravity = {0, settings.Gravity()};
}

void SinMotion::ComputeWave() {
    const float sine = std::sin(sineSeed * sineTimeMultiplier) * sineAmplitude;
    const engine::Vec2 along = engine::Normalized(arcVelocity);
    // The arc's heading turned a quarter, with each world axis scaled by its own multiplier. For
    // an arc velocity of (10, 0), a sine of 3 and multipliers of 1, the result is (10, 3); level
    // flight is thus shaken by the y multiplier and vertical flight by the x one.
    const engine::Vec2 across{-along.y * sineAxisMultiplier.x * sine, along.x * sineAxisMultiplier.y * sine};
    // Rebuilt from the arc velocity each time; adding to the last velocity would pile one wave on
    // another.
    velocity = across + arcVelocity;
}

void SinMotion::Launch(engine::Vec2 direction) {
    arcVelocity = direction * maxSpeed;
    // A random phase makes shells launched together weave differently.
    sineSeed = engine::Random().Range(-engine::Pi, engine::Pi);
    ComputeWave();
    // The wave is computed first, so the object's first facing already includes it.
    StartMoving(velocity);
}

void SinMotion::UpdateVelocityInternal(float deltaTime) {
    arcVelocity += gravity * deltaTime;
    sineSeed += deltaTime;
    // Keeps the phase within one turn. The wave joins up across this jump when the time multiplier
    // is a whole number; at 0.5 the sine would leap from 1 to -1. One subtraction is enough for
    // any step shorter than a full turn.
    if (sineSeed >= engine::Pi) {
        sineSeed -= 2 * engine::Pi;
    }
    ComputeWave();
}

void SinMotion::Sleep() {
    AbstractMotion::Sleep();
    // The base clears only the combined velocity; the arc part it is built from has to go too.
    arcVelocity = engine::Vec2(0);
}

engine::Vec2 SinMotion::PredictTrajectoryAtTime(float time, engine::Vec2 aimVector) const {
    // Describes the arc that the wave swings about; the wave itself starts at a random phase and
    // is left out.
    return ArcTrajectory::PredictTrajectoryAtTime(time, aimVector, maxSpeed, gravity);
}

AimSolution SinMotion::TryGetAimVector(const AimQuery& query) const {
    return ArcTrajectory::TryGetAimVector(query, maxSpeed, gravity, MaxAimAngleFromShipNormal());
}

void HomingMotion::Describe(engine::Schema<HomingMotion>& schema) {
    schema.Base<AbstractMotion>().Field("rotationConfig", &HomingMotion::rotationConfig);
}

void HomingMotion::SetExternalSettings(const content::ExternalWeaponSettings& settings) {
    gravity = {0, settings.Gravity()};
    maxSpeed = settings.MaxSpeed();
}

void HomingMotion::OnInitialize() {
    const Payload& payload = Iteration().payload;
    // A collider is followed as it moves, while a position payload gives a fixed point. Any other
    // payload is refused here, before the flight begins.
    if (engine::Collider* collider = ColliderOf(payload)) {
        target = HomingTarget(*collider);
    } else if (const auto* position = std::get_if<PositionPayload>(&payload)) {
        target = HomingTarget(position->position);
    } else {
        ThrowUnusablePayload(payload);
    }
    // The steering helper carries this from step to step, so a leftover value would bend the start
    // of the next flight.
    currentAngularVelocity = engine::Vec2(0);
}

void HomingMotion::Launch(engine::Vec2 direction) {
    StartMoving(direction * maxSpeed);
}

void HomingMotion::UpdateVelocityInternal(float deltaTime) {
    velocity += gravity * deltaTime;
    // Measured after gravity and put back below, so gravity changes the speed while steering
    // changes only the heading: (6, 8) leaves this step with length 10 whichever way it is turned.
    const float speed = engine::Length(velocity);
    const engine::Vec2 toTarget = target.Position() - Position();
    const engine::Vec2 direction = arena::SmoothTranslationHelper::CalculateDirection(
        engine::Normalized(velocity), rotationConfig, toTarget, deltaTime, currentAngularVelocity);
    velocity = engine::Normalized(direction) * speed;
}

TrajectoryViewType HomingMotion::GetTrajectoryViewType() const {
    throw WeaponException("Motion is not predictable");
}

engine::Vec2 HomingMotion::PredictTrajectoryAtTime(float time, engine::Vec2 aimVector) const {
    return ArcTrajectory::PredictTrajectoryAtTime(time, aimVector, maxSpeed, gravity);
}

AimSolution HomingMotion::TryGetAimVector(const AimQuery& query) const {
    return ArcTrajectory::TryGetAimVector(query, maxSpeed, gravity, MaxAimAngleFromShipNormal());
}

void BackflipMotion::Describe(engine::Schema<BackflipMotion>& schema) {
    schema.Base<ArcMotion>()
        .Field("radius", &BackflipMotion::radius)
        .Field("centerOffset", &BackflipMotion::centerOffset)
        .Field("rotationConfig", &BackflipMotion::rotationConfig);
}

void BackflipMotion::Launch(engine::Vec2 direction) {
    StartMoving(direction * MaxSpeed());
    // Read after StartMoving has set the velocity. The centre lies ahead of the launch and above
    // it: from (0, 0) with radius 5 and offset (1, 0), a rightward shot circles (6, 5) and a
    // leftward one (-6, 5), clockwise.
    const float side = velocity.x >= 0 ? 1.f : -1.f;
    rotateClockwise = side < 0;
    const engine::Vec2 position = Position();
    center = {position.x + side * (radius + centerOffset.x), position.y + radius + centerOffset.y};
    currentAngularVelocity = engine::Vec2(0);
}

void BackflipMotion::Sleep() {
    // The base zeroes the velocity, so it is saved and put back for whoever reads it after the
    // flight. OnSleep is raised in between, and its listeners still see zero.
    const engine::Vec2 kept = velocity;
    AbstractMotion::Sleep();
    velocity = kept;
}

void BackflipMotion::UpdateVelocityInternal(float deltaTime) {
    const float speed = engine::Length(velocity);
    const engine::Vec2 position = Position();
    engine::Vec2 current = velocity;
    const engine::Vec2 toCenter = engine::Normalized(center - position);
    if (rotateClockwise && engine::Cross(toCenter, engine::Normalized(current)) < 0) {
        // A negative cross product means the heading runs counterclockwise. Negating the
        // reflection flips the part along the circle and keeps the part towards the centre, at the
        // same speed: with the centre straight up, (3, 4) becomes (-3, 4).
        current = -engine::Reflect(current, toCenter);
    }
    const engine::Vec2 next = position + current * deltaTime;
    const engine::Vec2 nextToCenter = engine::Normalized(center - next);
    const engine::Vec2 along = engine::Normalized(current);
    // Picks a point on the circle midway between the outward direction and the heading, so
    // steering leads round the rim. With centre (0, 5), radius 5, the next position (0, 0) and a
    // rightward heading, it is about (3.54, 1.46), an eighth of a turn ahead.
    const engine::Vec2 aimPoint = center + engine::Normalized(along - nextToCenter) * radius;
    const engine::Vec2 direction = arena::SmoothTranslationHelper::CalculateDirection(
        along, rotationConfig, aimPoint - position, deltaTime, currentAngularVelocity);
    velocity = engine::Normalized(direction) * speed;
}

void FollowTransformMotion::Describe(engine::Schema<FollowTransformMotion>& schema) {
    schema.Base<AbstractMotion>();
}

void FollowTransformMotion::SetExternalSettings(const content::ExternalWeaponSettings& settings) {
    maxSpeed = settings.MaxSpeed();
}

void FollowTransformMotion::OnInitialize() {
    engine::Collider* collider = ColliderOf(Iteration().payload);
    // A payload without a collider is accepted, unlike in HomingMotion, and leaves nothing to
    // follow.
    targetTransform = collider ? &collider->Object() : nullptr;
}

void FollowTransformMotion::Launch(engine::Vec2) {
    // Without a target it has nothing to follow, and stays where it is.
    StartMoving(engine::Vec2(0));
    // Noted at launch so that the first step measures only the movement since then, not a jump
    // from an older position.
    if (const engine::SceneObject* followed = targetTransform.Get()) {
        lastTargetTransformPosition = followed->Position2();
    }
}

void FollowTransformMotion::UpdateVelocityInternal(float deltaTime) {
    const engine::SceneObject* followed = targetTransform.Get();
    // Also keeps the division below from a zero step.
    if (!followed || deltaTime <= 0) {
        velocity = engine::Vec2(0);
        return;
    }
    // Worked out backwards from the target's movement for those who read Velocity(): 0.2 units in
    // 0.02 s is 10 units a second. The object itself is not moved by it.
    velocity = (followed->Position2() - lastTargetTransformPosition) / deltaTime;
    lastTargetTransformPosition = followed->Position2();
}

void FollowTransformMotion::UpdatePositionInternal(float) {
    if (const engine::SceneObject* followed = targetTransform.Get()) {
        // Copies the target's place outright, so no drift builds up, and keeps the object's own
        // depth.
        Object().SetPosition(engine::Vec3(followed->Position2(), Object().Position().z));
    }
}

TrajectoryViewType FollowTransformMotion::GetTrajectoryViewType() const {
    throw WeaponException("Motion is not predictable");
}

engine::Vec2 FollowTransformMotion::PredictTrajectoryAtTime(float, engine::Vec2) const {
    throw WeaponException("Follow transform motion is not predictable");
}

AimSolution FollowTransformMotion::TryGetAimVector(const AimQuery& query) const {
    return ArcTrajectory::TryGetAimVector(query, maxSpeed, gravity, MaxAimAngleFromShipNormal());
}

void FollowTransformMotion::QueueVelocityChange(engine::Vec2) {
    // The velocity is measured anew from the target in each step, so a change from outside would
    // not last. A modifier that changes velocity therefore throws when used on this motion.
    throw WeaponException("Follow transform motion can't change velocity");
}

void FollowTransformMotion::CorrectTranslation(engine::Vec2) {
    // The position is copied from the target and ignores the translation, so a correction could
    // not move the object.
    throw WeaponException("Follow transform has fixed translation");
}

}  // namespace game::weapons
