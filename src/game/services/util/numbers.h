#pragma once

#include <cmath>
#include <optional>

#include "engine/core/math.h"

namespace game::services {

// Comparisons for which floats that differ only in their last bits are equal.
inline bool IsEqual(float left, float right) {
    return engine::Approximately(left, right);
}

inline bool IsLEqual(float left, float right) {
    return left < right || IsEqual(left, right);
}

inline bool IsGEqual(float left, float right) {
    return left > right || IsEqual(left, right);
}

inline bool IsAbsolutelyLess(float left, float right) {
    return left < right && !IsEqual(left, right);
}

inline bool IsAbsolutelyGreater(float left, float right) {
    return left > right && !IsEqual(left, right);
}

// A difference of exactly the tolerance is too much.
inline bool IsNearlyEqual(float left, float right, float tolerance) {
    return std::abs(left - right) < tolerance;
}

// Here it is not.
inline bool ApproximatelyEquals(engine::Vec2 first, engine::Vec2 second, float precision) {
    return std::abs(first.x - second.x) <= precision && std::abs(first.y - second.y) <= precision;
}

constexpr int CeilDivideBy(int divident, int divider) {
    return divident / divider + (divident % divider > 0 ? 1 : 0);
}

// An absent operand leaves the target as it is.
inline float NullableMultiply(float target, std::optional<float> multiplier) {
    return target * multiplier.value_or(1);
}

inline int NullableMultiply(int target, std::optional<float> multiplier) {
    return multiplier ? engine::RoundToInt(static_cast<float>(target) * *multiplier) : target;
}

inline int NullableAdd(int target, std::optional<int> increment) {
    return target + increment.value_or(0);
}

}  // namespace game::services
