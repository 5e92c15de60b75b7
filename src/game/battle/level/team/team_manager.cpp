/*
 * Builds the sides of a battle from matchmaking records, wave by wave, and answers questions about
 * them: whose turn it is, who is alive, who won. Initialize creates the teams and their first
 * wave, and TryCreateNextWave adds later ones; either way the new vehicles wait in a pending list
 * until InitializeNewVehicles loads and initializes them and has each team choose its leader.
 * Entities belong to their Team, while the lists here hold plain pointers to them. Deaths are
 * settled by ShowNewDeath, which has to run before a wave can count as dead and be replaced.
 */
#include "game/battle/level/team/team_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/enum.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/matchmaking/vehicle_creation_data.h"
#include "game/battle/level/team/team.h"
#include "game/battle/level/team/team_errors.h"
#include "game/battle/level/team/vehicle_data_loader.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/terrain/motion/motion_resolver.h"
#include "game/battle/vehicles/data/tank_data_loader.h"
#include "game/battle/vehicles/data/vehicle_data.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/weapons/damage/damage.h"
#include "game/meta/garage/custom_vehicles_service.h"
#include "game/meta/garage/tanks_service.h"
#include "game/overrides/cheat_events.h"
#include "game/services/cached_services.h"
#include "game/tutorials/tutorial_configs.h"
#include "game/tutorials/tutorial_service.h"

