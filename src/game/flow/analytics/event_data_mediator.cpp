/*
 * Reads battle figures from the team manager, passes on vehicle events, and keeps the stored count
 * of battles by ship. Ship id, power and bot difficulty come from matchmaking records, while
 * health, aim and fuel come from the live vehicles and the acting team. Initialize has to supply
 * the team manager first; without one each getter returns its fallback. Vehicle hooks last until
 * the next SubscribeVehicleEvents call, which drops them before it adds new ones. The
 * favourite-ship functions share only the stored JSON text and need no battle.
 */
#include "game/flow/analytics/event_data_mediator.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "framework/custom_player_prefs.h"
#include "game/analytics/analytics_ids.h"
#include "game/analytics/data_object.h"
#include "game/battle/level/matchmaking/vehicle_creation_data.h"
#include "game/battle/level/team/team.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/vehicles/vehicle_events.h"
#include "game/battle/weapons/damage/damage.h"
#include "game/battle/weapons/shot_data.h"
#include "game/flow/analytics/event_extensions.h"
#include "game/services/util/player_prefs_helper.h"

namespace game::analytics {
namespace {

// Stands for "no record" in power and bot difficulty, so that a real 0 stays distinct. Health,
// fuel and aim use 0 instead.
constexpr int NoValue = std::numeric_limits<int>::min();

// The side's record: the first team whose first record has that actor.
std::shared_ptr<level::VehicleCreationData> SideRecord(const level::TeamManager* teams, ActorType actorType) {
    if (teams == nullptr) {
        return nullptr;
    }
    // Only the first record of each team is looked at; an empty list or a null first record is
    // passed over, so a team without ships does not stop the search.
    for (const auto& [team, records] : teams->GetMatchmakingData()) {
        if (!records.empty() && records.front() && records.front()->actorType == actorType) {
            return records.front();
        }
    }
    return nullptr;
}

// Reading and writing both take the key from here, so they cannot drift apart.
std::string FavoriteTanksKey() {
    return services::PlayerPrefsHelper::GetFinalKey(EventDataMediator::FavoriteTanksKeyRoot);
}

// The stored battle counts by ship, in the order the ships entered them; an empty object when nothing
// readable is stored.
engine::Json StoredFavoriteTanks() {
    const std::string text = framework::CustomPlayerPrefs::GetString(FavoriteTanksKey());
    if (text.empty()) {
        return engine::Json::object();
    }
    try {
        return engine::ParseJson(text, "favorite_tanks");
    } catch (const engine::JsonError&) {
        // Unreadable text counts as no history: the next Process call then starts from an empty
        // object and stores over it.
        return engine::Json::object();
    }
}

}  // namespace

void EventDataMediator::Initialize(const EventDataMediatorSettings& settings) {
    // Changes only the source of the answers. Vehicles already hooked stay hooked until
    // SubscribeVehicleEvents is called.
    teamManager = settings.teamManager;
}

vehicles::VehicleController* EventDataMediator::ActingVehicle() const {
    // Manager, entity and controller may each be absent, and Controller() is reached only after
    // HasController() has agreed.
    level::VehicleEntity* entity = teamManager ? teamManager->ActingVehicleEntity() : nullptr;
    return entity && entity->HasController() ? &entity->Controller() : nullptr;
}

vehicles::VehicleController* EventDataMediator::OpponentVehicle() const {
    level::VehicleEntity* entity = teamManager ? teamManager->OpponentVehicleEntity() : nullptr;
    return entity && entity->HasController() ? &entity->Controller() : nullptr;
}

vehicles::VehicleController* EventDataMediator::GetPlayer() const {
    vehicles::VehicleController* acting = ActingVehicle();
    return acting && acting->GetActorType() == ActorType::Player ? acting : OpponentVehicle();
}

level::Team* EventDataMediator::GetPlayerTeam() const {
    return teamManager ? &teamManager->ActingTeam() : nullptr;
}

int EventDataMediator::GetHealthPercent(bool isPlayer) const {
    if (teamManager == nullptr) {
        return 0;
    }
    // The side of the player's record, else the left one; the opponent is the other.
    level::VehicleEntity* left = teamManager->LeftTeamEntity();
    level::VehicleEntity* right = teamManager->RightTeamEntity();
    const bool isPlayerOnRight = right && right->GetActorType() == ActorType::Player;
    // Comparing the two flags picks the side without four branches: with the player on the right,
    // true gives right and false gives left; with him on the left, true gives left and false gives
    // right.
    level::VehicleEntity* side = isPlayer == isPlayerOnRight ? right : left;
    if (side == nullptr || !side->HasController()) {
        return 0;
    }
    const vehicles::VehicleController& vehicle = side->Controller();
    return vehicle.MaxHealthPoints() == 0 ? 0 : vehicle.HealthPoints() * 100 / vehicle.MaxHealthPoints();
}

std::string EventDataMediator::GetVehicleId(bool isPlayer) const {
    const auto record = SideRecord(teamManager.Get(), isPlayer ? ActorType::Player : ActorType::Ai);
    return record ? record->id : VehicleIdTestValue;
}

int EventDataMediator::GetVehiclePower(bool isPlayer) const {
    const auto record = SideRecord(teamManager.Get(), isPlayer ? ActorType::Player : ActorType::Ai);
    return record ? record->power : NoValue;
}

int EventDataMediator::GetBotDifficulty() const {
    const auto record = SideRecord(teamManager.Get(), ActorType::Ai);
    return record ? record->aiDifficulty : NoValue;
}

int EventDataMediator::GetPlayerFuelPercent() const {
    level::Team* team = GetPlayerTeam();
    if (team == nullptr) {
        return 0;
    }
    const auto& fuel = team->FuelController();
    if (fuel.MaxFuelAmount() == 0) {
        return 0;
    }
    // The spent amount is rounded to a whole unit before the ratio is taken. With floating-point
    // amounts, a maximum of 200 and 49.6 left, 150.4 becomes 150, which gives 75.
    const int used = engine::RoundToInt(fuel.MaxFuelAmount() - fuel.CurrentFuelAmount());
    return engine::RoundToInt(used / fuel.MaxFuelAmount() * 100);
}

int EventDataMediator::GetPlayerPowerPercent() const {
    const vehicles::VehicleController* player = GetPlayer();
    // The length of the aim vector is the strength, so 0.75 gives 75. Nothing is clamped here; a
    // longer vector gives more than 100.
    return player ? engine::RoundToInt(engine::Length(player->AimVector()) * 100) : 0;
}

int EventDataMediator::GetPlayerAimAngle() const {
    const vehicles::VehicleController* player = GetPlayer();
    if (player == nullptr) {
        return 0;
    }
    // The angle is mirrored for a vehicle facing left, so the same elevation gives the same number
    // both ways. If Right() is (1, 0), an aim of (1, 1) facing right and one of (-1, 1) facing
    // left yield equal angles.
    const engine::Vec2 right = player->Object().Right();
    const engine::Vec2 aim = player->AimVector();
    const float angle = player->Direction() == vehicles::VehicleDirection::Right
                            ? engine::SignedAngle(right, aim)
                            : -engine::SignedAngle(-right, aim);
    return engine::RoundToInt(angle);
}

bool EventDataMediator::IsActingVehiclePlayer() const {
    const vehicles::VehicleController* acting = ActingVehicle();
    return acting && acting->GetActorType() == ActorType::Player;
}

bool EventDataMediator::IsPlayerVehicleDamaged(const weapons::DamageData& damage) const {
    const vehicles::VehicleController* acting = ActingVehicle();
    // True for damage that the player's own shot dealt while he acts; which vehicle was hit is not
    // looked at. IsShotDamage comes first because shotData is read right after it.
    return damage.IsShotDamage() && acting && damage.shotData->Shooter() == acting && IsActingVehiclePlayer();
}

bool EventDataMediator::IsPlayerVehicleShotStarted(const weapons::ShotData& shot) const {
    const vehicles::VehicleController* acting = ActingVehicle();
    return acting && shot.Shooter() == acting && IsActingVehiclePlayer();
}

std::string EventDataMediator::Result() const {
    // Outside a battle there is no result to ask for, and a draw is the same text that Validate
    // gives an unlisted value.
    if (teamManager == nullptr) {
        return EventResultValue::Draw;
    }
    return ResultNameExtension::Validate(teamManager->GetResult());
}

void EventDataMediator::SubscribeVehicleEvents(bool subscribe) {
    // The vehicles hooked before are unhooked, whoever acts now, so that no hook outlives its turn.
    if (hookedActing) {
        hookedActing->ReadOnlyVehicleEvents().OnVehicleDamaged.RemoveAll(this);
        hookedActing->ReadOnlyVehicleEvents().OnMoveStarted.RemoveAll(this);
    }
    if (hookedOpponent) {
        hookedOpponent->ReadOnlyVehicleEvents().OnVehicleDamaged.RemoveAll(this);
    }
    hookedActing = nullptr;
    hookedOpponent = nullptr;
    if (!subscribe) {
        return;
    }
    // The opponent is hooked for damage alone; moves are followed only on the acting vehicle. A
    // missing vehicle is skipped and its ref stays null. The callbacks capture this, which is also
    // the key that RemoveAll uses to find them.
    if (vehicles::VehicleController* opponent = OpponentVehicle()) {
        hookedOpponent = opponent;
        opponent->ReadOnlyVehicleEvents().OnVehicleDamaged.Add(
            this, [this](const weapons::DamageData& damage) { OnOpponentVehicleDamaged.Raise(damage); });
    }
    if (vehicles::VehicleController* acting = ActingVehicle()) {
        hookedActing = acting;
        acting->ReadOnlyVehicleEvents().OnVehicleDamaged.Add(
            this, [this](const weapons::DamageData& damage) { OnActingVehicleDamaged.Raise(damage); });
        acting->ReadOnlyVehicleEvents().OnMoveStarted.Add(this,
                                                          [this] { OnActingVehicleMoveStarted.Raise(); });
    }
}

std::map<std::string, int> FavoriteTankDefineHelper::Tanks() {
    const engine::Json stored = StoredFavoriteTanks();
    std::map<std::string, int> tanks;
    for (const auto& [id, count] : stored.items()) {
        // Entries that are not whole numbers are left out, so one bad value does not spoil the
        // rest.
        if (count.is_number_integer()) {
            tanks[id] = count.get<int>();
        }
    }
    return tanks;
}

std::string FavoriteTankDefineHelper::TankId() {
    const engine::Json stored = StoredFavoriteTanks();
    // The first ship to reach the highest count wins a tie.
    std::string best;
    int bestCount = 0;
    for (const auto& [id, count] : stored.items()) {
        // The strict comparison keeps the earlier entry: counts of 3, 5 and 5 choose the second
        // ship. Counts of 0 or less can never win.
        if (count.is_number_integer() && count.get<int>() > bestCount) {
            best = id;
            bestCount = count.get<int>();
        }
    }
    // A best count of 2 still gives NoFavorite, and 3 gives the ship.
    return bestCount > MaxMatchesPlayed ? best : NoFavorite;
}

void FavoriteTankDefineHelper::Process(const DataObject& dataToSend) {
    // An event without a PlayerTank text, or with an empty one, leaves the stored counts
    // untouched.
    const DataValue* tank = dataToSend.Find(EventParamIds::PlayerTank);
    const std::string* id = tank ? std::get_if<std::string>(tank) : nullptr;
    if (id == nullptr || id->empty()) {
        return;
    }
    engine::Json stored = StoredFavoriteTanks();
    // A ship not seen before starts from 0 and is stored as 1.
    stored[*id] = stored.value(*id, 0) + 1;
    framework::CustomPlayerPrefs::SetString(FavoriteTanksKey(), engine::PrintJson(stored));
}

}  // namespace game::analytics
