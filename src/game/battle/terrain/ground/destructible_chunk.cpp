/*
 * Builds the walkable ground from sprite outlines and keeps it in step with the cuts.
 * ChunksController passes its two distances to the destructible chunks, then prepares the
 * indestructible collider. Within a chunk, a sprite's change event sets a dirty flag, and the
 * following update merges the sprite areas, writes them to the collider and lets the TerrainChunk
 * read them back. GroundGrowth stands apart from this: it listens to its Destructible directly and
 * tests the picture's area, not the collider.
 */
#include "game/battle/terrain/ground/destructible_chunk.h"

#include "engine/physics/collider.h"
#include "engine/physics/destructible.h"
#include "engine/scene/schema.h"
#include "game/battle/terrain/terrain_errors.h"
#include "game/overrides/override_dev_content_properties.h"

namespace game::terrain {

namespace outlines = engine::outlines;

namespace {

// Paths are searched by their nearest point, which on a long edge could belong to quite another one.
constexpr float LongestEdge = 0.5f;
// Measured from the object's position along its own down axis, so the probe turns with a tilted
// object.
constexpr float RootDepth = 0.6f;

// Collider paths are relative to the holder, hence the inverse transform. Subdividing comes last,
// because cleaning afterwards could merge points again and leave edges longer than the limit.
engine::Outlines ToColliderPaths(const engine::Outlines& worldArea, const engine::SceneObject& holder,
                                 float tolerance) {
    const engine::Outlines local = outlines::Transform(worldArea, holder.LocalToWorld().Inverse());
    return outlines::Subdivide(outlines::Clean(local, tolerance), LongestEdge);
}

}  // namespace

void DestructibleSprite::Describe(engine::Schema<DestructibleSprite>& schema) {
    schema.Field("spriteRenderer", &DestructibleSprite::spriteRenderer)
        .Field("useCollider", &DestructibleSprite::useCollider);
}

// Both checks run before the subscription, so a sprite that fails them leaves no handler behind.
void DestructibleSprite::Initialize() {
    if (!spriteRenderer) {
        throw DestructibleException("Sprite renderer is not set for Destructible");
    }
    if (!spriteRenderer->GetSprite()) {
        throw DestructibleException("Sprite is not set for sprite renderer");
    }
    spriteRenderer->OnModified.Add(this, [this] { OnChunkModified.Raise(); });
}

void DestructibleSprite::Deinitialize() {
    if (spriteRenderer) {
        spriteRenderer->OnModified.RemoveAll(this);
    }
}

// With `useCollider` off the sprite adds nothing to the collider, though its changes still raise
// `OnChunkModified` and cause a rebuild.
engine::Outlines DestructibleSprite::SolidArea() const {
    return useCollider ? spriteRenderer->WorldArea() : engine::Outlines();
}

void DestructibleChunk::Describe(engine::Schema<DestructibleChunk>& schema) {
    schema.Field("destructibles", &DestructibleChunk::destructibles);
}

// The order matters: the two distances and `terrainChunk` must be set before RefreshGeometry,
// which reads them and would throw on an empty optional.
void DestructibleChunk::Initialize(float vertexDistance, float offsetDistance) {
    if (destructibles.empty()) {
        throw DestructibleException("Destructibles is not set for chunk");
    }
    // The shift comes before the geometry is built, because the path points are stored in world
    // space and would not follow a later move.
    if (const std::optional<engine::Vec2>& offset = overrides::DevOverrides().destructibleTerrainOffset) {
        Object().SetPosition(Object().Position2() + *offset);
    }
    for (const engine::Ref<DestructibleSprite>& sprite : destructibles) {
        sprite->Initialize();
        sprite->OnChunkModified.Add(this, &DestructibleChunk::SetAsDirty);
    }
    vertexTolerance = vertexDistance;
    seamWidth = offsetDistance;
    terrainChunk.emplace(Object().AddComponent<engine::PolygonCollider>());
    RefreshGeometry();
    registration.Register(*this);
}

void DestructibleChunk::Deinitialize() {
    registration.Unregister(*this);
    for (const engine::Ref<DestructibleSprite>& sprite : destructibles) {
        sprite->OnChunkModified.Remove(this, &DestructibleChunk::SetAsDirty);
        sprite->Deinitialize();
    }
}

void DestructibleChunk::CustomUpdate(float) {
    // The flag is cleared before the rebuild, so a change reported during it is kept for the next
    // update.
    if (std::exchange(isDirty, false)) {
        RefreshGeometry();
    }
}

void DestructibleChunk::RefreshGeometry() {
    // The collider must get its paths first, since Refresh reads them from there.
    GetTerrainChunk().Chunk().SetPaths(ToColliderPaths(MergeSprites(), Object(), vertexTolerance));
    GetTerrainChunk().Refresh();
}

// Closes narrow gaps by growing, uniting and shrinking back. With a seam of 0.5, sprites 0.4 apart
// grow by 0.25 each, overlap by 0.1 and stay joined after the shrink; at 0.6 apart they remain
// separate. A lone sprite skips this and keeps its exact outline.
engine::Outlines DestructibleChunk::MergeSprites() const {
    if (destructibles.size() == 1) {
        return destructibles.front()->SolidArea();
    }
    engine::Outlines swollen;
    for (const engine::Ref<DestructibleSprite>& sprite : destructibles) {
        const engine::Outlines area = outlines::Inflate(sprite->SolidArea(), seamWidth / 2);
        swollen.insert(swollen.end(), area.begin(), area.end());
    }
    return outlines::Inflate(outlines::Unite(swollen), -seamWidth / 2);
}

void ChunksController::Describe(engine::Schema<ChunksController>& schema) {
    schema.Field("destructibleChunks", &ChunksController::destructibleChunks)
        .Field("indestructibleChunk", &ChunksController::indestructibleChunk)
        .Field("vertexDistance", &ChunksController::vertexDistance)
        .Field("offsetDistance", &ChunksController::offsetDistance);
}

void ChunksController::Initialize() {
    for (const engine::Ref<DestructibleChunk>& chunk : destructibleChunks) {
        chunk->Initialize(vertexDistance, offsetDistance);
    }
    // Without a Destructible the collider keeps the paths it already has. Either way they must be
    // final before the TerrainChunk is made, as its constructor reads them.
    if (const auto* picture = indestructibleChunk->GetComponent<engine::Destructible>()) {
        indestructibleChunk->SetPaths(
            ToColliderPaths(picture->WorldArea(), picture->Object(), vertexDistance));
    }
    indestructibleTerrainChunk.emplace(*indestructibleChunk);
}

void ChunksController::Deinitialize() {
    for (const engine::Ref<DestructibleChunk>& chunk : destructibleChunks) {
        chunk->Deinitialize();
    }
    indestructibleTerrainChunk.reset();
}

// Works only between Initialize and Deinitialize of this controller, because `value()` throws on
// an empty optional.
std::vector<engine::Ref<TerrainChunk>> ChunksController::GetTerrainChunks() {
    std::vector<engine::Ref<TerrainChunk>> chunks;
    for (const engine::Ref<DestructibleChunk>& chunk : destructibleChunks) {
        chunks.emplace_back(chunk->GetTerrainChunk());
    }
    chunks.emplace_back(indestructibleTerrainChunk.value());
    return chunks;
}

void GroundGrowth::OnCreated() {
    // Scenery that stands on no ground has nothing to lose.
    ground = Object().GetComponentInParent<engine::Destructible>(engine::Inactive::Include);
    if (ground) {
        ground->OnModified.Add(this, &GroundGrowth::CheckRoots);
    }
}

// Runs on each change of the ground. The circle of radius 0 is a point test: an upright object at
// (3, 5) is probed at (3, 4.4).
void GroundGrowth::CheckRoots() {
    const engine::Vec2 root = Object().Position2() - Object().Up() * RootDepth;
    if (!engine::Shape::Area(ground->WorldArea()).Overlaps(engine::Shape::Circle(root, 0))) {
        Object().SetActive(false);
        Object().Destroy();
    }
}

}  // namespace game::terrain