namespace game::level {

// PositionOf looks a record up by its team field, so each side that has matchmaking records needs
// one here.
void TeamPositionData::Describe(engine::Schema<TeamPositionData>& schema) {
    schema.Field("team", &TeamPositionData::team)
        .Field("actingTankNormalizedPosition", &TeamPositionData::actingTankNormalizedPosition)
        .Field("followingSplineDistance", &TeamPositionData::followingSplineDistance)
        .Field("direction", &TeamPositionData::direction);
}

// Initialize copies the controller template and the presentation settings into the shared creation
// data, so these fields must be filled before it runs.
void TeamManager::Describe(engine::Schema<TeamManager>& schema) {
    schema.Field("tankControllerTemplate", &TeamManager::tankControllerTemplate)
        .Field("playerTeam", &TeamManager::playerTeam)
        .Field("tankPresentationSettingsByActorTypes", &TeamManager::tankPresentationSettingsByActorTypes)
        .Field("teamPositions", &TeamManager::teamPositions);
}

// Constructor and destructor are defined where Team is a complete type, which destroying the
// unique_ptrs in teams requires.
TeamManager::TeamManager() = default;
TeamManager::~TeamManager() = default;

// None has no opponent and throws, so the result is a real side whenever the call returns.
TeamType TeamManager::GetOpponentTeamForTeam(TeamType teamType) {
    if (teamType == TeamType::None) {
        throw std::invalid_argument("Wrong acting team: " + engine::EnumName(teamType));
    }
    return teamType == TeamType::Left ? TeamType::Right : TeamType::Left;
}

void TeamManager::Initialize(VehicleInitializationData shared, const vehicles::VehicleCommonData& commonData,
                             weapons::AffectEvents& affectEvents, terrain::MotionResolver& motionResolver,
                             MatchmakingData matchmaking) {
    allVehicleEntities.clear();
    newVehicles.clear();
    matchmakingData = std::move(matchmaking);
    // The copy is shared with each loader, so a loader can go on using it after the caller's
    // object is gone and after Deinitialize drops this reference.
    vehicleCommonData = std::make_shared<vehicles::VehicleCommonData>(commonData);
    vehicleInitData = std::move(shared);
    // The template and settings come from this manager's own fields and replace whatever the
    // caller put in the shared data. This has to precede the loop below, because
    // GetPresentationSettings searches the copy in vehicleInitData.
    vehicleInitData.controllerTemplate = tankControllerTemplate;
    vehicleInitData.presentationSettingsByActorTypes = tankPresentationSettingsByActorTypes;

    const std::size_t previousCount = allVehicleEntities.size();
    for (const auto& [side, records] : matchmakingData) {
        // An empty list is refused here because the code below reads records.front() for the actor
        // type.
        if (records.empty()) {
            throw TeamManagerException("No vehicles for the " + engine::EnumName(side) + " team");
        }
        const TeamPositionData& position = PositionOf(side);
        // The following distance is needed in both units: as a length along the spline and as the
        // normalized fraction that the motion resolver derives from it. The placer receives the
        // two together.
        const float normalizedDelta = motionResolver.GetSplineTF(position.followingSplineDistance);
        // The team's size is the record count over all waves, which is what lets it tell whether
        // more waves are due. With three records in wave 0 and two in wave 1 it is 5. The first
        // record's actor type decides the presentation settings for the whole team.
        auto team = std::make_unique<Team>(
            affectEvents, *vehicleInitData.levelFlowEvents, static_cast<int>(records.size()),
            engine::EnumName(side),
            TeamPlacer(position.followingSplineDistance, normalizedDelta, position.direction),
            GetPresentationSettings(records.front()->actorType));
        team->OnVehicleDamaged.Add(this, &TeamManager::HandleVehicleDamaged);
        // The team must be in the map before CreateWave runs, since that method looks it up by
        // side.
        teams[side] = std::move(team);
        // The tutorial offset shifts the first wave only; TryCreateNextWave places later waves at
        // the plain configured position.
        CreateWave(side,
                   TutorialStartOffset(records.front()->actorType) + position.actingTankNormalizedPosition);
    }
    // Sent once after the loop, so listeners get the vehicles of all sides in one list.
    SendVehiclesSpawnedEvent(previousCount);
    actingTeamType = TeamType::Left;
    resourcesReceived.clear();
    SubscribeToCheats();
}

// Handlers are detached before the teams shut down, and the pointer lists are then emptied. The
// Team objects themselves stay in the map.
void TeamManager::Deinitialize() {
    UnsubscribeFromCheats();
    for (const auto& [side, team] : teams) {
        team->OnVehicleDamaged.RemoveAll(this);
        team->Deinitialize();
    }
    allVehicleEntities.clear();
    newVehicles.clear();
    matchmakingData.clear();
    vehicleCommonData.reset();
}

// Returns a shift in normalized spline units, to be added to the configured start position. It is
// zero when there is no tutorial service, no tutorial level to load or no config for it.
float TeamManager::TutorialStartOffset(ActorType actorType) {
    const auto tutorial = services::CachedServices::TutorialService();
    if (!tutorial || !tutorial->ShouldLoadTutorialLevel()) {
        return 0;
    }
    const tutorials::TutorialGameConfig* config = tutorial->GetTutorialGameConfig();
    if (!config) {
        return 0;
    }
    return actorType == ActorType::Player ? config->playerStartPositionOffset
                                          : config->enemyStartPositionOffset;
}

// The reference points into teamPositions and holds only while that list is unchanged.
const TeamPositionData& TeamManager::PositionOf(TeamType side) const {
    const auto found = std::ranges::find(teamPositions, side, &TeamPositionData::team);
    if (found == teamPositions.end()) {
        throw TeamManagerException("No start position for the " + engine::EnumName(side) + " team");
    }
    return *found;
}

// An entry whose asset is unset counts as missing and throws as well, so callers get a usable
// asset or an exception.
engine::Asset<VehiclePresentationSettings> TeamManager::GetPresentationSettings(ActorType actorType) const {
    const auto found = std::ranges::find(vehicleInitData.presentationSettingsByActorTypes, actorType,
                                         &VehiclePresentationSettingsByActorType::actorType);
    if (found == vehicleInitData.presentationSettingsByActorTypes.end() || !found->presentationSettings) {
        throw VehicleActorTypeException(engine::Format(
            "Presentation settings for vehicle actor type {0} not exist", engine::EnumName(actorType)));
    }
    return found->presentationSettings;
}

namespace {

// A ship of the garage's catalogue; the mode's own tanks come from their definitions.
bool IsGarageTank(const VehicleCreationData& record) {
    return record.RecordKind() == VehicleCreationData::Kind::GarageTank;
}

}  // namespace

// Creates the vehicles of the team's current wave around middlePosition, a normalized spline
// position. Records are chosen by comparing their wave with team.Wave(), so the team must already
// stand at the wave wanted. The vehicles are only created and queued here; InitializeNewVehicles
// finishes them.
void TeamManager::CreateWave(TeamType side, float middlePosition) {
    Team& team = GetTeam(side);
    std::vector<std::shared_ptr<VehicleCreationData>> records;
    for (const auto& record : matchmakingData.at(side)) {
        if (record->wave == team.Wave()) {
            records.push_back(record);
        }
    }
    const TeamPositionData& position = PositionOf(side);
    // One offset per record, matched by index, so the order of the matchmaking records decides who
    // stands where in the column.
    const std::vector<float> offsets =
        team.Placer().GetSpawnNormalizedPositionDeltas(static_cast<int>(records.size()));
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Position and direction are written into the shared record before the vehicle is created,
        // because loader and entity are built from that record. A middle of 0.25 with an offset of
        // 0.05 gives 0.30.
        records[i]->spawnSplinePositionNormalized = middlePosition + offsets[i];
        records[i]->spawnDirection = position.direction;
        if (IsGarageTank(*records[i])) {
            CreateTank(side, records[i]);
        } else {
            CreateVehicle(side, records[i]);
        }
    }
    // Fuel is reset after the loop, when the team already holds the vehicles of the new wave.
    team.ResetFuel();
}

