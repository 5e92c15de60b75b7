#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game/battle/level/team/team_meters.h"
#include "game/battle/level/team/team_placer.h"
#include "game/battle/level/team/vehicle_presentation_settings.h"

namespace game::arena {
class LevelFlowEvents;
}  // namespace game::arena

namespace game::vehicles {
class BaseWeaponsInventory;
class VehicleController;
}  // namespace game::vehicles

namespace game::weapons {
class AffectEvents;
struct DamageData;
}  // namespace game::weapons

namespace game::level {

class VehicleDataLoader;
class VehicleEntity;

// What a team's meters tell the battle.
struct TeamEvents {
    engine::Event<Team&> OnMoveStarted;
    engine::Event<Team&> OnMoveFinished;
    engine::Event<Team&> OnFuelRefreshRequested;
    engine::Event<Team&> OnFuelRanOut;
    engine::Event<Team&> OnXRayActivate;
    engine::Event<Team&> OnXRayDeactivate;

    void StartMove(Team& team) { OnMoveStarted.Raise(team); }
    void FinishMove(Team& team) { OnMoveFinished.Raise(team); }
    void RefreshFuel(Team& team) { OnFuelRefreshRequested.Raise(team); }
    void DispatchOnFuelRanOut(Team& team) { OnFuelRanOut.Raise(team); }
    void XRayActivate(Team& team) { OnXRayActivate.Raise(team); }
    void XRayDeactivate(Team& team) { OnXRayDeactivate.Raise(team); }
};

// One side of a battle: a column whose middle vehicle acts while the others keep their distance and copy its
// aim, its weapon and its shot. Its health is the sum of theirs. The team manager holds it, and it holds its
// entities, until the level's scene unloads.
class Team final : public engine::Owner {
public:
    engine::Event<> OnMaxHealthChanged;
    engine::Event<> OnHealthChanged;
    engine::Event<> OnShotRequested;
    engine::Event<Team&, const weapons::DamageData&> OnVehicleDamaged;
    engine::Event<> OnActingVehicleChanged;
    engine::Event<engine::Vec2> OnAimChanged;

    // `size` counts the vehicles of all waves.
    Team(weapons::AffectEvents& affectEvents, arena::LevelFlowEvents& levelFlowEvents, int size,
         std::string alias, TeamPlacer placer,
         engine::Asset<VehiclePresentationSettings> presentationSettings);
    Team(const Team&) = delete;
    ~Team() override;

    void Deinitialize();

    const std::string& Alias() const { return alias; }
    const TeamPlacer& Placer() const { return placer; }
    const engine::Asset<VehiclePresentationSettings>& PresentationSettings() const {
        return presentationSettings;
    }
    TeamFuelController& FuelController() { return fuelController; }
    TeamXRayController& XRayController() { return xRayController; }
    TeamEvents& Events() { return teamEvents; }

    // Null until the turn flow starts. Once all have sunk, it stays the last to have led.
    VehicleEntity* ActingVehicleEntity() const { return actingVehicleEntity; }
    // This wave's, afloat or not, from the front of the column to its back.
    const std::vector<VehicleEntity*>& VehicleEntities() const { return vehicleEntities; }
    std::vector<VehicleEntity*> GetAliveTeamEntities() const;
    std::vector<vehicles::VehicleController*> GetAliveTeamVehicles() const;
    vehicles::VehicleController* GetLeftmostAliveVehicle() const;
    bool ContainsController(const vehicles::VehicleController& controller) const;

    int Size() const { return static_cast<int>(vehicleEntities.size()); }
    int Wave() const { return wave; }
    int TotalLostTanks() const { return totalLostTanks; }
    int MaxHealthPoints() const { return maxHealthPoints; }
    int HealthPoints() const { return healthPoints; }
    bool HasNextWaves() const { return totalCreatedTanks < size; }
    bool IsReadyToDie() const { return healthPoints < 1; }
    bool IsWaveDead() const { return aliveVehicles.empty(); }
    bool IsAllWavesDead() const { return totalLostTanks >= size; }
    // Some vehicle has run out of health and has not been killed yet.
    bool HasNewDeath() const;

