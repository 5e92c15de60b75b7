#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tools::emulator {

// One weapon's figures over a run.
struct WeaponStats {
    int shotsCount = 0;
    float averageDamage = 0;  // Per shot, to the other side.
};

// One side's figures over a run.
struct TankStats {
    TankStats() = default;
    // The weapon entries start at zero, one for each of the ship's weapons, in its order.
    TankStats(std::string tankId, int upgradesLevel, const std::vector<std::string>& weaponIds, int maxHp,
              int aiDifficulty, std::string tankName);

    // Made when missing, after the others.
    WeaponStats& Weapon(const std::string& weaponId);
    void RecordShot(const std::string& weaponId, float damage);
    void RecordWin(int hp, int shotsToWin);
    std::string ToString(int totalBattlesCount) const;

    std::string tankName;
    std::string tankId;
    int upgradesLevel = 0;
    int maxHp = 0;
    int aiDifficulty = 0;
    std::vector<std::pair<std::string, WeaponStats>> weaponStats;
    int battlesWon = 0;
    float averageShotsToWin = 0;  // Own turns.
    float averageHpWhenWon = 0;
};

}  // namespace tools::emulator
