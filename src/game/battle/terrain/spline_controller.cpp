/*
 * Turns authored corner points into the terrain line that other terrain code reads. `SplinePath`
 * moves the corners to world space, divides the stretches between them into short pieces and lifts
 * the result over the listed grounds. `SplineController` then builds a line from that curve in
 * `CompactSpline`, which has to succeed once before its other operations work, as they go through
 * `GetTerrainSpline`.
 */
#include "game/battle/terrain/spline_controller.h"

#include <algorithm>

#include "engine/physics/destructible.h"
#include "engine/scene/schema.h"
#include "game/battle/terrain/terrain_controller.h"
#include "game/battle/terrain/terrain_errors.h"

namespace game::terrain {

using engine::Vec2;

namespace {

// The widest piece in X. A stretch of 1.1 becomes 5 pieces of 0.22.
constexpr float ApproximationStep = 0.25f;

// Raises the points, which run from left to right, to every edge that passes above them.
void LiftOver(std::vector<Vec2>& points, const engine::Outlines& ground) {
    // Only edges that run from right to left in ring order count, which are the upper ones of a
    // counterclockwise outline. For an edge the other way, the search starts beyond `right.x` and
    // the loop ends at once. The binary search relies on points sorted by X. An edge from (0, 2)
    // to (4, 6) passes x = 1 at height 3, so a point at 1 rises to 3 and one at 5 stays.
    for (const engine::Outline& ring : ground) {
        for (size_t i = 0; i < ring.size(); ++i) {
            const Vec2 right = ring[i];
            const Vec2 left = ring[(i + 1) % ring.size()];
            auto point = std::ranges::lower_bound(points, left.x, {}, [](Vec2 at) { return at.x; });
            for (; point != points.end() && point->x <= right.x; ++point) {
                const float share = engine::InverseLerp(left.x, right.x, point->x);
                point->y = std::max(point->y, engine::Lerp(left.y, right.y, share));
            }
        }
    }
}

}  // namespace

void SplinePath::Describe(engine::Schema<SplinePath>& schema) {
    schema.Field("points", &SplinePath::points).Field("drapedOver", &SplinePath::drapedOver);
}

std::vector<Vec2> SplinePath::ControlPoints() const {
    std::vector<Vec2> world;
    for (const Vec2& point : points) {
        world.push_back(Object().TransformPoint(point));
    }
    return world;
}

// Starts afresh on each call. With fewer than two corners the curve stays empty, which
// `IsInitialized` reports and `CompactSpline` turns into an exception.
void SplinePath::Initialize() {
    const std::vector<Vec2> corners = ControlPoints();
    approximation.clear();
    if (corners.size() < 2) {
        return;
    }
    for (size_t i = 1; i < corners.size(); ++i) {
        // At least one piece, so a vertical step does not divide by zero below.
        const int pieces =
            std::max(1, engine::CeilToInt((corners[i].x - corners[i - 1].x) / ApproximationStep));
        // Each stretch includes its first corner but not its last, which the next stretch adds.
        // That avoids doubled points and is why the final corner is added after the loop.
        for (int piece = 0; piece < pieces; ++piece) {
            const float share = static_cast<float>(piece) / static_cast<float>(pieces);
            approximation.push_back(engine::Lerp(corners[i - 1], corners[i], share));
        }
    }
    approximation.push_back(corners.back());
    // Lifting comes after the division because it moves only existing points; bare corners would
    // miss ground that rises between them.
    for (const engine::Ref<engine::Destructible>& ground : drapedOver) {
        LiftOver(approximation, ground->WorldArea());
    }
}

void SplineController::Describe(engine::Schema<SplineController>& schema) {
    schema.Field("splinePath", &SplineController::splinePath)
        .Field("segmentWidth", &SplineController::segmentWidth)
        .Action("RecalculateSpline", &SplineController::RecalculateSpline);
}

TerrainSpline& SplineController::GetTerrainSpline() const {
    if (!terrainSpline) {
        throw TerrainException("Spline not initialized.");
    }
    return *terrainSpline;
}

// Reads the path again each time and replaces the line, so references from an earlier
// `GetTerrainSpline` are no longer valid afterwards. If the path has too few corners, it throws
// and the former line stays.
void SplineController::CompactSpline() {
    splinePath->Initialize();
    if (!splinePath->IsInitialized()) {
        throw TerrainException("Spline not initialized.");
    }
    terrainSpline = std::make_unique<TerrainSpline>(splinePath->Approximation(), segmentWidth);
}

void SplineController::Refresh(std::span<const int> affectedPointsIndices) {
    GetTerrainSpline().Refresh(affectedPointsIndices);
}

std::optional<TerrainRefreshData> SplineController::FixSplinePeaks(TerrainRefreshData& refreshData,
                                                                   TerrainRefreshData::SourceType source) {
    return GetTerrainSpline().FixSplinePeaks(refreshData, source);
}

void SplineController::RecalculateSpline() {
    TerrainSpline& line = GetTerrainSpline();
    TerrainRefreshData record(line.SplinePointsCount(), TerrainRefreshData::SourceType::Other);
    for (int i = 0; i < line.SplinePointsCount(); ++i) {
        // Old and new position are the same, so samples are listed without being moved.
        record.AddControlPoint(i, line.SplinePoints()[i].position, line.SplinePoints()[i].position);
    }
    line.FixSplinePeaks(record, record.Source());
    const engine::Ref terrain(Object().GetComponentInParent<TerrainController>());
    terrain->Refresh(record);
}

}  // namespace game::terrain
