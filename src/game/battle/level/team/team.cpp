/*
 * Runs one side's column of ships: one acting ship leads, and the living others copy its aim,
 * weapon and shots and follow it. Ships enter through AddVehicleData(); a later
 * RefreshActingTank() picks the leader, moves the event subscriptions to it and resets who follows
 * whom. Orders are taken from the leader's events only, so followers obeying them start no new
 * round. Handlers on the ships' deaths and damage keep the health sum and the living list current.
 * PrepareNextWave() ends a wave, Deinitialize() the team.
 */
#include "game/battle/level/team/team.h"

#include <algorithm>
#include <map>

#include "engine/animation/tween.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/team/team_errors.h"
#include "game/battle/level/team/vehicle_data_loader.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/battle/vehicles/data/vehicle_data.h"
#include "game/battle/vehicles/inventory/weapons_inventory.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/weapons/affects/affect_controller.h"
#include "game/battle/weapons/affects/affect_events.h"

namespace game::level {

Team::Team(weapons::AffectEvents& affectEvents, arena::LevelFlowEvents& levelFlowEvents, int size,
           std::string alias, TeamPlacer placer,
           engine::Asset<VehiclePresentationSettings> presentationSettings)
    : affectEvents(affectEvents),
      levelFlowEvents(levelFlowEvents),
      alias(std::move(alias)),
      placer(placer),
      presentationSettings(std::move(presentationSettings)),
      size(size) {
    // Capacity only: size does not limit how many ships are added. It must not be negative, as the
    // conversion to an unsigned count would make reserve() throw.
    ownedEntities.reserve(size);
    vehicleEntities.reserve(size);
    aliveVehicles.reserve(size);
    fuelController.OnFuelRanOut.Add(this, &Team::RelayFuelRanOut);
    fuelController.OnFuelRefreshRequested.Add(this, &Team::RelayFuelRefresh);
    xRayController.OnActivate.Add(this, &Team::RelayXRayActivate);
    xRayController.OnDeactivate.Add(this, &Team::RelayXRayDeactivate);
    // Both sides line their followers' aim up whenever anybody's action starts.
    levelFlowEvents.OnPlayerActionStarted.Add(this, &Team::SyncOnPlayerActionStarted);
}

Team::~Team() = default;

std::vector<VehicleEntity*> Team::GetAliveTeamEntities() const {
    return TeamPlacer::GetAliveEntities(vehicleEntities);
}

std::vector<vehicles::VehicleController*> Team::GetAliveTeamVehicles() const {
    std::vector<vehicles::VehicleController*> alive;
    for (VehicleEntity* entity : GetAliveTeamEntities()) {
        alive.push_back(&entity->Controller());
    }
    return alive;
}

// Null when nobody is alive. The strict comparison keeps the earlier ship on a tie: positions 0.4,
// 0.2 and 0.2 give the second.
vehicles::VehicleController* Team::GetLeftmostAliveVehicle() const {
    vehicles::VehicleController* leftmost = nullptr;
    for (vehicles::VehicleController* vehicle : GetAliveTeamVehicles()) {
        if (!leftmost || vehicle->SplinePosition() < leftmost->SplinePosition()) {
            leftmost = vehicle;
        }
    }
    return leftmost;
}

bool Team::ContainsController(const vehicles::VehicleController& controller) const {
    return std::ranges::any_of(
        vehicleEntities, [&](const VehicleEntity* entity) { return &entity->Controller() == &controller; });
}

bool Team::HasNewDeath() const {
    return std::ranges::any_of(
        vehicleEntities, [](const VehicleEntity* entity) { return entity->Controller().IsReadyToDie(); });
}

// The mean x of the wave's ships, the dead included, since they stay in vehicleEntities until
// ClearCollections(). Ships at 8, 10 and 15 give 11; with no ships the answer is 0 rather than a
// division by zero.
float Team::GetTeamCenterRelativePositionX() const {
    if (vehicleEntities.empty()) {
        return 0;
    }
    float sum = 0;
    for (const VehicleEntity* entity : vehicleEntities) {
        sum += entity->Controller().Object().Position2().x;
    }
    return sum / static_cast<float>(vehicleEntities.size());
}

// With a multiplier of 1, a centre of 11 and a ship at 8 this gives 3; a multiplier of -1 turns
// the sign. RequestShot() uses the same formula.
float Team::GetVehicleControllerRelativePositionX(const vehicles::VehicleController& controller) const {
    return placer.DirectionMultiplier() *
           (GetTeamCenterRelativePositionX() - controller.Object().Position2().x);
}

void Team::AddVehicleData(std::unique_ptr<VehicleEntity> entity, std::shared_ptr<VehicleDataLoader> loader) {
    ++totalCreatedTanks;
    // Taken before the move, which leaves the parameter empty. ownedEntities owns the ship; the
    // other lists only point at it.
    VehicleEntity* added = entity.get();
    ownedEntities.push_back(std::move(entity));
    vehicleEntities.push_back(added);
    aliveVehicles.push_back(added);
    vehicleDataLoaders.push_back(std::move(loader));
    vehicles::VehicleController& vehicle = added->Controller();
    maxHealthPoints += vehicle.MaxHealthPoints();
    healthPoints += vehicle.CurrentHealthPoints();
    // Before the vehicle's own parts hear of damage, so that the sum is current when it reports lethal
    // damage.
    vehicle.ReadOnlyVehicleEvents().OnVehicleKilled.Add(this, &Team::HandleVehicleKilled);
    vehicle.ReadOnlyVehicleEvents().OnVehicleDamaged.Add(this, &Team::HandleVehicleDamaged);
    OnMaxHealthChanged.Raise();
}

// The first ship's settings stand for the whole column, which shares one fuel controller. Without
// ships the fuel stays as it was.
void Team::ResetFuel() {
    if (vehicleEntities.empty()) {
        return;
    }
    const auto& config = vehicleEntities.front()->Controller().Data().Config();
    fuelController.Initialize(config.FuelReductionRatio(), config.MaxFuelAmount());
}

void Team::TryKillVehicles() {
    // Walks a copy, because Kill() sets off event handlers, and one that changed vehicleEntities
    // would break a loop over the list itself.
    for (VehicleEntity* entity : std::vector<VehicleEntity*>(vehicleEntities)) {
        vehicles::VehicleController& vehicle = entity->Controller();
        if (vehicle.IsReadyToDie()) {
            // Out of the area affects before it dies. The kill's own handler removes it again, which the
            // affect manager takes as a no-op.
            affectEvents->RemoveAffectable(vehicle.AffectableComponent());
            vehicle.Kill();
        }
    }
    RefreshActingTank();
    // Once the kill handlers have taken the dead out of aliveVehicles, this closes the gaps: of
    // ships 0, 1 and 2, losing 1 makes the last one 1.
    RefreshVehicleOrderNumbers();
}

// Without a leader to pick, the former acting ship and its subscriptions stay as they are.
// OnActingVehicleChanged is raised in both cases, also when the leader is the same as before.
void Team::RefreshActingTank() {
    if (VehicleEntity* leader = TeamPlacer::GetActingEntity(vehicleEntities)) {
        VehicleEntity& acting = *leader;
        SetActingVehicleEntity(acting);
        engine::LogInfo("<color=green>Acting tank</color>: " + acting.Controller().Object().Name());
    } else {
        engine::LogInfo("<color=red>All vehicles are dead</color> (team: " + alias + ")");
    }
    OnActingVehicleChanged.Raise();
}

void Team::SetActingVehicleEntity(VehicleEntity& entity) {
    // Keeps a repeated call from adding the same handlers to the leader twice. The states are
    // refreshed even then, because a follower may have died.
    if (&entity != actingVehicleEntity) {
        UnsubscribeFromLeader();
        actingVehicleEntity = &entity;
        SubscribeToLeader(entity.Controller());
    }
    RefreshEntitiesStates();
    levelFlowEvents->SendActingEntityChanged(*this, actingVehicleEntity);
}

void Team::SubscribeToLeader(vehicles::VehicleController& leader) {
    vehicles::VehicleEvents& events = leader.ReadOnlyVehicleEvents();
    events.OnShotReady.Add(this, &Team::RequestShot);
    events.OnAimMoved.Add(this, &Team::UpdateAim);
    events.OnMoveFinished.Add(this, &Team::SyncTeammates);
    vehicles::BaseWeaponsInventory& inventory = leader.WeaponsInventory();
    inventory.OnWeaponSelected.Add(this, &Team::UpdateWeapon);
    inventory.OnRefreshed.Add(this, &Team::RefreshWeapons);
    // Remembered so that UnsubscribeFromLeader() removes the handlers from exactly these objects,
    // without going through actingVehicleEntity.
    subscribedLeader = leader;
    subscribedInventory = inventory;
}

void Team::UnsubscribeFromLeader() {
    if (subscribedLeader) {
        vehicles::VehicleEvents& events = subscribedLeader->ReadOnlyVehicleEvents();
        events.OnShotReady.Remove(this, &Team::RequestShot);
        events.OnAimMoved.Remove(this, &Team::UpdateAim);
        events.OnMoveFinished.Remove(this, &Team::SyncTeammates);
    }
    if (subscribedInventory) {
        subscribedInventory->OnWeaponSelected.Remove(this, &Team::UpdateWeapon);
        subscribedInventory->OnRefreshed.Remove(this, &Team::RefreshWeapons);
    }
    subscribedLeader = nullptr;
    subscribedInventory = nullptr;
}

void Team::RefreshEntitiesStates() {
    std::vector<VehicleEntity*> alive = GetAliveTeamEntities();
    // One delta per living ship, in the order of the living list, so the two are matched by index.
    const std::vector<float> deltas = placer.GetFollowSplinePositionDeltas(static_cast<int>(alive.size()));
    std::map<const VehicleEntity*, float> deltaOf;
    for (std::size_t i = 0; i < alive.size(); ++i) {
        deltaOf[alive[i]] = deltas[i];
    }
    VehicleEntity* acting = actingVehicleEntity;
    for (VehicleEntity* entity : vehicleEntities) {
        vehicles::VehicleController& vehicle = entity->Controller();
        const bool isActing = entity == acting;
        entity->SetActing(isActing);
        vehicle.SetInfiniteFuel(!isActing);
        vehicle.SetAimVisible(isActing);
        // With deltas 0, -0.1 and -0.2 and the second ship acting, the first follows at 0.1 and
        // the third at -0.1. The acting ship, the dead and everyone without a leader stop
        // following.
        if (acting && !isActing && vehicle.IsAlive()) {
            const auto delta = deltaOf.find(entity);
            if (delta == deltaOf.end()) {
                throw TeamManagerException(
                    engine::Format("Cannot find following distance for vehicle '{0}' (isAlive: {1})",
                                   vehicle.Object().Name(), vehicle.IsAlive()));
            }
            // The leader's own delta is its place in the column; a follower keeps its distance from it.
            entity->StartFollowing(acting->Controller(), delta->second - deltaOf[acting]);
        } else {
            entity->StopFollowing();
        }
    }
}

void Team::RefreshVehicleOrderNumbers() {
    for (std::size_t i = 0; i < aliveVehicles.size(); ++i) {
        aliveVehicles[i]->Controller().SetOrderInTeam(static_cast<int>(i));
    }
}

void Team::HandleVehicleKilled(vehicles::VehicleController& vehicle) {
    affectEvents->RemoveAffectable(vehicle.AffectableComponent());
    RefreshActingTank();
    RefreshVehicleOrderNumbers();
    vehicle.ReadOnlyVehicleEvents().OnVehicleKilled.Remove(this, &Team::HandleVehicleKilled);
    vehicle.ReadOnlyVehicleEvents().OnVehicleDamaged.Remove(this, &Team::HandleVehicleDamaged);
    ++totalLostTanks;
    std::erase_if(aliveVehicles,
                  [&](const VehicleEntity* entity) { return &entity->Controller() == &vehicle; });
}

void Team::HandleVehicleDamaged(const weapons::DamageData& damage) {
    // Subtracted first, so that handlers of both events read the reduced sum: 150 less a clamped
    // 30 is 120.
    healthPoints -= damage.clampedDamage;
    fuelController.ApplyTeamDamaged();
    OnHealthChanged.Raise();
    OnVehicleDamaged.Raise(*this, damage);
}

void Team::UpdateAim(vehicles::VehicleController& target) {
    // Followers have to copy the leader; an aim coming from one of them would pull the column
    // after the wrong ship.
    if (!actingVehicleEntity || &target != &actingVehicleEntity->Controller()) {
        throw TeamManagerException("Only the acting vehicle can aim for its team");
    }
    for (VehicleEntity* entity : GetAliveTeamEntities()) {
        if (entity != actingVehicleEntity) {
            entity->Controller().SetAim(target.AimVector());
            OnAimChanged.Raise(target.AimVector());
        }
    }
}

void Team::SyncTeammates() {
    if (actingVehicleEntity) {
        UpdateAim(actingVehicleEntity->Controller());
    }
}

// Runs the given action on each living ship except the sender, which is recognised by the address
// of its inventory. The sender has to be the acting ship; if it is a follower, the refusal text is
// thrown.
template <class Follow>
void Team::RelayToFollowers(const vehicles::BaseWeaponsInventory& inventory, const char* refusal,
                            Follow follow) {
    for (VehicleEntity* entity : GetAliveTeamEntities()) {
        vehicles::VehicleController& vehicle = entity->Controller();
        if (&vehicle.WeaponsInventory() == &inventory) {
            if (entity != actingVehicleEntity) {
                throw TeamManagerException(refusal);
            }
            continue;
        }
        follow(vehicle);
    }
}

void Team::UpdateWeapon(vehicles::BaseWeaponsInventory& inventory) {
    RelayToFollowers(inventory, "Only the acting vehicle can choose its team's weapon",
                     [&](vehicles::VehicleController& vehicle) {
                         // The weapon comes from the leader's inventory, and each follower selects
                         // it in its own.
                         vehicle.WeaponsInventory().SelectWeapon(inventory.SelectedInventoryWeapon().get());
                     });
}

void Team::RefreshWeapons(vehicles::BaseWeaponsInventory& inventory) {
    RelayToFollowers(inventory, "Only the acting vehicle can refresh its team's weapons",
                     [](vehicles::VehicleController& vehicle) { vehicle.RefreshWeapons(); });
}

void Team::RequestShot(vehicles::VehicleController& target) {
    if (!actingVehicleEntity || &target != &actingVehicleEntity->Controller()) {
        throw TeamManagerException("Only the acting vehicle can call its team's volley");
    }
    // Measured once before the loop, so that every follower's offset refers to the same centre.
    // The leader is skipped: its own OnShotReady brought the call here.
    const float center = GetTeamCenterRelativePositionX();
    for (VehicleEntity* entity : GetAliveTeamEntities()) {
        if (entity != actingVehicleEntity) {
            vehicles::VehicleController& vehicle = entity->Controller();
            vehicle.RequestShot(placer.DirectionMultiplier() * (center - vehicle.Object().Position2().x));
        }
    }
    OnShotRequested.Raise();
}

void Team::ClearCollections() {
    // Handlers come off while the controllers are still there; only then are the entities
    // deinitialized and, after them, the loaders' assets released. ownedEntities is not cleared,
    // so the entity objects live on and pointers kept elsewhere still lead to them.
    UnsubscribeFromLeader();
    for (VehicleEntity* entity : vehicleEntities) {
        if (entity->HasController()) {
            vehicles::VehicleEvents& events = entity->Controller().ReadOnlyVehicleEvents();
            events.OnVehicleKilled.Remove(this, &Team::HandleVehicleKilled);
            events.OnVehicleDamaged.Remove(this, &Team::HandleVehicleDamaged);
        }
        entity->Deinitialize();
    }
    for (const auto& loader : vehicleDataLoaders) {
        if (loader) {
            loader->ReleaseAssets();
        }
    }
    vehicleEntities.clear();
    aliveVehicles.clear();
    vehicleDataLoaders.clear();
}

void Team::PrepareNextWave() {
    ClearCollections();
    // Forgets the old leader before the next wave's ships arrive, so that the first one chosen
    // counts as new and gets subscribed to.
    actingVehicleEntity = nullptr;
    RefreshActingTank();
    // AddVehicleData() builds the sums up again from 0. The created and lost counts are not reset
    // and run on across waves.
    maxHealthPoints = 0;
    healthPoints = 0;
    ++wave;
}

// Takes the constructor's handlers off first, so that nothing raised during the teardown is
// relayed, and shuts the fuel controller down last.
void Team::Deinitialize() {
    if (levelFlowEvents) {
        levelFlowEvents->OnPlayerActionStarted.Remove(this, &Team::SyncOnPlayerActionStarted);
    }
    fuelController.OnFuelRanOut.Remove(this, &Team::RelayFuelRanOut);
    fuelController.OnFuelRefreshRequested.Remove(this, &Team::RelayFuelRefresh);
    xRayController.OnActivate.Remove(this, &Team::RelayXRayActivate);
    xRayController.OnDeactivate.Remove(this, &Team::RelayXRayDeactivate);
    ClearCollections();
    engine::KillTweens(this);
    fuelController.Deinitialize();
}

}  // namespace game::level
