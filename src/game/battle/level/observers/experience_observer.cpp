/*
 * Turns events of the player's turns into actions for the experience bonus service. Initialize
 * listens to the level flow for the whole battle; each turn start drops the previous turn's
 * subscriptions and, when the player acts, subscribes to the opponent's damage, the perfects and
 * the destroyed terrain objects. The handlers need no turn check of their own, because they are
 * only subscribed during such a turn. The end of the shot or Deinitialize takes the subscriptions
 * off again.
 */
#include "game/battle/level/observers/experience_observer.h"

#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/observers/perfect_events.h"
#include "game/battle/level/team/team.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/objects/terrain_object.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/weapons/damage/damage.h"
#include "game/meta/garage/experience_bonus_service.h"
#include "game/meta/garage/progression_actions.h"

namespace game::level {

void ExperienceObserver::Initialize(meta::IExperienceBonusService& experienceBonus,
                                    objects::TerrainObjectEvents& objectEvents, PerfectEvents& perfects,
                                    arena::LevelFlowEvents& flow, TeamManager& teams) {
    experienceBonusService = experienceBonus;
    terrainObjectEvents = objectEvents;
    perfectEvents = perfects;
    levelFlowEvents = flow;
    teamManager = teams;
    flow.OnTurnStarted.Add(this, &ExperienceObserver::HandleTurnStarted);
    flow.OnShootCompleted.Add(this, &ExperienceObserver::HandleShootCompleted);
}

// Turn subscriptions go first, while the references they were made through are still held.
// Clearing levelFlowEvents at the end makes a second call skip the removal.
void ExperienceObserver::Deinitialize() {
    RemoveTurnSubscriptions();
    if (levelFlowEvents) {
        levelFlowEvents->OnTurnStarted.Remove(this, &ExperienceObserver::HandleTurnStarted);
        levelFlowEvents->OnShootCompleted.Remove(this, &ExperienceObserver::HandleShootCompleted);
    }
    levelFlowEvents = nullptr;
}

// Judged by the vehicle acting at the moment of the call, not by the team. Without a manager or an
// acting vehicle the answer is no.
bool ExperienceObserver::IsPlayersTurn() const {
    const VehicleEntity* acting = teamManager ? teamManager->ActingVehicleEntity() : nullptr;
    return acting && acting->GetActorType() == ActorType::Player;
}

void ExperienceObserver::HandleTurnStarted(Team&) {
    // A turn that ended without a shot left its subscriptions on.
    RemoveTurnSubscriptions();
    if (!IsPlayersTurn()) {
        return;
    }
    VehicleEntity* opponent = teamManager->OpponentVehicleEntity();
    // A turn without an opponent still counts perfects and destroyed objects; only the damage
    // subscription is left out.
    if (opponent) {
        // The maximum is taken, not the health at the start of the turn: 30 damage to a ship with
        // 50 of 120 left is registered as 30 against 120.
        currentOpponentInitialHealthPoints = static_cast<float>(opponent->Controller().MaxHealthPoints());
        opponent->Controller().ReadOnlyVehicleEvents().OnVehicleDamaged.Add(
            this, &ExperienceObserver::HandleOpponentDamaged);
        // Kept so that removal reaches this same controller, even if the team manager names
        // another opponent by then.
        subscribedOpponent = opponent->Controller();
    }
    perfectEvents->OnPerfectCreated.Add(this, &ExperienceObserver::HandlePerfectCreated);
    isSubscribedToPerfects = true;
    terrainObjectEvents->OnAnimalDestroyed.Add(this, &ExperienceObserver::HandleAnimalDestroyed);
    terrainObjectEvents->OnStaticObjectDestroyed.Add(this, &ExperienceObserver::HandleStaticObjectDestroyed);
    isSubscribedToObjects = true;
}

void ExperienceObserver::HandleShootCompleted(Team&) {
    // Damage or destruction that comes after the shot has completed is no longer registered. When
    // someone else is acting, this leaves everything to the next turn start.
    if (IsPlayersTurn()) {
        RemoveTurnSubscriptions();
    }
}

void ExperienceObserver::RemoveTurnSubscriptions() {
    if (subscribedOpponent) {
        subscribedOpponent->ReadOnlyVehicleEvents().OnVehicleDamaged.Remove(
            this, &ExperienceObserver::HandleOpponentDamaged);
    }
    subscribedOpponent = nullptr;
    // The flags record what was really added, so this can run at any time, also before the first
    // turn or twice in a row.
    if (isSubscribedToPerfects && perfectEvents) {
        perfectEvents->OnPerfectCreated.Remove(this, &ExperienceObserver::HandlePerfectCreated);
    }
    isSubscribedToPerfects = false;
    if (isSubscribedToObjects && terrainObjectEvents) {
        terrainObjectEvents->OnAnimalDestroyed.Remove(this, &ExperienceObserver::HandleAnimalDestroyed);
        terrainObjectEvents->OnStaticObjectDestroyed.Remove(this,
                                                            &ExperienceObserver::HandleStaticObjectDestroyed);
    }
    isSubscribedToObjects = false;
}

void ExperienceObserver::HandleOpponentDamaged(const weapons::DamageData& damage) {
    // The clamped damage is reported together with the full health stored at the turn start, so
    // the service gets both sides of the ratio.
    experienceBonusService->RegisterLevelAction(meta::EnemyDamagedAction{
        static_cast<float>(damage.clampedDamage), currentOpponentInitialHealthPoints});
}

void ExperienceObserver::HandleAnimalDestroyed() {
    experienceBonusService->RegisterLevelAction(meta::DeconstructionProgressionAction{.isAnimal = true});
}

void ExperienceObserver::HandleStaticObjectDestroyed() {
    experienceBonusService->RegisterLevelAction(meta::DeconstructionProgressionAction{.isAnimal = false});
}

void ExperienceObserver::HandlePerfectCreated(const std::string& perfectId) {
    // Only the perfect shot earns experience here; other praise ids are ignored.
    if (perfectId == PerfectIds::PerfectShot) {
        experienceBonusService->RegisterLevelAction(meta::PerfectShotProgressionAction{});
    }
}

}  // namespace game::level
