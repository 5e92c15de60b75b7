#pragma once

#include <memory>
#include <string>

#include "engine/core/owner.h"
#include "game/battle/level/matchmaking/matchmaking_data.h"
#include "game/enums.h"
#include "tools/emulator/battle_emulator_logger.h"
#include "tools/emulator/battle_emulator_stats.h"

namespace game::arena {
class LevelFlowEvents;
}  // namespace game::arena

namespace game::level {
class Team;
class TeamManager;
struct VehicleCreationData;
}  // namespace game::level

namespace game::vehicles {
class VehicleController;
}

namespace game::weapons {
class ShotData;
struct DamageData;
}  // namespace game::weapons

namespace tools::emulator {

struct BattleEmulatorConfig;

// Watches each emulated battle through its flow events and the two leaders' damage, ends a battle that runs
// too long as a draw, keeps both sides' figures over the run and has the logger write them. It lives for
// the whole run; its subscriptions last from StartBattle to FinishBattle.
class BattleEmulatorManager final : public engine::Owner {
public:
    bool IsBattleCountReached() const { return battleCounter >= totalBattlesCount; }
    int BattleCounter() const { return battleCounter; }
    const TankStats& LeftTankStats() const { return leftTankStats; }
    const BattleEmulatorLogger& Logger() const { return logger; }

    // Once a run, with the first battle's teams, whose leaders give each side's health.
    void Initialize(const BattleEmulatorConfig& config, const game::level::MatchmakingData& matchmakingData,
                    const game::level::TeamManager& teamManager);
    void StartBattle(game::level::TeamManager& teamManager, game::arena::LevelFlowEvents& levelFlowEvents);
    void FinishBattle(game::LevelResultType result);
    void LogAggregatedStats() const;

private:
    void HandleTurnStarted(game::level::Team& team);
    void HandleShotStarted(const std::shared_ptr<game::weapons::ShotData>& shot);
    void HandleDamage(TankStats& damagedSide, const game::weapons::DamageData& damage);
    void HandleShotCompleted(game::level::Team& team);
    void HandlePostTurnStarted();
    void Unsubscribe();
    void RecordResult(game::LevelResultType result);

    int battleCounter = 0;
    int roundsCounter = 0;
    int totalBattlesCount = 0;
    int maxRoundsInBattle = 0;
    std::string usedWeaponId;
    float damageCounter = 0;
    bool isShootInProgress = false;
    TankStats* actingTankStats = nullptr;
    engine::Ref<game::level::TeamManager> teamManager;
    engine::Ref<game::arena::LevelFlowEvents> levelFlowEvents;
    // The two leaders observed since the battle started, and what they were subscribed for.
    engine::Ref<game::vehicles::VehicleController> leftObservedVehicle;
    engine::Ref<game::vehicles::VehicleController> rightObservedVehicle;
    engine::Owner leftVehicleSubscription;
    engine::Owner rightVehicleSubscription;
    TankStats leftTankStats;
    TankStats rightTankStats;
    BattleEmulatorLogger logger;
};

}  // namespace tools::emulator
