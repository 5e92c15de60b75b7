/*
 * Introduces the vehicle components and configs to the engine's type registry, each under a text
 * name, and hands the meta a way to create tank AI behaviours. Both happen in one function, which
 * builds no vehicle, component or config itself. The registry comes in by reference and is filled
 * by a single chain of calls, while the behaviour factory goes into an object reached through the
 * meta's own function.
 */
#include "game/battle/vehicles/vehicle_types.h"

#include "engine/scene/schema.h"
#include "game/battle/vehicles/ai/ai_behaviour.h"
#include "game/battle/vehicles/ai/ai_gizmos.h"
#include "game/battle/vehicles/ai/ai_manager.h"
#include "game/battle/vehicles/aim/aim.h"
#include "game/battle/vehicles/data/custom_vehicles_services.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/battle/vehicles/impacts/vehicle_impacts.h"
#include "game/battle/vehicles/inventory/weapons_inventory.h"
#include "game/battle/vehicles/kamikaze/kamikaze.h"
#include "game/battle/vehicles/motion/vehicle_motion.h"
#include "game/battle/vehicles/skin/skin_effects.h"
#include "game/battle/vehicles/skin/vehicle_skin.h"
#include "game/battle/vehicles/sound/vehicle_sound.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/vehicles/vehicle_damage_receiver.h"

namespace game::vehicles {

void RegisterVehicleTypes(engine::TypeRegistry& types) {
    // Stores only the address of the factory, so no behaviour is created here. Code that knows the
    // meta's object can then reach CreateTankAiBehaviour through make, without including the AI
    // headers of this folder.
    meta::TankAiBehaviours().make = &CreateTankAiBehaviour;
    // The name is a separate literal, so renaming a class leaves its registered name as it was
    // until the string is changed too. A new component needs its header above and its own link in
    // this chain. The two configs go through AddKind, which takes CustomVehicleConfig as well as
    // the concrete type; the plain Add names just one type.
    types.Add<TankController>("TankController")
        .Add<AiManager>("AiManager")
        .Add<AiGizmosDrawer>("AiGizmosDrawer")
        .Add<VehicleDamageReceiver>("VehicleDamageReceiver")
        .Add<TankMotionController>("TankMotionController")
        .Add<VehiclePushReceiver>("VehiclePushReceiver")
        .Add<VehiclePushController>("VehiclePushController")
        .Add<VehicleSoundPlayer>("VehicleSoundPlayer")
        .Add<VehicleTapticPlayer>("VehicleTapticPlayer")
        .Add<DamageAnnouncersManager>("DamageAnnouncersManager")
        .Add<ExplosionController>("ExplosionController")
        .Add<HealthDependentEffectsController>("HealthDependentEffectsController")
        .Add<VehicleImpactsHelper>("VehicleImpactsHelper")
        .Add<WaterSplash>("WaterSplash")
        .Add<StaticInventory>("StaticInventory")
        .Add<CooldownInventory>("CooldownInventory")
        .Add<WeaponsInventoriesContainer>("WeaponsInventoriesContainer")
        .Add<DottyAimHandler>("DottyAimHandler")
        .Add<UnderwaterAimHandler>("UnderwaterAimHandler")
        .Add<LinearAimHandler>("LinearAimHandler")
        .Add<SideAimHandler>("SideAimHandler")
        .Add<LinearTrajectory>("LinearTrajectory")
        .Add<SideTrajectory>("SideTrajectory")
        .Add<DottyTrajectory>("DottyTrajectory")
        .Add<DottyWithPointTrajectory>("DottyWithPointTrajectory")
        .Add<AimTrajectoriesContainer>("AimTrajectoriesContainer")
        .Add<TankSkin>("TankSkin")
        .Add<VehicleSkinShaker>("VehicleSkinShaker")
        .Add<WeaponSpawnAnchorsContainer>("WeaponSpawnAnchorsContainer")
        .Add<VehicleSkinDamage>("VehicleSkinDamage")
        .Add<TankSkinAnchorEffect>("TankSkinAnchorEffect")
        .Add<TankSkinRootEffect>("TankSkinRootEffect")
        .Add<TankSkinEffectsController>("TankSkinEffectsController")
        .Add<FreezeOverlay>("FreezeOverlay")
        .Add<FreezeOverlayController>("FreezeOverlayController")
        .Add<KamikadzeController>("KamikadzeController")
        .Add<KamikadzeMotionController>("KamikadzeMotionController")
        .Add<ShooterCollisionDetector>("ShooterCollisionDetector")
        .AddKind<CustomVehicleConfig, CustomTankConfig>("CustomTankConfig")
        .AddKind<CustomVehicleConfig, KamikadzeConfig>("KamikadzeConfig")
        .Add<CustomVehiclesService>("CustomVehiclesService");
}

}  // namespace game::vehicles