void TeamManager::CreateTank(TeamType side, const std::shared_ptr<VehicleCreationData>& record) {
    Team& team = GetTeam(side);
    auto loader = std::make_shared<vehicles::TankDataLoader>(vehicleCommonData, record,
                                                             *services::CachedServices::Tanks());
    loader->LoadAssets();
    loader->FetchData();
    // Loading again finds everything loaded: the same assets come back.
    loader->LoadAssets();
    // team.Size() is read before AddVehicle hands the entity over, so it counts the vehicles the
    // column held before this one. The same holds in CreateVehicle.
    auto entity =
        std::make_unique<TankEntity>(GetTeamId(side), team.Size(), loader->FetchedData(), vehicleInitData,
                                     record, *services::CachedServices::ExternalGameSettingsService(), team);
    AddVehicle(team, std::move(entity), std::move(loader));
}

void TeamManager::CreateVehicle(TeamType side, const std::shared_ptr<VehicleCreationData>& record) {
    Team& team = GetTeam(side);
    // The custom vehicles service loads what it makes.
    std::shared_ptr<VehicleDataLoader> loader =
        services::CachedServices::CustomVehicles()->CreateVehicleLoader(vehicleCommonData, record);
    loader->LoadAssets();
    std::unique_ptr<VehicleEntity> entity = services::CachedServices::CustomVehicles()->CreateVehicleEntity(
        GetTeamId(side), team.Size(), loader->FetchedData(), record, vehicleInitData, team);
    AddVehicle(team, std::move(entity), std::move(loader));
}

// Ownership of the entity passes to the team, and the loader is shared between the team and the
// pending list. The plain pointers must be taken first: after the move, entity is null.
void TeamManager::AddVehicle(Team& team, std::unique_ptr<VehicleEntity> entity,
                             std::shared_ptr<VehicleDataLoader> loader) {
    allVehicleEntities.push_back(entity.get());
    newVehicles.push_back({entity.get(), loader});
    team.AddVehicleData(std::move(entity), std::move(loader));
}

// Announces what was appended since previousCount was read, and stays silent when nothing was.
// With a previous count of 3 and 5 entities now, the last two are sent. This relies on waves being
// appended to allVehicleEntities without removing earlier ones.
void TeamManager::SendVehiclesSpawnedEvent(std::size_t previousCount) {
    if (allVehicleEntities.size() > previousCount) {
        const std::vector<VehicleEntity*> added(allVehicleEntities.begin() + static_cast<long>(previousCount),
                                                allVehicleEntities.end());
        vehicleInitData.levelFlowEvents->SpawnVehicles(added);
    }
}

