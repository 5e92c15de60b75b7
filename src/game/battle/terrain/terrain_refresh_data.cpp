/*
 * Records which samples of the surface line moved, then turns the record into index lists and a
 * grid over the ground between the old line and the new. Samples go into a map keyed by index
 * while a box grows around their positions, and Build copies the map into sorted lists. Both grid
 * functions read those lists and the box, so they yield no points or columns until the change is
 * built.
 */
#include "game/battle/terrain/terrain_refresh_data.h"

#include <optional>

#include "engine/core/random.h"
#include "game/battle/terrain/terrain_errors.h"

namespace game::terrain {

using engine::Vec2;
using engine::Vec3;

void TerrainRefreshData::AddControlPoint(int index, Vec2 oldPosition, Vec2 newPosition) {
    entries.try_emplace(index, ControlPointData{index, oldPosition});
    GrowBounds(oldPosition);
    UpdateControlPoint(index, newPosition);
}

void TerrainRefreshData::UpdateControlPoint(int index, Vec2 newPosition) {
    const auto entry = entries.find(index);
    if (entry == entries.end()) {
        throw TerrainSplineException("TerrainRefreshData with this splinePointIndex isn't created!");
    }
    entry->second.newPosition = newPosition;
    GrowBounds(newPosition);
}

void TerrainRefreshData::Merge(const std::optional<TerrainRefreshData>& other) {
    if (other) {
        for (const auto& [index, entry] : other->entries) {
            entries[index] = entry;
        }
    }
}

void TerrainRefreshData::BuildMainIndices() {
    affectedPoints.clear();
    affectedPointIndices.clear();
    for (const auto& [index, entry] : entries) {
        affectedPoints.push_back(entry);
        affectedPointIndices.push_back(index);
    }
    extendedPointIndices = affectedPointIndices;
}

void TerrainRefreshData::ExtendIndices() {
    // Only the two ends widen: with 10 samples on the line, 3, 4, 7 becomes 2, 3, 4, 7, 8, and the
    // gap stays. A second call without BuildMainIndices would widen the list again.
    const int first = extendedPointIndices.empty() ? 0 : extendedPointIndices.front();
    const int last = extendedPointIndices.empty() ? 0 : extendedPointIndices.back();
    if (first > 0) {
        extendedPointIndices.insert(extendedPointIndices.begin(), first - 1);
    }
    if (last + 1 < splinePointsCount) {
        extendedPointIndices.push_back(last + 1);
    }
}

void TerrainRefreshData::Build() {
    BuildMainIndices();
    ExtendIndices();
}

void TerrainRefreshData::GrowBounds(Vec2 position) {
    if (deltaBounds) {
        deltaBounds->Encapsulate(Vec3(position, 0));
    } else {
        // The first position starts a box of zero size, so the bounds enclose recorded positions
        // and nothing else.
        deltaBounds = engine::Bounds{Vec3(position, 0), Vec3(0)};
    }
}

namespace {

engine::Bounds GrownRegion(const TerrainRefreshData& refreshData, Vec2 additionalBorder) {
    engine::Bounds region = refreshData.DeltaBounds();
    region.size += Vec3(additionalBorder, 0);
    return region;
}

// Walks the grid's columns outwards from the middle of the region, left then right, handing each its X and
// the entry whose ground it lies over.
template <class Column>
void ForEachColumn(const std::vector<ControlPointData>& entries, const engine::Bounds& region, float step,
                   Column column) {
    // The entries must not be empty, as size() - 1 would wrap round, and the step must be positive
    // for the loop to advance; both callers check this first.
    size_t left = (entries.size() - 1) / 2;
    size_t right = left;
    float rightX = region.center.x;
    float leftX = rightX - step;
    // Both sides advance together, so the last left column can pass the edge by less than a step:
    // for a region from 0 to 10 and a step of 3, the pairs are 2 and 5, then -1 and 8.
    while (rightX < region.Max().x || leftX > region.Min().x) {
        // The cursors only move outwards and compare old positions: with old X of 0, 1, 2, 3, 4, a
        // left column at 1.5 gets the entry at 1, and a right column at 2.5 the entry at 3.
        while (left > 0 && entries[left].oldPosition.x >= leftX) {
            --left;
        }
        while (right + 1 < entries.size() && entries[right].oldPosition.x <= rightX) {
            ++right;
        }
        column(leftX, entries[left]);
        column(rightX, entries[right]);
        rightX += step;
        leftX -= step;
    }
}

// Each row of the region within the band between the entry's new ground and its old.
template <class Row>
void ForEachRow(const engine::Bounds& region, float step, const ControlPointData& entry,
                Vec2 additionalBorder, Row row) {
    for (float y = region.Min().y; y < region.Max().y; y += step) {
        // With the new ground at 2, the old at 5 and a border of 1, rows from 1 to 6 pass. A rise
        // of more than twice the border leaves no rows, as the lower limit then exceeds the upper.
        if (entry.newPosition.y - additionalBorder.y <= y && y <= entry.oldPosition.y + additionalBorder.y) {
            row(y);
        }
    }
}

}  // namespace

std::vector<Vec2> TerrainDeltaGridGenerator::CalculateDeltaGridPoints(const TerrainRefreshData& refreshData,
                                                                      Vec2 additionalBorder,
                                                                      Vec2 stonesGridSize,
                                                                      Vec2 stonesGridRandom) {
    const std::vector<ControlPointData>& entries = refreshData.AffectedPoints();
    std::vector<Vec2> points;
    if (entries.empty() || stonesGridSize.x < MinGridSizeToDraw || stonesGridSize.y < MinGridSizeToDraw) {
        return points;
    }
    const engine::Bounds region = GrownRegion(refreshData, additionalBorder);
    ForEachColumn(entries, region, stonesGridSize.x, [&](float x, const ControlPointData& entry) {
        ForEachRow(region, stonesGridSize.y, entry, additionalBorder, [&](float y) {
            // Separate statements fix the order of the two draws, which would be unspecified among
            // the arguments of one call.
            const float jitterX = engine::Random().Range(-stonesGridRandom.x, stonesGridRandom.x);
            const float jitterY = engine::Random().Range(-stonesGridRandom.y, stonesGridRandom.y);
            points.emplace_back(x + jitterX, y + jitterY);
        });
    });
    return points;
}

void TerrainDeltaGridGenerator::CalculateDeltaGrid(const TerrainRefreshData& refreshData,
                                                   Vec2 additionalBorder, Vec2 stonesGridSize,
                                                   std::vector<DeltaGridColumn>& deltaGrid,
                                                   engine::Bounds& modifiedBounds) {
    deltaGrid.clear();
    modifiedBounds = GrownRegion(refreshData, additionalBorder);
    const std::vector<ControlPointData>& entries = refreshData.AffectedPoints();
    if (entries.empty() || stonesGridSize.x < MinGridSizeToDraw || stonesGridSize.y < MinGridSizeToDraw) {
        return;
    }
    ForEachColumn(entries, modifiedBounds, stonesGridSize.x, [&](float x, const ControlPointData& entry) {
        std::optional<DeltaGridColumn> column;
        ForEachRow(modifiedBounds, stonesGridSize.y, entry, additionalBorder, [&](float y) {
            // Rows come in rising order, so the first sets both ends and later ones raise only the
            // top; a single row gives a segment of zero length.
            if (!column) {
                column = DeltaGridColumn{{x, y}, {x, y}};
            }
            column->to.y = y;
        });
        if (column) {
            deltaGrid.push_back(*column);
        }
    });
}

}  // namespace game::terrain
