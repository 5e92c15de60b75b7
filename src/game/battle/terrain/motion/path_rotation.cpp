/*
 * Turns objects by steps towards an angle read from the ground. `TryUpdateRotation` calls the
 * override of `CalculateRotation`, which picks the angle from the place held by the matching
 * motion and passes it to `TurnTowards`. The motion should therefore be stepped first, or the
 * angle belongs to its previous place.
 */
#include "game/battle/terrain/motion/path_rotation.h"

#include "engine/scene/schema.h"
#include "game/battle/terrain/motion/motion_interpreter.h"
#include "game/battle/terrain/motion/motion_resolver.h"
#include "game/battle/terrain/motion/path_motion.h"

namespace game::terrain {

using engine::Vec2;

void PathRotation::Describe(engine::Schema<PathRotation>& schema) {
    schema.Field("targetTransform", &PathRotation::targetTransform);
}

void PathRotation::TryUpdateRotation(float deltaTime) {
    if (IsActiveAndEnabled()) {
        CalculateRotation(deltaTime);
    }
}

bool PathRotation::IsTurnedTo(float angle) const {
    return engine::Approximately(targetTransform->LocalRotation(), angle);
}

// The angular speed is kept from one call to the next, so a turn carries on smoothly when the
// wanted angle changes on the way.
void PathRotation::TurnTowards(float angle, float deltaTime) {
    if (!IsTurnedTo(angle)) {
        targetTransform->SetLocalRotation(arena::SmoothTranslationHelper::CalculateAngle(
            targetTransform->LocalRotation(), rotationConfig, angle, deltaTime, currentAngularSpeed));
    }
}

void SplinePathRotation::Describe(engine::Schema<SplinePathRotation>& schema) {
    schema.Base<PathRotation>().Field("splineMotion", &SplinePathRotation::splineMotion);
}

void SplinePathRotation::Initialize(MotionResolver& resolver, const arena::SmoothTranslationConfig& config,
                                    float depth) {
    motionResolver = resolver;
    rotationConfig = config;
    worldPositionZ = depth;
}

float SplinePathRotation::GroundAngle() const {
    return motionResolver->ResolveRotation(splineMotion->SplinePosition());
}

void SplinePathSimpleRotation::CalculateRotation(float deltaTime) {
    TurnTowards(GroundAngle(), deltaTime);
}

void SplinePathComplexRotation::Describe(engine::Schema<SplinePathComplexRotation>& schema) {
    schema.Base<SplinePathRotation>()
        .Field("endPointsOffsetX", &SplinePathComplexRotation::endPointsOffsetX)
        .Field("endPointsOffsetY", &SplinePathComplexRotation::endPointsOffsetY)
        .Field("tracksDiffFactor", &SplinePathComplexRotation::tracksDiffFactor)
        .Field("heightTValue", &SplinePathComplexRotation::heightTValue)
        .Field("heightMaxDiff", &SplinePathComplexRotation::heightMaxDiff);
}

void SplinePathComplexRotation::CalculateRotation(float deltaTime) {
    const float groundAngle = GroundAngle();
    // Once the tilt matches the ground angle, the height is left alone as well.
    if (IsTurnedTo(groundAngle)) {
        return;
    }
    const Vec2 middle = motionResolver->GetPositionOnSplineFromPositionX(targetTransform->Position2().x);
    // The ends are sought from the tilt the body has before this step's turn: two points to either
    // side of the middle, lifted along the body's own up direction, each taken to the nearest
    // place on the line.
    const Vec2 raised = middle + targetTransform->Up() * endPointsOffsetY;
    const Vec2 reach = targetTransform->Right() * endPointsOffsetX;
    const Vec2 front = motionResolver->GetNearestSplineWorldPosition(raised + reach);
    const Vec2 rear = motionResolver->GetNearestSplineWorldPosition(raised - reach);
    // The track is made to point to the right whichever end lies there, so its angle stays between
    // -90 and 90 degrees.
    const Vec2 track = engine::Normalized(front.x < rear.x ? rear - front : front - rear);
    const Vec2 foot = rear + track * engine::Dot(middle - rear, track);

    const float trackAngle = engine::SignedAngle({1, 0}, track);
    // With a track angle of 0, a ground angle of 20 and the middle 5 units from the track, a
    // factor of 10 gives a target of 10 degrees.
    TurnTowards(engine::Lerp(trackAngle, groundAngle, engine::Distance(middle, foot) / tracksDiffFactor),
                deltaTime);

    // With a `heightTValue` of 0.3 and the foot 2 units above the middle, the sag is -0.6 and the
    // body is set 0.6 above the middle. At 5 units the sag of -1.5 is limited to -1.
    const float sag = middle.y - engine::Lerp(middle.y, foot.y, heightTValue);
    targetTransform->SetPosition(
        engine::Vec3(middle.x, middle.y - engine::Clamp(sag, -heightMaxDiff, heightMaxDiff), worldPositionZ));
}

void ChunkPathRotation::Initialize(MotionInterpreter& interpreter,
                                   const arena::SmoothTranslationConfig& config, float depth) {
    motionInterpreter = interpreter;
    rotationConfig = config;
    worldPositionZ = depth;
}

void ChunkPathSimpleRotation::Describe(engine::Schema<ChunkPathSimpleRotation>& schema) {
    schema.Base<PathRotation>().Field("chunkMotion", &ChunkPathSimpleRotation::chunkMotion);
}

void ChunkPathSimpleRotation::CalculateRotation(float deltaTime) {
    TurnTowards(motionInterpreter->ResolveRotation(chunkMotion->ChunkPosition()), deltaTime);
}

}  // namespace game::terrain
