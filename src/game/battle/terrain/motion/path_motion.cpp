/*
 * Moves or seats objects on the terrain by keeping a place along the ground and writing the
 * matching world position to the target transform. In the two motions, `CustomUpdate` first
 * changes the speed scale and then calls the override of `ApplyMovement`, which takes a step and
 * reports the new position to the terrain events. The two resolvers have no step and act only when
 * called. `Initialize` has to come first in all four, because it stores the resolver or
 * interpreter that the placing calls go through.
 */
#include "game/battle/terrain/motion/path_motion.h"

#include "engine/physics/physics.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/contact_filter_helper.h"
#include "game/battle/terrain/motion/motion_interpreter.h"
#include "game/battle/terrain/motion/motion_resolver.h"

namespace game::terrain {

using engine::Vec2;
using engine::Vec3;

void RampedMotion::Describe(engine::Schema<RampedMotion>& schema) {
    schema.Field("targetTransform", &RampedMotion::targetTransform);
}

void RampedMotion::InitializeSpeed(float topSpeed) {
    speed = topSpeed;
    dynamicSpeedMultiplier = 1;
}

// The scale drops to 0 even if the object is already moving, so repeating this call before every
// step would hold the ramp near its start.
void RampedMotion::Move() {
    isMovingNow = true;
    speedScale = 0;
}

// A direction of 0, the value before `SetSpeedDirection` is called, reads as Right although it
// gives a stride of 0.
MovementDirection RampedMotion::GetMovementDirection() const {
    return speedDirection >= 0 ? MovementDirection::Right : MovementDirection::Left;
}

void RampedMotion::CustomUpdate(float deltaTime) {
    constexpr float DefaultSpeedScale = 2;  // Gained or lost in a second.
    if (IsActiveAndEnabled()) {
        // With steps of 0.1 s the scale goes 0.2, 0.4 and so on to 1 at the fifth step. The clamp
        // also makes braking end on exactly 0, which `IsUnderWay` compares with.
        speedScale =
            engine::Clamp01(speedScale + (isMovingNow ? DefaultSpeedScale : -DefaultSpeedScale) * deltaTime);
        ApplyMovement(deltaTime);
    }
}

void SplinePathMotion::Describe(engine::Schema<SplinePathMotion>& schema) {
    schema.Base<RampedMotion>()
        .Field("terrainSmoothSettings", &SplinePathMotion::terrainSmoothSettings)
        .Field("colliderRadius", &SplinePathMotion::colliderRadius);
}

void SplinePathMotion::Initialize(float topSpeed, float splineTf, float depth, MotionResolver& resolver,
                                  TerrainEvents& events) {
    InitializeSpeed(topSpeed);
    worldPositionZ = depth;
    motionResolver = resolver;
    terrainEvents = events;
    groundFilter = arena::ContactFilterHelper::GetContactFilterForLayer("Terrain");
    // Placing reads the resolver, the depth and the ground filter, so it has to follow their
    // assignment.
    SetPosition(resolver.GetSplinePosition(splineTf));
}

Vec3 SplinePathMotion::GetMaxPosition(float maxSplinePosition) const {
    return motionResolver->ResolvePosition(maxSplinePosition, worldPositionZ);
}

// An object at the same X is not on the way in either direction.
bool SplinePathMotion::IsTransformOnTheWay(const engine::SceneObject& other) const {
    const float ahead = other.Position2().x - Object().Position2().x;
    return GetMovementDirection() == MovementDirection::Right ? ahead > 0 : ahead < 0;
}

void SplinePathMotion::SetPosition(float newSplinePosition) {
    splinePosition = newSplinePosition;
    SyncWorldPosition();
}

void SplinePathMotion::SyncWorldPosition() {
    if (IsAbleToMoveTo(Position())) {
        splinePosition = motionResolver->ClampPosition(splinePosition);
    }
    // `Position()` is worked out again here, after the clamp, so X belongs to the clamped
    // distance.
    targetTransform->SetPosition(Vec3(Position().x, worldPositionY, 0));
}

bool SplinePathMotion::IsAbleToMoveTo(Vec2 point) const {
    return !engine::GetPhysics().AnyOverlapCircle(point, colliderRadius, groundFilter);
}

void SplinePathMotion::SetPosition(Vec2 worldPosition) {
    // The height is stored first because the call below already writes it to the target.
    worldPositionY = worldPosition.y;
    SetPosition(motionResolver->GetSplinePositionFromPositionX(worldPosition.x));
}

void SplinePathMotion::AutoAdjustPosition() {
    SetPosition(motionResolver->GetSplinePositionFromPositionX(targetTransform->LocalPosition().x));
}

// The search uses the target's height as well as its X, whereas `AutoAdjustPosition` goes by X
// alone. Neither changes the stored height.
void SplinePathMotion::SetNearestSplinePosition() {
    SetPosition(motionResolver->GetNearestSplinePosition(targetTransform->LocalPosition()));
}

void SplinePathMotion::ApplyMovement(float deltaTime) {
    // A towed object at rest passes with a stride of 0: it is placed again from the same distance
    // and still reported.
    if (IsUnderWay()) {
        SetPosition(splinePosition + CurrentSpeed() * SpeedDirection() * deltaTime);
        terrainEvents->ProcessObjectMovement(targetTransform->Position(), deltaTime, terrainSmoothSettings);
    }
}

void ChunkPathMotion::Initialize(float topSpeed, Vec2 chunkTf, float depth, MotionInterpreter& interpreter,
                                 TerrainEvents& events) {
    InitializeSpeed(topSpeed);
    worldPositionZ = depth;
    motionInterpreter = interpreter;
    terrainEvents = events;
    SetPosition(interpreter.GetChunkPosition(chunkTf));
}

void ChunkPathMotion::SetPosition(Vec2 newChunkPosition) {
    chunkPosition = newChunkPosition;
    // The distance is measured afresh from the position, because the next step starts from the
    // distance.
    chunkDistance = motionInterpreter->GetDistanceOnChunk(chunkPosition);
    targetTransform->SetPosition(Vec3(chunkPosition, worldPositionZ));
}

void ChunkPathMotion::AutoAdjustPosition() {
    SetPosition(motionInterpreter->GetChunkPosition(targetTransform->LocalPosition()));
}

void ChunkPathMotion::ApplyMovement(float deltaTime) {
    if (!IsUnderWay()) {
        return;
    }
    const auto facesUp = [this](Vec2 position) {
        return motionInterpreter->GetNormalFromPoint(position).y >= 0;
    };
    const float stride = CurrentSpeed() * SpeedDirection() * deltaTime;
    const Vec2 next = motionInterpreter->GetPositionOnChunk(chunkPosition, chunkDistance + stride);
    // Looking two strides ahead turns the walker before it reaches the overhang. At distance 5
    // with a stride of 0.1 it tests 5.1 and 5.2; if the ground at 5.2 faces down, it stays at 5
    // and the next step tests 4.9 and 4.8.
    const Vec2 afterNext = motionInterpreter->GetPositionOnChunk(chunkPosition, chunkDistance + 2 * stride);
    if (facesUp(next) && facesUp(afterNext)) {
        chunkDistance += stride;
        chunkPosition = next;
    } else {
        SetSpeedDirection(-SpeedDirection());
    }
    targetTransform->SetPosition(Vec3(chunkPosition, worldPositionZ));
    terrainEvents->ProcessObjectMovement(targetTransform->Position(), deltaTime, {});
}

void ManualResolver::Describe(engine::Schema<ManualResolver>& schema) {
    schema.Field("targetTransform", &ManualResolver::targetTransform)
        .Field("autoRotate", &ManualResolver::autoRotate)
        .Field("clampPosition", &ManualResolver::clampPosition);
}

void SplinePathManualResolver::Initialize(float splineTf, float depth, MotionResolver& resolver) {
    worldPositionZ = depth;
    motionResolver = resolver;
    SetPosition(resolver.GetSplinePosition(splineTf));
    // This reads `splinePosition`, so it has to follow `SetPosition`. It turns the object even
    // when `autoRotate` is off.
    SetRotation();
}

void SplinePathManualResolver::SetPosition(float newSplinePosition) {
    splinePosition = clampPosition ? motionResolver->ClampPosition(newSplinePosition) : newSplinePosition;
    targetTransform->SetPosition(motionResolver->ResolvePosition(splinePosition, worldPositionZ));
}

void SplinePathManualResolver::AutoAdjustPosition() {
    SetPosition(SplinePositionUnderTarget());
}

void SplinePathManualResolver::SetRotation() {
    SetRotation(motionResolver->ResolveRotation(splinePosition));
}

void SplinePathManualResolver::AutoAdjustRotation() {
    if (autoRotate) {
        // The distance is stored without the clamp, even when `clampPosition` is on, so the angle
        // is that of the line at the object's own X.
        splinePosition = SplinePositionUnderTarget();
        SetRotation();
    }
}

float SplinePathManualResolver::SplinePositionUnderTarget() const {
    return motionResolver->GetSplinePositionFromPositionX(targetTransform->LocalPosition().x);
}

void ChunkPathManualResolver::Initialize(Vec2 chunkTf, float depth, MotionInterpreter& interpreter) {
    worldPositionZ = depth;
    motionInterpreter = interpreter;
    SetPosition(chunkTf);
}

void ChunkPathManualResolver::SetPosition(Vec2 newChunkPosition) {
    chunkPosition = clampPosition ? motionInterpreter->ClampPosition(newChunkPosition) : newChunkPosition;
    targetTransform->SetPosition(motionInterpreter->ResolvePosition(chunkPosition, worldPositionZ));
    if (autoRotate) {
        SetRotation(motionInterpreter->ResolveRotation(chunkPosition));
    }
}

void ChunkPathManualResolver::AutoAdjustPosition() {
    SetPosition(motionInterpreter->GetChunkPosition(targetTransform->LocalPosition()));
}

}  // namespace game::terrain
