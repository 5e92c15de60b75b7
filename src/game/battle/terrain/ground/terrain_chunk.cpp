/*
 * Answers nearest-point and distance queries on a collider's outlines. Refresh copies the rings
 * into closed world-space paths with normals and running distances, and groups their points into
 * boxed runs. A query finds the nearest point through those runs, picks a place on a neighbouring
 * segment and interpolates there; walking along a path goes the other way, from a distance back to
 * a position. Lookups use the copy, so they describe the old shape until Refresh is called after a
 * collider change.
 */
#include "game/battle/terrain/ground/terrain_chunk.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "game/battle/terrain/terrain_errors.h"

namespace game::terrain {

using engine::Vec2;

namespace {

// Points whose common extent decides whether a search looks at them; on the battlefields' coasts 64 answered
// fastest (16 and 128 were slower).
constexpr int PointsPerRun = 64;

// Distances are stored before the step is added, so they tell how far along a point lies. A unit
// square gives 0, 1, 2, 3 and a closing point at 4, the modulo having led the last step back to
// the first point. Only `origin` is added, so the ring must already have the world's rotation and
// scale.
TerrainChunk::ChunkPath BuildPath(const engine::Outline& ring, Vec2 origin) {
    TerrainChunk::ChunkPath path;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Vec2 step = ring[(i + 1) % ring.size()] - ring[i];
        path.pathPoints.push_back(
            {origin + ring[i], engine::Normalized(-engine::Perpendicular(step)), path.totalDistance});
        path.totalDistance += engine::Length(step);
    }
    path.pathPoints.push_back({origin + ring.front(), Vec2(0), path.totalDistance});
    return path;
}

// Clamping gives the closest spot in the box, or the position itself when inside, which yields 0.
// For a box from (0, 0) to (2, 1) and position (5, 5) it is (2, 1), so 9 + 16 = 25. No point in
// the box can be nearer than that.
float SqrDistanceTo(const engine::Extent& extent, Vec2 position) {
    const Vec2 nearest(engine::Clamp(position.x, extent.min.x, extent.max.x),
                       engine::Clamp(position.y, extent.min.y, extent.max.y));
    return engine::SqrLength(nearest - position);
}

}  // namespace

TerrainChunk::TerrainChunk(engine::PolygonCollider& collider) : chunk(collider) {
    Refresh();
}

void TerrainChunk::Refresh() {
    ++revision;
    chunkPaths.clear();
    runs.clear();
    bounds = {};
    for (const engine::Outline& ring : chunk->Paths()) {
        // BuildPath reads the front of the ring, so an empty one must not reach it. Skipping it
        // also means that path indices can differ from the collider's ring indices.
        if (ring.empty()) {
            continue;
        }
        const int pathIndex = static_cast<int>(chunkPaths.size());
        const auto& points = chunkPaths.emplace_back(BuildPath(ring, chunk->Object().Position2())).pathPoints;
        const int count = static_cast<int>(points.size());
        // Runs are half-open and stay in path and point order, which the search needs for its rule
        // on ties. 130 points give 0 to 64, 64 to 128 and 128 to 130.
        for (int first = 0; first < count; first += PointsPerRun) {
            PointRun run{{}, pathIndex, first, std::min(first + PointsPerRun, count)};
            for (int i = run.first; i < run.end; ++i) {
                run.extent.Include(points[i].position);
            }
            bounds.Encapsulate({run.extent.min, 0});
            bounds.Encapsulate({run.extent.max, 0});
            runs.push_back(run);
        }
    }
}

// Also catches a chunk without paths: the search then yields path 0, which does not exist, and
// this throws.
const TerrainChunk::ChunkPath& TerrainChunk::PathAt(int pathIndex) const {
    if (pathIndex < 0 || pathIndex >= static_cast<int>(chunkPaths.size())) {
        throw TerrainChunkException("The chunk has no such outline.");
    }
    return chunkPaths[pathIndex];
}

// The first of equally near points wins, as in a plain scan.
TerrainChunk::PointIndex TerrainChunk::NearestPoint(Vec2 position, int onlyPath) const {
    const auto isSearched = [onlyPath](const PointRun& run) {
        return onlyPath == AnyPath || run.path == onlyPath;
    };
    const auto sqrDistanceTo = [&](int path, int point) {
        return engine::SqrLength(chunkPaths[path].pathPoints[point].position - position);
    };
    // The first pass samples the first point of each searched run to get an upper limit, `reach`.
    // The second scans just the runs whose box may hold something as near: with a reach of 25, a
    // box at 36 is skipped and one at 9 is scanned. A box exactly at the limit is scanned too,
    // otherwise an equally near earlier point could be missed.
    float shortest = std::numeric_limits<float>::infinity();
    float reach = shortest;
    for (const PointRun& run : runs) {
        if (isSearched(run)) {
            reach = std::min(reach, sqrDistanceTo(run.path, run.first));
        }
    }
    PointIndex nearest{onlyPath == AnyPath ? 0 : onlyPath, 0};
    for (const PointRun& run : runs) {
        if (!isSearched(run) || SqrDistanceTo(run.extent, position) > reach) {
            continue;
        }
        for (int i = run.first; i < run.end; ++i) {
            if (const float sqrDistance = sqrDistanceTo(run.path, i); sqrDistance < shortest) {
                shortest = sqrDistance;
                nearest = {run.path, i};
            }
        }
    }
    return nearest;
}

