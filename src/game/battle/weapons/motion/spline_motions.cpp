/*
 * Moves the weapon stages that roll along the ground, and those that do not travel at all. A
 * rolling stage keeps its place as an arc length: the position step adds signed speed to it, and
 * the translation step turns it into a world position, announces the move and runs a hook. One
 * rolling motion counts a distance down, while another uses the hook to turn round. Initialization
 * has to come before the launch, because it zeroes the speed that the launch sets. The instant
 * motions switch translation off and throw if a translation step is run anyway.
 */
#include "game/battle/weapons/motion/spline_motions.h"

#include <cmath>

#include "engine/scene/schema.h"
#include "game/battle/terrain/motion/motion_resolver.h"
#include "game/battle/terrain/terrain_spline.h"
#include "game/battle/weapons/motion/trajectories.h"

namespace game::weapons {

namespace {

// Zero counts as right, so a vertical aim still starts a roll.
float SideOf(float x) {
    return x >= 0 ? 1.f : -1.f;
}

}  // namespace

void GroundMotion::Describe(engine::Schema<GroundMotion>& schema) {
    schema.Base<AbstractMotion>()
        .Field("speed", &GroundMotion::speed)
        .Field("rotationConfig", &GroundMotion::rotationConfig)
        .Field("onSplineMoved", &GroundMotion::OnSplineMoved);
}

// Takes the nearest ground point, so a stage created above the line drops onto it at the first
// placement.
void GroundMotion::OnInitialize() {
    splinePosition = Data().motionResolver->GetNearestSplinePosition(Position());
    directionalSpeed = 0;
    currentAngularSpeed = 0;
}

void GroundMotion::StartRolling(float side) {
    Object().SetLocalScale({side > 0 ? 1.f : -1.f, 1});
    // The velocity stays zero because the travel comes from directionalSpeed: with speed 12 and
    // side -1, the arc length falls by 12 a second.
    StartMoving(engine::Vec2(0));
    directionalSpeed = side * speed;
}

void GroundMotion::PlaceOnGround(float heightOffset) {
    engine::Vec3 place = Data().motionResolver->ResolvePosition(splinePosition, Object().Position().z);
    // Lifts along world y, not along the ground's normal, so on a slope the gap to the ground is
    // narrower than the offset.
    place.y += heightOffset;
    Object().SetPosition(place);
    OnSplineMoved.Raise(Position());
}

void GroundMotion::UpdateTranslationInternal(float) {
    PlaceOnGround(0);
    // Runs after the placement; a speed changed here first counts in the next position step.
    AfterPlacing();
}

void GroundMotion::UpdateRotationInternal(float deltaTime) {
    const float target = Data().motionResolver->ResolveRotation(splinePosition);
    Object().SetLocalRotation(arena::SmoothTranslationHelper::CalculateAngle(
        Object().LocalRotation(), rotationConfig, target, deltaTime, currentAngularSpeed));
}

void SplineMotion::Describe(engine::Schema<SplineMotion>& schema) {
    schema.Base<GroundMotion>()
        .Field("isNeedInverseDirection", &SplineMotion::isNeedInverseDirection)
        .Field("distance", &SplineMotion::distance)
        .Field("positionYOffset", &SplineMotion::positionYOffset)
        .Field("onDistanceReached", &SplineMotion::OnDistanceReached);
}

void SplineMotion::OnInitialize() {
    GroundMotion::OnInitialize();
    currentDistance = distance;
}

void SplineMotion::Launch(engine::Vec2 direction) {
    // The two signs multiply: an aim to the left with the inversion set gives -1 * -1, a roll to
    // the right.
    const float side = SideOf(direction.x) * (isNeedInverseDirection ? -1.f : 1.f);
    StartRolling(side);
}

void SplineMotion::UpdateTranslationInternal(float) {
    // Placing comes first, so the object already stands at its new place when the event is raised.
    PlaceOnGround(positionYOffset);
    if (currentDistance <= 0) {
        OnDistanceReached.Raise(ContactHere());
    }
}

void SplineMotion::UpdatePositionInternal(float deltaTime) {
    GroundMotion::UpdatePositionInternal(deltaTime);
    // The absolute value makes rolls to the left use up distance too. With distance 10, speed 12
    // and steps of half a second it goes 10, 4, -2.
    currentDistance -= std::abs(directionalSpeed * deltaTime);
}

AimSolution SplineMotion::TryGetAimVector(const AimQuery& query) const {
    const float target = query.terrainSpline.GetNearestSplinePointDistance(query.targetPosition);
    const float start = query.terrainSpline.GetNearestSplinePointDistance(query.startPosition);
    AimSolution solution;
    solution.aimVector = {target > start ? 1.f : (target < start ? -1.f : 0.f), 0};
    solution.trajectoryLength = 1;
    // Compares lengths along the ground, so a hill in between counts in full. From 30 to 38 with
    // distance 10 the target is in reach.
    solution.isFound = std::abs(target - start) <= distance;
    return solution;
}

void CyclicSplineMotion::Describe(engine::Schema<CyclicSplineMotion>& schema) {
    schema.Base<GroundMotion>()
        .Field("followWeaponTrajectoryFirst", &CyclicSplineMotion::followWeaponTrajectoryFirst)
        .Field("iterationDistances", &CyclicSplineMotion::iterationDistances)
        .Field("onMotionCompleted", &CyclicSplineMotion::OnMotionCompleted);
}

void CyclicSplineMotion::OnInitialize() {
    // With an empty list AfterPlacing would return at once each time, and the completion would
    // never be raised.
    if (iterationDistances.empty()) {
        throw WeaponException("No iteration distances were set");
    }
    GroundMotion::OnInitialize();
    startSplinePosition = splinePosition;
    currentMoveIteration = 0;
}

void CyclicSplineMotion::Launch(engine::Vec2 direction) {
    StartRolling(SideOf(direction.x) * (followWeaponTrajectoryFirst ? 1.f : -1.f));
}

void CyclicSplineMotion::AfterPlacing() {
    const int count = static_cast<int>(iterationDistances.size());
    // The count is tested first because the index stays at the list's size once the last leg is
    // done. That also keeps the completion from being raised twice.
    if (currentMoveIteration >= count ||
        std::abs(splinePosition - startSplinePosition) <= iterationDistances[currentMoveIteration]) {
        return;
    }
    if (++currentMoveIteration == count) {
        OnMotionCompleted.Raise();
        return;
    }
    directionalSpeed = -directionalSpeed;
    // Each leg is measured from the real turning point, overshoot included. With distances 3 and 5
    // from 20, a turn at 23.1 makes the second leg end below 18.1.
    startSplinePosition = splinePosition;
}

TrajectoryViewType CyclicSplineMotion::GetTrajectoryViewType() const {
    // Overrides a base that answers Side, so the view type must not be asked of this motion.
    throw WeaponException("Motion is not predictable");
}

void InstantMotion::OnInitialize() {
    // An override has to call this, as TeleportMotion does, or translation stays on.
    SetEnableTranslation(false);
    gravity = engine::Vec2(0);
}

engine::Vec2 InstantMotion::CalculateTranslation(engine::Vec2) const {
    throw WeaponException("Instant hit motion has no translation");
}

void InstantMotion::UpdateTranslationInternal(float) {
    throw WeaponException("Instant hit motion can't update translation");
}

void InstantMotion::UpdatePositionInternal(float) {
    throw WeaponException("Instant hit motion can't update position");
}

void TeleportMotion::Describe(engine::Schema<TeleportMotion>& schema) {
    schema.Base<AbstractMotion>()
        .Field("onPreLaunch", &TeleportMotion::OnPreLaunch)
        .Field("onLaunch", &TeleportMotion::OnLaunch)
        .Action("SetContactTarget", &TeleportMotion::SetContactTarget);
}

void TeleportMotion::OnInitialize() {
    InstantMotion::OnInitialize();
    // The fallback target. It overwrites an earlier one, so a contact has to be set after
    // initialization.
    targetSpawnPosition = Position();
}

void TeleportMotion::Launch(engine::Vec2) {
    // Raised before the target is read, so a listener can still set the contact.
    OnPreLaunch.Raise();
    Object().SetPosition(engine::Vec3(targetSpawnPosition, 0));
    StartMoving(engine::Vec2(0));
    OnLaunch.Raise();
}

AimSolution TeleportMotion::TryGetAimVector(const AimQuery& query) const {
    // Reports success at any distance and whatever stands between; only the direction is held to
    // the gun's limit.
    return {true, StraightTrajectory::GetAimDirection(query, MaxAimAngleFromShipNormal()), 0};
}

void DummyMotion::Describe(engine::Schema<DummyMotion>& schema) {
    schema.Base<AbstractMotion>()
        .Field("onPreLaunch", &DummyMotion::OnPreLaunch)
        .Field("onLaunch", &DummyMotion::OnLaunch);
}

void DummyMotion::Launch(engine::Vec2) {
    OnPreLaunch.Raise();
    StartMoving(engine::Vec2(0));
    OnLaunch.Raise();
}

AimSolution DummyMotion::TryGetAimVector(const AimQuery&) const {
    return {true, engine::Vec2(0), 0};
}

}  // namespace game::weapons
