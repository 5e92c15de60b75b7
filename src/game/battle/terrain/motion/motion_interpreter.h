#pragma once

#include <array>
#include <vector>

#include "engine/scene/component.h"
#include "game/services/util/min_max.h"

namespace game::terrain {

class TerrainChunk;

// Places things on the outlines of the ground's chunks, the seabed included. A chunk position is any
// point, standing for the nearest place on the nearest outline.
class MotionInterpreter final : public engine::Component {
public:
    void Initialize(std::vector<engine::Ref<TerrainChunk>> chunks, const engine::Bounds& motionBounds);
    // For tools: narrows the bounds to a little more than where vehicles may go.
    void FitToMovementBounds();

    // Around all chunks as they were at the start; one unit deep, around depth 0.
    const engine::Bounds& GetBounds() const { return chunkBounds; }
    engine::Vec2 ClampPosition(engine::Vec2 chunkPosition) const;
    bool IsInBounds(engine::Vec2 position) const;

    engine::Vec3 ResolvePosition(engine::Vec2 chunkPosition, float worldPositionZ = 0) const;
    // Degrees from straight up to the outline's normal.
    float ResolveRotation(engine::Vec2 chunkPosition) const;
    engine::Vec2 GetChunkPosition(engine::Vec2 chunkTf) const;
    engine::Vec2 GetNormalFromPoint(engine::Vec2 chunkPosition) const;
    engine::Vec2 InterpretByPositionAndDirection(engine::Vec2 chunkPosition, engine::Vec2 direction) const;

    // Distances along the outline nearest to the position; a normalized one is a share of its length.
    float GetChunkPathDistance(engine::Vec2 worldPosition) const;
    float GetDistanceOnChunk(engine::Vec2 chunkPosition) const;
    float GetDistanceOnChunk(engine::Vec2 position, float chunkNormalizedDistance) const;
    float GetChunkNormalizedDistance(engine::Vec2 worldPosition) const;
    float GetNormalizedDistanceOnChunk(engine::Vec2 position, float distance) const;
    engine::Vec3 GetPositionOnChunk(engine::Vec2 chunkPosition, float distance) const;

    // What a zone spreading from a point covers: the square around its circle.
    std::vector<services::MinMaxVector2> GetAffectedZoneRanges(engine::Vec2 center, float radius) const;

private:
    // The last answers of `ClosestChunk`, good while every chunk keeps the revision it had: a thing on
    // the ground asks about the same place several times a step, and each answer searches every chunk.
    struct Answer {
        engine::Vec2 position{0};
        const TerrainChunk* chunk = nullptr;
        engine::Vec2 pointOnChunk{0};  // The nearest point of that chunk, which the search found anyway.
    };

    const TerrainChunk& ClosestChunk(engine::Vec2 position) const;
    const Answer& Answered(engine::Vec2 position) const;
    Answer FindClosestChunk(engine::Vec2 position) const;
    static constexpr int KeptAnswers = 4;
    mutable std::array<Answer, KeptAnswers> answers{};
    mutable int nextAnswer = 0;
    mutable std::vector<int> answeredRevisions;

    std::vector<engine::Ref<TerrainChunk>> terrainChunks;
    engine::Bounds currentMotionBounds;
    engine::Bounds chunkBounds;
};

}  // namespace game::terrain