SegmentPlace TerrainChunk::PlaceNear(PointIndex nearest, Vec2 position) const {
    const std::vector<PathPoint>& points = PathAt(nearest.path).pathPoints;
    const int count = static_cast<int>(points.size());
    return PlaceAround(points, (nearest.point + count - 1) % count, nearest.point,
                       (nearest.point + 1) % count, position);
}

// One share drives the three blends: 0.25 of the way between distances 2 and 4 gives 2.5. The
// blended normal is not normalized again, so halfway between (0, 1) and (1, 0) it is (0.5, 0.5),
// shorter than 1. PlaceNear has checked the path index before it is used directly here.
TerrainChunk::PathPoint TerrainChunk::Project(Vec2 position, int onlyPath) const {
    const PointIndex nearest = NearestPoint(position, onlyPath);
    const SegmentPlace place = PlaceNear(nearest, position);
    const PathPoint& from = chunkPaths[nearest.path].pathPoints[place.from];
    const PathPoint& to = chunkPaths[nearest.path].pathPoints[place.to];
    return {engine::Lerp(from.position, to.position, place.share),
            engine::Lerp(from.normal, to.normal, place.share),
            engine::Lerp(from.distance, to.distance, place.share)};
}

// Returns 0 for a chunk without paths; the error comes when that index is used.
int TerrainChunk::GetNearestChunkPathIndex(Vec2 position) const {
    return NearestPoint(position, AnyPath).path;
}

SegmentPlace TerrainChunk::GetNearestPointsFromPosition(int pathIndex, Vec2 position) const {
    return PlaceNear(NearestPoint(position, pathIndex), position);
}

float TerrainChunk::GetDistanceOnPathFromPosition(int pathIndex, Vec2 position) const {
    return Project(position, pathIndex).distance;
}

Vec2 TerrainChunk::GetPositionFromDistance(int pathIndex, float targetDistance) const {
    const std::vector<PathPoint>& points = PathAt(pathIndex).pathPoints;
    // Leaving out the first and last points keeps `to` between the second point and the last, so
    // `from` exists even for targets off either end. With distances 0, 1, 2, 3, 4 and target 2.5,
    // `to` is the point at 3 and the share is 0.5.
    const auto to = std::ranges::upper_bound(points.begin() + 1, points.end() - 1, targetDistance, {},
                                             &PathPoint::distance);
    const auto from = to - 1;
    return engine::Lerp(from->position, to->position,
                        engine::InverseLerp(from->distance, to->distance, targetDistance));
}

const TerrainChunk::ChunkPath& TerrainChunk::GetPathFromPosition(Vec2 position) const {
    return PathAt(GetNearestChunkPathIndex(position));
}

engine::Vec3 TerrainChunk::GetPositionFromPoint(Vec2 position) const {
    return {Project(position).position, 0};
}

Vec2 TerrainChunk::GetNormalFromPoint(Vec2 position) const {
    return Project(position).normal;
}

float TerrainChunk::GetDistanceFromPosition(Vec2 position) const {
    return Project(position).distance;
}

Vec2 TerrainChunk::GetPositionFromDistance(Vec2 position, float targetDistance) const {
    return GetPositionFromDistance(GetNearestChunkPathIndex(position), targetDistance);
}

Vec2 TerrainChunk::GetNearestPositionFromDirection(Vec2 position, Vec2 direction) const {
    // The path is chosen once and kept, so the walk cannot jump to another outline.
    const int pathIndex = GetNearestChunkPathIndex(position);
    const PathPoint start = Project(position, pathIndex);
    const float sign = engine::Cross(start.normal, direction) > 0 ? 1.0f : -1.0f;
    const float target = start.distance + engine::Length(direction) * sign;
    // Wraps round the closed path: with a length of 10, going 3 forwards from 9 ends at 2, and 3
    // backwards from 1 ends at 8.
    return GetPositionFromDistance(pathIndex, engine::Repeat(target, chunkPaths[pathIndex].totalDistance));
}

}  // namespace game::terrain
