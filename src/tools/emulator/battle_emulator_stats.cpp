/*
 * Keeps one side's figures as running averages, so no single shot or win has to be stored.
 * RecordShot and RecordWin fold a new value into the mean using the count before it, and ToString
 * prints the result for the summary.
 */
#include "tools/emulator/battle_emulator_stats.h"

#include <fmt/format.h>

#include <algorithm>

namespace tools::emulator {

TankStats::TankStats(std::string tankId, int upgradesLevel, const std::vector<std::string>& weaponIds,
                     int maxHp, int aiDifficulty, std::string tankName)
    : tankName(std::move(tankName)),
      tankId(std::move(tankId)),
      upgradesLevel(upgradesLevel),
      maxHp(maxHp),
      aiDifficulty(aiDifficulty) {
    // Called only to create the entry; a repeated id finds the existing one.
    for (const std::string& weaponId : weaponIds) {
        Weapon(weaponId);
    }
}

// A linear search over a vector, which keeps the order of insertion for ToString. The returned
// reference holds only until a new weapon is added, as that may move the entries.
WeaponStats& TankStats::Weapon(const std::string& weaponId) {
    const auto found =
        std::ranges::find_if(weaponStats, [&](const auto& entry) { return entry.first == weaponId; });
    if (found != weaponStats.end()) {
        return found->second;
    }
    return weaponStats.emplace_back(weaponId, WeaponStats{}).second;
}

void TankStats::RecordShot(const std::string& weaponId, float damage) {
    WeaponStats& stats = Weapon(weaponId);
    const auto shots = static_cast<float>(stats.shotsCount);
    // With an average of 20 over 2 shots, a new 50 gives (50 + 20 * 2) / 3 = 30. The count may
    // rise only afterwards.
    stats.averageDamage = (damage + stats.averageDamage * shots) / (shots + 1);
    ++stats.shotsCount;
}

void TankStats::RecordWin(int hp, int shotsToWin) {
    const auto won = static_cast<float>(battlesWon);
    averageHpWhenWon = (averageHpWhenWon * won + static_cast<float>(hp)) / (won + 1);
    averageShotsToWin = (averageShotsToWin * won + static_cast<float>(shotsToWin)) / (won + 1);
    // Both averages above are weighted by the old count, so this comes last.
    ++battlesWon;
}

std::string TankStats::ToString(int totalBattlesCount) const {
    std::string text = fmt::format("{}: {}, Lvl {}, HP {}, Difficulty {}\n", tankName, tankId, upgradesLevel,
                                   maxHp, aiDifficulty);
    // The share of battles won, from 0 to 1: 1 win in 4 prints 0.25. The casts avoid integer
    // division.
    text += fmt::format("AvgWin {:.2f}\n",
                        static_cast<float>(battlesWon) / static_cast<float>(totalBattlesCount));
    text += fmt::format("AvgHP {:.0f}\n", averageHpWhenWon);
    text += fmt::format("AvgShot {:.2f}\n", averageShotsToWin);
    for (const auto& [weaponId, stats] : weaponStats) {
        text += fmt::format("{}: ShotsCount {}, AvgDmg {:.0f}\n", weaponId, stats.shotsCount,
                            stats.averageDamage);
    }
    return text;
}

}  // namespace tools::emulator
