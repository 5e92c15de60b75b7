/*
 * Samples a polyline at even steps of X and answers lookups on the samples by distance, by X or by
 * nearest point. The constructor fills splinePoints, and Refresh derives distances and normals
 * from it. A lookup first finds a SegmentPlace, two sample indices and a share between them, with
 * which PositionAt or DistanceAt blends the two samples. MovePoint and FixSplinePeaks change
 * heights alone and log them in a TerrainRefreshData, so the order by X that the search needs
 * survives.
 */
#include "game/battle/terrain/terrain_spline.h"

#include <algorithm>
#include <numeric>

#include "game/battle/terrain/terrain_errors.h"

namespace game::terrain {

using engine::Vec2;

namespace {

constexpr auto ByDistance = [](const TerrainSpline::SplinePoint& point) { return point.distance; };
constexpr auto ByX = [](const TerrainSpline::SplinePoint& point) { return point.position.x; };

}  // namespace

// X comes from the sample's index, so rounding errors do not accumulate. Curve points at or left
// of that X are passed over, which keeps the width given to InverseLerp above zero. A sample needs
// a curve point strictly to its right: with step 4, a curve from 0 to 10 gives 0, 4 and 8, but one
// from 0 to 8 gives just 0 and 4. A step of zero or less yields no samples, and Refresh throws.
TerrainSpline::TerrainSpline(std::span<const Vec2> curve, float step) : segmentWidth(step) {
    for (size_t next = 1; next < curve.size() && step > 0;) {
        const float x = curve.front().x + step * static_cast<float>(splinePoints.size());
        if (curve[next].x > x) {
            const float share = engine::InverseLerp(curve[next - 1].x, curve[next].x, x);
            splinePoints.push_back({{x, engine::Lerp(curve[next - 1].y, curve[next].y, share)}});
        } else {
            ++next;
        }
    }
    std::vector<int> all(splinePoints.size());
    std::iota(all.begin(), all.end(), 0);
    Refresh(all);
}

void TerrainSpline::MovePoint(int index, float y, TerrainRefreshData& record) {
    Vec2& position = splinePoints.at(index).position;
    record.AddControlPoint(index, position, {position.x, y});
    position.y = y;
}

// Distances are a running sum, so they are all redone. A normal belongs to the segment that starts
// at its sample, so a move of sample 5 affects the normals of 4 and 5, and both must be listed.
void TerrainSpline::Refresh(std::span<const int> indices) {
    if (splinePoints.empty()) {
        throw TerrainSplineException("Empty terrain spline!");
    }
    for (size_t i = 1; i < splinePoints.size(); ++i) {
        const SplinePoint& previous = splinePoints[i - 1];
        splinePoints[i].distance =
            previous.distance + engine::Distance(previous.position, splinePoints[i].position);
    }
    for (const int index : indices) {
        SplinePoint& point = splinePoints.at(index);
        const bool isLast = index + 1 == SplinePointsCount();
        const Vec2 along = isLast ? Vec2(1, 0) : splinePoints[index + 1].position - point.position;
        point.normal = engine::Normalized(engine::Perpendicular(along));
    }
}

std::optional<TerrainRefreshData> TerrainSpline::FixSplinePeaks(TerrainRefreshData& refreshData,
                                                                TerrainRefreshData::SourceType source) {
    if (refreshData.AffectedPointsCount() == 0) {
        return std::nullopt;
    }
    refreshData.Build();
    const int first = refreshData.AffectedPointIndices().front();
    const int last = refreshData.AffectedPointIndices().back();
    TerrainRefreshData flattened(SplinePointsCount(), source);
    // The samples just outside the change come first, so that its own ends are compared with
    // neighbours already flattened.
    for (const int centre : {first - 1, last + 1, first, last}) {
        FixPointsHeight(centre, flattened);
    }
    return flattened;
}

void TerrainSpline::FixPointsHeight(int centre, TerrainRefreshData& record) {
    if (centre < 1 || centre + 1 >= SplinePointsCount()) {
        return;
    }
    // A height outside its neighbours' range moves to the nearer bound: between 2 and 4, a peak of
    // 9 becomes 4 and a pit of 0 becomes 2.
    const auto [low, high] =
        std::minmax(splinePoints[centre - 1].position.y, splinePoints[centre + 1].position.y);
    const float y = splinePoints[centre].position.y;
    if (y < low || y > high) {
        MovePoint(centre, std::clamp(y, low, high), record);
    }
}

template <class Key>
SegmentPlace TerrainSpline::PlaceOf(float value, Key key) const {
    if (splinePoints.size() < 2) {
        throw TerrainSplineException("Empty terrain spline!");
    }
    // Keeping the first and last samples out of the search holds `to` between 1 and the last
    // index. With distances 0, 5, 10 and 15, a value of 5 gives samples 1 and 2, and 20 gives 2
    // and 3.
    const auto after =
        std::ranges::upper_bound(splinePoints.begin() + 1, splinePoints.end() - 1, value, {}, key);
    const int to = static_cast<int>(after - splinePoints.begin());
    return {to - 1, to, engine::InverseLerp(key(splinePoints[to - 1]), key(splinePoints[to]), value)};
}

SegmentPlace TerrainSpline::GetPointsFromDistance(float targetDistance) const {
    return PlaceOf(targetDistance, ByDistance);
}

SegmentPlace TerrainSpline::GetPointsFromPositionX(float positionX) const {
    return PlaceOf(positionX, ByX);
}

SegmentPlace TerrainSpline::GetNearestPointsFromPosition(Vec2 position) const {
    int nearest = 0;
    float shortest = std::numeric_limits<float>::infinity();
    // Stopping before the last sample keeps nearest + 1 a valid index below.
    for (int i = 0; i + 1 < SplinePointsCount(); ++i) {
        const float sqrDistance = engine::SqrLength(splinePoints[i].position - position);
        if (sqrDistance < shortest) {
            shortest = sqrDistance;
            nearest = i;
        }
    }
    if (nearest == 0) {
        return {0, 1,
                SegmentProjection(position, splinePoints[0].position, splinePoints.at(1).position).share};
    }
    return PlaceAround(splinePoints, nearest - 1, nearest, nearest + 1, position);
}

Vec2 TerrainSpline::PositionAt(SegmentPlace place) const {
    return engine::Lerp(splinePoints[place.from].position, splinePoints[place.to].position, place.share);
}

float TerrainSpline::DistanceAt(SegmentPlace place) const {
    return engine::Lerp(splinePoints[place.from].distance, splinePoints[place.to].distance, place.share);
}

Vec2 TerrainSpline::GetPositionFromDistance(float targetDistance) const {
    return PositionAt(GetPointsFromDistance(targetDistance));
}

// Normals are not blended: a whole segment has the one of its first sample.
Vec2 TerrainSpline::GetNormalFromDistance(float targetDistance) const {
    return splinePoints[GetPointsFromDistance(targetDistance).from].normal;
}

std::pair<int, int> TerrainSpline::GetPointIndicesFromDistance(float targetDistance) const {
    const SegmentPlace place = GetPointsFromDistance(targetDistance);
    return {place.from, place.to};
}

float TerrainSpline::GetDistanceFromPositionX(float positionX) const {
    return DistanceAt(GetPointsFromPositionX(positionX));
}

Vec2 TerrainSpline::GetPositionOnSplineFromPositionX(float positionX) const {
    return PositionAt(GetPointsFromPositionX(positionX));
}

float TerrainSpline::GetNearestSplinePointDistance(Vec2 position) const {
    return DistanceAt(GetNearestPointsFromPosition(position));
}

engine::Vec3 TerrainSpline::GetNearestSplineWorldPosition(Vec2 position) const {
    return {PositionAt(GetNearestPointsFromPosition(position)), 0};
}

}  // namespace game::terrain
