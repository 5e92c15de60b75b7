#pragma once

#include <memory>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
class Tween;
struct Mesh;
}  // namespace engine

namespace game::arena {
class LevelFlowEvents;
}  // namespace game::arena

namespace game::terrain {

struct WaterPhysic;
struct WaterSurface;

// One spring of the water, in the water's own space, where the surface rests at height 1.
struct WaterColumn {
    float velocity = 0;  // Per tick.
    float currentHeight = 0;
    float interpolatedHeight = 0;  // What is shown, and what floating things follow.
    float baseHeight = 0;          // Where it started.
    float xPosition = 0;
    int vertexIndex = 0;  // Of its top in the mesh.
};

// The sea: a row of springs that are pulled towards a wave pattern, knocked by impacts and tugged by their
// neighbours. It shows itself through the MeshRenderer on its object. It runs in the engine's fixed update,
// so the game's pause does not stop it; only the player's aiming does.
class WaterArea final : public engine::Component {
public:
    static constexpr float NormalSpeedCalcTime = 0.0166f;  // Seconds between ticks.
    static constexpr float SlowedDownCalcTime = 1.5f;      // The period at which the pattern stands still.

    engine::Event<const std::shared_ptr<const engine::Mesh>&> MeshRecomputed;

    static void Describe(engine::Schema<WaterArea>& schema);

    void Initialize(arena::LevelFlowEvents& levelFlowEvents);

    // The columns under something, left to right: at least one or two, unless it is clear of the strip.
    std::vector<int> FindCollidedSprings(const engine::Collider& collider) const;
    std::vector<int> FindCollidedSprings(const engine::Bounds& worldBounds) const;
    // The search both of them make: the columns strictly within the bounds' X, widened by a little, or, when
    // none is, those within one spacing of it.
    std::vector<int> FindLocalCollidedSprings(const engine::Bounds& worldBounds) const;
    // Both replace the column's velocity; a weapon always pushes down.
    void AddImpact(int index, float impact);
    void AddWeaponImpact(int index, float impact);

    const std::vector<WaterColumn>& ColumnData() const { return columns; }
    std::vector<WaterColumn>& ColumnData() { return columns; }
    // The world Y at which a column is shown.
    float WorldHeightOfColumn(int index) const;
    // In the water's own space. Unlike any other rectangle, its x and y are its centre.
    engine::Rect WaterRect() const { return {offset.x, offset.y, size.x, size.y}; }
    std::shared_ptr<const engine::Mesh> GetSharedMesh() const { return mesh; }
    // Moves the mesh's vertices to the columns' shown heights. Only pictures read them, so the steps leave
    // them stale and each picture brings them up to date first; calling it again before the next step
    // changes nothing.
    void BringMeshUpToDate();

    const engine::Asset<WaterPhysic>& GetPhysicConfig() const { return waterPhysic; }
    void SetPhysicConfig(engine::Asset<WaterPhysic> config) { waterPhysic = std::move(config); }
    void SetSurfaceConfig(engine::Asset<WaterSurface> config) { waterSurface = std::move(config); }
    float CalculateBaseHeight(float xPosition) const;
    // One tick, outside the schedule.
    void CalculateWaves();

    float GetTimeScale() const { return timeScale; }
    float WaveTime() const { return waveTime; }
    void SlowDown() { timeScale = 0; }
    void SpeedUp() { timeScale = 1; }
    // Brings the period of the ticks back to normal.
    engine::Tween GetSpeedUpTween();

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void FixedUpdate(float fixedDeltaTime) override;

    void RecomputeMesh();
    // The columns strictly between two X of the water's own space, left to right.
    std::vector<int> FindCollidedSpringsInternal(float xMin, float xMax) const;
    // One tick: each column pulled towards the pattern, then the differences passed on to its neighbours.
    void CalculateWaveVelocityImpact(const WaterPhysic& physic);
    void CalculateSpreadImpact(const WaterPhysic& physic);
    void ShowHeights();

    engine::Asset<WaterSurface> waterSurface;
    engine::Asset<WaterPhysic> waterPhysic;
    int pointPerUnits = 5;
    // The strip, in the water's own space: see WaterRect.
    engine::Vec2 offset{0};
    engine::Vec2 size{6, 2};

    std::vector<WaterColumn> columns;
    std::vector<float> shownAtTick;   // Each column's shown height when the running tick began.
    std::vector<float> columnXs;      // The columns' places, in a row for the pattern.
    std::vector<float> pattern;       // Its heights there, this tick.
    std::vector<float> stillPattern;  // What of them does not change with time (see `WaterSurface`)...
    const WaterSurface* stillPatternOf = nullptr;  // ...for this pattern.
    // Shared with the mesh renderer that draws it.
    std::shared_ptr<engine::Mesh> mesh;
    float currentCalcTime = NormalSpeedCalcTime;  // Seconds between ticks, now.
    float mainTimer = 0;                          // Seconds until the next tick.
    float waveTime = 0;        // The pattern's clock: seconds, slowed as the ticks slow down.
    float timeScale = 1;       // 0 while the player aims.
    bool isMeshStale = false;  // The columns moved since the mesh last followed them.
};

}  // namespace game::terrain