void TeamManager::InitializeNewVehicles() {
    // The pending list is emptied before the work starts, so each vehicle is initialized once and
    // anything queued meanwhile would wait for the next call instead of disturbing this loop.
    const std::vector<VehicleEntityLoaderPair> pending = std::move(newVehicles);
    newVehicles.clear();
    for (const VehicleEntityLoaderPair& vehicle : pending) {
        vehicle.loader->LoadAssets();
        vehicle.entity->Initialize();
    }
    // Leaders are chosen last, once the entities they are picked from have been initialized. All
    // teams are refreshed, including those that got no new vehicles.
    ResetActingTanks();
}

void TeamManager::ResetActingTanks() {
    for (const auto& [side, team] : teams) {
        team->ResetActingTank();
    }
}

int TeamManager::RightTeamWave() const {
    return RightTeam().Wave();
}

bool TeamManager::IsLeftTeamHasDyingVehicles() const {
    return LeftTeam().HasNewDeath();
}

bool TeamManager::IsRightTeamHasDyingVehicles() const {
    return RightTeam().HasNewDeath();
}

void TeamManager::SwitchActingTeam() {
    // The side flips first, so it is the team whose turn begins that has its followers take over
    // the leader's aim.
    actingTeamType = actingTeamType == TeamType::Left ? TeamType::Right : TeamType::Left;
    ActingTeam().SyncTeammates();
}

// Kills the vehicles that have run out of health. Until then HasNewDeath reports them and their
// wave does not count as dead, so this must come before TryCreateNextWave.
void TeamManager::ShowNewDeath() {
    for (const auto& [side, team] : teams) {
        team->TryKillVehicles();
    }
}

void TeamManager::TryCreateNextWave() {
    const std::size_t previousCount = allVehicleEntities.size();
    for (const auto& [side, team] : teams) {
        if (team->IsWaveDead() && team->HasNextWaves()) {
            // PrepareNextWave has to come first, because CreateWave reads the wave number from the
            // team to select its records.
            team->PrepareNextWave();
            CreateWave(side, PositionOf(side).actingTankNormalizedPosition);
        }
    }
    // One event covers the new waves of all sides. The vehicles still need InitializeNewVehicles
    // afterwards.
    SendVehiclesSpawnedEvent(previousCount);
}

VehicleEntity* TeamManager::ActingVehicleEntity() const {
    return ActingTeam().ActingVehicleEntity();
}

VehicleEntity* TeamManager::OpponentVehicleEntity() const {
    return OpponentTeam().ActingVehicleEntity();
}

VehicleEntity* TeamManager::LeftTeamEntity() const {
    return LeftTeam().ActingVehicleEntity();
}

VehicleEntity* TeamManager::RightTeamEntity() const {
    return RightTeam().ActingVehicleEntity();
}

const std::vector<VehicleEntity*>& TeamManager::ActingVehicleEntities() const {
    return ActingTeam().VehicleEntities();
}

const std::vector<VehicleEntity*>& TeamManager::OpponentVehicleEntities() const {
    return OpponentTeam().VehicleEntities();
}

// Takes the whole current wave, sunk vehicles included, unlike OpponentTeamShooters, which returns
// only the living.
std::vector<weapons::IShooter*> TeamManager::ActingTeamShooters() const {
    std::vector<weapons::IShooter*> shooters;
    for (VehicleEntity* entity : ActingVehicleEntities()) {
        shooters.push_back(&entity->Controller());
    }
    return shooters;
}

std::vector<weapons::IShooter*> TeamManager::OpponentTeamShooters() const {
    const std::vector<vehicles::VehicleController*> living = OpponentTeam().GetAliveTeamVehicles();
    return {living.begin(), living.end()};
}

const std::vector<VehicleEntity*>& TeamManager::LeftTeamEntities() const {
    return LeftTeam().VehicleEntities();
}

const std::vector<VehicleEntity*>& TeamManager::RightTeamEntities() const {
    return RightTeam().VehicleEntities();
}

