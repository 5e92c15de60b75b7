#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

// Y points up. Angles are in degrees, counter-clockwise from +X, unless a name says radians.
namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float DegToRad = Pi / 180;
inline constexpr float RadToDeg = 180 / Pi;

// Unlike std::clamp, defined for a reversed range: the minimum is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    return value < min ? min : (value > max ? max : value);
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}

// 1 for zero.
constexpr float Sign(float value) {
    return value >= 0 ? 1.0f : -1.0f;
}

template <class T>
constexpr T LerpUnclamped(const T& from, const std::type_identity_t<T>& to, float t) {
    return from + (to - from) * t;
}

constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

inline Vec2 Lerp(Vec2 from, Vec2 to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

inline Vec3 Lerp(Vec3 from, Vec3 to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

// Where value lies between the ends, clamped to 0..1; 0 when the ends are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

// A sum of counts or balances that stops at the ends of an int rather than wrapping round to the other.
constexpr int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(Clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

// Halves go to the even neighbour.
float Round(float value);
double Round(double value);

// Float-to-int conversions that saturate, and give 0 for not-a-number.
int TruncateToInt(double value);
int RoundToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);

// A colour channel of 0..1 as a byte of 0..255, rounded and clamped; 0 for not-a-number.
// Inline, as every vertex of every picture takes four: rounded as `RoundToInt` rounds, halves to even.
inline std::uint8_t ChannelToByte(float channel) {
    const float scaled = Clamp01(channel) * 255;
    return std::isnan(scaled) ? 0 : static_cast<std::uint8_t>(std::nearbyint(scaled));
}

// Equal but for the last few bits.
bool Approximately(float a, float b);
float Repeat(float value, float length);
float SmoothStep(float from, float to, float t);
float MoveTowards(float current, float target, float maxDelta);
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistance);
// A critically damped spring that reaches the target in about smoothTime seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

// The shortest turn between two angles, in (-180, 180].
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);

inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

inline float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

inline float SqrLength(Vec2 vector) {
    return Dot(vector, vector);
}

inline float Length(Vec2 vector) {
    return std::sqrt(SqrLength(vector));
}

inline float Distance(Vec2 a, Vec2 b) {
    return Length(b - a);
}

// A quarter turn counter-clockwise.
inline Vec2 Perpendicular(Vec2 vector) {
    return {-vector.y, vector.x};
}

// Zero for a vector too short to have a direction.
Vec2 Normalized(Vec2 vector);
Vec2 ClampLength(Vec2 vector, float maxLength);
Vec2 Reflect(Vec2 direction, Vec2 normal);
Vec2 Rotate(Vec2 vector, float degrees);
Vec2 DirectionOf(float degrees);
float AngleOf(Vec2 direction);
// Both are 0 when either vector is zero.
float SignedAngle(Vec2 from, Vec2 to);
float Angle(Vec2 from, Vec2 to);

// Channels run from 0 to 1; alpha is not premultiplied. White by default, which as a tint changes nothing.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color White() { return {}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // "#RRGGBB" or "#RRGGBBAA"; the '#' is optional.
    static std::optional<Color> Parse(std::string_view text);

    // "#RRGGBBAA".
    std::string ToHex() const;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    bool operator==(const Color&) const = default;
};

constexpr Color Lerp(Color from, Color to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

// An axis-aligned rectangle, from its lower left corner.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Rect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    static Rect FromCenter(Vec2 center, Vec2 size) {
        return FromMinMax(center - size / 2.f, center + size / 2.f);
    }

    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {XMax(), YMax()}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    // The upper and right edges are outside.
    bool Contains(Vec2 p) const { return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax(); }
    bool Overlaps(const Rect& o) const {
        return o.XMax() > x && o.x < XMax() && o.YMax() > y && o.y < YMax();
    }
    bool operator==(const Rect&) const = default;
};

// An axis-aligned box with depth. Its faces count as inside.
struct Bounds {
    Vec3 center{0};
    Vec3 size{0};

    static Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) / 2.f, max - min}; }

    Vec3 Extents() const { return size / 2.f; }
    Vec3 Min() const { return center - Extents(); }
    Vec3 Max() const { return center + Extents(); }
    bool Contains(Vec3 point) const;
    Vec3 ClosestPoint(Vec3 point) const;
    void Encapsulate(Vec3 point);
    bool operator==(const Bounds&) const = default;
};

// A placement in the plane: the images of the two axes and of the origin.
struct Affine {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin{0, 0};

    // Scales, then turns, then moves.
    static Affine From(Vec2 position, float degrees, Vec2 scale);

    Vec2 Vector(Vec2 v) const { return {xAxis.x * v.x + yAxis.x * v.y, xAxis.y * v.x + yAxis.y * v.y}; }
    Vec2 Point(Vec2 p) const { return Vector(p) + origin; }
    // Negative when the placement mirrors.
    float Determinant() const { return Cross(xAxis, yAxis); }
    // A placement scaled to nothing has no inverse; everything then maps to the origin.
    Affine Inverse() const;
    Affine operator*(const Affine& inner) const {
        return {Vector(inner.xAxis), Vector(inner.yAxis), Point(inner.origin)};
    }
    bool operator==(const Affine&) const = default;
};

}  // namespace engine
