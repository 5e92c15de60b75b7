/*
 * Converts between world positions, distances along the terrain spline and shares of its total
 * length. Queries read the spline as it is now, but the borders that `ClampPosition` uses are
 * stored and stay as they were until `Refresh` runs again. `Initialize` must come first, as it
 * supplies the spline.
 */
#include "game/battle/terrain/motion/motion_resolver.h"

#include "game/battle/terrain/terrain_spline.h"

namespace game::terrain {

using engine::Vec2;
using engine::Vec3;

void MotionResolver::Initialize(TerrainSpline& spline, const engine::Bounds& motionBounds) {
    terrainSpline = spline;
    currentMotionBounds = motionBounds;
    Refresh();
}

void MotionResolver::Refresh() {
    // The borders are distances along the line, not x values, so a change in the line's shape can
    // shift them even though the motion bounds stay the same.
    minSplineBorder = terrainSpline->GetDistanceFromPositionX(currentMotionBounds.Min().x);
    maxSplineBorder = terrainSpline->GetDistanceFromPositionX(currentMotionBounds.Max().x);
}

float MotionResolver::TotalSplineDistance() const {
    return terrainSpline->TotalSplineDistance();
}

float MotionResolver::ClampPosition(float splinePosition) const {
    return engine::Clamp(splinePosition, minSplineBorder, maxSplineBorder);
}

Vec3 MotionResolver::ResolvePosition(float splinePosition, float worldPositionZ) const {
    return {terrainSpline->GetPositionFromDistance(splinePosition), worldPositionZ};
}

float MotionResolver::ResolveRotation(float splinePosition) const {
    // A normal pointing straight up has an angle of 90 degrees, so flat ground gives 0; a normal
    // at 135 gives 45.
    constexpr float RotationOffset = -90;
    return engine::AngleOf(terrainSpline->GetNormalFromDistance(splinePosition)) + RotationOffset;
}

float MotionResolver::GetSplineTF(Vec2 worldPosition) const {
    // Only x counts; the height of the position is ignored.
    return GetSplineTF(GetSplinePositionFromPositionX(worldPosition.x));
}

float MotionResolver::GetSplineTF(float splinePosition) const {
    return splinePosition / TotalSplineDistance();
}

float MotionResolver::GetSplinePosition(float splineTf) const {
    return TotalSplineDistance() * splineTf;
}

float MotionResolver::GetNearestSplinePosition(Vec2 position) const {
    return terrainSpline->GetNearestSplinePointDistance(position);
}

float MotionResolver::GetSplinePositionFromPositionX(float positionX) const {
    return terrainSpline->GetDistanceFromPositionX(positionX);
}

Vec2 MotionResolver::GetPositionOnSplineFromPositionX(float positionX) const {
    return terrainSpline->GetPositionOnSplineFromPositionX(positionX);
}

Vec3 MotionResolver::GetNearestSplineWorldPosition(Vec2 worldPosition) const {
    return terrainSpline->GetNearestSplineWorldPosition(worldPosition);
}

std::vector<services::MinMaxFloat> MotionResolver::GetAffectedZoneRangesX(Vec2 center, float radius) const {
    const std::vector<TerrainSpline::SplinePoint>& points = terrainSpline->SplinePoints();
    std::vector<services::MinMaxFloat> ranges;
    std::optional<float> start;
    for (size_t i = 1; i < points.size(); ++i) {
        const float sqrDistance = engine::SqrLength(points[i].position - center);
        // A sample inside the circle opens a range, and the first one outside closes it at the
        // sample before. With radius 2 around (10, 0) and flat samples at x 7, 8.5, 10, 11.5 and
        // 13, the range is 8.5 to 11.5.
        if (!start && sqrDistance < radius * radius) {
            start = points[i].position.x;
        } else if (start && sqrDistance > radius * radius) {
            const float end = points[i - 1].position.x;
            // Drops ranges without width, such as one from a single sample inside the circle.
            if (*start < end && !engine::Approximately(*start, end)) {
                ranges.push_back({*start, end});
            }
            start.reset();
        }
    }
    return ranges;
}

}  // namespace game::terrain
