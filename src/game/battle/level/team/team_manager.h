#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "game/battle/level/matchmaking/matchmaking_data.h"
#include "game/battle/level/team/vehicle_initialization_data.h"
#include "game/battle/vehicles/vehicle_enums.h"
#include "game/battle/weapons/combatants.h"

namespace game::terrain {
class MotionResolver;
}

namespace game::vehicles {
class VehicleController;
class VehicleData;
struct VehicleCommonData;
}  // namespace game::vehicles

namespace game::weapons {
class AffectEvents;
struct DamageData;
}  // namespace game::weapons

namespace game::level {

class Team;
class VehicleDataLoader;
class VehicleEntity;

// Where one side's column starts.
struct TeamPositionData {
    static void Describe(engine::Schema<TeamPositionData>& schema);

    TeamType team = TeamType::None;
    float actingTankNormalizedPosition = 0;  // The column's middle, as a share of the surface line's length.
    float followingSplineDistance = 0;       // World units between neighbours.
    vehicles::VehicleDirection direction = vehicles::VehicleDirection::Right;
};

// Owns the two teams of a battle: it builds them from the matchmaking records, knows whose turn it is, has
// vehicles without health killed, and says who has won. The left side acts first.
class TeamManager final : public engine::Component, public weapons::IShotTeams {
public:
    static void Describe(engine::Schema<TeamManager>& schema);
    static TeamType GetOpponentTeamForTeam(TeamType teamType);
    static int GetTeamId(TeamType teamType) { return static_cast<int>(teamType); }

    TeamManager();
    ~TeamManager() override;

    // Creates the teams and their vehicles. It adds its own template and presentation settings to `shared`.
    void Initialize(VehicleInitializationData shared, const vehicles::VehicleCommonData& commonData,
                    weapons::AffectEvents& affectEvents, terrain::MotionResolver& motionResolver,
                    MatchmakingData matchmaking);
    void Deinitialize();

    const std::map<TeamType, std::unique_ptr<Team>>& Teams() const { return teams; }
    Team& GetTeam(TeamType teamType) const { return *teams.at(teamType); }
    TeamType ActingTeamType() const { return actingTeamType; }
    TeamType OpponentTeamType() const { return GetOpponentTeamForTeam(actingTeamType); }
    bool LeftTeamIsActive() const { return actingTeamType == TeamType::Left; }
    Team& ActingTeam() const override { return GetTeam(actingTeamType); }
    Team& OpponentTeam() const { return GetTeam(OpponentTeamType()); }
    Team& LeftTeam() const { return GetTeam(TeamType::Left); }
    Team& RightTeam() const { return GetTeam(TeamType::Right); }
    int RightTeamWave() const;

    // The teams' leaders; null until the turn flow starts.
    VehicleEntity* ActingVehicleEntity() const;
    VehicleEntity* OpponentVehicleEntity() const;
    VehicleEntity* LeftTeamEntity() const;
    VehicleEntity* RightTeamEntity() const;
    // Afloat or not.
    const std::vector<VehicleEntity*>& ActingVehicleEntities() const;
    const std::vector<VehicleEntity*>& OpponentVehicleEntities() const;
    const std::vector<VehicleEntity*>& LeftTeamEntities() const;
    const std::vector<VehicleEntity*>& RightTeamEntities() const;
    const std::vector<VehicleEntity*>& AllVehicleEntities() const { return allVehicleEntities; }
    std::vector<weapons::IShooter*> ActingTeamShooters() const override;
    std::vector<weapons::IShooter*> OpponentTeamShooters() const override;
    const MatchmakingData& GetMatchmakingData() const { return matchmakingData; }

    // Null, or empty, for a vehicle of neither team.
    Team* GetTeamOfVehicleController(const vehicles::VehicleController& controller) const;
    Team* GetOpponentTeamForVehicleController(const vehicles::VehicleController& controller) const;
    // With the vehicle itself, if it lives.
    std::vector<VehicleEntity*> GetAliveTeammateEntities(const vehicles::VehicleController& controller) const;
    std::vector<vehicles::VehicleController*> GetAliveTeammateControllers(
        const vehicles::VehicleController& controller) const;
    // By distance along the surface line.
    vehicles::VehicleController* GetNearestAliveEnemyVehicle(
        const vehicles::VehicleController& vehicle) const;
    std::vector<vehicles::VehicleController*> GetAllAlivePlayerVehicles() const;

    bool HasNewDeath() const;
    bool IsLeftTeamHasDyingVehicles() const;
    bool IsRightTeamHasDyingVehicles() const;
    bool HasTotallyDeadTeams() const;
    bool IsLeftTeamDead() const;
    bool IsRightTeamDead() const;
    // As the player's side sees it; Exit while both sides float.
    LevelResultType GetResult() const;
    std::map<TeamType, int> GetLostVehiclesCount() const;

    // What the player's side has picked up from supply boxes.
    std::map<CurrencyType, int>& ResourcesReceived() { return resourcesReceived; }
    // How much of it the player keeps with that result.
    int TryGetCurrencyBonus(LevelResultType levelResult, CurrencyType currencyType) const;

    void InitializeNewVehicles();
    // Every team picks its acting vehicle anew.
    void ResetActingTanks();
    void SwitchActingTeam();
    // Kills every vehicle that has run out of health.
    void ShowNewDeath();
    void TryCreateNextWave();

private:
    // A vehicle that is made but not initialized yet, and the loader that holds its assets.
    struct VehicleEntityLoaderPair {
        VehicleEntity* entity;
        std::shared_ptr<VehicleDataLoader> loader;  // Shared with the team, which may let go first.
    };

    // The battle tutorial shifts the columns, each side by its own share of the surface line.
    static float TutorialStartOffset(ActorType actorType);
    const TeamPositionData& PositionOf(TeamType side) const;
    engine::Asset<VehiclePresentationSettings> GetPresentationSettings(ActorType actorType) const;
    void CreateWave(TeamType side, float middlePosition);
    // A ship of the garage's catalogue.
    void CreateTank(TeamType side, const std::shared_ptr<VehicleCreationData>& record);
    // Any other, loaded and made by its own definition in the custom vehicles service.
    void CreateVehicle(TeamType side, const std::shared_ptr<VehicleCreationData>& record);
    void AddVehicle(Team& team, std::unique_ptr<VehicleEntity> entity,
                    std::shared_ptr<VehicleDataLoader> loader);
    void SendVehiclesSpawnedEvent(std::size_t previousCount);
    void HandleVehicleDamaged(Team& damagedTeam, const weapons::DamageData& damage);
    void SubscribeToCheats();
    void UnsubscribeFromCheats();

    engine::Template<> tankControllerTemplate;
    TeamType playerTeam = TeamType::Left;
    std::vector<VehiclePresentationSettingsByActorType> tankPresentationSettingsByActorTypes;
    std::vector<TeamPositionData> teamPositions;

    VehicleInitializationData vehicleInitData;
    std::shared_ptr<vehicles::VehicleCommonData> vehicleCommonData;  // Shared with every vehicle loader.
    MatchmakingData matchmakingData;
    std::map<TeamType, std::unique_ptr<Team>> teams;
    TeamType actingTeamType = TeamType::None;
    std::vector<VehicleEntity*> allVehicleEntities;
    std::vector<VehicleEntityLoaderPair> newVehicles;  // Created, but not initialized yet.
    std::map<CurrencyType, int> resourcesReceived;
};

}  // namespace game::level
