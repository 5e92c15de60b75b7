/*
 * Gives analytics events their figures about the player and the battle through one set of getters.
 * Counters such as turns, moves and boxes are plain fields returned as they stand, while each
 * side's ship, health and power, the bot's difficulty and the result are asked of the mediator on
 * every call. Those answers follow the team manager that the mediator holds at that moment, and
 * turn into its fallbacks when it has none. The private handlers take level, turn, shot, damage,
 * move, box and ad events.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/owner.h"
#include "framework/contracts/advertising.h"
#include "framework/startup/initializable_service.h"
#include "game/analytics/data_collector_service.h"
#include "game/analytics/data_object.h"
#include "game/enums.h"
#include "game/flow/analytics/event_data_mediator.h"

namespace game::arena {
class LevelFlowEvents;
}  // namespace game::arena

namespace game::meta {
// A declaration is enough to name a vector of it as a return type; code that calls
// TanksProgressData needs the full definition.
struct TankProgressData;
}
namespace game::level {
class BaseLevel;
class Team;
}  // namespace game::level
namespace game::objects {
class BonusBoxEvents;
}
namespace game::weapons {
struct DamageData;
class ShotData;
}  // namespace game::weapons

namespace game::analytics {

// The game's IDataCollectorService, made by the start-up queue and kept by the service container.
class DataCollectorService final : public engine::Owner,
                                   public IDataCollectorService,
                                   public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<IDataCollectorService> InitQueue{3006};

    bool IsTester() const override { return false; }
    void UpdateEventsCount(const std::string& eventName, const DataObject& dataToSend) override;
    std::vector<meta::TankProgressData> TanksProgressData() const override;

    int IncomeCurrency() const override;
    int SoftCurrency() const override;
    int HardCurrency() const override;

    // A selected weapon wins over the current one: with "a" current and "b" selected this gives
    // "b", and "a" again once the selection is empty. With both empty the result is empty too.
    std::string WeaponId() const override {
        return selectedWeaponId.empty() ? currentWeaponId : selectedWeaponId;
    }
    int UpgradeShellCount() const override;
    void IncreaseWeaponSwitchedCount(const std::string& weaponId) override;

    int TanksAmount() const override;
    int UpgradeTanksCount() const override;
    // The share already spent, not what is left: a quarter of the fuel remaining is reported as
    // 75.
    int FuelAmountPercent() const override { return currentFuelAmount; }
    int AimAngle() const override { return currentTankAimAngle; }
    // The strength of the shot, unrelated to PlayerTankPower, which comes from the matchmaking
    // record.
    int Power() const override { return currentTankPower; }

    // The lowest int, not 0, when no bot record exists, so a caller must expect a large negative
    // number.
    int BotDifficulty() const override { return dataMediator.GetBotDifficulty(); }
    int Rank() const override;
    int RewardWatcher() const override;
    int ProgressionLoopRewardCount() const override;
    int Turns() const override { return currentTurnsCount; }
    int TurnNumber() const override { return turnNumber; }
    int WeaponSwitch() const override { return currentWeaponSwitchedCount; }
    int WeaponSwitchPerTurn() const override { return currentWeaponSwitchedPerTurnCount; }
    // Backed by another counter than BoxGrab, so the two may differ.
    int BoxesFetched() const override { return boxesGrabbedTotalCount; }
    int ResultExp() const override;
    int PerfectShots() const override;
    int Movements() const override { return currentMovementsCount; }
    int ShotsWithoutDamage() const override { return currentShotsWithoutDamageCount; }
    int TotalTerrainObjectsDestroyed() const override;
    int DamageDoneEnemy() const override { return currentDamageDoneEnemy; }
    int DamageDonePlayer() const override { return currentDamageDonePlayer; }
    // Worked out at the moment of the call, not at the last shot as aim and fuel are; 0 when that
    // side has no vehicle controller.
    int PlayerHP() const override { return dataMediator.GetHealthPercent(true); }
    int EnemyHP() const override { return dataMediator.GetHealthPercent(false); }
    // Read from the side's matchmaking record, with the lowest int standing for no record.
    int PlayerTankPower() const override { return dataMediator.GetVehiclePower(true); }
    int EnemyTankPower() const override { return dataMediator.GetVehiclePower(false); }
    // Without a matching record this is the mediator's VehicleIdTestValue, never an empty text
    // made up here.
    std::string PlayerTank() const override { return dataMediator.GetVehicleId(true); }
    std::string EnemyTank() const override { return dataMediator.GetVehicleId(false); }
    std::string TanksFavorite() const override;
    float MatchWinrate() const override;
    int MatchCount() const override;

    int LevelTime() const override;
    int BoxDrop() const override { return boxesLandedCount; }
    int BoxGrab() const override { return boxesGrabbedCount; }
    std::string Result() const override { return dataMediator.Result(); }
    std::string MapId() const override;
    std::string MapType() const override;
    std::string MatchType() const override;

    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;

private:
    void OnBonusBoxCollected();
    void OnLevelCreated(level::BaseLevel& level);
    void OnLevelEnded(level::BaseLevel& level);
    void ResetTurn();
    void OnTurnStarted(level::Team& team);
    void OnShotStarted(const std::shared_ptr<weapons::ShotData>& shot);
    void OnShootCompleted(level::Team& team);
    void OnOpponentVehicleDamaged(const weapons::DamageData& damage);
    void OnActingVehicleDamaged(const weapons::DamageData& damage);
    void OnActingVehicleMoveStarted();
    void OnAdShown(framework::AdModule module, framework::AdActionResultType result);

    double levelStartTime = 0;  // Seconds of game time.
    int currentWeaponSwitchedCount = 0;
    int currentWeaponSwitchedPerTurnCount = 0;
    int currentTurnsCount = 0;
    int currentMovementsCount = 0;
    int currentShotsWithoutDamageCount = 0;
    int turnNumber = 0;
    int hitsPerTurn = 0;
    // The player's, measured at his last completed shot.
    int currentFuelAmount = 0;    // Fuel used, in percent.
    int currentTankAimAngle = 0;  // Degrees.
    int currentTankPower = 0;     // Percent of full power; a new level keeps the last battle's.
    int currentDamageDoneEnemy = 0;
    int currentDamageDonePlayer = 0;
    std::string lastShotWeaponId;
    std::string currentWeaponId;
    std::string selectedWeaponId;
    // Borrowed pointers, null at first: they keep nothing alive, so they must not be used after
    // the objects they name are gone.
    arena::LevelFlowEvents* levelFlowEvents = nullptr;
    objects::BonusBoxEvents* bonusBoxEvents = nullptr;
    int boxesLandedCount = 0;
    int boxesGrabbedCount = 0;
    int boxesGrabbedTotalCount = 0;
    bool sentTutorPlayerMovementEvent = false;
    int terrainObjectsDestroyed = 0;  // Animals and props, in this battle.
    // Declared last, so it is destroyed first of the members, while the counters above still
    // exist.
    EventDataMediator dataMediator;
};

}  // namespace game::analytics
