#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace game::arena {
class LevelFlowEvents;
}  // namespace game::arena

namespace game::terrain {
class Explosion;
class MotionInterpreter;
class TerrainController;
class TerrainEvents;
class WaterArea;
}  // namespace game::terrain

namespace game::weapons {
class ExplosiveBarrelEvents;
}

namespace game::objects {

class BaseTerrainObject;
class DynamicTerrainObject;
class ExplosiveBarrel;
class MineTerrainObject;

class DynamicTerrainObjectsEvents final : public engine::Owner {
public:
    engine::Event<DynamicTerrainObject&> OnObjectDestroyed;

    void DestroyDynamicObject(DynamicTerrainObject& prop) { OnObjectDestroyed.Raise(prop); }
};

class MineTerrainObjectsEvents final : public engine::Owner {
public:
    engine::Event<MineTerrainObject&> OnMineTriggered;
    engine::Event<MineTerrainObject&> OnMineExploded;

    void TriggerMine(MineTerrainObject& mine) { OnMineTriggered.Raise(mine); }
    void ExplodeMine(MineTerrainObject& mine) { OnMineExploded.Raise(mine); }
};

// Runs the props, mines and barrels that were placed by hand in a battlefield's template. One that leaves
// play stays in the scene, inactive.
class LevelObjectsController final : public engine::Component {
public:
    static void Describe(engine::Schema<LevelObjectsController>& schema);

    void Initialize(arena::LevelFlowEvents& levelFlowEvents, terrain::TerrainEvents& terrainEvents,
                    weapons::ExplosiveBarrelEvents& explosiveBarrelEvents,
                    terrain::MotionInterpreter& motionInterpreter,
                    DynamicTerrainObjectsEvents& dynamicObjectsEvents, MineTerrainObjectsEvents& mineEvents,
                    terrain::TerrainController& terrain, float maxSlopeAngle, engine::SceneObject& vfxRoot,
                    terrain::WaterArea& waterArea);
    // Safe to repeat: it deinitializes every object again, exploded or not.
    void Deinitialize();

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
