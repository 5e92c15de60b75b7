/*
 * Draws the weapon pool of a random insanity battle and keeps what each side picks from it. The
 * generator numbers the pool's cells across all slots, decides which cells get box or straight
 * weapons, and fills the rest from the weapons that valid tanks carry at the slot's positions.
 * Draws are weighted by a shared cache of recent pools, so weapons seen lately come up less often;
 * each generated pool enters that cache and shifts the next draw. RandomInsanityData holds the
 * finished pool, collects the picks and joins them into one list per team.
 */
#include "game/battle/level/random_insanity/random_insanity_data.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/enum.h"
#include "engine/core/global.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "game/battle/level/game_mode_services.h"
#include "game/battle/level/level_configs.h"
#include "game/battle/level/random_insanity/random_insanity_mode_config.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/content/configs/weapon_config.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/weapons_service.h"

namespace game::level {

namespace {

// State shared by the static cache methods. The map is derived from the list of pools and must be
// rebuilt whenever that list changes.
struct WeaponsCacheState {
    std::vector<std::vector<std::string>> cache;
    std::map<std::string, int> weaponsCachePresence;  // 3 for the newest pool, down to 1.
};

WeaponsCacheState& CacheState() {
    return engine::Global<WeaponsCacheState>();
}

}  // namespace

// Gives each id a weight that falls the more recently it was in a pool. With room for three pools,
// an id of the newest has presence 3 and weight 0, one last seen in the middle pool gets one step,
// in the oldest two steps, and an unknown id the full MaxProbability. Order and duplicates of the
// input are kept.
std::vector<WeightedWeapon> RandomInsanityWeaponsCache::GetWeaponsWithWeight(
    const std::vector<std::string>& ids) {
    const auto& weaponsCachePresence = CacheState().weaponsCachePresence;
    std::vector<WeightedWeapon> weighted;
    weighted.reserve(ids.size());
    for (const std::string& id : ids) {
        const auto presence = weaponsCachePresence.find(id);
        const float weight =
            presence == weaponsCachePresence.end()
                ? MaxProbability
                : static_cast<float>(MaxCacheSize - presence->second) * ProbabilityPresenceStep;
        weighted.emplace_back(id, weight);
    }
    return weighted;
}

// Tells which of the ids appeared in a remembered pool, in the order given.
std::vector<std::string> RandomInsanityWeaponsCache::GetCachedWeapons(const std::vector<std::string>& ids) {
    const auto& weaponsCachePresence = CacheState().weaponsCachePresence;
    std::vector<std::string> cached;
    std::ranges::copy_if(ids, std::back_inserter(cached),
                         [&](const std::string& id) { return weaponsCachePresence.contains(id); });
    return cached;
}

void RandomInsanityWeaponsCache::CacheWeapons(const std::vector<std::string>& ids) {
    auto& [cache, weaponsCachePresence] = CacheState();
    // The newest pool sits at the front, so trimming from the back drops the oldest.
    cache.insert(cache.begin(), ids);
    while (std::ssize(cache) > MaxCacheSize) {
        cache.pop_back();
    }
    // Rebuilt from nothing, as ids found only in a dropped pool would otherwise keep their old
    // presence.
    weaponsCachePresence.clear();
    // From the oldest to the newest, so that an id keeps the presence of the newest pool holding it.
    for (int position = static_cast<int>(cache.size()) - 1; position >= 0; --position) {
        for (const std::string& id : cache[position]) {
            // With room for three and the pools [a, b] and then [b, c], newest first, the older
            // gives b and c the value 2, then the newer gives a and b the value 3. So b ends at 3
            // and c at 2.
            weaponsCachePresence[id] = MaxCacheSize - position;
        }
    }
}

// Empties the pools and the presence map together, after which every id weighs the full
// MaxProbability again.
void RandomInsanityWeaponsCache::Clear() {
    CacheState() = {};
}

std::vector<engine::Asset<meta::TankConfig>> CommonHelper::GetValidTankConfigs(
    const meta::ITanksService& tanks, int weaponCount) {
    std::vector<engine::Asset<meta::TankConfig>> valid;
    for (auto& config : tanks.GetAllTankConfigs(true)) {
        // The count must match exactly, so that the slots' positions can be applied to the weapon
        // list of each tank kept.
        if (std::ssize(config->Weapons()) == weaponCount) {
            valid.push_back(std::move(config));
        }
    }
    return valid;
}

// Collects the ids tank by tank. Tanks that share a weapon yield its id more than once, so callers
// pass the result through Distinct.
std::vector<std::string> CommonHelper::GetTankWeapons(
    const std::vector<engine::Asset<meta::TankConfig>>& tanks, const std::vector<int>& positions) {
    std::vector<std::string> weapons;
    for (const auto& tank : tanks) {
        const auto& list = tank->Weapons();
        for (const int position : positions) {
            // A position outside a tank's list is skipped rather than treated as an error.
            if (position >= 0 && position < std::ssize(list)) {
                weapons.push_back(list[position].id);
            }
        }
    }
    return weapons;
}

// Lists the cells of the slots that pass the test. Each slot takes teamsCount times its iterations
// in a row: for two teams and iterations 1, 2 and 1 the slots hold cells 0-1, 2-5 and 6-7, so a
// test passed only by the second returns 2, 3, 4 and 5.
std::vector<int> CommonHelper::FilterWeaponCellIndexes(const std::vector<RandomInsanityWeaponSlotData>& slots,
                                                       bool (*test)(const RandomInsanityWeaponSlotData&),
                                                       int teamsCount) {
    std::vector<int> cells;
    int count = 0;
    for (const RandomInsanityWeaponSlotData& slot : slots) {
        const int slotCells = teamsCount * slot.iterations;
        if (test(slot)) {
            for (int cell = count; cell < count + slotCells; ++cell) {
                cells.push_back(cell);
            }
        }
        // Slots that fail the test advance the count too; without this the numbers would not match
        // those that Generate walks through.
        count += slotCells;
    }
    return cells;
}

// Keeps the first occurrence of each id and so the original order. Each id is searched for in the
// result, which suits short lists.
std::vector<std::string> CommonHelper::Distinct(const std::vector<std::string>& ids) {
    std::vector<std::string> distinct;
    for (const std::string& id : ids) {
        if (std::ranges::find(distinct, id) == distinct.end()) {
            distinct.push_back(id);
        }
    }
    return distinct;
}

namespace {

// Both ends are included: start 2 and end 4 give 2, 3 and 4. An end below the start gives none.
std::vector<int> Positions(const RandomInsanityWeaponSlotData& slot) {
    std::vector<int> positions;
    for (int position = slot.startIndex; position <= slot.endIndex; ++position) {
        positions.push_back(position);
    }
    return positions;
}

// A chance in percent, against a draw from 0.1 to 100: 100 always passes, below 0.1 never.
bool Succeeds(float probability) {
    return probability >= engine::Random().Range(0.1F, RandomInsanityWeaponsCache::MaxProbability);
}

// Cells pair up as an even one and the odd one after it: the partner of 4 is 5, and that of 5 is
// 4.
int Partner(int cell) {
    return cell % 2 == 0 ? cell + 1 : cell - 1;
}

// Uses an item's own ToString where it has one, such as a weighted weapon, and the engine's
// conversion for plain ids and numbers.
template <class T>
std::string JoinAll(const T& items) {
    std::vector<std::string> texts;
    for (const auto& item : items) {
        if constexpr (requires { item.ToString(); }) {
            texts.push_back(item.ToString());
        } else {
            texts.push_back(engine::ToText(item));
        }
    }
    return engine::Join(",", texts);
}

}  // namespace

// Draws one item with a chance in proportion to its weight and removes it from the caller's list,
// so further draws from that list cannot return the same entry.
WeightedWeapon ListRandomHelper::GetWeightedRandomListItemOnce(std::vector<WeightedWeapon>& list) {
    if (list.empty()) {
        throw std::out_of_range("No weapon left to draw");
    }
    const float total = services::RandomUtility::TotalWeight(list);
    // Stands when no weight is above 0, for instance when all candidates were in the newest pool:
    // the first entry is then taken without a random draw.
    auto taken = list.begin();
    if (total > 0) {
        // For weights 100, 0 and 50 the total is 150. A draw of 0.5 gives the target 75 and picks
        // the first, while 0.8 gives 120 and picks the third.
        const float target = engine::Random().Value() * total;
        float running = 0;
        auto lastPositive = list.end();
        for (auto item = list.begin(); item != list.end(); ++item) {
            // Without this skip, a target of exactly 0 would pick a leading item of weight 0.
            if (item->Weight() <= 0) {
                continue;
            }
            lastPositive = item;
            running += item->Weight();
            if (running >= target) {
                break;
            }
        }
        // Rounding may leave the walk just short of the target: the last weighted item is then drawn.
        taken = lastPositive;
    }
    // Copied before the erase, which invalidates the iterator.
    WeightedWeapon item = *taken;
    list.erase(taken);
    return item;
}

// Draws evenly among the entries and removes the one drawn. An empty list throws.
int ListRandomHelper::GetRandomListItemOnce(std::vector<int>& list) {
    if (list.empty()) {
        throw std::out_of_range("No item left to draw");
    }
    const auto index = engine::Random().Index(list);
    const int item = list[index];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return item;
}

// As above, but excluded values cannot be drawn and stay in the list for later draws.
int ListRandomHelper::GetRandomListItemOnce(std::vector<int>& list, const std::set<int>& excluded) {
    std::vector<int> allowed;
    std::ranges::copy_if(list, std::back_inserter(allowed),
                         [&](int item) { return !excluded.contains(item); });
    // A list with nothing but excluded values throws as well, so callers must check for an allowed
    // one beforehand.
    if (allowed.empty()) {
        throw std::out_of_range("Every remaining item is excluded");
    }
    const int item = allowed[engine::Random().Index(allowed)];
    // The index belongs to the filtered copy, so the value has to be looked up again in the
    // caller's list.
    list.erase(std::ranges::find(list, item));
    return item;
}

// Picks the cells that take a box weapon, among the slots that allow them. Each configured
// probability is one separate try for one more cell.
std::set<int> BoxWeaponsHelper::GetBoxWeaponIndexes(const RandomInsanityModeConfig& config,
                                                    int teamsCount) const {
    std::vector<int> candidates = CommonHelper::FilterWeaponCellIndexes(
        config.weaponSlotsData,
        [](const RandomInsanityWeaponSlotData& slot) { return slot.includeBoxWeapons; }, teamsCount);
    const auto& probabilities = config.BoxWeaponsAppearProbabilities();
    // Never more tries than candidates, so the list cannot run empty; probabilities beyond that
    // number are ignored.
    const int draws = static_cast<int>(std::min(probabilities.size(), candidates.size()));
    std::set<int> cells;
    std::set<int> excluded;
    for (int i = 0; i < draws; ++i) {
        if (!Succeeds(probabilities[i])) {
            continue;
        }
        // The settings leave enough candidates; when every one left is the excluded partner, none is drawn.
        const bool anyAllowed =
            std::ranges::any_of(candidates, [&](int cell) { return !excluded.contains(cell); });
        if (!anyAllowed) {
            break;
        }
        const int cell = ListRandomHelper::GetRandomListItemOnce(candidates, excluded);
        cells.insert(cell);
        // An exclusion lasts until the next cell is drawn. A failed chance skips this step and
        // leaves it in place.
        excluded.clear();
        if (cell % 2 == 0) {
            excluded.insert(cell + 1);
        }
    }
    return cells;
}

// Finds the direct-fire weapons among those that valid tanks carry at the positions of the flagged
// slots. The ids are made distinct first, so that each weapon is looked up once and a weapon
// shared by several tanks does not get extra entries in the draw.
std::vector<std::string> StraightWeaponsHelper::GetStraightWeapons(
    const RandomInsanityModeConfig& config, const std::vector<engine::Asset<meta::TankConfig>>& tanks,
    const meta::IWeaponsService& weapons) const {
    std::vector<std::string> ids;
    for (const RandomInsanityWeaponSlotData& slot : config.weaponSlotsData) {
        if (slot.filterOutStraightWeapons) {
            for (std::string& id : CommonHelper::GetTankWeapons(tanks, Positions(slot))) {
                ids.push_back(std::move(id));
            }
        }
    }
    std::vector<std::string> straight;
    for (const auto& weapon : weapons.GetConfigs(CommonHelper::Distinct(ids))) {
        if (weapon->MotionType() == content::WeaponMotionTypes::Direct) {
            straight.push_back(weapon->id);
        }
    }
    return straight;
}

// Picks the cells that take a straight weapon. Successful chances work in twos: the first draws a
// random cell, the next takes that cell's partner without a draw. If the first draws 4, the next
// success adds 5.
std::set<int> StraightWeaponsHelper::GetStraightWeaponIndexes(const RandomInsanityModeConfig& config,
                                                              int teamsCount) const {
    std::vector<int> candidates = CommonHelper::FilterWeaponCellIndexes(
        config.weaponSlotsData,
        [](const RandomInsanityWeaponSlotData& slot) { return slot.filterOutStraightWeapons; }, teamsCount);
    const auto& probabilities = config.StraightWeaponsAppearProbabilities();
    const int draws = static_cast<int>(std::min(probabilities.size(), candidates.size()));
    std::set<int> cells;
    // The drawn cell whose partner is still to be added. A failed chance in between leaves it
    // waiting, and if no further success comes, the cell stays alone.
    std::optional<int> pending;
    for (int i = 0; i < draws; ++i) {
        if (!Succeeds(probabilities[i])) {
            continue;
        }
        if (pending) {
            cells.insert(Partner(*pending));
            pending.reset();
        } else {
            const int cell = ListRandomHelper::GetRandomListItemOnce(candidates);
            cells.insert(cell);
            pending = cell;
        }
    }
    return cells;
}

// Builds the weighted weapons of one slot. The straight ones are left out of every slot's list,
// flagged or not, so they enter the pool only through straight cells or the box list.
std::vector<WeightedWeapon> SlotWeaponsHelper::GetWeaponsWithWeight(
    const RandomInsanityWeaponSlotData& slot, const std::vector<engine::Asset<meta::TankConfig>>& tanks,
    const std::vector<std::string>& straightWeapons) const {
    std::vector<std::string> ids;
    for (const std::string& id :
         CommonHelper::Distinct(CommonHelper::GetTankWeapons(tanks, Positions(slot)))) {
        if (std::ranges::find(straightWeapons, id) == straightWeapons.end()) {
            ids.push_back(id);
        }
    }
    return RandomInsanityWeaponsCache::GetWeaponsWithWeight(ids);
}

// The valid tanks are gathered once here, as the straight weapons and each slot's list are all
// built from them.
RandomInsanityDataAvailableWeaponsGenerator::RandomInsanityDataAvailableWeaponsGenerator(
    const RandomInsanityModeConfig& modeConfig, const meta::ITanksService& tanks,
    const meta::IWeaponsService& weapons)
    : logger(engine::Color{1, 0, 1, 1}, "[Random insanity]"),
      modeConfig(modeConfig),
      weaponsService(weapons),
      validTankConfigs(CommonHelper::GetValidTankConfigs(tanks, modeConfig.ReferenceTankWeaponCount())) {}

// Chooses the special cells first, then fills the pool cell by cell in slot order and finally
// records it in the cache. Each call therefore changes the weights of the next.
std::vector<std::string> RandomInsanityDataAvailableWeaponsGenerator::Generate() {
    std::vector<WeightedWeapon> box =
        RandomInsanityWeaponsCache::GetWeaponsWithWeight(modeConfig.BoxWeapons());
    const std::set<int> boxCells = boxWeaponsHelper.GetBoxWeaponIndexes(modeConfig, TeamsCount);
    logger.Log("Weighted box weapons: " + JoinAll(box));
    logger.Log("Box weapons indexes: " + JoinAll(boxCells));

    const std::vector<std::string> straightIds =
        straightWeaponsHelper.GetStraightWeapons(modeConfig, validTankConfigs, weaponsService);
    std::vector<WeightedWeapon> straight = RandomInsanityWeaponsCache::GetWeaponsWithWeight(straightIds);
    const std::set<int> straightCells =
        straightWeaponsHelper.GetStraightWeaponIndexes(modeConfig, TeamsCount);
    logger.Log("Weighted straight weapons: " + JoinAll(straight));
    logger.Log("Straight weapons indexes: " + JoinAll(straightCells));

    std::vector<std::string> pool;
    // Runs on across the slots in the same numbering as FilterWeaponCellIndexes, which is what
    // makes the chosen cell sets fit.
    int cell = 0;
    const auto& slots = modeConfig.WeaponSlotsData();
    for (int s = 0; s < std::ssize(slots); ++s) {
        // Made anew for each slot, while the box and straight lists live through the whole loop
        // and shrink with each draw from them.
        std::vector<WeightedWeapon> tier =
            slotWeaponsHelper.GetWeaponsWithWeight(slots[s], validTankConfigs, straightIds);
        logger.Log(engine::Format("Weighted tier {0} weapons: {1}", s, JoinAll(tier)));
        for (int i = 0; i < TeamsCount * slots[s].iterations; ++i, ++cell) {
            // A cell in both sets gets a straight weapon. This must be a reference, since the draw
            // has to remove the weapon from the list itself; a list that has run empty makes the
            // draw throw std::out_of_range.
            std::vector<WeightedWeapon>& source =
                straightCells.contains(cell) ? straight : (boxCells.contains(cell) ? box : tier);
            pool.push_back(ListRandomHelper::GetWeightedRandomListItemOnce(source).value);
        }
    }

    // Must come before the pool is cached, or every weapon in it would count as repeating.
    const std::vector<std::string> repeating = RandomInsanityWeaponsCache::GetCachedWeapons(pool);
    RandomInsanityWeaponsCache::CacheWeapons(pool);
    if (!repeating.empty()) {
        logger.LogWarning("Repeating weapons: " + JoinAll(repeating));
    }
    logger.Log("Results: " + JoinAll(pool));
    return pool;
}

// Reads the mode's settings from the service, which must have a config at this point, as it is
// dereferenced at once.
RandomInsanityData::RandomInsanityData(const IRandomInsanityModeService& randomInsanityModeService,
                                       const meta::ITanksService& tanksService,
                                       const meta::IWeaponsService& weaponsService)
    : RandomInsanityData(*randomInsanityModeService.Config(), tanksService, weaponsService) {}

// Building the data this way draws a new pool and also records it in the shared cache.
RandomInsanityData::RandomInsanityData(const RandomInsanityModeConfig& modeConfig,
                                       const meta::ITanksService& tanksService,
                                       const meta::IWeaponsService& weaponsService)
    : availableWeapons(
          RandomInsanityDataAvailableWeaponsGenerator(modeConfig, tanksService, weaponsService).Generate()) {}

// Takes a finished pool as it is: nothing is drawn and the cache stays untouched.
RandomInsanityData::RandomInsanityData(std::vector<std::string> availableWeapons)
    : availableWeapons(std::move(availableWeapons)) {}

void RandomInsanityData::SelectWeaponByPlayer(TeamType team, const std::string& weapon) {
    SelectTeamWeapon(teamWeaponsByPlayer, team, weapon);
}

void RandomInsanityData::SelectWeaponByEnemy(TeamType team, const std::string& weapon) {
    SelectTeamWeapon(teamWeaponsByEnemy, team, weapon);
}

// The first pick creates the team's list. Later ones are appended, and their order matters because
// GetTeamWeapons pairs the two lists by position.
void RandomInsanityData::SelectTeamWeapon(std::map<TeamType, std::vector<std::string>>& map, TeamType team,
                                          const std::string& weapon) {
    map[team].push_back(weapon);
}

// Joins the picks made for a team by the player and by the enemy, alternating and starting with
// the player's: a, b and c, d give a, c, b, d.
std::vector<std::string> RandomInsanityData::GetTeamWeapons(TeamType team) const {
    const auto byPlayer = teamWeaponsByPlayer.find(team);
    const auto byEnemy = teamWeaponsByEnemy.find(team);
    // Both must have picked at least once for this team, so this can only be called after the
    // picks are made.
    if (byPlayer == teamWeaponsByPlayer.end() || byEnemy == teamWeaponsByEnemy.end()) {
        throw GameModeException(GameMode::RandomInsanity,
                                engine::Format("No weapons found for team {0}", engine::EnumName(team)));
    }
    const auto& player = byPlayer->second;
    const auto& enemy = byEnemy->second;
    // Equal lengths are required, as the loop below reads both lists with one index.
    if (player.size() != enemy.size()) {
        throw GameModeException(GameMode::RandomInsanity, "Wrong weapons count");
    }
    std::vector<std::string> weapons;
    for (std::size_t i = 0; i < player.size(); ++i) {
        weapons.push_back(player[i]);
        weapons.push_back(enemy[i]);
    }
    return weapons;
}

}  // namespace game::level
