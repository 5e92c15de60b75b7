/*
 * Turns a pool id into a Reward: SelectLines chooses lines, AddLine turns them into items,
 * following list lines into other pools, and ValidatePoolReward logs the outcome. Checking
 * availability and selecting both recurse into listed pools and both can write to the player's
 * prefs, so even asking has side effects. A short-lived helper loads a pool's numbers from the
 * prefs and must exist before they are read. Pools with a drop size limit pick by weight; the
 * others roll percentages in line order.
 */
#include "game/meta/rewards/reward_pool.h"

#include <algorithm>
#include <set>

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "framework/custom_debug.h"
#include "framework/util/collections.h"
#include "game/content/external_game_settings_service.h"
#include "game/content/settings/pool_settings.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/upgrade_services.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/meta/prefs/progression_prefs.h"
#include "game/meta/prefs/statistics_prefs.h"
#include "game/meta/prefs/store_prefs.h"
#include "game/meta/rewards/content_database.h"
#include "game/meta/rewards/content_items.h"
#include "game/services/cached_services.h"

namespace game::meta {
namespace {

using content::ExternalPoolItemsConfig;
using content::RewardItem;
namespace CachedServices = services::CachedServices;

std::string Describing(const RewardItem& line) {
    return engine::Format("{0} ({1} {2})", line.Id(), line.Type(), line.Field());
}

// The player's numbers of one pool's lines, loaded from the prefs at its making: their current chances and
// what they have left. Made afresh for every look at the pool; the reward pool keeps the numbers.
class RewardItemProbabilityHelper {
public:
    // Overwrites the cached numbers with the prefs' values, or with the line's defaults where the
    // prefs have none. Ids must be unique within the pool because both the cache and the prefs
    // find a line by its id, so two lines with one id would share their numbers.
    RewardItemProbabilityHelper(const ExternalPoolItemsConfig& pool, RewardPoolPrefs& prefs,
                                RewardLineStates& lines)
        : pool(pool), prefs(prefs), lines(lines) {
        std::set<std::string> ids;
        for (const RewardItem& line : pool.Items()) {
            line.ValidateId();
            if (!ids.insert(line.Id()).second) {
                throw ContentException("Item with id " + line.Id() + " is listed twice inside pool " +
                                       pool.Id());
            }
            RewardLineState& state = lines[line.Id()];
            state.probability = prefs.GetProbability(line.Id(), line.DefaultProbability());
            state.availableAmount = prefs.GetAvailableAmount(line.Id(), line.DefaultAvailableAmount());
        }
    }

    // The line must belong to the pool this helper was made for: the lookup is not checked, and
    // relies on the constructor having loaded every line.
    int Probability(const RewardItem& line) const { return lines.find(line.Id())->second.probability; }
    int AvailableAmount(const RewardItem& line) const {
        return lines.find(line.Id())->second.availableAmount;
    }

    // A line at 20 with an increase of 5 goes to 25. Without an increase the chance stays the same
    // but is still stored. There is no upper limit here, since the roll treats anything from 99 up
    // as certain.
    void RaiseAfterMiss(const RewardItem& line) {
        Require(line);
        int& probability = lines.find(line.Id())->second.probability;
        if (const auto increase = line.ProbabilityIncrease()) {
            probability += *increase;
        }
        prefs.SetProbability(line.Id(), probability);
    }

    // Leaves the chance as it is, including what earlier misses added; Reset is what brings it
    // back to the default. Once the amount reaches 0, IsRewardItemAvailable turns the line down.
    void TakeOne(const RewardItem& line) {
        Require(line);
        const int left = prefs.GetAvailableAmount(line.Id(), line.DefaultAvailableAmount()) - 1;
        lines.find(line.Id())->second.availableAmount = left;
        prefs.SetAvailableAmount(line.Id(), left);
    }

    // Restores amounts and chances for the whole pool, so the gains from misses are lost too.
    void Reset() {
        for (const RewardItem& line : pool.Items()) {
            lines[line.Id()] = {line.DefaultProbability(), line.DefaultAvailableAmount()};
            prefs.SetProbability(line.Id(), line.DefaultProbability());
            prefs.SetAvailableAmount(line.Id(), line.DefaultAvailableAmount());
        }
    }

private:
    // Compares addresses, so a copy of a line is refused even if its id matches.
    void Require(const RewardItem& line) const {
        const auto& poolLines = pool.Items();
        if (std::ranges::none_of(poolLines, [&](const RewardItem& each) { return &each == &line; })) {
            throw ContentException("Couldn't find item with id " + line.Id() + " inside pool " + pool.Id());
        }
    }

