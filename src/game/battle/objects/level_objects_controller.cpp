/*
 * Wires the placed props, mines and barrels to the battle's events and takes them out of play one
 * by one. An object's OnReadyToDestroy leads to DeinitializeTerrainObject, and Deinitialize sends
 * whatever still exists through that same routine at the end. Mines get extra care: their blasts
 * are passed on to the terrain, and a separate list tracks the ones still live.
 */
#include "game/battle/objects/level_objects_controller.h"

#include "engine/scene/schema.h"
#include "game/battle/objects/explosive_barrel.h"
#include "game/battle/objects/mine.h"
#include "game/battle/objects/props.h"
#include "game/battle/terrain/explosion.h"
#include "game/battle/terrain/motion/motion_interpreter.h"
#include "game/battle/terrain/terrain_controller.h"
#include "game/battle/terrain/water/water_area.h"

namespace game::objects {

void LevelObjectsController::Describe(engine::Schema<LevelObjectsController>& schema) {
    schema.Field("dynamicObjects", &LevelObjectsController::dynamicObjects)
        .Field("mineObjects", &LevelObjectsController::mineObjects)
        .Field("explosiveBarrels", &LevelObjectsController::explosiveBarrels);
}

// The entries of the three lists are used unchecked, so each must be set by now. Deinitialize, by
// contrast, allows for objects that have gone.
void LevelObjectsController::Initialize(arena::LevelFlowEvents& levelFlowEvents,
                                        terrain::TerrainEvents& terrainEvents,
                                        arena::ExplosiveBarrelEvents& explosiveBarrelEvents,
                                        terrain::MotionInterpreter& motionInterpreter,
                                        arena::DynamicTerrainObjectsEvents& dynamicObjectsEvents,
                                        arena::MineTerrainObjectsEvents& mineEvents,
                                        terrain::TerrainController& terrain, float maxSlopeAngle,
                                        engine::SceneObject& vfxRoot, terrain::WaterArea& waterArea) {
    terrainController = &terrain;
    // Without this, a second Initialize would list the mines twice.
    activeMines.clear();
    for (const engine::Ref<DynamicTerrainObject>& prop : dynamicObjects) {
        prop->Initialize(terrainEvents, dynamicObjectsEvents, &vfxRoot, waterArea);
        prop->OnReadyToDestroy.Add(this, &LevelObjectsController::BaseTerrainObject_OnReadyToDestroy);
    }
    for (const engine::Ref<MineTerrainObject>& mine : mineObjects) {
        mine->Initialize(levelFlowEvents, mineEvents, terrainEvents, &vfxRoot, terrain.VisibleBounds(),
                         waterArea);
        mine->OnReadyToDestroy.Add(this, &LevelObjectsController::BaseTerrainObject_OnReadyToDestroy);
        mine->RequestExplosion.Add(this, &LevelObjectsController::MineTerrainObject_RequestExplosion);
        activeMines.push_back(mine);
    }
    for (const engine::Ref<ExplosiveBarrel>& barrel : explosiveBarrels) {
        barrel->Initialize(terrainEvents, explosiveBarrelEvents, motionInterpreter, &vfxRoot, maxSlopeAngle);
        barrel->OnReadyToDestroy.Add(this, &LevelObjectsController::BaseTerrainObject_OnReadyToDestroy);
    }
}

// A mine does not know the terrain; it raises its explosion and the controller applies it. Mines
// raise this before OnReadyToDestroy, whose handling ends the subscription.
void LevelObjectsController::MineTerrainObject_RequestExplosion(terrain::Explosion& explosion) {
    if (terrainController) {
        explosion.Explode(*terrainController);
    }
}

void LevelObjectsController::BaseTerrainObject_OnReadyToDestroy(BaseTerrainObject& object) {
    DeinitializeTerrainObject(object);
}

// Unsubscribes first, so that nothing the object raises while shutting down can lead back in here.
void LevelObjectsController::DeinitializeTerrainObject(BaseTerrainObject& object) {
    object.OnReadyToDestroy.Remove(this, &LevelObjectsController::BaseTerrainObject_OnReadyToDestroy);
    object.Deinitialize(false);
    // Null for props and barrels, which have neither a blast request nor a place in activeMines.
    // If the second of mines A, B, C goes, A and C remain in that order.
    if (auto* mine = dynamic_cast<MineTerrainObject*>(&object)) {
        mine->RequestExplosion.Remove(this, &LevelObjectsController::MineTerrainObject_RequestExplosion);
        std::erase_if(activeMines,
                      [mine](const engine::Ref<MineTerrainObject>& live) { return live.Get() == mine; });
    }
    // Pre-placed objects stay in the terrain's scene, inactive, until it unloads.
    object.Object().SetActive(false);
}

void LevelObjectsController::Deinitialize() {
    for (const engine::Ref<DynamicTerrainObject>& prop : dynamicObjects) {
        if (prop) {
            DeinitializeTerrainObject(*prop);
        }
    }
    for (const engine::Ref<MineTerrainObject>& mine : mineObjects) {
        if (mine) {
            DeinitializeTerrainObject(*mine);
        }
    }
    for (const engine::Ref<ExplosiveBarrel>& barrel : explosiveBarrels) {
        if (barrel) {
            DeinitializeTerrainObject(*barrel);
        }
    }
    // Mines that had already vanished were skipped above, so their empty references are dropped
    // here.
    activeMines.clear();
}

}  // namespace game::objects
