#pragma once

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/owner.h"
#include "game/battle/terrain/segment_projection.h"
#include "game/battle/terrain/terrain_refresh_data.h"

namespace game::terrain {

// The surface line: the top of the ground, and sea level where there is none, sampled at even steps of
// X. Craters move samples up and down, but distances and normals stay as they were built, so that a
// distance along the line names the same X for the whole battle. Lookups need two samples or more.
class TerrainSpline final : public engine::Owner {
public:
    // One sample.
    struct SplinePoint {
        engine::Vec2 position{0};
        engine::Vec2 normal{0};  // Of the segment that starts here.
        float distance = 0;      // World units along the line from its first sample.
    };

    // `curve` is a polyline in world space, from left to right.
    TerrainSpline(std::span<const engine::Vec2> curve, float step);

    const std::vector<SplinePoint>& SplinePoints() const { return splinePoints; }
    int SplinePointsCount() const { return static_cast<int>(splinePoints.size()); }
    float TotalSplineDistance() const { return splinePoints.back().distance; }
    float SegmentWidth() const { return segmentWidth; }

    // Sets a sample's height and records the move.
    void MovePoint(int index, float y, TerrainRefreshData& record);
    // Recomputes every distance and the listed normals. No battle does.
    void Refresh(std::span<const int> indices);
    // Flattens one-sample peaks and pits at both ends of a change; nothing for an empty one.
    std::optional<TerrainRefreshData> FixSplinePeaks(TerrainRefreshData& refreshData,
                                                     TerrainRefreshData::SourceType source);

    // Beyond the ends of the line, these answer for the end.
    engine::Vec2 GetPositionFromDistance(float targetDistance) const;
    engine::Vec2 GetNormalFromDistance(float targetDistance) const;
    std::pair<int, int> GetPointIndicesFromDistance(float targetDistance) const;
    float GetDistanceFromPositionX(float positionX) const;
    engine::Vec2 GetPositionOnSplineFromPositionX(float positionX) const;

    // Each of these visits every sample.
    float GetNearestSplinePointDistance(engine::Vec2 position) const;
    engine::Vec3 GetNearestSplineWorldPosition(engine::Vec2 position) const;

private:
    template <class Key>
    SegmentPlace PlaceOf(float value, Key key) const;
    // The two samples around a distance along the line, or around an X.
    SegmentPlace GetPointsFromDistance(float targetDistance) const;
    SegmentPlace GetPointsFromPositionX(float positionX) const;
    // The two samples around the point of the line nearest to a position.
    SegmentPlace GetNearestPointsFromPosition(engine::Vec2 position) const;
    engine::Vec2 PositionAt(SegmentPlace place) const;
    float DistanceAt(SegmentPlace place) const;
    void FixPointsHeight(int centre, TerrainRefreshData& record);

    std::vector<SplinePoint> splinePoints;
    float segmentWidth;  // World units of X between two samples.
};

}  // namespace game::terrain
