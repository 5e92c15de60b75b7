/*
 * Fills the engine's type registry with the terrain components, each paired with the string that
 * names it. One function does this in five chained statements on the same registry, grouped by
 * subject, and keeps no state of its own. The headers of the component classes are included here,
 * so a caller needs no more than the function's declaration and a registry to pass in. Giving a
 * further component class a name in the registry takes its header above and an entry in one of the
 * chains.
 */
#include "game/battle/terrain/terrain_types.h"

#include "engine/scene/schema.h"
#include "game/battle/terrain/explosion.h"
#include "game/battle/terrain/ground/destructible_chunk.h"
#include "game/battle/terrain/marks/debris.h"
#include "game/battle/terrain/marks/decals.h"
#include "game/battle/terrain/marks/pebbles.h"
#include "game/battle/terrain/motion/motion_interpreter.h"
#include "game/battle/terrain/motion/motion_resolver.h"
#include "game/battle/terrain/motion/path_motion.h"
#include "game/battle/terrain/motion/path_rotation.h"
#include "game/battle/terrain/sample_color_change_listener.h"
#include "game/battle/terrain/shapes.h"
#include "game/battle/terrain/shaping/terrain_meshes.h"
#include "game/battle/terrain/shaping/terrain_smoother.h"
#include "game/battle/terrain/spline_controller.h"
#include "game/battle/terrain/terrain_controller.h"
#include "game/battle/terrain/terrain_managers.h"
#include "game/battle/terrain/water/camera_effects.h"
#include "game/battle/terrain/water/floating_object.h"
#include "game/battle/terrain/water/water_area.h"
#include "game/battle/terrain/water/water_collider.h"
#include "game/battle/terrain/water/water_motion.h"
#include "game/battle/terrain/water/water_outline.h"
#include "game/battle/terrain/water/water_settings.h"
#include "game/battle/terrain/water/water_views.h"
#include "game/battle/terrain/water/waves_generator.h"

namespace game::terrain {

// Each string repeats its class name but is a separate literal, so renaming a class does not
// rename its entry, and no string appears twice in the list. AddKind, used for the two water
// surfaces, takes the base WaterSurface as well as the concrete class. BlurEffect and
// BlitToCameraEffect are listed, while their base CameraEffect, which has pure virtual methods and
// cannot be instantiated, is not. FloatingObjectData has no entry either: FloatingObject describes
// it as one of its own fields.
void RegisterTerrainTypes(engine::TypeRegistry& types) {
    // The ground and its surface line.
    types.Add<TerrainController>("TerrainController")
        .Add<SampleColorChangeListener>("SampleColorChangeListener")
        .Add<ChunksController>("ChunksController")
        .Add<DestructibleChunk>("DestructibleChunk")
        .Add<DestructibleSprite>("DestructibleSprite")
        .Add<GroundGrowth>("GroundGrowth")
        .Add<SplinePath>("SplinePath")
        .Add<SplineController>("SplineController")
        .Add<TerrainSmoother>("TerrainSmoother")
        .Add<SplineMeshController>("SplineMeshController")
        .Add<MeshController>("MeshController")
        .Add<StandardTerrainManager>("StandardTerrainManager")
        .Add<TutorialTerrainManager>("TutorialTerrainManager");

    // Craters.
    types.Add<IndentController>("IndentController")
        .Add<StampController>("StampController")
        .Add<Explosion>("Explosion")
        .Add<DecalledExplosion>("DecalledExplosion")
        .Add<ExplosionVfxSpawner>("ExplosionVfxSpawner")
        .Add<StampSpawner>("StampSpawner")
        .Add<CircleIndentInternalSettings>("CircleIndentInternalSettings")
        .Add<CircleStampInternalSettings>("CircleStampInternalSettings");

    // Marks and debris.
    types.Add<DecalController>("DecalController")
        .Add<Decal>("Decal")
        .Add<LineDecal>("LineDecal")
        .Add<TemporaryStone>("TemporaryStone")
        .Add<Pebble>("Pebble")
        .Add<PebblesController>("PebblesController");

    // Moving along the ground.
    types.Add<MotionInterpreter>("MotionInterpreter")
        .Add<MotionResolver>("MotionResolver")
        .Add<SplinePathMotion>("SplinePathMotion")
        .Add<ChunkPathMotion>("ChunkPathMotion")
        .Add<SplinePathManualResolver>("SplinePathManualResolver")
        .Add<ChunkPathManualResolver>("ChunkPathManualResolver")
        .Add<SplinePathSimpleRotation>("SplinePathSimpleRotation")
        .Add<SplinePathComplexRotation>("SplinePathComplexRotation")
        .Add<ChunkPathSimpleRotation>("ChunkPathSimpleRotation");

    // The water.
    types.Add<WaterArea>("WaterArea")
        .Add<WaterCollider>("WaterCollider")
        .Add<GenericWaterCollisionDetector>("GenericWaterCollisionDetector")
        .Add<WaterMotion>("WaterMotion")
        .Add<FloatingObject>("FloatingObject")
        .Add<FloatingDynamicObject>("FloatingDynamicObject")
        .Add<WavesGenerator>("WavesGenerator")
        .Add<WaterMirror>("WaterMirror")
        .Add<WaterColoring>("WaterColoring")
        .Add<WaterHorizontal>("WaterHorizontal")
        .Add<WaterFoam>("WaterFoam")
        .Add<WaterOutline>("WaterOutline")
        .Add<BlurEffect>("BlurEffect")
        .Add<BlitToCameraEffect>("BlitToCameraEffect")
        .AddKind<WaterSurface, SinWaterSurface>("SinWaterSurface")
        .AddKind<WaterSurface, CurveWaterSurface>("CurveWaterSurface");
}

}  // namespace game::terrain
