/*
 * These states carry out what a vehicle does, and most of the work happens in their entry.
 * Braking, shooting and being pushed run to the end and close themselves as the last step of
 * OnEnter, while moving lasts until the fuel event or a transition ends it. Death works through
 * delayed calls bound to the state, so leaving it cancels those still waiting. The states own none
 * of the objects they drive; they talk to the rest of the battle through event hubs. Each override
 * runs the SequencerState version first.
 */
#include "game/battle/vehicles/flow/vehicle_states.h"

#include "engine/animation/tween.h"
#include "game/battle/arena/feedback_events.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/team/team_meters.h"
#include "game/battle/objects/tank_grave_data.h"
#include "game/battle/terrain/explosion.h"
#include "game/battle/terrain/terrain_events.h"
#include "game/battle/vehicles/aim/aim.h"
#include "game/battle/vehicles/data/vehicle_data.h"
#include "game/battle/vehicles/impacts/vehicle_impacts.h"
#include "game/battle/vehicles/inventory/weapons_inventory.h"
#include "game/battle/vehicles/motion/vehicle_motion.h"
#include "game/battle/vehicles/skin/skin_effects.h"
#include "game/battle/vehicles/skin/vehicle_skin.h"
#include "game/battle/vehicles/sound/vehicle_sound.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/weapons/auxiliary/weapon_camera_controller.h"
#include "game/battle/weapons/shot_data.h"
#include "game/content/configs/weapon_config.h"
#include "game/services/object_creator.h"

