#pragma once

#include "engine/physics/collider.h"
#include "game/battle/terrain/motion/terrain_motion.h"
#include "game/battle/terrain/terrain_events.h"

// Components that carry an object along the surface line or the chunks' outlines. None steps itself: its
// owner calls `CustomUpdate`, and `AutoAdjustPosition` when the ground has changed.
namespace game::terrain {

class MotionInterpreter;
class MotionResolver;

// A motion that takes half a second to reach its speed and half a second to stop.
class RampedMotion : public engine::Component {
public:
    static void Describe(engine::Schema<RampedMotion>& schema);

    // Every start is from rest.
    void Move();
    void Brake() { isMovingNow = false; }

    float TopSpeed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    virtual float CurrentSpeed() const { return speed * speedScale * dynamicSpeedMultiplier; }
    float SpeedDirection() const { return speedDirection; }  // +1 or -1.
    void SetSpeedDirection(float value) { speedDirection = value; }
    MovementDirection GetMovementDirection() const;
    float DynamicSpeedMultiplier() const { return dynamicSpeedMultiplier; }
    void SetDynamicSpeedMultiplier(float value) { dynamicSpeedMultiplier = value; }
    // A towed motion keeps re-seating its object while at rest.
    bool IsTowed() const { return isTowed; }
    void SetTowed(bool value) { isTowed = value; }

    // Does nothing unless active and enabled.
    void CustomUpdate(float deltaTime);

protected:
    void InitializeSpeed(float topSpeed);
    bool IsUnderWay() const { return speedScale != 0 || isTowed; }
    virtual void ApplyMovement(float deltaTime) = 0;

    engine::Ref<engine::SceneObject> targetTransform;

private:
    float speed = 0;       // World units a second, at full ramp.
    float speedScale = 0;  // 0 to 1.
    float speedDirection = 0;
    float dynamicSpeedMultiplier = 1;
    bool isMovingNow = false;
    bool isTowed = false;
};

// Moves along the surface line. It decides only the object's X: the height is the one last given to
// `SetPosition`, and is left to whatever floats or tilts the body.
class SplinePathMotion final : public RampedMotion {
public:
    static void Describe(engine::Schema<SplinePathMotion>& schema);

    void Initialize(float topSpeed, float splineTf, float depth, MotionResolver& resolver,
                    TerrainEvents& events);

    float SplinePosition() const { return splinePosition; }
    engine::Vec3 Position() const { return GetMaxPosition(splinePosition); }
    engine::Vec3 GetMaxPosition(float maxSplinePosition) const;
    const TerrainSmoothSettings& GetTerrainSmoothSettings() const { return terrainSmoothSettings; }
    bool IsTransformOnTheWay(const engine::SceneObject& other) const;

    void SetPosition(float newSplinePosition);
    void SetPosition(engine::Vec2 worldPosition);
    void AutoAdjustPosition();
    void SetNearestSplinePosition();

private:
    void ApplyMovement(float deltaTime) override;
    // Places the object at its distance along the line, clamped to the motion's borders unless the ground
    // stands where it is.
    void SyncWorldPosition();
    // Whether no ground overlaps the motion's circle there.
    bool IsAbleToMoveTo(engine::Vec2 point) const;

    TerrainSmoothSettings terrainSmoothSettings;
    float colliderRadius = 0;  // World units.

    engine::Ref<MotionResolver> motionResolver;
    engine::Ref<TerrainEvents> terrainEvents;
    engine::ContactFilter groundFilter;
    float splinePosition = 0;  // World units along the surface line.
    float worldPositionY = 0;
    float worldPositionZ = 0;  // The depth that it places its object at.
};

// Walks along an outline, and turns back where it begins to overhang.
class ChunkPathMotion final : public RampedMotion {
public:
    void Initialize(float topSpeed, engine::Vec2 chunkTf, float depth, MotionInterpreter& interpreter,
                    TerrainEvents& events);

    engine::Vec2 ChunkPosition() const { return chunkPosition; }
    float ChunkDistance() const { return chunkDistance; }
    float GetDistanceOnChunk() const { return chunkDistance; }

    void SetPosition(engine::Vec2 newChunkPosition);
    void AutoAdjustPosition();

private:
    void ApplyMovement(float deltaTime) override;

    engine::Ref<MotionInterpreter> motionInterpreter;
    engine::Ref<TerrainEvents> terrainEvents;
    engine::Vec2 chunkPosition{0};
    float chunkDistance = 0;  // World units along its outline.
    float worldPositionZ = 0;
};

// What the two placers share: they put an object on the ground where they are told, and never move it on.
class ManualResolver : public engine::Component {
public:
    static void Describe(engine::Schema<ManualResolver>& schema);

    bool AutoRotate() const { return autoRotate; }
    void SetAutoRotate(bool value) { autoRotate = value; }
    engine::Vec2 TargetTransformPosition() const { return targetTransform->Position2(); }
    void SetRotation(float angle) { targetTransform->SetLocalRotation(angle); }

protected:
    engine::Ref<engine::SceneObject> targetTransform;
    bool autoRotate = true;
    bool clampPosition = true;
    float worldPositionZ = 0;
};

// Puts an object on the surface line.
class SplinePathManualResolver final : public ManualResolver {
public:
    using ManualResolver::SetRotation;

    void Initialize(float splineTf, float depth, MotionResolver& resolver);

    float SplinePosition() const { return splinePosition; }
    // These two move without turning,
    void SetPosition(float newSplinePosition);
    void AutoAdjustPosition();
    // and these two turn without moving.
    void SetRotation();
    void AutoAdjustRotation();

private:
    float SplinePositionUnderTarget() const;

    engine::Ref<MotionResolver> motionResolver;
    float splinePosition = 0;
};

// Puts an object on the chunks' outlines.
class ChunkPathManualResolver final : public ManualResolver {
public:
    void Initialize(engine::Vec2 chunkTf, float depth, MotionInterpreter& interpreter);

    engine::Vec2 ChunkPosition() const { return chunkPosition; }
    void SetPosition(engine::Vec2 newChunkPosition);
    void AutoAdjustPosition();

private:
    engine::Ref<MotionInterpreter> motionInterpreter;
    engine::Vec2 chunkPosition{0};
};

}  // namespace game::terrain
