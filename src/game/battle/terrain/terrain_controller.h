#pragma once

#include <memory>
#include <optional>

#include "engine/scene/component.h"
#include "game/battle/arena/terrain_objects_events.h"

namespace game::arena {
class LevelFlowEvents;
struct ColorScheme;
}  // namespace game::arena

namespace game::terrain {

class ChunksController;
class DecalController;
class IndentController;
class MotionInterpreter;
class MotionResolver;
class SplineController;
class SplinePath;
class StampController;
class TerrainController;
class TerrainEvents;
class TerrainRefreshData;
class WaterArea;

// The objects placed by hand in a battlefield's template, which start and stop with its terrain. The
// objects room implements it; terrain stands below that room and knows the objects only through this.
class ILevelObjects {
public:
    virtual ~ILevelObjects() = default;

    virtual void Initialize(arena::LevelFlowEvents& levelFlowEvents, TerrainEvents& terrainEvents,
                            arena::ExplosiveBarrelEvents& explosiveBarrelEvents,
                            MotionInterpreter& motionInterpreter,
                            arena::DynamicTerrainObjectsEvents& dynamicObjectsEvents,
                            arena::MineTerrainObjectsEvents& mineEvents, TerrainController& terrain,
                            float maxSlopeAngle, engine::SceneObject& vfxRoot, WaterArea& waterArea) = 0;
    // Safe to repeat.
    virtual void Deinitialize() = 0;
};

// The battle's rectangles.
struct TerrainBoundsHolder {
    static constexpr float BoundsSizeZ = 100;  // The depth of GetTerrainBounds' box, in world units.

    engine::Bounds levelBounds;
    engine::Bounds motionBounds;  // Where vehicles may go.
    engine::Bounds weaponBounds;  // Where shots may fly.
    engine::Bounds terrainBounds;
    engine::Bounds destructibleTerrainBounds;

    TerrainBoundsHolder() = default;
    TerrainBoundsHolder(const engine::Bounds& level, float motionSideOffset, float weaponSideOffset);

    // The box that hangs `height` below the curve's first point, as far as its last.
    static engine::Bounds GetTerrainBounds(const SplinePath& curve, float height);
};

// The root of a battlefield template. It wires together the ground's two forms (the surface line and the
// chunks), the services that move things along them, the decals, the water and the objects placed by
// hand, and announces every change of the line. The level initializes it once.
class TerrainController final : public engine::Component {
public:
    static void Describe(engine::Schema<TerrainController>& schema);

    void Initialize(arena::LevelFlowEvents& levelFlowEvents, TerrainEvents& events,
                    std::shared_ptr<const arena::ColorScheme> colorScheme);
    void Deinitialize();
    void InitializeBounds();
    // Builds and broadcasts a change that has already been made to the line, unless it is empty.
    void Refresh(TerrainRefreshData& refreshData);

    const engine::Bounds& VisibleBounds() const { return visibleBounds; }
    const TerrainBoundsHolder& BoundsHolder() const { return boundsHolder; }
    // No crater takes the surface line lower.
    float CraterFloor() const;
    engine::Vec3 LeftTankPosition() const { return leftTankPosition->Position(); }
    engine::Vec3 RightTankPosition() const { return rightTankPosition->Position(); }

    TerrainEvents& GetTerrainEvents() const { return *terrainEvents; }
    ChunksController& GetChunksController() const { return *chunksController; }
    StampController& GetStampController() const { return *stampController; }
    SplineController& SplineModule() const { return *splineController; }
    MotionInterpreter& GetMotionInterpreter() const { return *motionInterpreter; }
    MotionResolver& GetMotionResolver() const { return *motionResolver; }
    WaterArea& GetWaterArea() const { return *waterArea; }
    ILevelObjects* GetLevelObjectsController() const { return levelObjectsController.Get(); }
    // Null before `Initialize`.
    arena::DynamicTerrainObjectsEvents* GetDynamicTerrainObjectsEvents() const {
        return dynamicObjectsEvents.get();
    }
    arena::MineTerrainObjectsEvents* GetMineTerrainObjectsEvents() const { return mineEvents.get(); }
    arena::ExplosiveBarrelEvents* GetExplosiveBarrelEvents() const { return explosiveBarrelEvents.get(); }

private:
    engine::Ref<ChunksController> chunksController;
    engine::Ref<StampController> stampController;
    engine::Ref<SplineController> splineController;
    engine::Ref<MotionInterpreter> motionInterpreter;
    engine::Ref<MotionResolver> motionResolver;
    engine::Ref<IndentController> indentController;
    engine::Ref<DecalController> decalController;
    engine::Ref<WaterArea> waterArea;
    engine::Ref<ILevelObjects> levelObjectsController;
    engine::Ref<engine::SceneObject> leftTankPosition;
    engine::Ref<engine::SceneObject> rightTankPosition;
    engine::Bounds visibleBounds;
    // World units that the motion and weapon bounds give up at each side of the level's.
    float motionSideOffset = 2;
    float weaponSideOffset = 0;
    // Sea level, where the line runs over open water: a burst there must not dig into the sea.
    std::optional<float> craterFloor;

    TerrainBoundsHolder boundsHolder;
    engine::Ref<TerrainEvents> terrainEvents;
    std::unique_ptr<arena::DynamicTerrainObjectsEvents> dynamicObjectsEvents;
    std::unique_ptr<arena::MineTerrainObjectsEvents> mineEvents;
    std::unique_ptr<arena::ExplosiveBarrelEvents> explosiveBarrelEvents;
};

}  // namespace game::terrain
