#pragma once

#include "engine/scene/component.h"
#include "game/battle/arena/smooth_translation.h"

namespace game::terrain {

class ChunkPathMotion;
class MotionInterpreter;
class MotionResolver;
class SplinePathMotion;

// Tilts an object smoothly to the ground under it. Its owner steps it.
class PathRotation : public engine::Component {
public:
    static void Describe(engine::Schema<PathRotation>& schema);

    // Both do nothing unless active and enabled.
    void CustomUpdate(float deltaTime) { TryUpdateRotation(deltaTime); }
    void TryUpdateRotation(float deltaTime);

protected:
    virtual void CalculateRotation(float deltaTime) = 0;
    bool IsTurnedTo(float angle) const;
    void TurnTowards(float angle, float deltaTime);

    engine::Ref<engine::SceneObject> targetTransform;
    arena::SmoothTranslationConfig rotationConfig;
    float worldPositionZ = 0;

private:
    float currentAngularSpeed = 0;  // Degrees a second.
};

// Tilts to the surface line, under the object's spline motion.
class SplinePathRotation : public PathRotation {
public:
    static void Describe(engine::Schema<SplinePathRotation>& schema);

    void Initialize(MotionResolver& resolver, const arena::SmoothTranslationConfig& config, float depth);

protected:
    float GroundAngle() const;

    engine::Ref<SplinePathMotion> splineMotion;
    engine::Ref<MotionResolver> motionResolver;
};

// Takes the line's own angle under the object.
class SplinePathSimpleRotation final : public SplinePathRotation {
private:
    void CalculateRotation(float deltaTime) override;
};

// For a long body that rests on both its ends. On even ground the ends decide the tilt; over a narrow dip
// or bump the ground under the middle takes over. It also sets the body's height, between the two.
class SplinePathComplexRotation final : public SplinePathRotation {
public:
    static void Describe(engine::Schema<SplinePathComplexRotation>& schema);

private:
    void CalculateRotation(float deltaTime) override;

    // The ends, in world units from the body's centre.
    float endPointsOffsetX = 2.2f;
    float endPointsOffsetY = 0.7f;
    float tracksDiffFactor = 10;  // The depth of dip at which the middle decides alone.
    float heightTValue = 0.3f;    // From the ground under the middle towards the line between the ends.
    float heightMaxDiff = 1;
};

// Tilts to the chunks' outlines.
class ChunkPathRotation : public PathRotation {
public:
    void Initialize(MotionInterpreter& interpreter, const arena::SmoothTranslationConfig& config,
                    float depth);

protected:
    engine::Ref<MotionInterpreter> motionInterpreter;
};

// Takes the outline's angle under the object's chunk motion.
class ChunkPathSimpleRotation final : public ChunkPathRotation {
public:
    static void Describe(engine::Schema<ChunkPathSimpleRotation>& schema);

private:
    void CalculateRotation(float deltaTime) override;

    engine::Ref<ChunkPathMotion> chunkMotion;
};

}  // namespace game::terrain
