#pragma once

#include <memory>
#include <optional>

#include "engine/scene/component.h"

namespace game::arena {
class LevelFlowEvents;
struct ColorScheme;
}  // namespace game::arena

namespace game::objects {
class DynamicTerrainObjectsEvents;
class LevelObjectsController;
class MineTerrainObjectsEvents;
}  // namespace game::objects

namespace game::weapons {
class ExplosiveBarrelEvents;
}

namespace game::terrain {

class ChunksController;
class DecalController;
class IndentController;
class MotionInterpreter;
class MotionResolver;
class SplineController;
class SplinePath;
class StampController;
class TerrainEvents;
class TerrainRefreshData;
class WaterArea;

// The battle's rectangles.
struct TerrainBoundsHolder {
    static constexpr float BoundsSizeZ = 100;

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
    objects::LevelObjectsController* GetLevelObjectsController() const {
        return levelObjectsController.Get();
    }
    // Null before `Initialize`.
    objects::DynamicTerrainObjectsEvents* GetDynamicTerrainObjectsEvents() const {
        return dynamicObjectsEvents.get();
    }
    objects::MineTerrainObjectsEvents* GetMineTerrainObjectsEvents() const { return mineEvents.get(); }
    weapons::ExplosiveBarrelEvents* GetExplosiveBarrelEvents() const { return explosiveBarrelEvents.get(); }

private:
    engine::Ref<ChunksController> chunksController;
    engine::Ref<StampController> stampController;
    engine::Ref<SplineController> splineController;
    engine::Ref<MotionInterpreter> motionInterpreter;
    engine::Ref<MotionResolver> motionResolver;
    engine::Ref<IndentController> indentController;
    engine::Ref<DecalController> decalController;
    engine::Ref<WaterArea> waterArea;
    engine::Ref<objects::LevelObjectsController> levelObjectsController;
    engine::Ref<engine::SceneObject> leftTankPosition;
    engine::Ref<engine::SceneObject> rightTankPosition;
    engine::Bounds visibleBounds;
    float motionSideOffset = 2;
    float weaponSideOffset = 0;
    // Sea level, where the line runs over open water: a burst there must not dig into the sea.
    std::optional<float> craterFloor;

    TerrainBoundsHolder boundsHolder;
    engine::Ref<TerrainEvents> terrainEvents;
    std::shared_ptr<objects::DynamicTerrainObjectsEvents> dynamicObjectsEvents;
    std::shared_ptr<objects::MineTerrainObjectsEvents> mineEvents;
    std::shared_ptr<weapons::ExplosiveBarrelEvents> explosiveBarrelEvents;
};

void RegisterTerrainTypes(engine::TypeRegistry& types);

}  // namespace game::terrain