    const ExternalPoolItemsConfig& pool;
    RewardPoolPrefs& prefs;
    RewardLineStates& lines;  // The pool's entry of the reward pool's numbers.
};

// Equal or reversed bounds give valueMin without a roll. Range leaves out its upper end, so 2 and
// 5 give 2, 3 or 4.
int DrawQuantity(int valueMin, int valueMax) {
    return valueMax <= valueMin ? valueMin : engine::Random().Range(valueMin, valueMax);
}

// The first candidate whose running sum of weights reaches a uniform share of the total.
std::size_t WeightedPick(const std::vector<const RewardItem*>& candidates) {
    // Candidates must not be empty, as the result is used as an index. Weights 1, 3 and 6 total
    // 10; a random value of 0.35 makes the target 3.5, the running sums are 1 and then 4, so index
    // 1 wins. Negative weights count as 0.
    long long total = 0;
    for (const RewardItem* line : candidates) {
        total += std::max(line->Weight(), 0);
    }
    // With no positive weight there is nothing to share out, so the first candidate is taken.
    if (total == 0) {
        return 0;
    }
    const double target = static_cast<double>(engine::Random().Value()) * static_cast<double>(total);
    long long sum = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        sum += std::max(candidates[i]->Weight(), 0);
        if (static_cast<double>(sum) >= target) {
            return i;
        }
    }
    return candidates.size() - 1;
}

}  // namespace

// Keeps references to the database and the prefs, so both must outlive the pool.
RewardPool::RewardPool(const ContentDatabase& database, RewardPoolPrefs& prefs, bool useDevSettings)
    : database(database), prefs(prefs), useDevSettings(useDevSettings) {}

const ExternalPoolItemsConfig& RewardPool::Pool(const std::string& poolId) const {
    return CachedServices::ExternalGameSettingsService()->GetPoolItems(poolId, useDevSettings);
}

std::shared_ptr<IContentItem> RewardPool::GetContentItem(const std::string& id) const {
    return database.Get(id);
}

// Selection stores its changes to the prefs before the caller sees the reward, so a chance-based
// draw that is never applied still counts.
std::shared_ptr<Reward> RewardPool::GetPoolReward(const std::string& poolId,
                                                  const std::vector<std::string>& unlockWeaponIds) {
    auto reward = std::make_shared<Reward>();
    for (const RewardItem* line : SelectLines(poolId, unlockWeaponIds)) {
        AddLine(*reward, *line, 1, unlockWeaponIds);
    }
    ValidatePoolReward(poolId, *reward);
    return reward;
}

bool RewardPool::IsRewardItemAvailable(const RewardItem& line, int availableAmount,
                                       const std::vector<std::string>& unlockWeaponIds) {
    // Comes first so that a spent list line does not lead into its pool, where the check could
    // reset that pool.
    if (availableAmount < 1) {
        return false;
    }
    if (line.Type() == ItemList) {
        return IsPoolAvailable(line.Field(), unlockWeaponIds);
    }
    if (line.Type() != SingleItem) {
        throw ContentException("wrong Type parameter in " + Describing(line));
    }
    const auto item = GetContentItem(line.Field());
    if (const IConditional* conditional = item->Conditional(); conditional && !conditional->IsAvailable()) {
        return false;
    }
    // A weapon unlock needs its weapon among the given ids; passing an empty list shuts all of
    // them out.
    if (const auto* weapon = AsKind<IWeaponUnlockItem>(*item)) {
        return framework::Contains(unlockWeaponIds, weapon->WeaponId());
    }
    return true;
}

// Not a pure question: a cycle pool with nothing left is reset here. The answer is then true
// without a second look, so lines barred by a condition or a missing weapon id can still leave the
// later selection empty.
bool RewardPool::IsPoolAvailable(const std::string& poolId, const std::vector<std::string>& unlockWeaponIds) {
    const ExternalPoolItemsConfig& pool = Pool(poolId);
    RewardItemProbabilityHelper helper(pool, prefs, lineStates[poolId]);
    const auto isAvailable = [&](const RewardItem& line) {
        return IsRewardItemAvailable(line, helper.AvailableAmount(line), unlockWeaponIds);
    };
    if (std::ranges::any_of(pool.Items(), isAvailable)) {
        return true;
    }
    if (pool.Type() != ExternalPoolItemsConfig::TypeCycle) {
        return false;
    }
    helper.Reset();
    return true;
}

