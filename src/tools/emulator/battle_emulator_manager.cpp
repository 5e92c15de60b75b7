/*
 * Turns the events of each battle into log entries and running figures for the two sides.
 * Initialize runs first and creates the log and both TankStats; after that each battle is a
 * StartBattle, a stream of event handlers and a FinishBattle. The turn handler chooses the acting
 * side, the shot handlers bracket a shot, and damage arriving between them is summed into that
 * shot. FinishBattle counts the battle, drops the subscriptions and credits the winner.
 */
#include "tools/emulator/battle_emulator_manager.h"

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/engine.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/matchmaking/vehicle_creation_data.h"
#include "game/battle/level/team/team.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/vehicles/vehicle_events.h"
#include "game/battle/weapons/damage/damage.h"
#include "game/battle/weapons/shot_data.h"
#include "tools/emulator/battle_emulator_config.h"

namespace tools::emulator {
namespace {

using game::level::TeamManager;
using game::level::VehicleEntity;

// Looks a side up without inserting, and throws when the side is absent or its list is empty, so
// callers get a usable reference. The reference points into the matchmaking data and must not
// outlive it.
const game::level::VehicleCreationData& FirstRecord(const game::level::MatchmakingData& data,
                                                    game::TeamType side) {
    const auto records = data.find(side);
    if (records == data.end() || records->second.empty()) {
        throw std::invalid_argument(fmt::format("The emulator's matchmaking made no vehicle for the {} side",
                                                side == game::TeamType::Left ? "left" : "right"));
    }
    return *records->second.front();
}

TankStats MakeStats(const game::level::VehicleCreationData& record, const VehicleEntity* leader,
                    int aiDifficulty, std::string tankName) {
    std::vector<std::string> weaponIds;
    for (const auto& weapon : record.weapons) {
        weaponIds.push_back(weapon.Id());
    }
    // A side without a leader is still given its figures, with a maximum health of 0.
    const int maxHp = leader ? leader->Controller().MaxHealthPoints() : 0;
    return TankStats(record.id, record.level, weaponIds, maxHp, aiDifficulty, std::move(tankName));
}

}  // namespace

void BattleEmulatorManager::Initialize(const BattleEmulatorConfig& config,
                                       const game::level::MatchmakingData& matchmakingData,
                                       const TeamManager& teams) {
    totalBattlesCount = config.battlesCount;
    maxRoundsInBattle = config.maxRoundsInBattle;
    // The log must exist before StartBattle, which writes its first line at once.
    logger.CreateLogFile(config, engine::Engine::Current().Options().dataFolder, engine::Time().Now());
    leftTankStats = MakeStats(FirstRecord(matchmakingData, game::TeamType::Left), teams.LeftTeamEntity(),
                              config.leftAiDifficulty, "Tank1");
    rightTankStats = MakeStats(FirstRecord(matchmakingData, game::TeamType::Right), teams.RightTeamEntity(),
                               config.rightAiDifficulty, "Tank2");
}

// Resets what belongs to one battle and leaves the counters and averages of the run alone.
// Initialize must have run before, because the damage handlers are bound to the two stats members
// it fills.
void BattleEmulatorManager::StartBattle(TeamManager& teams, game::arena::LevelFlowEvents& events) {
    teamManager = teams;
    levelFlowEvents = events;
    roundsCounter = 0;
    isShootInProgress = false;
    actingTankStats = nullptr;
    // battleCounter rises only in FinishBattle, so the first battle is logged as "StartBattle 0".
    logger.LogLevelStart(battleCounter);

    events.OnTurnStarted.Add(this, &BattleEmulatorManager::HandleTurnStarted);
    events.OnShotStarted.Add(this, &BattleEmulatorManager::HandleShotStarted);
    events.OnShootCompleted.Add(this, &BattleEmulatorManager::HandleShotCompleted);
    events.OnPostTurnStarted.Add(this, [this](VehicleEntity*) { HandlePostTurnStarted(); });

    // Ties one leader's damage event to one side's stats. The side is captured by reference, which
    // is how HandleDamage knows who was hit, and it has to be a member that outlives the
    // subscription. Each leader has its own Owner as the key, so Unsubscribe can remove the two
    // handlers separately. With no leader the observed reference becomes null, which also clears
    // the one from the battle before.
    const auto observe = [this](VehicleEntity* leader,
                                engine::Ref<game::vehicles::VehicleController>& observed,
                                engine::Owner& subscription, TankStats& side) {
        observed = leader ? &leader->Controller() : nullptr;
        if (observed) {
            observed->ReadOnlyVehicleEvents().OnVehicleDamaged.Add(
                &subscription,
                [this, &side](const game::weapons::DamageData& damage) { HandleDamage(side, damage); });
        }
    };
    observe(teams.LeftTeamEntity(), leftObservedVehicle, leftVehicleSubscription, leftTankStats);
    observe(teams.RightTeamEntity(), rightObservedVehicle, rightVehicleSubscription, rightTankStats);
}

void BattleEmulatorManager::FinishBattle(game::LevelResultType result) {
    // Counted before the result is looked at, so a draw, or a win whose leader is missing, still
    // brings the run closer to its end.
    ++battleCounter;
    Unsubscribe();
    RecordResult(result);
}

void BattleEmulatorManager::LogAggregatedStats() const {
    logger.LogAggregatedStats(totalBattlesCount, leftTankStats.ToString(totalBattlesCount),
                              rightTankStats.ToString(totalBattlesCount));
}

void BattleEmulatorManager::HandleTurnStarted(game::level::Team& /*team*/) {
    // The side comes from the team manager, not from the event's argument. It stays in place until
    // the next turn starts, so a shot is credited to the side whose turn it is.
    actingTankStats = teamManager->LeftTeamIsActive() ? &leftTankStats : &rightTankStats;
}

void BattleEmulatorManager::HandleShotStarted(const std::shared_ptr<game::weapons::ShotData>& shot) {
    isShootInProgress = true;
    // Each shot sums from zero; otherwise the damage of the previous one would be recorded again.
    damageCounter = 0;
    usedWeaponId = shot->WeaponId();
}

// During a shot, hits are only added up: 30 and then 12 on the other side become a single 42 in
// HandleShotCompleted. Outside a shot the damage is logged at once as its own line and enters no
// average.
void BattleEmulatorManager::HandleDamage(TankStats& damagedSide, const game::weapons::DamageData& damage) {
    if (isShootInProgress) {
        // What a side does to itself is not counted.
        if (&damagedSide != actingTankStats) {
            // Comparing addresses is enough, since both pointers can only lead to the two stats
            // members.
            damageCounter += static_cast<float>(damage.fullDamage);
        }
        return;
    }
    logger.LogDamage(damagedSide.tankName, damage.damageSourceId, static_cast<float>(damage.fullDamage));
}

void BattleEmulatorManager::HandleShotCompleted(game::level::Team& /*team*/) {
    // No side is acting until the battle's first turn has started.
    if (!actingTankStats) {
        return;
    }
    actingTankStats->RecordShot(usedWeaponId, damageCounter);
    logger.LogShoot(actingTankStats->tankName, usedWeaponId, damageCounter);
    isShootInProgress = false;
}

void BattleEmulatorManager::HandlePostTurnStarted() {
    // Turns of both sides are counted together, so a limit of 10 is reached after ten turns in
    // all, not ten for each side.
    ++roundsCounter;
    // A battle won in the last allowed turn is a win, not a draw.
    if (roundsCounter >= maxRoundsInBattle && !teamManager->HasTotallyDeadTeams()) {
        levelFlowEvents->FinishLevel(game::LevelResultType::Draw);
    }
}

// The keys must match those used in StartBattle: this object for the flow events, the two Owner
// members for the leaders. The handlers capture this object, so any left behind would go on
// feeding its counters. The null checks allow for a battle that never started or had no leader.
void BattleEmulatorManager::Unsubscribe() {
    if (levelFlowEvents) {
        levelFlowEvents->OnTurnStarted.RemoveAll(this);
        levelFlowEvents->OnShotStarted.RemoveAll(this);
        levelFlowEvents->OnShootCompleted.RemoveAll(this);
        levelFlowEvents->OnPostTurnStarted.RemoveAll(this);
    }
    if (leftObservedVehicle) {
        leftObservedVehicle->ReadOnlyVehicleEvents().OnVehicleDamaged.RemoveAll(&leftVehicleSubscription);
    }
    if (rightObservedVehicle) {
        rightObservedVehicle->ReadOnlyVehicleEvents().OnVehicleDamaged.RemoveAll(&rightVehicleSubscription);
    }
}

void BattleEmulatorManager::RecordResult(game::LevelResultType result) {
    if (result == game::LevelResultType::Draw) {
        logger.LogDrawResult();
        return;
    }
    // Anything but a left win counts for the right side, an exit included.
    const bool leftWon = result == game::LevelResultType::Success;
    TankStats& winner = leftWon ? leftTankStats : rightTankStats;
    const VehicleEntity* leader = !teamManager ? nullptr
                                  : leftWon    ? teamManager->LeftTeamEntity()
                                               : teamManager->RightTeamEntity();
    // Without a leader there is no health to record, so the win is neither logged nor added to the
    // averages.
    if (!leader) {
        return;
    }
    const int hp = leader->Controller().CurrentHealthPoints();
    // Converts turns of both sides into the winner's own turns by integer division. With 5 turns,
    // left gets 5 / 2 + 1 = 3; with 6, right gets 6 / 2 = 3. This fits an order in which the left
    // side opens.
    winner.RecordWin(hp, roundsCounter / 2 + (leftWon ? 1 : 0));
    logger.LogLevelResult(winner.tankName, hp);
}

}  // namespace tools::emulator
