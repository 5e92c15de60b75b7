/*
 * Looks up what a battle's result earns: medals and tournament points by game mode, and reward
 * pools by tier. The two GameModeRewardsContainer classes share MedalsOf for their look-ups. The
 * pool rewards are read as one flat list, which Initialize sorts into tier groups; GetNextTier and
 * GetReward work on those groups, so Initialize has to run after reading and before either of
 * them. A chosen reward can then draw the id of a following pool by weight.
 */
#include "game/content/settings/result_reward_settings.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/core/enum.h"
#include "game/services/util/random_utility.h"

namespace game::content {
namespace {

// A missing table or an unlisted mode is an error in the settings and throws, but an unlisted
// result just earns nothing. A mode that lists 30 for one result and omits another gives 30 and 0.
int MedalsOf(const Table<GameMode, GameModeReward>& table, GameMode gameMode, LevelResultType result) {
    if (!table) {
        throw ExternalSettingsException("modeRewards is null");
    }
    const GameModeReward* rewards = table->Find(gameMode);
    if (!rewards) {
        throw ExternalSettingsException(fmt::format("Unexpected game mode: {}", engine::EnumName(gameMode)));
    }
    const int* medals = rewards->Find(result);
    return medals ? *medals : 0;
}

// The result pools word a missing member in their own way.
template <class T>
const T& NotNull(const std::optional<T>& value, std::string_view member) {
    if (!value) {
        throw ExternalSettingsException(fmt::format("{} is null", member));
    }
    return *value;
}

}  // namespace

void GameModeRewardsContainer::Describe(engine::Schema<GameModeRewardsContainer>& schema) {
    // A result may earn nothing, but never take medals away: the road's count starts at 0 and only grows.
    schema.Base<BaseExternalSettingsContainer>().Field("Configs", &GameModeRewardsContainer::medalRewards,
                                                       AmountLimits);
}

int GameModeRewardsContainer::TryGetMedals(GameMode gameMode, LevelResultType levelResultType) const {
    return MedalsOf(medalRewards, gameMode, levelResultType);
}

namespace tournament {

// Both tables are read without AmountLimits, so this description sets no lower bound on them, and
// MedalsOf hands a negative number on unchanged.
void GameModeRewardsContainer::Describe(engine::Schema<GameModeRewardsContainer>& schema) {
    schema.Base<BaseExternalSettingsContainer>()
        .Field("Medals", &GameModeRewardsContainer::medalRewards)
        .Field("TournamentPoints", &GameModeRewardsContainer::tournamentPointsRewards);
}

int GameModeRewardsContainer::TryGetMedals(GameMode gameMode, LevelResultType levelResultType) const {
    return MedalsOf(medalRewards, gameMode, levelResultType);
}

int GameModeRewardsContainer::TryGetTournamentPoints(GameMode gameMode,
                                                     LevelResultType levelResultType) const {
    // MedalsOf merely looks up a number, so it serves points too, with the same rule of 0 for an
    // unlisted result.
    return MedalsOf(tournamentPointsRewards, gameMode, levelResultType);
}

}  // namespace tournament

void WeightedPoolId::Describe(engine::Schema<WeightedPoolId>& schema) {
    schema.Field("Id", &WeightedPoolId::poolId).Field("Weight", &WeightedPoolId::weight);
}

const std::string& WeightedPoolId::PoolId() const {
    return NotNull(poolId, "PoolId");
}

int WeightedPoolId::Weight() const {
    return NotNull(weight, "Weight");
}

void LevelResultPoolReward::Describe(engine::Schema<LevelResultPoolReward>& schema) {
    schema.Field("Id", &LevelResultPoolReward::id)
        .Field("Tier", &LevelResultPoolReward::tier)
        .Field("NextIds", &LevelResultPoolReward::nextPoolIds);
}

const std::string& LevelResultPoolReward::Id() const {
    return NotNull(id, "Id");
}

int LevelResultPoolReward::Tier() const {
    return NotNull(tier, "Tier");
}

const std::vector<WeightedPoolId>& LevelResultPoolReward::NextPoolIds() const {
    return NotNull(nextPoolIds, "NextPoolIdsJson");
}

std::string LevelResultPoolReward::GetNextRandomPoolId() const {
    std::vector<services::Weightable<std::string>> weighted;
    // Reads the id and weight of all candidates before the draw, so one incomplete entry throws
    // whichever would have been drawn.
    for (const WeightedPoolId& next : NextPoolIds()) {
        weighted.emplace_back(next.PoolId(), static_cast<float>(next.Weight()));
    }
    return services::RandomUtility::Random(weighted).value;
}

void LevelResultPoolRewardsContainer::Describe(engine::Schema<LevelResultPoolRewardsContainer>& schema) {
    schema.Base<BaseExternalSettingsContainer>()
        .Field("Configs", &LevelResultPoolRewardsContainer::configs)
        .Field("TierCooldownMinutes", &LevelResultPoolRewardsContainer::tierCooldownMinutes);
}

// Groups by "Tier" in order of first mention: the numbers only say which entries belong together.
void LevelResultPoolRewardsContainer::Initialize() {
    // Checked before the groups are cleared, so a missing list leaves the earlier groups as they
    // were.
    if (!configs) {
        throw std::invalid_argument("The level result pool rewards have no \"Configs\"");
    }
    std::vector<int> tierNumbers;
    // Lets a repeated call rebuild the groups instead of adding the rewards a second time.
    tiers.clear();
    for (const LevelResultPoolReward& reward : *configs) {
        const int number = reward.Tier();
        // The numbers and the groups grow together, so a number's place is also its group's place.
        // Tiers 5, 2, 5 give the numbers 5 and 2: group 0 holds the first and third rewards, group
        // 1 the second.
        const auto found = std::ranges::find(tierNumbers, number);
        if (found == tierNumbers.end()) {
            tierNumbers.push_back(number);
            tiers.emplace_back();
            // The group gets a copy, so later changes to the list don't show until Initialize runs
            // again.
            tiers.back().push_back(reward);
        } else {
            tiers[static_cast<std::size_t>(found - tierNumbers.begin())].push_back(reward);
        }
    }
}

int LevelResultPoolRewardsContainer::TierCooldownMinutes() const {
    return NotNull(tierCooldownMinutes, "TierCooldownMinutes");
}

int LevelResultPoolRewardsContainer::GetNextTier(int currentTier) const {
    // With no groups there is nothing to wrap around, and a count of 0 would make the remainder
    // undefined.
    if (tiers.empty()) {
        throw ExternalSettingsException("Tier list is empty");
    }
    // Counts group positions, not the document's "Tier" numbers, and wraps at the end: with three
    // groups, 0 leads to 1 and 2 leads back to 0.
    return (currentTier + 1) % TotalTiers();
}

// The tier is a group position, as in GetNextTier. The reference points into the groups, so it
// must not be kept across another Initialize, which clears them.
const LevelResultPoolReward& LevelResultPoolRewardsContainer::GetReward(int tier, std::string_view id) const {
    if (tier < 0 || tier >= TotalTiers()) {
        throw ExternalSettingsException(fmt::format("Tier out of range: {}", tier));
    }
    const std::vector<LevelResultPoolReward>& group = tiers[static_cast<std::size_t>(tier)];
    if (group.empty()) {
        throw ExternalSettingsException("Tier list is empty");
    }
    // No id asks for the tier's default, the reward that the document lists first for it.
    if (id.empty()) {
        return group.front();
    }
    // Stops at the first match, so of two rewards with the same id in a tier the earlier one is
    // returned. A reward without an id throws if the search reaches it.
    const auto found = std::ranges::find(group, id, &LevelResultPoolReward::Id);
    if (found != group.end()) {
        return *found;
    }
    throw ExternalSettingsException(fmt::format("Couldn't find reward with id {} on tier {}", id, tier));
}

}  // namespace game::content
