/*
 * Enters the weapon component types into the engine's type registry, each under a text name. It
 * does so in one function, which first hands the registry to the flight types and then adds the
 * rest in a single chain. No weapon object is made here.
 */
#include "game/battle/weapons/weapon_types.h"

#include "engine/scene/schema.h"
#include "game/battle/weapons/ai_hints.h"
#include "game/battle/weapons/auxiliary/tank_handling.h"
#include "game/battle/weapons/auxiliary/weapon_camera.h"
#include "game/battle/weapons/auxiliary/weapon_camera_controller.h"
#include "game/battle/weapons/auxiliary/weapon_lifecycle.h"
#include "game/battle/weapons/auxiliary/weapon_visuals.h"
#include "game/battle/weapons/damage/weapon_damage_dealer.h"
#include "game/battle/weapons/effects/weapon_vfx_spawner.h"
#include "game/battle/weapons/flight_types.h"
#include "game/battle/weapons/impacts/weapon_craters.h"
#include "game/battle/weapons/impacts/weapon_impacts.h"
#include "game/battle/weapons/sounds/weapon_sounds.h"
#include "game/battle/weapons/spawning/spawn_algorithms.h"
#include "game/battle/weapons/spawning/spread_regulators.h"
#include "game/battle/weapons/spawning/weapon_bundler.h"
#include "game/battle/weapons/weapon.h"
#include "game/battle/weapons/weapons_manager.h"