    // The mean x of the column, wrecks included.
    float GetTeamCenterRelativePositionX() const;
    // How far that vehicle is behind the centre.
    float GetVehicleControllerRelativePositionX(const vehicles::VehicleController& controller) const;

    void AddVehicleData(std::unique_ptr<VehicleEntity> entity, std::shared_ptr<VehicleDataLoader> loader);
    void ResetFuel();
    void RefreshFuel() { fuelController.ApplyNextTurnFuel(); }
    void OpponentTeamTookDamage() { fuelController.ApplyEnemyDamaged(); }
    void TryKillVehicles();
    // Hands the lead to the middle living vehicle and lays the column out around it.
    void RefreshActingTank();
    // The same, under the name that the team manager calls once a wave is in place.
    void ResetActingTank() { RefreshActingTank(); }
    // Gives the followers the leader's aim.
    void SyncTeammates();
    void PrepareNextWave();

    // The column's relays, fed by the acting vehicle; another vehicle throws TeamManagerException.
    void UpdateAim(vehicles::VehicleController& target);
    void UpdateWeapon(vehicles::BaseWeaponsInventory& inventory);
    void RefreshWeapons(vehicles::BaseWeaponsInventory& inventory);
    void RequestShot(vehicles::VehicleController& target);
    void ClearCollections();

private:
    void SetActingVehicleEntity(VehicleEntity& entity);
    // Runs `follow` for every other living vehicle, from the front of the column; an inventory that is not
    // the acting vehicle's fails with `refusal`.
    template <class Follow>
    void RelayToFollowers(const vehicles::BaseWeaponsInventory& inventory, const char* refusal,
                          Follow follow);
    void SubscribeToLeader(vehicles::VehicleController& leader);
    void UnsubscribeFromLeader();
    void RefreshEntitiesStates();
    void RefreshVehicleOrderNumbers();
    void HandleVehicleKilled(vehicles::VehicleController& vehicle);
    void HandleVehicleDamaged(const weapons::DamageData& damage);
    void RelayFuelRefresh() { teamEvents.RefreshFuel(*this); }
    void RelayFuelRanOut() { teamEvents.DispatchOnFuelRanOut(*this); }
    void RelayXRayActivate() { teamEvents.XRayActivate(*this); }
    void RelayXRayDeactivate() { teamEvents.XRayDeactivate(*this); }
    void SyncOnPlayerActionStarted(VehicleEntity*) { SyncTeammates(); }

    engine::Ref<weapons::AffectEvents> affectEvents;
    engine::Ref<arena::LevelFlowEvents> levelFlowEvents;
    std::string alias;
    TeamPlacer placer;
    engine::Asset<VehiclePresentationSettings> presentationSettings;
    TeamEvents teamEvents;
    TeamFuelController fuelController;
    TeamXRayController xRayController{*this};

    std::vector<std::unique_ptr<VehicleEntity>> ownedEntities;  // Of every wave so far.
    std::vector<VehicleEntity*> vehicleEntities;
    std::vector<VehicleEntity*> aliveVehicles;  // Not killed yet.
    // Shared with the team manager's entries, which may outlive the team.
    std::vector<std::shared_ptr<VehicleDataLoader>> vehicleDataLoaders;
    VehicleEntity* actingVehicleEntity = nullptr;
    engine::Ref<vehicles::VehicleController> subscribedLeader;
    engine::Ref<vehicles::BaseWeaponsInventory> subscribedInventory;

    int size;
    int wave = 0;
    int totalLostTanks = 0;
    int totalCreatedTanks = 0;
    int maxHealthPoints = 0;
    int healthPoints = 0;
};

}  // namespace game::level