// The returned pointers refer to the pool's own lines, so they are valid only as long as its
// settings are.
std::vector<const RewardItem*> RewardPool::SelectLines(const std::string& poolId,
                                                       const std::vector<std::string>& unlockWeaponIds) {
    const ExternalPoolItemsConfig& pool = Pool(poolId);
    // Nested looks may add pools to lineStates while this helper holds a reference into it;
    // std::map keeps such references valid, which a vector or a flat map would not.
    RewardItemProbabilityHelper helper(pool, prefs, lineStates[poolId]);
    const auto availableLines = [&] {
        std::vector<const RewardItem*> lines;
        for (const RewardItem& line : pool.Items()) {
            if (IsRewardItemAvailable(line, helper.AvailableAmount(line), unlockWeaponIds)) {
                lines.push_back(&line);
            }
        }
        return lines;
    };
    std::vector<const RewardItem*> available = availableLines();
    // An exhausted cycle pool starts over and is filtered again, since the reset restores amounts
    // but does not lift conditions. If the list is still empty, nothing is selected.
    if (available.empty()) {
        if (pool.Type() != ExternalPoolItemsConfig::TypeCycle) {
            return {};
        }
        helper.Reset();
        available = availableLines();
    }

    std::vector<const RewardItem*> selected;
    if (pool.UseDropSizeLimit()) {
        // Picks without replacement: erasing the chosen line keeps it from coming up twice, and a
        // count of 3 with 2 lines left gives 2. This branch neither uses up amounts nor changes
        // chances.
        for (int picks = pool.GetRandomDropCount(); picks > 0 && !available.empty(); --picks) {
            const std::size_t index = WeightedPick(available);
            selected.push_back(available[index]);
            available.erase(available.begin() + static_cast<std::ptrdiff_t>(index));
        }
        return selected;
    }
    // A base pool rolls every available line by itself and may drop several. Other pools stop at
    // the first hit: if the second of three lines drops, the first was raised for its miss and the
    // third is raised without a roll. When all miss, the selection is empty.
    const bool takesAll = pool.Type() == ExternalPoolItemsConfig::TypeBase;
    for (const RewardItem* line : available) {
        if (!takesAll && !selected.empty()) {
            helper.RaiseAfterMiss(*line);
            continue;
        }
        // 0 still drops once in a hundred, 99 and above always.
        if (engine::Random().Range(0, 100) <= helper.Probability(*line)) {
            helper.TakeOne(*line);
            selected.push_back(line);
        } else {
            helper.RaiseAfterMiss(*line);
        }
    }
    return selected;
}

// The multiplier carries quantities down through lists: a list line that draws 2 and leads to an
// item line that draws 50 adds 100 of the item.
void RewardPool::AddLine(Reward& reward, const RewardItem& line, int multiplier,
                         const std::vector<std::string>& unlockWeaponIds) {
    const int quantity = multiplier * DrawQuantity(line.ValueMin(), line.ValueMax());
    if (line.Type() == SingleItem) {
        reward.AddItem(GetContentItem(line.Field()), quantity);
    } else if (line.Type() == ItemList) {
        // The listed pool may select several lines, but one of them, picked evenly, goes into the
        // reward. An empty selection adds nothing.
        const auto selected = SelectLines(line.Field(), unlockWeaponIds);
        if (!selected.empty()) {
            AddLine(reward, *selected[engine::Random().Index(selected)], quantity, unlockWeaponIds);
        }
    } else {
        throw ContentException("wrong Type parameter in " + Describing(line));
    }
}

// Only logs; the reward goes to the player whatever is found here.
void RewardPool::ValidatePoolReward(const std::string& poolId, const Reward& reward) const {
    std::string progress = "[RewardPool] User progress - ";
    // Each value is read inside its own try block, so one that fails is left out of the log line
    // and the draw still succeeds.
    const auto part = [&](const char* format, const auto& read) {
        try {
            progress += engine::Format(format, read()) + ", ";
        } catch (const std::exception& error) {
            framework::CustomDebug::LogWarning(std::string("[PROGRESS LOGGING ERROR]: ") + error.what());
        }
    };
    const auto prefsService = CachedServices::PlayerPrefs();
    part("rank: {0}", [&] { return prefsService->Progression().Rank(); });
    part("matchCount: {0}", [&] { return prefsService->BattleStatistic().TotalBattlesCount(); });
    part("softCurrency: {0}", [&] { return prefsService->SoftCurrency().CurrencyCount(); });
    part("hardCurrency: {0}", [&] { return prefsService->HardCurrency().CurrencyCount(); });
    part("tanksProgress: {0}", [&] {
        std::string text;
        const auto tanks = CachedServices::Tanks()->GetAllUnlockedTankIds(false);
        for (const TankProgressData& tank : CachedServices::TanksUpgrade()->GetTanksProgressData(tanks)) {
            text += engine::Format("{0}:{1} ", tank.id, tank.level);
        }
        return text;
    });
    framework::CustomDebug::Log(progress);

    if (reward.IsEmpty()) {
        framework::CustomDebug::LogWarning("Reward from pool '" + poolId + "' is empty.");
        return;
    }
    const ExternalPoolItemsConfig& pool = Pool(poolId);
    if (pool.UseDropSizeLimit()) {
        // Counts entries, not drawn lines: two lines for the same item merge into one entry. A
        // missing minimum acts as 0, and a missing maximum as the reward's own count, so neither
        // can raise a warning.
        if (reward.ItemsCount() < pool.DropSizeMin().value_or(0)) {
            framework::CustomDebug::LogWarning("Reward from pool '" + poolId +
                                               "' has less items than min drop size.");
        }
        if (reward.ItemsCount() > pool.DropSizeMax().value_or(reward.ItemsCount())) {
            framework::CustomDebug::LogWarning("Reward from pool '" + poolId +
                                               "' has more items than max drop size.");
        }
    }
}

}  // namespace game::meta