namespace game::vehicles {

namespace {

// The move taptic is started on entry and stopped on exit by this same name, while the explosion
// one is played once and never stopped here.
constexpr auto TankMoveTaptic = "tank_move";
constexpr auto TankExplosionTaptic = "tank_explosion";

}  // namespace

void IdleState::OnEnter() {
    SequencerState::OnEnter();
    skin->Idle(false);
}

// The trajectory comes through a function, not a reference, because it is asked for anew at entry
// and at exit. The two calls may give different trajectories, or null.
MoveState::MoveState(VehicleSkinBase& skin, VehicleMotionController& motion, level::TeamFuelController& fuel,
                     engine::Function<BaseAimTrajectory*()> getCurrentAimTrajectory,
                     VehicleSoundPlayer& soundPlayer, VehicleTapticPlayer& tapticPlayer,
                     VehicleEvents& events, VehicleController& controller)
    : skin(skin),
      motion(motion),
      fuel(fuel),
      getCurrentAimTrajectory(std::move(getCurrentAimTrajectory)),
      soundPlayer(soundPlayer),
      tapticPlayer(tapticPlayer),
      events(events),
      controller(controller) {}

void MoveState::OnEnter() {
    SequencerState::OnEnter();
    // The flags are cleared before any condition is tested, so a forced move leaves both false and
    // its exit leaves the fuel alone.
    listensForFuel = false;
    drainsFuel = false;
    // A forced move neither spends fuel nor ends when fuel runs out. With infinite fuel the state
    // still listens for the event but does not switch the reduction on. That is why two flags are
    // kept: forced gives neither, infinite gives only listensForFuel, and an ordinary move gives
    // both.
    if (!motion->IsForcedMovement()) {
        fuel->OnFuelRanOut.Add(this, &MoveState::CloseState);
        listensForFuel = true;
        if (!controller->IsInfiniteFuel()) {
            fuel->SetReductionAvailable(true);
            drainsFuel = true;
        }
    }
    if (BaseAimTrajectory* trajectory = getCurrentAimTrajectory()) {
        trajectory->HideForced();
    }
    motion->Move();
    skin->Move(true);
    // The dust goes on the side away from the heading: a move to the right spawns the left effect,
    // any other direction the right one.
    skin->SpawnEffects(motion->MovementDirection() == terrain::MovementDirection::Right
                           ? TankSkinEffectsIds::Dust_Left_Effect
                           : TankSkinEffectsIds::Dust_Right_Effect);
    soundPlayer->StartSound(VehicleSoundIds::Move);
    tapticPlayer->StartTaptic(TankMoveTaptic);
}

void MoveState::OnExit() {
    SequencerState::OnExit();
    // Undo exactly what the entry did: the move may have become forced meanwhile.
    if (drainsFuel && fuel) {
        // The reduction is switched off before the handler is removed. Both steps test the fuel
        // reference as well, since the controller may be gone by the time the move ends.
        fuel->SetReductionAvailable(false);
    }
    if (listensForFuel && fuel) {
        // The handler is bound to this state, so leaving it attached would let a later empty tank
        // close a move that is no longer running.
        fuel->OnFuelRanOut.Remove(this, &MoveState::CloseState);
    }
    drainsFuel = false;
    listensForFuel = false;
    if (BaseAimTrajectory* trajectory = getCurrentAimTrajectory()) {
        trajectory->Show();
    }
    motion->Brake();
    // Both sides are stopped without asking the direction, which may have changed since the entry
    // chose one of them.
    skin->StopEffects(TankSkinEffectsIds::Dust_Left_Effect);
    skin->StopEffects(TankSkinEffectsIds::Dust_Right_Effect);
    soundPlayer->StopSound(VehicleSoundIds::Move);
    tapticPlayer->StopTaptic(TankMoveTaptic);
    // Raised last, so that listeners find the motion braked and the effects, sound and taptic
    // already told to stop.
    events->FinishMove();
}

void BrakeState::OnEnter() {
    SequencerState::OnEnter();
    skin->Stop(motion->MovementDirection(), false);
    motion->Brake();
    // Closing comes last because it ends the state within this very call; the skin and the motion
    // must have been dealt with by then.
    CloseState();
}

// Gathers all that the shot needs from the controller and its inventory, hands it over as a shared
// ShotData and closes. The shot can therefore outlive this state.
void ShootState::OnEnter() {
    SequencerState::OnEnter();
    const BaseWeaponsInventory& inventory = controller->WeaponsInventory();
    weapons::ShotOrigin origin;
    origin.shooter = static_cast<weapons::IShooter*>(controller.Get());
    const auto& selected = inventory.SelectedInventoryWeapon();
    // With no weapon selected the id stays empty, while the level, rarity and multiplier are still
    // asked of the inventory.
    origin.weaponId = selected ? selected->Id() : std::string();
    origin.weaponLevel = inventory.SelectedWeaponLevel();
    origin.weaponRarity = inventory.SelectedWeaponRarity();
    origin.weaponDamageMultiplier = inventory.SelectedWeaponDamageMultiplier();
    origin.xRayDamageMultiplier = controller->xRayDamageMultiplier;
    origin.deltaDistanceFromCenter = controller->VehicleOffsetFromTeamCenter();
    origin.artifacts = controller->Data().artifacts;
    origin.shotNumber = controller->OrderInTeam();
    // The origin is moved into the shot, so its fields must be filled in above this line and not
    // read below it.
    auto shot = std::make_shared<weapons::ShotData>(std::move(origin));

    // The shot leaves here with one iteration, numbered 1 and inheriting no damage. It has to be
    // added before StartShot, whose listeners receive the shot at once.
    weapons::ShotIterationData iteration;
    iteration.weaponTemplate = inventory.SelectedWeaponTemplate();
    iteration.spawnPosition = controller->WeaponSpawnAnchor().Position2();
    iteration.aimVector = controller->AimVector();
    iteration.iterationNumber = 1;
    iteration.cameraPriority = weapons::WeaponCameraController::BaseWeaponCameraPriority;
    iteration.inheritedDamage = 0;
    shot->AddIteration(std::move(iteration));

    levelFlowEvents->StartShot(shot);
    CloseState();
}

PushVehicleState::PushVehicleState(VehicleSkinBase& skin, VehiclePushController& push,
                                   VehicleMotionController& motion, terrain::TerrainEvents& terrainEvents,
                                   engine::Function<BaseAimHandler*()> getCurrentAimHandler)
    : skin(skin),
      push(push),
      motion(motion),
      terrainEvents(terrainEvents),
      getCurrentAimHandler(std::move(getCurrentAimHandler)) {}

void PushVehicleState::OnEnter() {
    SequencerState::OnEnter();
    // Adjustment stays off while the push and the snap to the spline set the position, and comes
    // back on before the landing is processed. Each path through this entry must switch it on
    // again, or it would stay off after the state has closed.
    motion->SetAdjustmentAllowed(false);
    push->Push();
    motion->SetNearestSplinePosition();
    motion->SetAdjustmentAllowed(true);
    // The landing uses the position after the snap, so this call must stay below
    // SetNearestSplinePosition.
    terrainEvents->ProcessObjectLanding(motion->Position(), motion->TerrainSmoothSettings());
    CloseState();
}

// Reached through the CloseState at the end of the entry, so the bounce and the aim correction
// work from the vehicle's final place. Without a current aim handler there is no aim to correct.
void PushVehicleState::OnExit() {
    SequencerState::OnExit();
    skin->Bounce();
    if (BaseAimHandler* handler = getCurrentAimHandler()) {
        handler->CorrectAim();
    }
}

DeathState::DeathState(VehicleController& controller, VehicleSkinBase& skin,
                       const engine::Template<ExplosionController>& explosionTemplate,
                       engine::SceneObject& explosionRoot, VehicleSoundPlayer& soundPlayer,
                       VehicleTapticPlayer& tapticPlayer, arena::FeedbackEvents& feedbackEvents,
                       terrain::TerrainEvents& terrainEvents, VehicleEvents& events)
    : controller(controller),
      skin(skin),
      explosionTemplate(explosionTemplate),
      explosionRoot(explosionRoot),
      soundPlayer(soundPlayer),
      tapticPlayer(tapticPlayer),
      feedbackEvents(feedbackEvents),
      terrainEvents(terrainEvents),
      events(events) {}

// Only schedules the explosion; until the skin's delay has passed the vehicle stays visible. The
// call carries this state as its id, which OnExit uses to cancel it.
void DeathState::OnEnter() {
    SequencerState::OnEnter();
    engine::DelayedCall(this, skin->DeathConfig().deadTankExplosionDelay, {this, &DeathState::Explode})
        .SetId(this);
}

void DeathState::OnExit() {
    SequencerState::OnExit();
    // Cancels whichever delayed call is pending, the explosion or the completion of the death, so
    // neither runs on a state that has been left.
    engine::KillTweens(this);
}

// Hides the skin, spawns the explosion, tells the controller, then picks how the death completes.
// If no explosion object can be created, the remaining steps still run and the vehicle still dies.
void DeathState::Explode() {
    skin->SetActive(false);
    soundPlayer->PlaySound(VehicleSoundIds::Explosion);
    tapticPlayer->PlayTaptic(TankExplosionTaptic);

    auto explosionController = services::ObjectCreator::CreateObject(explosionTemplate, explosionRoot.Get());
    if (explosionController) {
        // The callback holds a checked reference instead of a bare pointer, because the object may
        // already have been destroyed when the explosion reports its end.
        engine::Ref<engine::SceneObject> explosionObject = &explosionController->Object();
        explosionController->Initialize(controller->Object().Position(), skin->DeathConfig().explosionOffset,
                                        [explosionObject] {
                                            if (explosionObject) {
                                                services::ObjectCreator::DestroyObject(*explosionObject);
                                            }
                                        });
        if (!explosionController->IsExplosionReferenceNull()) {
            terrainEvents->CreateExplosion(explosionController->Explosion());
            terrainEvents->ExcludeExplosion(explosionController->Explosion());
        }
    }
    controller->OnExplode();

    const VehicleDeathConfig& deathConfig = skin->DeathConfig();
    if (deathConfig.hasGrave) {
        // The handler is added before the grave is requested, so a completion raised during the
        // request is not missed. On this path the state does not call CompleteDeath itself.
        events->OnVehicleDeathCompleted.Add(this, &DeathState::HandleDeathCompleted);
        events->RequestVehicleGrave(objects::TankGraveData{deathConfig, controller});
    } else {
        // Without a grave nobody else is asked to finish the death, so the state does it after the
        // configured delay.
        engine::DelayedCall(this, deathConfig.beforeCompleteDelay, {this, &DeathState::CompleteDeath})
            .SetId(this);
    }
    feedbackEvents->RequestCameraShake(1);
    controller->SetControlsEnabled(false);
}

void DeathState::CompleteDeath() {
    events->CompleteVehicleDeath(*controller);
}

// A one-time listener: the first completion takes it off the event, whichever vehicle is passed.
void DeathState::HandleDeathCompleted(VehicleController&) {
    events->OnVehicleDeathCompleted.Remove(this, &DeathState::HandleDeathCompleted);
}

}  // namespace game::vehicles
