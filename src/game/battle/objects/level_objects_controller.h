#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/battle/terrain/terrain_controller.h"

namespace game::arena {
class DynamicTerrainObjectsEvents;
class ExplosiveBarrelEvents;
class LevelFlowEvents;
class MineTerrainObjectsEvents;
}  // namespace game::arena

namespace game::terrain {
class Explosion;
class TerrainEvents;
}  // namespace game::terrain

namespace game::objects {

class BaseTerrainObject;
class DynamicTerrainObject;
class ExplosiveBarrel;
class MineTerrainObject;

// Runs the props, mines and barrels that were placed by hand in a battlefield's template. One that leaves
// play stays in the scene, inactive.
class LevelObjectsController final : public engine::Component, public terrain::ILevelObjects {
public:
    static void Describe(engine::Schema<LevelObjectsController>& schema);

    void Initialize(arena::LevelFlowEvents& levelFlowEvents, terrain::TerrainEvents& terrainEvents,
                    arena::ExplosiveBarrelEvents& explosiveBarrelEvents,
                    terrain::MotionInterpreter& motionInterpreter,
                    arena::DynamicTerrainObjectsEvents& dynamicObjectsEvents,
                    arena::MineTerrainObjectsEvents& mineEvents, terrain::TerrainController& terrain,
                    float maxSlopeAngle, engine::SceneObject& vfxRoot,
                    terrain::WaterArea& waterArea) override;
    // Safe to repeat: it deinitializes every object again, exploded or not.
    void Deinitialize() override;

    // The live mines, in template order.
    const std::vector<engine::Ref<MineTerrainObject>>& ActiveMines() const { return activeMines; }

private:
    void MineTerrainObject_RequestExplosion(terrain::Explosion& explosion);
    void BaseTerrainObject_OnReadyToDestroy(BaseTerrainObject& object);
    void DeinitializeTerrainObject(BaseTerrainObject& object);

    std::vector<engine::Ref<DynamicTerrainObject>> dynamicObjects;
    std::vector<engine::Ref<MineTerrainObject>> mineObjects;
    std::vector<engine::Ref<ExplosiveBarrel>> explosiveBarrels;

    std::vector<engine::Ref<MineTerrainObject>> activeMines;
    engine::Ref<terrain::TerrainController> terrainController;
};

}  // namespace game::objects
