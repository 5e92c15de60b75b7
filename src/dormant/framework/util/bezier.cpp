/*
 * Evaluates Bezier curves at evenly spaced t and collects the points in a list. The curve
 * functions differ in the point function they hand to Sample, and degenerate input falls back to
 * the next simpler curve. Nothing is kept between calls.
 */
#include "dormant/framework/util/bezier.h"

#include <cmath>
#include <limits>

namespace framework {
namespace {

using engine::Vec3;

// Counts from index + 1, so 4 points give t = 0.25, 0.5, 0.75 and 1; a count of 0 or less gives an
// empty list.
template <class Point>
std::vector<Vec3> Sample(int pointsCount, const Point& point) {
    std::vector<Vec3> curve;
    for (int index = 0; index < pointsCount; ++index) {
        curve.push_back(point(1.f / static_cast<float>(pointsCount) * static_cast<float>(index + 1)));
    }
    return curve;
}

}  // namespace

Vec3 Bezier::GetLinearPoint(Vec3 start, Vec3 end, float t) {
    return start + (end - start) * t;
}

Vec3 Bezier::GetQuadraticPoint(Vec3 start, Vec3 end, Vec3 pivot, float t) {
    const float u = 1 - t;
    return start * (u * u) + pivot * (2 * u * t) + end * (t * t);
}

Vec3 Bezier::GetCubicPoint(Vec3 start, Vec3 end, Vec3 pivot1, Vec3 pivot2, float t) {
    const float u = 1 - t;
    return start * (u * u * u) + pivot1 * (3 * u * u * t) + pivot2 * (3 * u * t * t) + end * (t * t * t);
}

std::vector<Vec3> Bezier::GetLinearCurve(Vec3 start, Vec3 end, int pointsCount) {
    return Sample(pointsCount, [&](float t) { return GetLinearPoint(start, end, t); });
}

std::vector<Vec3> Bezier::GetQuadraticCurve(Vec3 start, Vec3 end, float curviness, int pointsCount) {
    if (std::abs(curviness) < std::numeric_limits<float>::denorm_min()) {
        return GetLinearCurve(start, end, pointsCount);
    }
    // From (0, 0) to (10, 0) with curviness 1, the middle is (5, 0), the height 5 and the unit
    // (-1, 0), which puts the pivot at (5, -5).
    const Vec3 middle = (start + end) * 0.5f;
    const float height = glm::distance(start, end) * 0.5f * curviness;
    const engine::Vec2 towardsMiddle = engine::Vec2(middle - end);
    const float length = glm::length(towardsMiddle);
    // Ends that coincide in x and y give no direction, and dividing by their length would make the
    // pivot NaN.
    const engine::Vec2 unit = length > 0 ? towardsMiddle / length : engine::Vec2(0);
    const Vec3 pivot(middle.x - unit.y * height, middle.y + unit.x * height, 0);
    return GetQuadraticCurve(start, end, pivot, pointsCount);
}

std::vector<Vec3> Bezier::GetQuadraticCurve(Vec3 start, Vec3 end, Vec3 pivot, int pointsCount) {
    return Sample(pointsCount, [&](float t) { return GetQuadraticPoint(start, end, pivot, t); });
}

std::vector<Vec3> Bezier::GetCubicCurve(Vec3 start, Vec3 end, Vec3 pivot1, Vec3 pivot2, int points) {
    const Vec3 between = pivot2 - pivot1;
    // A squared distance: pivots closer than 0.00001 count as one. The quadratic curve is not the
    // cubic one with equal pivots: at t = 0.5 the pivot weighs 0.5 instead of 0.75.
    if (glm::dot(between, between) < 1e-10f) {
        return GetQuadraticCurve(start, end, pivot1, points);
    }
    return Sample(points, [&](float t) { return GetCubicPoint(start, end, pivot1, pivot2, t); });
}

}  // namespace framework
