/*
 * Enters the weapon component classes that govern a shot's flight in the engine's type registry,
 * each paired with a text name. All the work is one function made of a single chained call, and it
 * keeps no state of its own. The entries run in groups: motions with their regulators and
 * modifiers, then collision detection and resolving, then activators, and last the affect classes.
 * The includes follow the same division, because each class is passed to Add as a template
 * argument and has to be declared before it is used here.
 */
#include "game/battle/weapons/flight_types.h"

#include "engine/scene/schema.h"
#include "game/battle/weapons/activators/flight_activators.h"
#include "game/battle/weapons/activators/scan_activators.h"
#include "game/battle/weapons/activators/timer_activators.h"
#include "game/battle/weapons/activators/trigger_activators.h"
#include "game/battle/weapons/affects/affect_controller.h"
#include "game/battle/weapons/affects/affect_spawn_algorithms.h"
#include "game/battle/weapons/affects/affects_visuals.h"
#include "game/battle/weapons/collision/bounds_checker.h"
#include "game/battle/weapons/collision/cast_collision_detection.h"
#include "game/battle/weapons/collision/circle_enter_exit_trigger.h"
#include "game/battle/weapons/collision/collision_resolvers.h"
#include "game/battle/weapons/collision/water_collision_detector.h"
#include "game/battle/weapons/motion/arc_motion.h"
#include "game/battle/weapons/motion/motion_modifiers.h"
#include "game/battle/weapons/motion/other_motions.h"
#include "game/battle/weapons/motion/spline_motions.h"
#include "game/battle/weapons/motion/underwater_motion.h"

namespace game::weapons {

// The registry belongs to the caller and is only added to here. The header merely forward-declares
// it, so code that calls this function need not include any of the motion, collision or activator
// headers. To register another class, include its header above and put one more Add in the chain
// before the closing semicolon.
void RegisterFlightTypes(engine::TypeRegistry& types) {
    // The names are plain strings that the compiler cannot check against the classes: a misspelt
    // one still builds, and renaming a class leaves its registered name as it was. Each name here
    // matches its class except for WaterMotion, which is entered as "UnderwaterMotion", so a
    // lookup by the class's own name would not lead to this entry. Keep the names distinct when
    // adding to the list.
    types.Add<ArcMotion>("ArcMotion")
        .Add<ShiftedArcMotion>("ShiftedArcMotion")
        .Add<BackflipMotion>("BackflipMotion")
        .Add<StraightMotion>("StraightMotion")
        .Add<SinMotion>("SinMotion")
        .Add<HomingMotion>("HomingMotion")
        .Add<FollowTransformMotion>("FollowTransformMotion")
        .Add<SplineMotion>("SplineMotion")
        .Add<CyclicSplineMotion>("CyclicSplineMotion")
        .Add<TeleportMotion>("TeleportMotion")
        .Add<DummyMotion>("DummyMotion")
        .Add<WaterMotion>("UnderwaterMotion")  // The ground has a WaterMotion of its own.
        .Add<ArcHydroVelocityRegulator>("ArcHydroVelocityRegulator")
        .Add<ResistanceHydroVelocityRegulator>("ResistanceHydroVelocityRegulator")
        .Add<TorpedoHydroVelocityRegulator>("TorpedoHydroVelocityRegulator")
        .Add<AbstractMotionSpeedModifier>("AbstractMotionSpeedModifier")
        .Add<ArcMotionGravityModifier>("ArcMotionGravityModifier")
        .Add<ArcMotionGravityRotatorModifier>("ArcMotionGravityRotatorModifier")
        .Add<ArcMotionJumpModifier>("ArcMotionJumpModifier")
        .Add<ArcMotionVelocityRotatorModifier>("ArcMotionVelocityRotatorModifier")
        .Add<MotionReboundModifier>("MotionReboundModifier")
        .Add<InvertTransformModifier>("InvertTransformModifier")
        .Add<WeaponCameraDirectionModifier>("WeaponCameraDirectionModifier")
        .Add<CircleCastCollisionDetection>("CircleCastCollisionDetection")
        .Add<BoxCastCollisionDetection>("BoxCastCollisionDetection")
        .Add<CircleEnterExitTrigger>("CircleEnterExitTrigger")
        .Add<WaterCollisionDetector>("WaterCollisionDetector")
        .Add<BasicCollisionResolver>("BasicCollisionResolver")
        .Add<BounceCollisionResolver>("BounceCollisionResolver")
        .Add<ShooterCollisionResolver>("ShooterCollisionResolver")
        .Add<MineCollisionResolver>("MineCollisionResolver")
        .Add<BoundsChecker>("BoundsChecker")
        .Add<BasicTimerActivator>("BasicTimerActivator")
        .Add<TimerActivator>("TimerActivator")
        .Add<PeriodicActivator>("PeriodicActivator")
        .Add<DistanceActivator>("DistanceActivator")
        .Add<DistanceToPlayerActivator>("DistanceToPlayerActivator")
        .Add<DirectionActivator>("DirectionActivator")
        .Add<VelocityActivator>("VelocityActivator")
        .Add<ScreenTouchActivator>("ScreenTouchActivator")
        .Add<RaycastActivator>("RaycastActivator")
        .Add<HomingActivator>("HomingActivator")
        .Add<OffsetHomingActivator>("OffsetHomingActivator")
        .Add<ClosestShooterActivator>("ClosestShooterActivator")
        .Add<OverlapEndActivator>("OverlapEndActivator")
        .Add<BasicActivator>("BasicActivator")
        .Add<BeaconHomingActivator>("BeaconHomingActivator")
        .Add<TerrainPartitionActivator>("TerrainPartitionActivator")
        .Add<FloatingObjectActivator>("FloatingObjectActivator")
        .Add<AffectController>("AffectController")
        .Add<AffectsVisualizer>("AffectsVisualizer")
        .Add<AffectUnitsController>("AffectUnitsController")
        .Add<AffectDecal>("AffectDecal")
        .Add<AffectsSoundPlayer>("AffectsSoundPlayer")
        .Add<FireAffectSpawnAlgorithm>("FireAffectSpawnAlgorithm")
        .Add<RadiationAffectSpawnAlgorithm>("RadiationAffectSpawnAlgorithm")
        .Add<ColdAffectSpawnAlgorithm>("ColdAffectSpawnAlgorithm")
        .Add<FrostAffectSpawnAlgorithm>("FrostAffectSpawnAlgorithm")
        .Add<FireTracingAffectSpawnAlgorithm>("FireTracingAffectSpawnAlgorithm")
        .Add<ColdTracingAffectSpawnAlgorithm>("ColdTracingAffectSpawnAlgorithm")
        .Add<AffectTraceSpawner>("AffectTraceSpawner");
}

}  // namespace game::weapons
