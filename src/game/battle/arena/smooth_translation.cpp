/*
 * Turns an angle or a direction towards its target by one frame's step. The remaining angle sets a
 * speed limit, the limit times the frame time sets how far ahead the goal lies, and damping moves
 * the value towards that goal. The only state is the speed, which the caller passes in again every
 * frame.
 */
#include "game/battle/arena/smooth_translation.h"

#include "engine/core/describe.h"

namespace game::arena {
namespace {

// With the default angles and multiplier and acceleration on, 55 degrees left is halfway from 20
// to 90, so the limit is 275 * (1 + 2.25 * 0.5), about 584 degrees a second.
float SpeedLimit(const SmoothTranslationConfig& config, float angleLeft) {
    const float span = std::abs(config.maxAngleDeltaForAcceleration - config.minAngleDeltaForAcceleration);
    if (!config.useAcceleration || angleLeft <= config.minAngleDeltaForAcceleration) {
        return config.maxSpeed;
    }
    // Equal angles leave no span to divide by; the full multiplier then applies as soon as the
    // minimum is passed.
    const float progress = span > 0 ? (angleLeft - config.minAngleDeltaForAcceleration) / span : 1;
    return config.maxSpeed * (1 + (config.accelerationMultiplier - 1) * progress);
}

}  // namespace

void SmoothTranslationConfig::Describe(engine::Schema<SmoothTranslationConfig>& schema) {
    schema.Field("maxSpeed", &SmoothTranslationConfig::maxSpeed)
        .Field("useAcceleration", &SmoothTranslationConfig::useAcceleration)
        .Field("minAngleDeltaForAcceleration", &SmoothTranslationConfig::minAngleDeltaForAcceleration)
        .Field("maxAngleDeltaForAcceleration", &SmoothTranslationConfig::maxAngleDeltaForAcceleration)
        .Field("accelerationMultiplier", &SmoothTranslationConfig::accelerationMultiplier);
}

namespace SmoothTranslationHelper {

float CalculateAngle(float currentAngle, const SmoothTranslationConfig& config, float targetAngle,
                     float deltaTime, float& currentAngularSpeed) {
    const float turn = engine::DeltaAngle(currentAngle, targetAngle);
    // The damping time below is the frame time, so it must not be zero. The caller's speed stays
    // as it was.
    if (turn == 0 || deltaTime <= 0) {
        return currentAngle;
    }
    // With 10 degrees left, a limit of 275 and a frame of 0.02 seconds, the goal lies 5.5 degrees
    // ahead.
    const float reach = SpeedLimit(config, std::abs(turn)) * deltaTime;
    return engine::SmoothDamp(currentAngle, currentAngle + engine::Clamp(turn, -reach, reach),
                              currentAngularSpeed, deltaTime, deltaTime);
}

engine::Vec2 CalculateDirection(engine::Vec2 currentDirection, const SmoothTranslationConfig& config,
                                engine::Vec2 targetDirection, float deltaTime,
                                engine::Vec2& currentAngularVelocity) {
    const float angleLeft = engine::Angle(currentDirection, targetDirection);
    if (angleLeft == 0 || deltaTime <= 0) {
        return currentDirection;
    }
    const engine::Vec2 goal =
        engine::MoveTowards(currentDirection, targetDirection, SpeedLimit(config, angleLeft) * deltaTime);
    // Each axis is damped separately with its own part of the velocity, so the length may change
    // on the way.
    return {engine::SmoothDamp(currentDirection.x, goal.x, currentAngularVelocity.x, deltaTime, deltaTime),
            engine::SmoothDamp(currentDirection.y, goal.y, currentAngularVelocity.y, deltaTime, deltaTime)};
}

}  // namespace SmoothTranslationHelper
}  // namespace game::arena