// Null when no team holds the controller; callers must check.
Team* TeamManager::GetTeamOfVehicleController(const vehicles::VehicleController& controller) const {
    for (const auto& [side, team] : teams) {
        if (team->ContainsController(controller)) {
            return team.get();
        }
    }
    return nullptr;
}

Team* TeamManager::GetOpponentTeamForVehicleController(const vehicles::VehicleController& controller) const {
    for (const auto& [side, team] : teams) {
        if (team->ContainsController(controller)) {
            // Uses find rather than indexing, so a battle with a single side yields null and no
            // empty entry is added to the map.
            const auto opponent = teams.find(GetOpponentTeamForTeam(side));
            return opponent == teams.end() ? nullptr : opponent->second.get();
        }
    }
    return nullptr;
}

// The asking vehicle is not filtered out of the result. A controller that belongs to no team gets
// an empty list. GetAliveTeammateControllers follows the same rules.
std::vector<VehicleEntity*> TeamManager::GetAliveTeammateEntities(
    const vehicles::VehicleController& controller) const {
    const Team* team = GetTeamOfVehicleController(controller);
    return team ? team->GetAliveTeamEntities() : std::vector<VehicleEntity*>();
}

std::vector<vehicles::VehicleController*> TeamManager::GetAliveTeammateControllers(
    const vehicles::VehicleController& controller) const {
    const Team* team = GetTeamOfVehicleController(controller);
    return team ? team->GetAliveTeamVehicles() : std::vector<vehicles::VehicleController*>();
}

// Compares distances along the spline, ignoring which way the enemy lies. From position 10,
// enemies at 14 and 7 are 4 and 3 away, so the second is returned. On a tie the one listed first
// stays, and null means no opposing team or no living enemy.
vehicles::VehicleController* TeamManager::GetNearestAliveEnemyVehicle(
    const vehicles::VehicleController& vehicle) const {
    const Team* opponent = GetOpponentTeamForVehicleController(vehicle);
    if (!opponent) {
        return nullptr;
    }
    vehicles::VehicleController* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (vehicles::VehicleController* enemy : opponent->GetAliveTeamVehicles()) {
        const float distance = std::abs(enemy->SplinePosition() - vehicle.SplinePosition());
        if (distance < nearestDistance) {
            nearest = enemy;
            nearestDistance = distance;
        }
    }
    return nearest;
}

std::vector<vehicles::VehicleController*> TeamManager::GetAllAlivePlayerVehicles() const {
    return LeftTeam().GetAliveTeamVehicles();
}

bool TeamManager::HasNewDeath() const {
    return std::ranges::any_of(teams, [](const auto& entry) { return entry.second->HasNewDeath(); });
}

// True as soon as one team has lost the vehicles of all its waves, whereas IsLeftTeamDead and
// IsRightTeamDead look at the current wave only.
bool TeamManager::HasTotallyDeadTeams() const {
    return std::ranges::any_of(teams, [](const auto& entry) { return entry.second->IsAllWavesDead(); });
}

bool TeamManager::IsLeftTeamDead() const {
    return LeftTeam().IsWaveDead();
}

bool TeamManager::IsRightTeamDead() const {
    return RightTeam().IsWaveDead();
}

// Two dead waves are a draw and two living ones count as an exit. Otherwise success needs the
// player's side afloat, the other side's wave dead and some team out of waves. If the right team
// has lost everything and the left still floats, the result is Success for a left player and Fail
// for a right one.
LevelResultType TeamManager::GetResult() const {
    const bool leftDead = IsLeftTeamDead();
    const bool rightDead = IsRightTeamDead();
    const bool isWin = HasTotallyDeadTeams() && ((playerTeam == TeamType::Left && rightDead && !leftDead) ||
                                                 (playerTeam == TeamType::Right && leftDead && !rightDead));
    if (leftDead && rightDead) {
        return LevelResultType::Draw;
    }
    if (!leftDead && !rightDead) {
        return LevelResultType::Exit;
    }
    return isWin ? LevelResultType::Success : LevelResultType::Fail;
}

