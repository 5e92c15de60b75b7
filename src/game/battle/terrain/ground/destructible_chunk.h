#pragma once

#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/battle/arena/updater_registration.h"
#include "game/battle/terrain/ground/terrain_chunk.h"
#include "game/services/updater_service.h"

namespace engine {
class Destructible;
}

namespace game::terrain {

// One cuttable picture of a chunk.
class DestructibleSprite final : public engine::Component {
public:
    engine::Event<> OnChunkModified;

    static void Describe(engine::Schema<DestructibleSprite>& schema);

    void Initialize();
    void Deinitialize();
    // What it adds to its chunk's collider, in world space.
    engine::Outlines SolidArea() const;

private:
    engine::Ref<engine::Destructible> spriteRenderer;
    bool useCollider = true;
};

// An island: its sprites merged into one collider, and the paths along that. A cut shows at once, but the
// collider and the paths catch up only at the next update, once for however many cuts.
class DestructibleChunk final : public engine::Component, public services::IUpdatable {
public:
    static void Describe(engine::Schema<DestructibleChunk>& schema);

    // Points closer than `vertexDistance` merge, and so do sprites closer than `offsetDistance`.
    void Initialize(float vertexDistance, float offsetDistance);
    void Deinitialize();
    void CustomUpdate(float deltaTime) override;

    TerrainChunk& GetTerrainChunk() { return terrainChunk.value(); }
    void SetAsDirty() { isDirty = true; }
    void RefreshGeometry();

private:
    engine::Outlines MergeSprites() const;

    std::vector<engine::Ref<DestructibleSprite>> destructibles;

    // World units, from Initialize.
    float vertexTolerance = 0;
    float seamWidth = 0;
    std::optional<TerrainChunk> terrainChunk;
    bool isDirty = false;
    arena::UpdaterRegistration registration;
};

// All the ground of a battlefield: the islands, and the seabed that nothing cuts.
class ChunksController final : public engine::Component {
public:
    static void Describe(engine::Schema<ChunksController>& schema);

    void Initialize();
    void Deinitialize();

    const std::vector<engine::Ref<DestructibleChunk>>& DestructibleChunks() const {
        return destructibleChunks;
    }
    // The seabed comes last.
    std::vector<engine::Ref<TerrainChunk>> GetTerrainChunks();

private:
    std::vector<engine::Ref<DestructibleChunk>> destructibleChunks;
    // It takes its shape from the Destructible on its object, if there is one.
    engine::Ref<engine::PolygonCollider> indestructibleChunk;
    // World units; see DestructibleChunk::Initialize.
    float vertexDistance = 0.1f;
    float offsetDistance = 0.5f;

    std::optional<TerrainChunk> indestructibleTerrainChunk;
};

// Scenery that grows on the ground of the nearest Destructible above it. It goes when the soil at its foot
// is blown away, so that nothing is left hanging in the air.
class GroundGrowth final : public engine::Component {
private:
    void OnCreated() override;
    void CheckRoots();

    engine::Ref<engine::Destructible> ground;
};

}  // namespace game::terrain
