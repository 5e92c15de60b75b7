#pragma once

#include <vector>

#include "engine/core/owner.h"
#include "engine/physics/outline.h"
#include "game/battle/terrain/segment_projection.h"

namespace engine {
class PolygonCollider;
}

namespace game::terrain {

// The outlines of one chunk of ground as paths that things can walk along. Outer outlines run
// counter-clockwise, so on top of an island the distance grows towards the left. A chunk that was blasted
// away has no paths, and its lookups then throw.
class TerrainChunk final : public engine::Owner {
public:
    // One point of a path.
    struct PathPoint {
        engine::Vec2 position{0};  // In the world.
        engine::Vec2 normal{0};    // Of the segment that starts here; zero for the closing point.
        float distance = 0;        // World units along the path from its first point.
    };

    // Its last point repeats its first.
    struct ChunkPath {
        std::vector<PathPoint> pathPoints;
        float totalDistance = 0;  // World units.
    };

    explicit TerrainChunk(engine::PolygonCollider& collider);

    engine::PolygonCollider& Chunk() const { return *chunk; }
    // Valid until the next `Refresh`.
    const std::vector<ChunkPath>& ChunkPaths() const { return chunkPaths; }
    // Encloses the paths and the world's origin.
    const engine::Bounds& GetBounds() const { return bounds; }

    void Refresh();
    // Rises with every `Refresh`, so that answers kept from before can be told stale.
    int Revision() const { return revision; }

    int GetNearestChunkPathIndex(engine::Vec2 position) const;
    SegmentPlace GetNearestPointsFromPosition(int pathIndex, engine::Vec2 position) const;
    float GetDistanceOnPathFromPosition(int pathIndex, engine::Vec2 position) const;
    engine::Vec2 GetPositionFromDistance(int pathIndex, float targetDistance) const;

    // These use the path nearest to the position.
    const ChunkPath& GetPathFromPosition(engine::Vec2 position) const;
    engine::Vec3 GetPositionFromPoint(engine::Vec2 position) const;
    engine::Vec2 GetNormalFromPoint(engine::Vec2 position) const;
    float GetDistanceFromPosition(engine::Vec2 position) const;
    engine::Vec2 GetPositionFromDistance(engine::Vec2 position, float targetDistance) const;
    // Walks as far as `direction` is long, round the ends if need be: forwards when it points
    // counter-clockwise of the normal.
    engine::Vec2 GetNearestPositionFromDirection(engine::Vec2 position, engine::Vec2 direction) const;

private:
    // Consecutive points of one path under one box, so that a search can skip most of them.
    struct PointRun {
        engine::Extent extent;
        int path = 0;
        int first = 0;
        int end = 0;
    };

    // A point of one of the paths.
    struct PointIndex {
        int path = 0;
        int point = 0;
    };

    static constexpr int AnyPath = -1;

    const ChunkPath& PathAt(int pathIndex) const;
    PointIndex NearestPoint(engine::Vec2 position, int onlyPath) const;
    SegmentPlace PlaceNear(PointIndex nearest, engine::Vec2 position) const;
    PathPoint Project(engine::Vec2 position, int onlyPath = AnyPath) const;

    engine::Ref<engine::PolygonCollider> chunk;
    std::vector<ChunkPath> chunkPaths;
    std::vector<PointRun> runs;
    engine::Bounds bounds;
    int revision = 0;
};

}  // namespace game::terrain
