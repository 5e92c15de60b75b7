#pragma once

#include <vector>

#include "engine/assets/asset.h"
#include "game/battle/arena/anchors_container.h"
#include "game/battle/terrain/terrain_events.h"

namespace engine {
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace game::arena {
struct ColorScheme;
}  // namespace game::arena

namespace game::terrain {

class MotionResolver;
class SplinePathManualResolver;
class TerrainSpline;

// A stone set just under the surface line.
class Pebble final : public engine::Component {
public:
    // The samples of the line that it spans.
    int startIndex = 0;
    int endIndex = 0;

    static void Describe(engine::Schema<Pebble>& schema);

    void Initialize(float splineTf, float worldPositionZ, MotionResolver& motionResolver,
                    float contourHeight);
    void Regenerate(const engine::Asset<engine::Sprite>& sprite, float scale, engine::Color color);
    void RealignToTerrain();
    engine::Vec2 SpriteExtents() const { return spriteExtents; }

private:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<SplinePathManualResolver> resolver;

    // World units: how far under the line its top lies, and half its scaled sprite.
    float terrainContourHeight = 0;
    engine::Vec2 spriteExtents{0};
};

// Strews pebbles along the surface line and keeps them on it. It works only between `Initialize` and
// `Deinitialize`, and no battle starts it.
class PebblesController final : public engine::Component {
public:
    static void Describe(engine::Schema<PebblesController>& schema);

    void Initialize(MotionResolver& resolver, TerrainSpline& spline, TerrainEvents& events,
                    const arena::ColorScheme& colorScheme);
    void Deinitialize();

private:
    void Fill(float from, float to);
    void CreatePebble(float splinePosition);
    void Refresh(const TerrainRefreshData& refreshData);
    int ExtendFrom(int index, int direction) const;

    engine::Template<Pebble> pebbleTemplate;
    std::vector<engine::Asset<engine::Sprite>> pebbleSprites;
    float pebbleMinXInterval = 1.5f;  // World units along the line between two pebbles.
    float pebbleMaxXInterval = 6;
    float pebbleMinScale = 4.5f;
    float pebbleMaxScale = 5.5f;
    float distanceXToRefreshNearbyPebbles = 0.1f;  // World units, as is the height below.
    float terrainFillStartPercentage = 0.1f;       // Both as shares of the line's length.
    float terrainFillEndPercentage = 0.9f;
    float terrainContourHeight = 0.35f;  // How far under the line a pebble's top lies.
    arena::AnchorType pebbleAnchorType = arena::AnchorType::OverTerrain;
    float minTerrainDeltaYToUpdate = 0.01f;
    float minTerrainDeltaDistanceToRebuild = 3;  // A line that changed its length by less only realigns.

    engine::Color pebbleColor;
    engine::Ref<MotionResolver> motionResolver;
    engine::Ref<TerrainSpline> terrainSpline;
    engine::Ref<TerrainEvents> terrainEvents;
    std::vector<engine::Ref<Pebble>> pebbles;
    float lastTotalDistance = 0;  // The line's length at the last fill, in world units.
};

}  // namespace game::terrain
