/*
 * Answers questions about position, normal and distance by finding the chunk outline nearest to a
 * given point and passing the question to that chunk. The searches go through `Answered`, which
 * first looks among a few recent results and searches the chunks only when none fits. `Initialize`
 * has to come first, since it supplies the chunks and the bounds that clamping uses.
 */
#include "game/battle/terrain/motion/motion_interpreter.h"

#include <glm/common.hpp>

#include "game/battle/terrain/ground/terrain_chunk.h"
#include "game/battle/terrain/terrain_errors.h"

namespace game::terrain {

using engine::Vec2;
using engine::Vec3;

void MotionInterpreter::Initialize(std::vector<engine::Ref<TerrainChunk>> chunks,
                                   const engine::Bounds& motionBounds) {
    terrainChunks = std::move(chunks);
    // Kept answers hold plain pointers to chunks, so they must not outlive the list they were
    // found in. The emptied revisions make the next query record new ones.
    answers = {};
    answeredRevisions.clear();
    currentMotionBounds = motionBounds;
    chunkBounds = {};
    for (const engine::Ref<TerrainChunk>& chunk : terrainChunks) {
        chunkBounds.Encapsulate(chunk->GetBounds().Min());
        chunkBounds.Encapsulate(chunk->GetBounds().Max());
    }
    chunkBounds.size.z += 1;
}

void MotionInterpreter::FitToMovementBounds() {
    constexpr float Margin = 5;
    // The overlap of both boxes, widened afterwards by the margin on each side. If the chunks span
    // -100 to 100 in x and the motion bounds -60 to 60, the result is -65 to 65.
    const Vec2 min = glm::max(chunkBounds.Min(), currentMotionBounds.Min()) - Margin;
    const Vec2 max = glm::min(chunkBounds.Max(), currentMotionBounds.Max()) + Margin;
    chunkBounds = engine::Bounds::FromMinMax({min, 0}, {max, 0});
}

const TerrainChunk& MotionInterpreter::ClosestChunk(Vec2 position) const {
    return *Answered(position).chunk;
}

// Writes to the cache although it is const, so queries must not run on several threads at once.
// The returned reference holds only until its slot is reused or the cache is cleared; read it
// before asking again.
const MotionInterpreter::Answer& MotionInterpreter::Answered(Vec2 position) const {
    bool isFresh = answeredRevisions.size() == terrainChunks.size();
    for (std::size_t i = 0; isFresh && i < terrainChunks.size(); ++i) {
        isFresh = terrainChunks[i] && terrainChunks[i]->Revision() == answeredRevisions[i];
    }
    if (!isFresh) {
        // One changed chunk drops every answer, also those naming other chunks, because its new
        // outline may now be the nearest to any of those positions.
        answers = {};
        answeredRevisions.clear();
        for (const engine::Ref<TerrainChunk>& chunk : terrainChunks) {
            answeredRevisions.push_back(chunk ? chunk->Revision() : -1);
        }
    }
    for (const Answer& answer : answers) {
        // The chunk test skips unused slots, whose default position would otherwise match a query
        // at the origin. Positions must be exactly equal; the slightest move means a new search.
        if (answer.chunk && answer.position == position) {
            return answer;
        }
    }
    // The slots are filled in turn, 0 to 3 and then 0 again, so the oldest answer gives way. If
    // the search throws, neither the slot nor the counter changes.
    const Answer& answer = answers[nextAnswer] = FindClosestChunk(position);
    nextAnswer = (nextAnswer + 1) % KeptAnswers;
    return answer;
}

MotionInterpreter::Answer MotionInterpreter::FindClosestChunk(Vec2 position) const {
    const TerrainChunk* closest = nullptr;
    Vec2 pointOnChunk(0);
    // Squared, like all distances compared here. With a nearest chunk 2 away this is 4, and a
    // chunk whose bounds are 3 away gives 9, so its outline is not searched.
    float shortest = 0;
    for (const engine::Ref<TerrainChunk>& chunk : terrainChunks) {
        if (chunk->ChunkPaths().empty()) {
            continue;
        }
        // Its outline lies inside its bounds, so a chunk whose bounds are farther than the nearest chunk so
        // far cannot be nearer. The margin keeps a point that rounding puts just outside the bounds from
        // mattering.
        if (closest && engine::SqrLength(Vec2(chunk->GetBounds().ClosestPoint({position, 0})) - position) >
                           shortest * 1.001f + 1e-4f) {
            continue;
        }
        const Vec2 point(chunk->GetPositionFromPoint(position));
        const float sqrDistance = engine::SqrLength(point - position);
        // On a tie the earlier chunk in the list stays.
        if (!closest || sqrDistance < shortest) {
            closest = chunk.Get();
            pointOnChunk = point;
            shortest = sqrDistance;
        }
    }
    // Reached when there are no chunks or none of them has a path left.
    if (!closest) {
        throw TerrainChunkException("The terrain has no ground.");
    }
    return {position, closest, pointOnChunk};
}

// Brings a point only into the box, not onto an outline; a point already inside comes back
// unchanged.
Vec2 MotionInterpreter::ClampPosition(Vec2 chunkPosition) const {
    return chunkBounds.ClosestPoint({chunkPosition, 0});
}

bool MotionInterpreter::IsInBounds(Vec2 position) const {
    return chunkBounds.Contains({position, 0});
}

Vec3 MotionInterpreter::ResolvePosition(Vec2 chunkPosition, float worldPositionZ) const {
    return {GetChunkPosition(chunkPosition), worldPositionZ};
}

float MotionInterpreter::ResolveRotation(Vec2 chunkPosition) const {
    // Flat ground, whose normal points straight up, gives 0.
    return engine::SignedAngle({0, 1}, GetNormalFromPoint(chunkPosition));
}

Vec2 MotionInterpreter::GetChunkPosition(Vec2 chunkTf) const {
    // The search has already found this point, so the outline is not walked a second time.
    return Answered(chunkTf).pointOnChunk;
}

Vec2 MotionInterpreter::GetNormalFromPoint(Vec2 chunkPosition) const {
    return ClosestChunk(chunkPosition).GetNormalFromPoint(chunkPosition);
}

Vec2 MotionInterpreter::InterpretByPositionAndDirection(Vec2 chunkPosition, Vec2 direction) const {
    return ClosestChunk(chunkPosition).GetNearestPositionFromDirection(chunkPosition, direction);
}

float MotionInterpreter::GetChunkPathDistance(Vec2 worldPosition) const {
    return ClosestChunk(worldPosition).GetPathFromPosition(worldPosition).totalDistance;
}

float MotionInterpreter::GetDistanceOnChunk(Vec2 chunkPosition) const {
    return ClosestChunk(chunkPosition).GetDistanceFromPosition(chunkPosition);
}

float MotionInterpreter::GetDistanceOnChunk(Vec2 position, float chunkNormalizedDistance) const {
    // The inverse of `GetNormalizedDistanceOnChunk`: on an outline 40 long, a share of 0.25 is a
    // distance of 10, and 10 gives 0.25 back.
    return GetChunkPathDistance(position) * chunkNormalizedDistance;
}

float MotionInterpreter::GetChunkNormalizedDistance(Vec2 worldPosition) const {
    // Both calls ask about the same position, so the second finds the chunk among the kept
    // answers.
    return GetNormalizedDistanceOnChunk(worldPosition, GetDistanceOnChunk(worldPosition));
}

float MotionInterpreter::GetNormalizedDistanceOnChunk(Vec2 position, float distance) const {
    return distance / GetChunkPathDistance(position);
}

Vec3 MotionInterpreter::GetPositionOnChunk(Vec2 chunkPosition, float distance) const {
    return {ClosestChunk(chunkPosition).GetPositionFromDistance(chunkPosition, distance), 0};
}

std::vector<services::MinMaxVector2> MotionInterpreter::GetAffectedZoneRanges(Vec2 center,
                                                                              float radius) const {
    // A centre of (10, 4) with radius 3 gives the one range (7, 1) to (13, 7).
    return {services::MinMaxVector2{center - radius, center + radius}};
}

}  // namespace game::terrain
