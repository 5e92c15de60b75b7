#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "game/enums.h"
#include "game/services/util/loggers.h"
#include "game/services/util/random_utility.h"

namespace game::meta {
class ITanksService;
class IWeaponsService;
}  // namespace game::meta

namespace game::meta {
class TankConfig;
}

namespace game::level {

class IRandomInsanityModeService;
struct RandomInsanityModeConfig;
struct RandomInsanityWeaponSlotData;

using WeightedWeapon = services::Weightable<std::string>;

// The pools of the last three drafts of this run, newest first. A weapon offered lately weighs less in the
// next draft, so that consecutive drafts vary. Nothing of it is stored; it lives as long as the engine.
class RandomInsanityWeaponsCache {
public:
    static constexpr int MaxCacheSize = 3;
    static constexpr float ProbabilityPresenceStep = 0.5F;
    static constexpr float MaxProbability = 100.0F;

    // 100 for an id in no cached pool, else 0, 0.5 or 1.0 for the newest, middle or oldest pool holding it.
    static std::vector<WeightedWeapon> GetWeaponsWithWeight(const std::vector<std::string>& ids);
    static std::vector<std::string> GetCachedWeapons(const std::vector<std::string>& ids);
    static void CacheWeapons(const std::vector<std::string>& ids);
    static void Clear();  // As at the run's start.
};

namespace CommonHelper {

// The catalogue's ships, without the development ones, whose weapon list has exactly `weaponCount` entries.
std::vector<engine::Asset<meta::TankConfig>> GetValidTankConfigs(const meta::ITanksService& tanks,
                                                                 int weaponCount);
// For each ship, the weapon at each position that its list reaches.
std::vector<std::string> GetTankWeapons(const std::vector<engine::Asset<meta::TankConfig>>& tanks,
                                        const std::vector<int>& positions);
// The cells of the slots that pass the test, numbered through all slots.
std::vector<int> FilterWeaponCellIndexes(const std::vector<RandomInsanityWeaponSlotData>& slots,
                                         bool (*test)(const RandomInsanityWeaponSlotData&), int teamsCount);
std::vector<std::string> Distinct(const std::vector<std::string>& ids);

}  // namespace CommonHelper

namespace ListRandomHelper {

// Takes one item by weight and removes it; an item of weight 0 only when all weigh 0 (then the first).
WeightedWeapon GetWeightedRandomListItemOnce(std::vector<WeightedWeapon>& list);
int GetRandomListItemOnce(std::vector<int>& list);
// Uniformly among the items not excluded; throws std::out_of_range when every item is.
int GetRandomListItemOnce(std::vector<int>& list, const std::set<int>& excluded);

}  // namespace ListRandomHelper

// The cells that offer the mode's supply-box weapons.
class BoxWeaponsHelper {
public:
    std::set<int> GetBoxWeaponIndexes(const RandomInsanityModeConfig& config, int teamsCount) const;
};

// The cells that offer weapons that fly straight, in whole draft turns.
class StraightWeaponsHelper {
public:
    std::vector<std::string> GetStraightWeapons(const RandomInsanityModeConfig& config,
                                                const std::vector<engine::Asset<meta::TankConfig>>& tanks,
                                                const meta::IWeaponsService& weapons) const;
    std::set<int> GetStraightWeaponIndexes(const RandomInsanityModeConfig& config, int teamsCount) const;
};

// A slot's own weapons, without the straight ones.
class SlotWeaponsHelper {
public:
    std::vector<WeightedWeapon> GetWeaponsWithWeight(
        const RandomInsanityWeaponSlotData& slot, const std::vector<engine::Asset<meta::TankConfig>>& tanks,
        const std::vector<std::string>& straightWeapons) const;
};

// Draws the weapons that a random insanity battle is drafted from: cells in pairs, one per side, slot by
// slot, some of them turned into straight or box cells.
class RandomInsanityDataAvailableWeaponsGenerator {
public:
    static constexpr int TeamsCount = 2;

    RandomInsanityDataAvailableWeaponsGenerator(const RandomInsanityModeConfig& modeConfig,
                                                const meta::ITanksService& tanks,
                                                const meta::IWeaponsService& weapons);

    std::vector<std::string> Generate();

private:
    services::ColoredLogger logger;
    const RandomInsanityModeConfig& modeConfig;
    const meta::IWeaponsService& weaponsService;
    std::vector<engine::Asset<meta::TankConfig>> validTankConfigs;
    BoxWeaponsHelper boxWeaponsHelper;
    StraightWeaponsHelper straightWeaponsHelper;
    SlotWeaponsHelper slotWeaponsHelper;
};

// The draft of one battle: the pool drawn when it is made, and the picks made on the draft screen by the
// player and by the computer, for each side.
class RandomInsanityData {
public:
    RandomInsanityData(const IRandomInsanityModeService& randomInsanityModeService,
                       const meta::ITanksService& tanksService, const meta::IWeaponsService& weaponsService);
    RandomInsanityData(const RandomInsanityModeConfig& modeConfig, const meta::ITanksService& tanksService,
                       const meta::IWeaponsService& weaponsService);
    // A pool given as it is, for the screen's own previews.
    explicit RandomInsanityData(std::vector<std::string> availableWeapons);

    const std::vector<std::string>& AvailableWeapons() const { return availableWeapons; }

    void SelectWeaponByPlayer(TeamType team, const std::string& weapon);
    void SelectWeaponByEnemy(TeamType team, const std::string& weapon);
    // The player's and the computer's picks for the side, alternating, the player's first. Throws
    // GameModeException when either has none for it, or when they picked different numbers.
    std::vector<std::string> GetTeamWeapons(TeamType team) const;

    const std::map<TeamType, std::vector<std::string>>& TeamWeaponsByPlayer() const {
        return teamWeaponsByPlayer;
    }
    const std::map<TeamType, std::vector<std::string>>& TeamWeaponsByEnemy() const {
        return teamWeaponsByEnemy;
    }

private:
    static void SelectTeamWeapon(std::map<TeamType, std::vector<std::string>>& map, TeamType team,
                                 const std::string& weapon);

    std::vector<std::string> availableWeapons;
    std::map<TeamType, std::vector<std::string>> teamWeaponsByPlayer;
    std::map<TeamType, std::vector<std::string>> teamWeaponsByEnemy;
};

}  // namespace game::level
