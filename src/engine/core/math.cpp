/*
 * Implements the rounding, easing, angle, vector, colour, box and placement functions. Many rest
 * on a few: the int conversions end in TruncateToInt, the angle steps go through DeltaAngle, and
 * turning goes through DirectionOf. Several degenerate inputs, such as a zero length or a zero
 * determinant, are given a fixed result instead of a division by zero.
 */
#include "engine/core/math.h"

#include <fmt/format.h>

#include <charconv>
#include <glm/common.hpp>
#include <glm/vector_relational.hpp>
#include <limits>

namespace engine {
namespace {

constexpr float ShortestDirection = 1e-5f;

template <class Vector>
Vector StepTowards(Vector current, Vector target, float maxDistance) {
    const float distance = glm::length(target - current);
    // The test for zero keeps a negative maxDistance from dividing by zero at the target.
    if (distance == 0 || distance <= maxDistance) {
        return target;
    }
    return current + (target - current) / distance * maxDistance;
}

}  // namespace

float Round(float value) {
    // This follows the current rounding mode, which by default sends 2.5 to 2 and 3.5 to 4.
    return std::nearbyint(value);
}

double Round(double value) {
    return std::nearbyint(value);
}

int TruncateToInt(double value) {
    using Limits = std::numeric_limits<int>;
    // Casting a value outside int would be undefined, so it is clamped first; a double holds both
    // limits exactly.
    return std::isnan(value) ? 0 : static_cast<int>(Clamp(value, Limits::min(), Limits::max()));
}

int RoundToInt(double value) {
    return TruncateToInt(Round(value));
}

int FloorToInt(double value) {
    return TruncateToInt(std::floor(value));
}

int CeilToInt(double value) {
    return TruncateToInt(std::ceil(value));
}

bool Approximately(float a, float b) {
    const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
    // The tolerance grows with the larger value: about 0.001 near 1000. The smallest normal float
    // serves as a floor, without which two zeros would fail the strict comparison.
    return std::abs(b - a) < std::max(tolerance, std::numeric_limits<float>::min());
}

float Repeat(float value, float length) {
    // Rounding down makes negatives wrap upwards: -30 with length 360 gives -30 + 360 = 330. The
    // clamp catches rounding errors at the ends.
    return length == 0 ? 0 : Clamp(value - std::floor(value / length) * length, 0, length);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // A quarter of the way in time is 0.0625 * 2.5 = 0.15625 of the way in value.
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

float MoveTowards(float current, float target, float maxDelta) {
    return std::abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
}

Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistance) {
    return StepTowards(current, target, maxDistance);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The floor on smoothTime keeps the frequency finite.
    const float frequency = 2 / std::max(smoothTime, 1e-4f);
    const float offset = current - target;
    // This is the exact solution of the spring over deltaTime, not an approximate step, so long
    // frames stay stable. The caller must keep the velocity from one call to the next.
    const float drift = (velocity + frequency * offset) * deltaTime;
    const float decay = std::exp(-frequency * deltaTime);
    velocity = (velocity - frequency * drift) * decay;
    return target + (offset + drift) * decay;
}

float DeltaAngle(float from, float to) {
    // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20. Exactly 180 stays
    // positive.
    const float delta = Repeat(to - from, 360);
    return delta > 180 ? delta - 360 : delta;
}

float LerpAngle(float from, float to, float t) {
    return from + DeltaAngle(from, to) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Steps towards current + delta rather than target, to take the short way round. The result is
    // not wrapped: from 350 towards 10 by 15 gives 365.
    return std::abs(delta) < maxDelta ? target : MoveTowards(current, current + delta, maxDelta);
}

Vec2 Normalized(Vec2 vector) {
    const float length = Length(vector);
    return length > ShortestDirection ? vector / length : Vec2(0);
}

Vec2 ClampLength(Vec2 vector, float maxLength) {
    return SqrLength(vector) > maxLength * maxLength ? Normalized(vector) * maxLength : vector;
}

Vec2 Reflect(Vec2 direction, Vec2 normal) {
    // Expects a normal of unit length; which of its two directions is given does not matter.
    return direction - 2 * Dot(direction, normal) * normal;
}

Vec2 Rotate(Vec2 vector, float degrees) {
    const Vec2 axis = DirectionOf(degrees);
    return axis * vector.x + Perpendicular(axis) * vector.y;
}

Vec2 DirectionOf(float degrees) {
    return degrees == 0 ? Vec2(1, 0) : Vec2(std::cos(degrees * DegToRad), std::sin(degrees * DegToRad));
}

float AngleOf(Vec2 direction) {
    return std::atan2(direction.y, direction.x) * RadToDeg;
}

float SignedAngle(Vec2 from, Vec2 to) {
    const float cross = Cross(from, to);
    const float dot = Dot(from, to);
    // Parallel vectors are settled here because atan2 could give -180 for a negative zero;
    // opposite ones thus give 180.
    if (cross == 0) {
        return dot < 0 ? 180 : 0;
    }
    return std::atan2(cross, dot) * RadToDeg;
}

float Angle(Vec2 from, Vec2 to) {
    return std::abs(SignedAngle(from, to));
}

std::optional<Color> Color::Parse(std::string_view text) {
    if (text.starts_with('#')) {
        text.remove_prefix(1);
    }
    std::uint32_t bits = 0;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    // Comparing the end pointer refuses text with any character that is not a hex digit. Eight
    // digits just fill 32 bits, so the length check also rules out overflow.
    if ((text.size() != 6 && text.size() != 8) || std::from_chars(begin, end, bits, 16).ptr != end) {
        return std::nullopt;
    }
    if (text.size() == 6) {
        // Six digits get an opaque alpha: 336699 becomes 336699FF.
        bits = bits << 8 | 0xff;
    }
    const auto channel = [bits](int shift) { return static_cast<float>(bits >> shift & 0xff) / 255; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

std::string Color::ToHex() const {
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", ChannelToByte(r), ChannelToByte(g), ChannelToByte(b),
                       ChannelToByte(a));
}

bool Bounds::Contains(Vec3 point) const {
    return glm::all(glm::greaterThanEqual(point, Min())) && glm::all(glm::lessThanEqual(point, Max()));
}

Vec3 Bounds::ClosestPoint(Vec3 point) const {
    return glm::min(glm::max(point, Min()), Max());
}

// A default box is the single point at the origin, which stays included; start from the first
// point to avoid that.
void Bounds::Encapsulate(Vec3 point) {
    *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

Affine Affine::From(Vec2 position, float degrees, Vec2 scale) {
    const Vec2 axis = DirectionOf(degrees);
    return {axis * scale.x, Perpendicular(axis) * scale.y, position};
}

Affine Affine::Inverse() const {
    const float determinant = Determinant();
    if (determinant == 0) {
        return {Vec2(0), Vec2(0), Vec2(0)};
    }
    Affine inverse{Vec2(yAxis.y, -xAxis.y) / determinant, Vec2(-yAxis.x, xAxis.x) / determinant};
    // Uses the axes just computed, so it must come after them. For scale 2 and origin (6, 0), the
    // axes halve and the origin becomes (-3, 0), which takes (8, 0) back to (1, 0).
    inverse.origin = -inverse.Vector(origin);
    return inverse;
}

}  // namespace engine
