/*
 * Keeps the progression in the preference store and holds no copy of it: a call reads what it
 * needs, works out the new value and writes it back. AddMedals fills the road's medals first and
 * passes the rest to the endless medals, from which the endless counter follows;
 * CollectEndlessReward spends those medals. The limits given at construction bound what is
 * written.
 */
#include "game/meta/prefs/progression_prefs.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/core/describe.h"
#include "engine/core/text.h"
#include "framework/custom_player_prefs.h"
#include "framework/util/collections.h"
#include "game/meta/prefs/player_prefs_keys.h"
#include "game/meta/progression/progression_service.h"

namespace game::meta {
namespace {

using Prefs = framework::CustomPlayerPrefs;

std::string Key(std::string_view root) {
    return PlayerPrefsHelper::GetFinalKey(root);
}

std::vector<std::string> CollectedRewards() {
    return Prefs::GetObjectValue<std::vector<std::string>>(Key(PlayerPrefsKeys::ProgressionRewards));
}

// Sums are made in long long and narrowed only once they are within bounds, so they can't wrap.
// std::clamp needs its maximum to be no lower than its minimum, so a limit of -5 with a minimum of
// 0 gives 0.
int ClampToInt(long long value, int min, int max) {
    return static_cast<int>(std::clamp<long long>(value, min, std::max(min, max)));
}

}  // namespace

int ProgressionPrefs::MedalsCount() const {
    return Prefs::GetInt(Key(PlayerPrefsKeys::ProgressionMedalsCount));
}
int ProgressionPrefs::Level() const {
    return Prefs::GetIntWithin(Key(PlayerPrefsKeys::ProgressionLevel), 0, std::max(0, limits.maxLevel));
}
int ProgressionPrefs::Rank() const {
    return Prefs::GetIntWithin(Key(PlayerPrefsKeys::ProgressionRank), 0, std::max(0, limits.maxRank));
}
int ProgressionPrefs::EndlessMedalsCount() const {
    return Prefs::GetInt(Key(PlayerPrefsKeys::ProgressionEndlessMedalsCount));
}
int ProgressionPrefs::EndlessLevelCounter() const {
    return Prefs::GetInt(Key(PlayerPrefsKeys::ProgressionEndlessCounter));
}

int ProgressionPrefs::AddMedals(int count) {
    if (count < 0) {
        throw ProgressionException(engine::Format("Can't add negative medals. Value: {0}", count));
    }
    const long long total = static_cast<long long>(MedalsCount()) + count;
    const int medals = ClampToInt(total, 0, limits.maxMedals);
    Prefs::SetInt(Key(PlayerPrefsKeys::ProgressionMedalsCount), medals);
    // With a maximum of 100, 95 medals and 10 more make 105: 100 are stored and 5 go on to the
    // endless medals. Without an excess the endless values aren't touched.
    if (total > medals) {
        const int endlessMedals = ClampToInt(static_cast<long long>(EndlessMedalsCount()) + total - medals, 0,
                                             limits.maxEndlessMedals);
        Prefs::SetInt(Key(PlayerPrefsKeys::ProgressionEndlessMedalsCount), endlessMedals);
        const long long perReward = limits.endlessMedalsPerReward;
        // Counts the rewards earned, collected or not: 45 endless medals, 2 collected and a price
        // of 20 give (45 + 40) / 20 = 4. Collecting one leaves 25 medals and 3 collected, again 4,
        // so CollectEndlessReward needn't write the counter.
        const long long counter =
            perReward == 0
                ? 0
                : (endlessMedals + static_cast<long long>(CollectedEndlessRewardsCount()) * perReward) /
                      perReward;
        Prefs::SetInt(Key(PlayerPrefsKeys::ProgressionEndlessCounter),
                      ClampToInt(counter, 0, limits.maxEndlessCounter));
    }
    return medals;
}

int ProgressionPrefs::SetLevel(int level) {
    const int clamped = std::clamp(level, 0, std::max(0, limits.maxLevel));
    Prefs::SetInt(Key(PlayerPrefsKeys::ProgressionLevel), clamped);
    return clamped;
}

int ProgressionPrefs::SetRank(int rank) {
    const int clamped = std::clamp(rank, 0, std::max(0, limits.maxRank));
    Prefs::SetInt(Key(PlayerPrefsKeys::ProgressionRank), clamped);
    return clamped;
}

int ProgressionPrefs::CollectedLoopRewardsCount() const {
    return static_cast<int>(CollectedRewards().size());
}

int ProgressionPrefs::CollectedEndlessRewardsCount() const {
    return Prefs::GetInt(Key(PlayerPrefsKeys::ProgressionEndlessRewardsCollected));
}

void ProgressionPrefs::CollectReward(std::string_view id) {
    auto collected = CollectedRewards();
    // Tested before anything is written, so a repeated id throws with the stored list unchanged.
    if (framework::Contains(collected, id)) {
        throw ProgressionException("Reward " + std::string(id) + " is already collected");
    }
    collected.emplace_back(id);
    Prefs::SetObjectValue(Key(PlayerPrefsKeys::ProgressionRewards), collected);
}

bool ProgressionPrefs::IsRewardCollected(std::string_view id) const {
    return framework::Contains(CollectedRewards(), id);
}

void ProgressionPrefs::CollectEndlessReward() {
    // A balance below the price ends at 0 and doesn't turn negative.
    const int endlessMedals =
        ClampToInt(static_cast<long long>(EndlessMedalsCount()) - limits.endlessMedalsPerReward, 0,
                   limits.maxEndlessMedals);
    Prefs::SetInt(Key(PlayerPrefsKeys::ProgressionEndlessMedalsCount), endlessMedals);
    Prefs::SetInt(Key(PlayerPrefsKeys::ProgressionEndlessRewardsCollected),
                  ClampToInt(static_cast<long long>(CollectedEndlessRewardsCount()) + 1, 0, INT_MAX));
}

void ProgressionPrefs::Reset() {
    // The collected endless rewards aren't among these keys. With 3 collected at a price of 20,
    // the first 20 endless medals after a reset give a counter of (20 + 60) / 20 = 4.
    for (const engine::PreferenceKey& root :
         {PlayerPrefsKeys::ProgressionMedalsCount, PlayerPrefsKeys::ProgressionLevel,
          PlayerPrefsKeys::ProgressionRank, PlayerPrefsKeys::ProgressionRewards,
          PlayerPrefsKeys::ProgressionEndlessMedalsCount, PlayerPrefsKeys::ProgressionEndlessCounter}) {
        Prefs::DeleteKey(Key(root));
    }
}

}  // namespace game::meta
