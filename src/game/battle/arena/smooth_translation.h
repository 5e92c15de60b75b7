#pragma once

#include "engine/core/math.h"
#include "engine/core/schema_fwd.h"

namespace game::arena {

// How fast something may turn towards where it should point.
struct SmoothTranslationConfig {
    float maxSpeed = 275;  // Degrees a second.
    // Raises the limit for wide turns: not at all at the smaller angle, by the multiplier at the larger.
    bool useAcceleration = false;
    float minAngleDeltaForAcceleration = 20;  // Degrees.
    float maxAngleDeltaForAcceleration = 90;  // Degrees.
    float accelerationMultiplier = 3.25f;

    static void Describe(engine::Schema<SmoothTranslationConfig>& schema);
};

// One critically damped step of a turn. The caller keeps the speed between calls.
namespace SmoothTranslationHelper {

float CalculateAngle(float currentAngle, const SmoothTranslationConfig& config, float targetAngle,
                     float deltaTime, float& currentAngularSpeed);
// The result is not normalized.
engine::Vec2 CalculateDirection(engine::Vec2 currentDirection, const SmoothTranslationConfig& config,
                                engine::Vec2 targetDirection, float deltaTime,
                                engine::Vec2& currentAngularVelocity);

}  // namespace SmoothTranslationHelper
}  // namespace game::arena
