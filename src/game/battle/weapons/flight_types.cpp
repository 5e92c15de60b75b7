#include "game/battle/weapons/flight_types.h"

#include "engine/scene/schema.h"
#include "game/battle/weapons/activators/timer_activators.h"
#include "game/battle/weapons/collision/bounds_checker.h"
#include "game/battle/weapons/collision/cast_collision_detection.h"
#include "game/battle/weapons/collision/circle_enter_exit_trigger.h"
#include "game/battle/weapons/collision/collision_resolvers.h"
#include "game/battle/weapons/collision/water_collision_detector.h"
#include "game/battle/weapons/motion/arc_motion.h"

namespace game::weapons {

void RegisterFlightTypes(engine::TypeRegistry& types) {
    types.Add<ArcMotion>("ArcMotion")
        .Add<ShiftedArcMotion>("ShiftedArcMotion")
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
        .Add<PeriodicActivator>("PeriodicActivator");
}

}  // namespace game::weapons
