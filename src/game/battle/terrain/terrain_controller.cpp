/*
 * Starts and stops the parts of a battle's terrain, works out the bounds they use and announces
 * changes of the surface. `Initialize` creates the event objects, then the bounds, chunks and
 * line, and then hands these to the parts that depend on them. After that, code that has changed
 * the line passes its record to `Refresh`, which prepares it and raises the event for listeners.
 * `Refresh` therefore needs `Initialize` to have run.
 */
#include "game/battle/terrain/terrain_controller.h"

#include "engine/scene/schema.h"
#include "game/battle/arena/color_scheme.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/arena/terrain_object_spawn_config.h"
#include "game/battle/arena/terrain_objects_events.h"
#include "game/battle/terrain/explosion.h"
#include "game/battle/terrain/ground/destructible_chunk.h"
#include "game/battle/terrain/marks/decals.h"
#include "game/battle/terrain/motion/motion_interpreter.h"
#include "game/battle/terrain/motion/motion_resolver.h"
#include "game/battle/terrain/shapes.h"
#include "game/battle/terrain/spline_controller.h"
#include "game/battle/terrain/terrain_events.h"
#include "game/battle/terrain/water/water_area.h"

namespace game::terrain {

namespace {

// Takes the offset off both sides while the centre stays: a width of 100 with an offset of 5
// becomes 90.
engine::Bounds Narrowed(const engine::Bounds& bounds, float sideOffset) {
    engine::Bounds narrowed = bounds;
    narrowed.size.x -= 2 * sideOffset;
    return narrowed;
}

}  // namespace

// Motion and weapons get their own side margins. The terrain and destructible bounds both start
// out equal to the level.
TerrainBoundsHolder::TerrainBoundsHolder(const engine::Bounds& level, float motionSideOffset,
                                         float weaponSideOffset)
    : levelBounds(level),
      motionBounds(Narrowed(level, motionSideOffset)),
      weaponBounds(Narrowed(level, weaponSideOffset)),
      terrainBounds(level),
      destructibleTerrainBounds(level) {}

// Measures from the authored corners, before any lifting over grounds, and expects them from left
// to right. The first corner is the top left of the box: with it at (-10, 4), the last at x = 30
// and a height of 8, the centre is (10, 0) and the size 40 by 8. Without corners the result is a
// default box.
engine::Bounds TerrainBoundsHolder::GetTerrainBounds(const SplinePath& curve, float height) {
    const std::vector<engine::Vec2> points = curve.ControlPoints();
    if (points.empty()) {
        return {};
    }
    const engine::Vec3 first(points.front(), curve.Object().Position().z);
    const float width = points.back().x - first.x;
    return {{first.x + width / 2, first.y - height / 2, first.z}, {width, height, BoundsSizeZ}};
}

void TerrainController::Describe(engine::Schema<TerrainController>& schema) {
    schema.Field("chunksController", &TerrainController::chunksController)
        .Field("stampController", &TerrainController::stampController)
        .Field("splineController", &TerrainController::splineController)
        .Field("motionInterpreter", &TerrainController::motionInterpreter)
        .Field("motionResolver", &TerrainController::motionResolver)
        .Field("indentController", &TerrainController::indentController)
        .Field("decalController", &TerrainController::decalController)
        .Field("waterArea", &TerrainController::waterArea)
        .Field("levelObjectsController", &TerrainController::levelObjectsController)
        .Field("leftTankPosition", &TerrainController::leftTankPosition)
        .Field("rightTankPosition", &TerrainController::rightTankPosition)
        .Field("visibleBounds", &TerrainController::visibleBounds)
        .Field("motionSideOffset", &TerrainController::motionSideOffset)
        .Field("weaponSideOffset", &TerrainController::weaponSideOffset)
        .Field("craterFloor", &TerrainController::craterFloor);
}

// The order matters. The event objects must exist before the level objects receive references to
// them, the bounds must be set before the motion parts take theirs, and the line must be built
// before `GetTerrainSpline`, which throws without one. `events` is kept for `Refresh`, so it has
// to outlive this use.
void TerrainController::Initialize(arena::LevelFlowEvents& levelFlowEvents, TerrainEvents& events,
                                   std::shared_ptr<const arena::ColorScheme> colorScheme) {
    terrainEvents = &events;
    dynamicObjectsEvents = std::make_unique<arena::DynamicTerrainObjectsEvents>();
    explosiveBarrelEvents = std::make_unique<arena::ExplosiveBarrelEvents>();
    mineEvents = std::make_unique<arena::MineTerrainObjectsEvents>();

    InitializeBounds();
    chunksController->Initialize();
    // Also discards any line from an earlier start, so the motion resolver below is given the new
    // one.
    splineController->CompactSpline();
    indentController->Initialize(*this, events);
    motionInterpreter->Initialize(chunksController->GetTerrainChunks(), boundsHolder.motionBounds);
    motionResolver->Initialize(splineController->GetTerrainSpline(), boundsHolder.motionBounds);
    decalController->Initialize(levelFlowEvents, events, colorScheme);
    waterArea->Initialize(levelFlowEvents);
    if (levelObjectsController) {
        // The slope limit falls back to the config's default value when there is no colour scheme,
        // or when the scheme has no spawn config for barrels.
        float maxSlopeAngle = arena::TerrainObjectSpawnConfig().maxSlopeAngle;
        if (colorScheme && colorScheme->explosiveBarrelsSpawnConfig) {
            maxSlopeAngle = colorScheme->explosiveBarrelsSpawnConfig->maxSlopeAngle;
        }
        levelObjectsController->Initialize(levelFlowEvents, events, *explosiveBarrelEvents,
                                           *motionInterpreter, *dynamicObjectsEvents, *mineEvents, *this,
                                           maxSlopeAngle, Object(), *waterArea);
    }
}

// The level objects are optional here just as in `Initialize`, so the same check guards them.
void TerrainController::Deinitialize() {
    chunksController->Deinitialize();
    indentController->Deinitialize();
    decalController->Deinitialize();
    if (levelObjectsController) {
        levelObjectsController->Deinitialize();
    }
}

void TerrainController::InitializeBounds() {
    boundsHolder = TerrainBoundsHolder(visibleBounds, motionSideOffset, weaponSideOffset);
}

// A record without affected samples ends here, so listeners are not called for nothing. `Build`
// runs before the event so that they receive a finished record.
void TerrainController::Refresh(TerrainRefreshData& refreshData) {
    if (refreshData.AffectedPointsCount() == 0) {
        return;
    }
    refreshData.Build();
    terrainEvents->CompleteTerrainRefresh(refreshData);
}

// The lowest height for craters: the configured floor if there is one, but not below the
// destructible ground. With the ground's bottom at -8, a floor of -3 gives -3, a floor of -12
// gives -8, and no floor gives -8.
float TerrainController::CraterFloor() const {
    const float bottom = boundsHolder.destructibleTerrainBounds.Min().y;
    return craterFloor ? std::max(*craterFloor, bottom) : bottom;
}

}  // namespace game::terrain