// Counts losses over all waves so far, with an entry for each team even when it has lost nothing.
std::map<TeamType, int> TeamManager::GetLostVehiclesCount() const {
    std::map<TeamType, int> lost;
    for (const auto& [side, team] : teams) {
        lost[side] = team->TotalLostTanks();
    }
    return lost;
}

// Leaving the battle forfeits the bonus, while a loss or a draw keeps it. The currency is looked
// up first, so an unexpected result throws only when that currency was received.
int TeamManager::TryGetCurrencyBonus(LevelResultType levelResult, CurrencyType currencyType) const {
    const auto found = resourcesReceived.find(currencyType);
    if (found == resourcesReceived.end()) {
        return 0;
    }
    switch (levelResult) {
        case LevelResultType::Success:
        case LevelResultType::Fail:
        case LevelResultType::Draw:
            return found->second;
        case LevelResultType::Exit:
            return 0;
        default:
            throw TeamManagerException(
                engine::Format("Unexpected level result passed: {0}", engine::EnumName(levelResult)));
    }
}

void TeamManager::HandleVehicleDamaged(Team& damagedTeam, const weapons::DamageData&) {
    for (const auto& [side, team] : teams) {
        // Aliases are the side names given in Initialize, so they differ between sides. The team
        // that was hit is skipped, and the other one has its fuel controller told that an enemy
        // took damage.
        if (team->Alias() != damagedTeam.Alias()) {
            team->OpponentTeamTookDamage();
        }
    }
}

namespace {

// Leaves the vehicle 10 health points. A sunk ship is left alone: damage to it would be counted in its
// team's health though it can never be taken.
void SetLowHealth(vehicles::VehicleController& vehicle) {
    if (!vehicle.IsAlive()) {
        return;
    }
    weapons::DamageData damage = weapons::DamageData::From("cheatmenu", &vehicle);
    // Both amounts are set to the same value: a vehicle with 250 points takes 240.
    damage.clampedDamage = damage.fullDamage = vehicle.CurrentHealthPoints() - 10;
    vehicle.ApplyDamage(damage);
}

}  // namespace

// The handlers look up the vehicles when they fire, so they follow changes of turn and leader.
// Each is registered with this as its key, which UnsubscribeFromCheats uses to remove it.
void TeamManager::SubscribeToCheats() {
    overrides::GameplayTabEvents& cheats = overrides::GameplayTab();
    cheats.OnCurrentTankKillRequested.Add(this,
                                          [this] { ActingVehicleEntity()->Controller().ApplyFatalDamage(); });
    cheats.OnCurrentTankSetLowHPRequested.Add(this,
                                              [this] { SetLowHealth(ActingVehicleEntity()->Controller()); });
    cheats.OnOpponentTanksKillRequested.Add(this, [this] {
        for (VehicleEntity* entity : OpponentVehicleEntities()) {
            entity->Controller().ApplyFatalDamage();
        }
    });
    // This request is refused with an exception and touches no vehicle.
    cheats.OnOpponentTankKillRequested.Add(
        this, [] { throw std::logic_error("Now it produces bug with player controls"); });
    cheats.OnOpponentTanksSetLowHPRequested.Add(this, [this] {
        for (VehicleEntity* entity : OpponentVehicleEntities()) {
            SetLowHealth(entity->Controller());
        }
    });
}

// Must cover each event used in SubscribeToCheats. The handlers capture this manager, so one left
// behind could be called after it is destroyed.
void TeamManager::UnsubscribeFromCheats() {
    overrides::GameplayTabEvents& cheats = overrides::GameplayTab();
    cheats.OnCurrentTankKillRequested.RemoveAll(this);
    cheats.OnCurrentTankSetLowHPRequested.RemoveAll(this);
    cheats.OnOpponentTanksKillRequested.RemoveAll(this);
    cheats.OnOpponentTankKillRequested.RemoveAll(this);
    cheats.OnOpponentTanksSetLowHPRequested.RemoveAll(this);
}

}  // namespace game::level
