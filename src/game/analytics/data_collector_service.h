/*
 * Lets the event records read player and battle values through one interface, whatever place a
 * value is kept in. The records call the const getters while an event is being built, so a getter
 * has to answer for that moment. UpdateEventsCount and IncreaseWeaponSwitchedCount are the two
 * calls that may change the collector's state.
 */
#pragma once

#include <string>
#include <vector>

#include "game/analytics/data_object.h"
#include "game/enums.h"

namespace game::meta {
// The declaration is enough for the return type below; code that calls TanksProgressData needs the
// full struct.
struct TankProgressData;
}

namespace game::analytics {

// The numbers that the game's analytics events and user properties carry: the player's stored state, read
// when asked for, and what happens in the current battle, counted from its events.
class IDataCollectorService {
public:
    virtual ~IDataCollectorService() = default;

    virtual bool IsTester() const = 0;
    // SendEvent calls this before the event goes out, with the parameters the record chose, not
    // the caller's raw ones.
    virtual void UpdateEventsCount(const std::string& eventName, const DataObject& dataToSend) = 0;
    virtual std::vector<meta::TankProgressData> TanksProgressData() const = 0;

    virtual int IncomeCurrency() const = 0;
    virtual int SoftCurrency() const = 0;
    virtual int HardCurrency() const = 0;

    virtual std::string WeaponId() const = 0;
    virtual int UpgradeShellCount() const = 0;
    virtual void IncreaseWeaponSwitchedCount(const std::string& weaponId) = 0;

    virtual int TanksAmount() const = 0;
    virtual int UpgradeTanksCount() const = 0;
    virtual int FuelAmountPercent() const = 0;
    virtual int AimAngle() const = 0;
    virtual int Power() const = 0;

    virtual int BotDifficulty() const = 0;
    virtual int Rank() const = 0;
    // The user properties send just whether this is above zero.
    virtual int RewardWatcher() const = 0;
    virtual int ProgressionLoopRewardCount() const = 0;
    virtual int Turns() const = 0;
    virtual int TurnNumber() const = 0;
    virtual int WeaponSwitch() const = 0;
    // Goes into the turn events, while WeaponSwitch goes into match and fight end events as the
    // total.
    virtual int WeaponSwitchPerTurn() const = 0;
    virtual int BoxesFetched() const = 0;
    virtual int ResultExp() const = 0;
    virtual int PerfectShots() const = 0;
    virtual int Movements() const = 0;
    virtual int ShotsWithoutDamage() const = 0;
    virtual int TotalTerrainObjectsDestroyed() const = 0;
    virtual int DamageDoneEnemy() const = 0;
    virtual int DamageDonePlayer() const = 0;
    virtual int PlayerHP() const = 0;
    virtual int EnemyHP() const = 0;
    virtual int PlayerTankPower() const = 0;
    virtual int EnemyTankPower() const = 0;
    virtual std::string PlayerTank() const = 0;
    virtual std::string EnemyTank() const = 0;
    virtual std::string TanksFavorite() const = 0;
    virtual float MatchWinrate() const = 0;
    virtual int MatchCount() const = 0;

    virtual int LevelTime() const = 0;
    virtual int BoxDrop() const = 0;
    virtual int BoxGrab() const = 0;
    // Compared with the Win, Lose and Draw values to choose whose health a match finish event
    // carries.
    virtual std::string Result() const = 0;
    virtual std::string MapId() const = 0;
    virtual std::string MapType() const = 0;
    virtual std::string MatchType() const = 0;
};

}  // namespace game::analytics