namespace game::weapons {

// A new component type of this group needs an entry in the chain and its header among the
// includes, because Add takes the class itself as a template argument. Shared bases such as
// WeaponComponent and ActivatableComponent have no entry in the chain; the concrete types built on
// them are what it lists.
void RegisterWeaponTypes(engine::TypeRegistry& types) {
    // Flight types have their own list, so a change to one of those belongs there and not in the
    // chain below.
    RegisterFlightTypes(types);
    // The text is separate from the class name: renaming a class in code leaves its registered
    // name as it was, while editing the text changes the name it is known by. The two are spelled
    // alike throughout the chain, which lets a name be searched for in both places. Weapon and
    // WeaponComponentsHolder are separate entries although a weapon cannot work without both: the
    // holder must sit on the same object, or the first call that needs it throws.
    types.Add<Weapon>("Weapon")
        .Add<WeaponComponentsHolder>("WeaponComponentsHolder")
        .Add<WeaponsManager>("WeaponsManager")
        .Add<AiAimCorrection>("AiAimCorrection")
        // Spawning.
        .Add<WeaponSpawner>("WeaponSpawner")
        .Add<DefaultSpawnAlgorithm>("DefaultSpawnAlgorithm")
        .Add<MultipleSpawnAlgorithm>("MultipleSpawnAlgorithm")
        .Add<MultipleSplineSpawnAlgorithm>("MultipleSplineSpawnAlgorithm")
        .Add<SplineSpawnAlgorithm>("SplineSpawnAlgorithm")
        .Add<ShiftSpawnAlgorithm>("ShiftSpawnAlgorithm")
        .Add<FragmentsSpawnAlgorithm>("FragmentsSpawnAlgorithm")
        .Add<MedianPositionSpawnAlgorithm>("MedianPositionSpawnAlgorithm")
        .Add<UnderwaterTopExplosionSpawnAlgorithm>("UnderwaterTopExplosionSpawnAlgorithm")
        .Add<NormalAngleSpreadRegulator>("NormalAngleSpreadRegulator")
        .Add<RandomAngleSpreadRegulator>("RandomAngleSpreadRegulator")
        .Add<OrderedAngleSpreadRegulator>("OrderedAngleSpreadRegulator")
        .Add<OrderedBySpeedAngleSpreadRegulator>("OrderedBySpeedAngleSpreadRegulator")
        .Add<HomingAngleSpreadRegulator>("HomingAngleSpreadRegulator")
        .Add<AscendingIndexSpreadRegulator>("AscendingIndexSpreadRegulator")
        .Add<RandomIndexSpreadRegulator>("RandomIndexSpreadRegulator")
        .Add<HorizontalPositionSpreadRegulator>("HorizontalPositionSpreadRegulator")
        .Add<MedianPositionWeaponBundler>("MedianPositionWeaponBundler")
        .Add<GravityShipOrderActivator>("GravityShipOrderActivator")
        .Add<TimerShipOrderActivator>("TimerShipOrderActivator")
        .Add<DirectionShipOrderModificator>("DirectionShipOrderModificator")
        // Damage.
        .Add<WeaponDamageDealer>("WeaponDamageDealer")
        .Add<ForwardcastWeaponDamageDealer>("ForwardcastWeaponDamageDealer")
        .Add<ShotgunCastWeaponDamageDealer>("ShotgunCastWeaponDamageDealer")
        .Add<UnderwaterDamageDealer>("UnderwaterDamageDealer")
        .Add<MineDamageReceiver>("MineDamageReceiver")
        // Effects, impacts and sounds.
        .Add<WeaponVfxSpawner>("WeaponVfxSpawner")
        .Add<CustomWeaponVfxSpawner>("CustomWeaponVfxSpawner")
        .Add<ScreenCenteredVfxSpawner>("ScreenCenteredVfxSpawner")
        .Add<WeaponExplosionVfxSelector>("WeaponExplosionVfxSelector")
        .Add<WaterAligningFxWrapExtension>("WaterAligningFxWrapExtension")
        .Add<PushImpact>("PushImpact")
        .Add<WaterCollisionImpact>("WaterCollisionImpact")
        .Add<ShootWaterImpactLogic>("ShootWaterImpactLogic")
        .Add<DamageReceiveWaterImpactLogic>("DamageReceiveWaterImpactLogic")
        .Add<ShootWaterImpactMediator>("ShootWaterImpactMediator")
        .Add<CircleIndentExternalSettings>("CircleIndentExternalSettings")
        .Add<ScaledCircleIndentExternalSettings>("ScaledCircleIndentExternalSettings")
        .Add<CircleStampExternalSettings>("CircleStampExternalSettings")
        .Add<WeaponSoundPlayer>("WeaponSoundPlayer")
        .Add<WeaponAudioAnnouncer>("WeaponAudioAnnouncer")
        // Side jobs.
        .Add<WeaponCameraWrapper>("WeaponCameraWrapper")
        .Add<WeaponCameraTargetSpawner>("WeaponCameraTargetSpawner")
        .Add<WeaponCameraController>("WeaponCameraController")
        .Add<WeaponGroupCameraWrapper>("WeaponGroupCameraWrapper")
        .Add<WeaponGroupTarget>("WeaponGroupTarget")
        .Add<ExplosionInitializer>("ExplosionInitializer")
        .Add<BeaconDestructor>("BeaconDestructor")
        .Add<TurnsCountdown>("TurnsCountdown")
        .Add<TankShootAnimationTrigger>("TankShootAnimationTrigger")
        .Add<TankMover>("TankMover")
        .Add<TankTow>("TankTow")
        .Add<MuzzleRotator>("MuzzleRotator")
        .Add<TransformRotator>("TransformRotator")
        .Add<ObjectScaler>("ObjectScaler")
        .Add<SpriteVisuals>("SpriteVisuals")
        .Add<FlightSideSpriteMirror>("FlightSideSpriteMirror")
        .Add<RotatingSpriteVisuals>("RotatingSpriteVisuals")
        .Add<GroundedObject>("GroundedObject")
        .Add<LineDecalFollower>("LineDecalFollower")
        .Add<ShakeInitiator>("ShakeInitiator")
        .Add<WeaponTaptic>("WeaponTaptic")
        .Add<WeaponColorSchemeSwitcher>("WeaponColorSchemeSwitcher")
        .Add<ContactDataAimer>("ContactDataAimer");
}

}  // namespace game::weapons
