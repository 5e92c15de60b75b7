#include "game/battle/objects/level_objects_controller.h"

#include "engine/scene/schema.h"
#include "game/battle/terrain/terrain_controller.h"

namespace game::objects {

// The props, mines and barrels of a template are listed here once their own components exist; until then a
// battlefield holds none, and this keeps the terrain and an empty list of mines for the post-turn.
void LevelObjectsController::Describe(engine::Schema<LevelObjectsController>&) {}

void LevelObjectsController::Initialize(level::LevelFlowEvents&, terrain::TerrainEvents&,
                                        weapons::ExplosiveBarrelEvents&, terrain::MotionInterpreter&,
                                        DynamicTerrainObjectsEvents&, MineTerrainObjectsEvents&,
                                        terrain::TerrainController& terrain, float, engine::SceneObject&,
                                        terrain::WaterArea&) {
    terrainController = &terrain;
    activeMines.clear();
}

void LevelObjectsController::Deinitialize() {
    activeMines.clear();
}

}  // namespace game::objects
