/*
 * Turns a medal total into a level, a rank and, past the last goal, an endless loop, and records
 * which of the road's rewards were collected. InitializeService builds a table of medal ranges
 * from the settings, and AddMedals and ActualProgressData depend on that table. Medals, level,
 * rank and collected ids live in ProgressionPrefs, which both services share, so neither keeps
 * counters of its own. AddMedals raises onUpdated after its writes, and the rewards service raises
 * the same event through ForceUpdate, so listeners read the finished state.
 */
#include "game/meta/progression/progression_services.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/schema.h"
#include "game/content/external_game_settings_service.h"
#include "game/content/settings/progression_settings.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/progression_prefs.h"
#include "game/services/cached_services.h"

namespace game::meta {
namespace {

namespace CachedServices = services::CachedServices;

// Asked for anew at each call. MaxLevel, MaxMedalsCount and MaxRank therefore follow the settings,
// while the table in levels keeps what InitializeService read.
const content::ProgressionSettingsContainer& Settings() {
    return CachedServices::ExternalGameSettingsService()->ProgressionSettings();
}

}  // namespace

// The level prefix keeps the same reward on two levels apart: "coins" on levels 7 and 12 gives
// "007coins" and "012coins". Collecting and checking must both form the id here, or a collected
// reward would look uncollected.
std::string ProgressRewardId(int level, const std::string& rewardId) {
    return engine::Format("{0:D3}", level) + rewardId;
}

void RankAssets::Describe(engine::Schema<RankAssets>& schema) {
    schema.Field("icon", &RankAssets::icon)
        .Field("progressionSegmentTemplate", &RankAssets::progressionSegmentTemplate)
        .Field("progressionPanelTemplate", &RankAssets::progressionPanelTemplate)
        .Field("rankLabelTemplate", &RankAssets::rankLabelTemplate);
}

void RankConfig::Describe(engine::Schema<RankConfig>& schema) {
    schema.Field("id", &RankConfig::id)
        .Field("rankAssetsReference", &RankConfig::rankAssetsReference)
        .Field("localizationNameKey", &RankConfig::localizationNameKey);
}

// Only the ranks are authored; levels and endlessData are left out because InitializeService fills
// them.
void ProgressionService::Describe(engine::Schema<ProgressionService>& schema) {
    schema.Field("ranksStorage", &ProgressionService::ranksStorage);
}

// Appends to levels without clearing it, so it must run once for an instance. onComplete comes
// last, when the table and the endless record are ready to be read.
void ProgressionService::InitializeService(framework::IServiceContainer& /*container*/, OnComplete onComplete,
                                           OnError /*onError*/) {
    const auto& settings = Settings();
    int start = 0;
    // The last level is included, so the table holds MaxLevel() + 1 entries and its index equals
    // the level.
    for (int level = 0; level <= settings.MaxLevel(); ++level) {
        const auto& entry = settings.GetProgressConfig(level);
        levels.push_back({level, start, entry.MedalsCountForNextLevel(), entry.LevelRank(), entry.RewardId(),
                          entry.RewardCount()});
        // Goals are running totals, not amounts per level, so one level's goal is the next one's
        // start: goals of 10 and 30 give the ranges 0 to 10 and 10 to 30.
        start = entry.MedalsCountForNextLevel();
    }
    const auto& endless = settings.EndlessConfig();
    // The endless record stands outside the table, with -1 for its level and the highest rank. It
    // starts at 0 because the loop has a medal counter of its own.
    endlessData = ProgressData{
        -1, 0, endless.MedalsCountForReward(), settings.MaxRank(), endless.RewardId(), endless.RewardCount()};
    onComplete();
}

ProgressionPrefs& ProgressionService::Prefs() const {
    return CachedServices::PlayerPrefs()->Progression();
}

int ProgressionService::MedalsCount() const {
    return Prefs().MedalsCount();
}
int ProgressionService::MaxMedalsCount() const {
    return Settings().MaxMedalsCount();
}
int ProgressionService::Level() const {
    return Prefs().Level();
}
int ProgressionService::MaxLevel() const {
    return Settings().MaxLevel();
}
int ProgressionService::Rank() const {
    return Prefs().Rank();
}
int ProgressionService::MaxRank() const {
    return Settings().MaxRank();
}
int ProgressionService::EndlessMedalsCount() const {
    return Prefs().EndlessMedalsCount();
}
int ProgressionService::EndlessLevelCounter() const {
    return Prefs().EndlessLevelCounter();
}
int ProgressionService::CollectedLoopRewardsCount() const {
    return Prefs().CollectedLoopRewardsCount();
}

// The two counters are separate: once the road's total reaches MaxMedalsCount, progress is
// measured by the endless counter instead. Pair the result with ActualProgressData, which switches
// on the same test.
int ProgressionService::ActualMedalsCount() const {
    return IsEndlessLoopActive() ? EndlessMedalsCount() : MedalsCount();
}

// Needs InitializeService to have run, since the endless branch dereferences endlessData.
const ProgressData& ProgressionService::ActualProgressData() const {
    if (IsEndlessLoopActive()) {
        return *endlessData;
    }
    // AddMedals can store a level one past the last when every goal is met, and GetProgressData
    // would throw for it without the clamp.
    return GetProgressData(std::clamp(Level(), 0, MaxLevel()));
}

const ProgressData& ProgressionService::GetProgressData(int level) const {
    if (level < 0 || level >= static_cast<int>(levels.size())) {
        throw ProgressionException(engine::Format("Level {0} is out of range", level));
    }
    return levels[level];
}

// One call can pass several levels. With goals of 10, 30 and 60, going from level 0 to a total of
// 35 passes two goals, stores level 2 and takes the rank from entry 1, the last level completed.
void ProgressionService::AddMedals(int count) {
    const int startLevel = Level();
    const int newMedals = Prefs().AddMedals(count);
    int levelUps = 0;
    for (int index = startLevel; index < static_cast<int>(levels.size()); ++index) {
        // A total equal to the goal completes the level, since only a larger goal stops the count.
        if (levels[index].targetMedalsCount > newMedals) {
            break;
        }
        ++levelUps;
    }
    if (levelUps > 0) {
        const int newLevel = Prefs().SetLevel(startLevel + levelUps);
        // Below the maximum, the rank comes from the level just completed, newLevel - 1. At the
        // maximum, newLevel may lie past the table, so it is clamped to the last level: with three
        // levels, 3 becomes 2. The inner max keeps the upper bound from falling below the lower
        // one, which std::clamp requires.
        const int rankIndex = std::clamp(newMedals < MaxMedalsCount() ? newLevel - 1 : newLevel, startLevel,
                                         std::max(startLevel, MaxLevel()));
        Prefs().SetRank(levels[std::min(rankIndex, static_cast<int>(levels.size()) - 1)].rank);
    }
    // Raised even when no level was gained, because the medal count may still have changed.
    onUpdated.Raise();
}

void ProgressionService::ResetAll() {
    Prefs().Reset();
    onUpdated.Raise();
}

int ProgressionService::ClampEndlessLevelCounter(int endlessLevelCounter) const {
    // A negative MaxCounter is treated as 0, so the bounds stay in order for std::clamp. With a
    // maximum of 5, a counter of 7 gives 5 and -1 gives 0.
    return std::clamp(endlessLevelCounter, 0, std::max(0, GetEndlessConfig().MaxCounter()));
}

const content::ExternalProgressConfig& ProgressionService::GetProgressConfig(int level) const {
    return Settings().GetProgressConfig(level);
}

const content::ExternalEndlessConfig& ProgressionService::GetEndlessConfig() const {
    return Settings().EndlessConfig();
}

// The rank is a position in ranksStorage, not a RankConfig id, so the authored order of the ranks
// matters.
const RankConfig& ProgressionService::GetRankConfig(int rank) const {
    if (rank < 0 || rank >= static_cast<int>(ranksStorage.size())) {
        throw ProgressionException(engine::Format("Rank index {0} is out of range", rank));
    }
    return ranksStorage[rank];
}

namespace {

IProgressionService& Progression() {
    return *CachedServices::ProgressionService();
}

std::string FormedId(int level) {
    return ProgressRewardId(level, Progression().GetProgressConfig(level).RewardId());
}

}  // namespace

bool ProgressionRewardsService::IsEndlessRewardAvailable() const {
    const auto& endless = Progression().GetEndlessConfig();
    return endless.IsEnabled() && Progression().EndlessMedalsCount() >= endless.MedalsCountForReward();
}

// Searches from the current level downwards, so the highest level with its goal met and its reward
// not yet recorded wins. With goals of 10, 30 and 60, level 2 and 35 medals, level 2 is passed
// over and level 1 is returned if uncollected.
std::optional<int> ProgressionRewardsService::GetLastUncollectedRewardLevel() const {
    IProgressionService& progression = Progression();
    if (progression.Level() > progression.MaxLevel()) {
        return std::nullopt;
    }
    ProgressionPrefs& prefs = CachedServices::PlayerPrefs()->Progression();
    for (int level = progression.Level(); level >= 0; --level) {
        const auto& entry = progression.GetProgressConfig(level);
        if (entry.MedalsCountForNextLevel() <= progression.MedalsCount() &&
            !prefs.IsRewardCollected(ProgressRewardId(level, entry.RewardId()))) {
            return level;
        }
    }
    return std::nullopt;
}

std::vector<int> ProgressionRewardsService::GetUncollectedRewardLevels(
    const engine::Function<bool(const std::string&)>& predicate) const {
    IProgressionService& progression = Progression();
    ProgressionPrefs& prefs = CachedServices::PlayerPrefs()->Progression();
    std::vector<int> found;
    // The stored level may be one past the last, which has no config to read.
    const int last = std::min(progression.Level(), progression.MaxLevel());
    for (int level = 0; level <= last; ++level) {
        const auto& entry = progression.GetProgressConfig(level);
        // An empty predicate accepts every reward. The predicate is asked first, so it also sees
        // rewards of levels whose goal is not yet met.
        if ((!predicate || predicate(entry.RewardId())) &&
            entry.MedalsCountForNextLevel() <= progression.MedalsCount() &&
            !prefs.IsRewardCollected(ProgressRewardId(level, entry.RewardId()))) {
            found.push_back(level);
        }
    }
    return found;
}

bool ProgressionRewardsService::IsRewardCollected(int level) const {
    return CachedServices::PlayerPrefs()->Progression().IsRewardCollected(FormedId(level));
}

// Records the reward's id but grants nothing itself. The record is written before the update is
// raised, so a listener that asks IsRewardCollected sees the new answer.
void ProgressionRewardsService::CollectReward(int level) {
    CachedServices::PlayerPrefs()->Progression().CollectReward(FormedId(level));
    Progression().ForceUpdate();
}

void ProgressionRewardsService::CollectEndlessReward() {
    CachedServices::PlayerPrefs()->Progression().CollectEndlessReward();
    Progression().ForceUpdate();
}

}  // namespace game::meta
