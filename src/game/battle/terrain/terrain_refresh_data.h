#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace game::terrain {

// One moved sample of the surface line.
struct ControlPointData {
    int index = 0;
    engine::Vec2 oldPosition{0};
    engine::Vec2 newPosition{0};
};

// One change of the surface line. Whoever moves samples fills it; the terrain controller builds its
// lists and broadcasts it.
class TerrainRefreshData {
public:
    enum class SourceType { None, Indent, TerrainSmoother, Other };

    TerrainRefreshData(int pointsCount, SourceType madeBy) : splinePointsCount(pointsCount), source(madeBy) {}

    // A sample that is recorded already keeps its first old position.
    void AddControlPoint(int index, engine::Vec2 oldPosition, engine::Vec2 newPosition);
    void UpdateControlPoint(int index, engine::Vec2 newPosition);
    // The other's entries replace these whole, and do not grow the bounds.
    void Merge(const std::optional<TerrainRefreshData>& other);

    void BuildMainIndices();
    void ExtendIndices();
    void Build();

    SourceType Source() const { return source; }
    int AffectedPointsCount() const { return static_cast<int>(entries.size()); }
    // Encloses every position that was added or updated.
    engine::Bounds DeltaBounds() const { return deltaBounds.value_or(engine::Bounds()); }

    // Filled by building; all in rising order of index.
    const std::vector<ControlPointData>& AffectedPoints() const { return affectedPoints; }
    const std::vector<int>& AffectedPointIndices() const { return affectedPointIndices; }
    // With one more sample at each end, where the line has one.
    const std::vector<int>& ExtendedPointIndices() const { return extendedPointIndices; }

private:
    void GrowBounds(engine::Vec2 position);

    int splinePointsCount;
    SourceType source;
    std::map<int, ControlPointData> entries;
    std::optional<engine::Bounds> deltaBounds;
    std::vector<ControlPointData> affectedPoints;
    std::vector<int> affectedPointIndices;
    std::vector<int> extendedPointIndices;
};

// Samples the region that a built change dug out. The region is its bounds grown by `additionalBorder`.
namespace TerrainDeltaGridGenerator {

inline constexpr float MinGridSizeToDraw = 0.01f;

// A jittered grid between the new ground and the old; nothing where the ground rose.
std::vector<engine::Vec2> CalculateDeltaGridPoints(const TerrainRefreshData& refreshData,
                                                   engine::Vec2 additionalBorder, engine::Vec2 stonesGridSize,
                                                   engine::Vec2 stonesGridRandom);

// One column of the grid, for drawing: from the lowest row to the highest that lies in the region.
struct DeltaGridColumn {
    engine::Vec2 from{0};
    engine::Vec2 to{0};
};

// The same columns as CalculateDeltaGridPoints walks, each as the segment its points are drawn around, and
// the grown region. A column without a row in its band draws nothing. A grid size below MinGridSizeToDraw
// gives no columns; the region is given all the same.
void CalculateDeltaGrid(const TerrainRefreshData& refreshData, engine::Vec2 additionalBorder,
                        engine::Vec2 stonesGridSize, std::vector<DeltaGridColumn>& deltaGrid,
                        engine::Bounds& modifiedBounds);

}  // namespace TerrainDeltaGridGenerator
}  // namespace game::terrain
