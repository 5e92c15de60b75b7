#pragma once

#include <map>
#include <string>

#include "engine/core/event.h"
#include "engine/core/owner.h"
#include "engine/storage/preference_key.h"
#include "game/analytics/data_object.h"

namespace game::level {
class Team;
class TeamManager;
}  // namespace game::level
namespace game::vehicles {
class VehicleController;
}
namespace game::weapons {
struct DamageData;
class ShotData;
}  // namespace game::weapons

namespace game::analytics {

// What the mediator reads a battle from: the level's team manager, or none between battles.
struct EventDataMediatorSettings {
    level::TeamManager* teamManager = nullptr;
};

// Answers the battle's questions of the data collector: who sails each side, how healthy it is, how the
// player aims, and the result; and passes on the acting and opposing vehicles' damage and moves during a
// turn.
class EventDataMediator final : public engine::Owner {
public:
    // The battles fought in each ship, as a JSON record.
    static constexpr engine::PreferenceKey FavoriteTanksKeyRoot = engine::StoredText("favorite_tanks");

    static constexpr auto VehicleIdTestValue = "vehicle_id_test_value";

    engine::Event<const weapons::DamageData&> OnOpponentVehicleDamaged;
    engine::Event<const weapons::DamageData&> OnActingVehicleDamaged;
    engine::Event<> OnActingVehicleMoveStarted;

    void Initialize(const EventDataMediatorSettings& settings);
    // Percent of the leading ship of the side asked for: the player's side, or the one it fights.
    int GetHealthPercent(bool isPlayer) const;
    std::string GetVehicleId(bool isPlayer) const;
    int GetVehiclePower(bool isPlayer) const;
    int GetBotDifficulty() const;
    int GetPlayerFuelPercent() const;
    int GetPlayerPowerPercent() const;
    int GetPlayerAimAngle() const;
    bool IsActingVehiclePlayer() const;
    bool IsPlayerVehicleDamaged(const weapons::DamageData& damage) const;
    bool IsPlayerVehicleShotStarted(const weapons::ShotData& shot) const;
    std::string Result() const;
    // On with the vehicles that act and oppose now; off for those that were hooked.
    void SubscribeVehicleEvents(bool subscribe);

private:
    vehicles::VehicleController* ActingVehicle() const;
    vehicles::VehicleController* OpponentVehicle() const;
    // The acting vehicle when the player controls it, else the opponent.
    vehicles::VehicleController* GetPlayer() const;
    // The acting team, whose fuel the player spends. Null outside a battle.
    level::Team* GetPlayerTeam() const;

    engine::Ref<level::TeamManager> teamManager;
    engine::Ref<vehicles::VehicleController> hookedActing;
    engine::Ref<vehicles::VehicleController> hookedOpponent;
};

// Counts finished matches by ship, to name the one the player sails most.
namespace FavoriteTankDefineHelper {
inline constexpr int MaxMatchesPlayed = 2;
inline constexpr auto NoFavorite = "none";

std::map<std::string, int> Tanks();
// The ship of most matches, once it has more than two; "none" before.
std::string TankId();
void Process(const DataObject& dataToSend);
}  // namespace FavoriteTankDefineHelper

}  // namespace game::analytics
