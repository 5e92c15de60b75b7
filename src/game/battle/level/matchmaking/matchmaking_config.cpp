/*
 * Registers the matchmaking tables with the schema and answers lookups in them. The Describe
 * methods bind fields to string keys, and most getters go through one of two helpers: ByIndex
 * clamps a position to the table, ByRate walks the win-rate bands in order. For the same input, an
 * AI level getter and its preset range counterpart pick the same entry and differ only in the half
 * of ImpactData they return. Health multipliers are found by exact AI level instead. The getters
 * change nothing, so an answer depends only on the tables and the argument.
 */
#include "game/battle/level/matchmaking/matchmaking_config.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "game/battle/level/matchmaking/matchmaking_data.h"

namespace game::level {

void MatchmakingConfig::ImpactData::Describe(engine::Schema<ImpactData>& schema) {
    schema.Field("presetRangeImpact", &ImpactData::presetRangeImpact)
        .Field("aiLevelImpact", &ImpactData::aiLevelImpact);
}

void MatchmakingConfig::ImpactDataByRank::Describe(engine::Schema<ImpactDataByRank>& schema) {
    // The rank is registered as data, but GetRankAiLevelImpact and GetRankPresetRangeImpact choose
    // by position in the list, so reordering entries changes the result even when their rank
    // values stay right.
    schema.Field("rank", &ImpactDataByRank::rank).Field("impactData", &ImpactDataByRank::impactData);
}

void MatchmakingConfig::ImpactDataByStreak::Describe(engine::Schema<ImpactDataByStreak>& schema) {
    schema.Field("streak", &ImpactDataByStreak::streak).Field("impactData", &ImpactDataByStreak::impactData);
}

void MatchmakingConfig::ImpactDataByRate::Describe(engine::Schema<ImpactDataByRate>& schema) {
    schema.Field("rate", &ImpactDataByRate::rate).Field("impactData", &ImpactDataByRate::impactData);
}

void MatchmakingConfig::ImpactDataByBattleRange::Describe(engine::Schema<ImpactDataByBattleRange>& schema) {
    schema.Field("battleRange", &ImpactDataByBattleRange::battleRange)
        .Field("impactData", &ImpactDataByBattleRange::impactData);
}

void MatchmakingConfig::TankUnlockImpactData::Describe(engine::Schema<TankUnlockImpactData>& schema) {
    schema.Field("impact", &TankUnlockImpactData::impact);
}

void MatchmakingConfig::AiLevelHealthImpactData::Describe(engine::Schema<AiLevelHealthImpactData>& schema) {
    schema.Field("aiLevel", &AiLevelHealthImpactData::aiLevel)
        .Field("healthMultiplier", &AiLevelHealthImpactData::healthMultiplier);
}

// A member missing from this chain is not registered here, so a new setting needs its own Field
// call besides its declaration.
void MatchmakingConfig::Describe(engine::Schema<MatchmakingConfig>& schema) {
    schema.Field("basePresetsRange", &MatchmakingConfig::basePresetsRange)
        .Field("ranksImpact", &MatchmakingConfig::ranksImpact)
        .Field("winStreaksImpact", &MatchmakingConfig::winStreaksImpact)
        .Field("loseStreaksImpact", &MatchmakingConfig::loseStreaksImpact)
        .Field("winRatesImpact", &MatchmakingConfig::winRatesImpact)
        .Field("tankUnlockImpactData", &MatchmakingConfig::tankUnlockImpactData)
        .Field("aiLevelHealthImpactData", &MatchmakingConfig::aiLevelHealthImpactData)
        .Field("maxPlayerRankDelta", &MatchmakingConfig::maxPlayerRankDelta)
        .Field("aiLevelRange", &MatchmakingConfig::aiLevelRange)
        .Field("aiRankRange", &MatchmakingConfig::aiRankRange)
        .Field("powerApproxIterationCount", &MatchmakingConfig::powerApproxIterationCount)
        .Field("acceptablePowerDifference", &MatchmakingConfig::acceptablePowerDifference)
        .Field("botDisplayedLevelDelta", &MatchmakingConfig::botDisplayedLevelDelta);
}

namespace {

// Returns a reference into the list, which holds only while the list is not changed; the getters
// copy the value out at once.
template <class T>
const T& ByIndex(const std::vector<T>& list, int index) {
    // Must come before the clamp: with no entries the upper bound would be -1, below the lower
    // bound 0, which std::clamp does not allow.
    if (list.empty()) {
        throw std::out_of_range("The matchmaking table is empty");
    }
    // With four entries, index 6 gives entry 3 and index -1 gives entry 0. The cast keeps all
    // three clamp arguments int.
    return list[std::clamp(index, 0, static_cast<int>(list.size()) - 1)];
}

// The first band whose upper bound reaches the win rate; the lower bounds are not looked at.
const MatchmakingConfig::ImpactDataByRate& ByRate(
    const std::vector<MatchmakingConfig::ImpactDataByRate>& list, float winRate) {
    // Order matters, because the first match wins: with upper bounds 0.4, 0.6 and 1.0, a rate of
    // 0.4 takes the first band and 0.41 the second. Bands must therefore be listed by rising upper
    // bound.
    for (const MatchmakingConfig::ImpactDataByRate& entry : list) {
        if (entry.rate.MaxValue() >= winRate) {
            return entry;
        }
    }
    // Reached when the rate lies above every upper bound, and also when the list is empty.
    throw MatchmakingException(engine::Format("Couldn't find matching win rate: {0}", winRate));
}

}  // namespace

int MatchmakingConfig::GetWinRateAiLevelImpact(float winRate) const {
    return ByRate(winRatesImpact, winRate).impactData.aiLevelImpact;
}

int MatchmakingConfig::GetWinStreakAiLevelImpact(int winStreak) const {
    return ByIndex(winStreaksImpact, winStreak).impactData.aiLevelImpact;
}

int MatchmakingConfig::GetLoseStreakAiLevelImpact(int loseStreak) const {
    return ByIndex(loseStreaksImpact, loseStreak).impactData.aiLevelImpact;
}

int MatchmakingConfig::GetRankAiLevelImpact(int rank) const {
    return ByIndex(ranksImpact, rank).impactData.aiLevelImpact;
}

// Unlike the indexed lookups, this neither clamps nor falls back to a neighbour, so each AI level
// that is asked for needs its own entry. If a level is listed twice, the first entry counts.
float MatchmakingConfig::GetHealthImpactByAiLevel(int aiLevel) const {
    const auto found = std::ranges::find(aiLevelHealthImpactData, aiLevel, &AiLevelHealthImpactData::aiLevel);
    if (found == aiLevelHealthImpactData.end()) {
        throw MatchmakingException(engine::Format("Couldn't find health impact by ai level: {0}", aiLevel));
    }
    return found->healthMultiplier;
}

services::MinMaxFloat MatchmakingConfig::GetRankPresetRangeImpact(int rank) const {
    return ByIndex(ranksImpact, rank).impactData.presetRangeImpact;
}

services::MinMaxFloat MatchmakingConfig::GetWinStreakPresetRangeImpact(int winStreak) const {
    return ByIndex(winStreaksImpact, winStreak).impactData.presetRangeImpact;
}

services::MinMaxFloat MatchmakingConfig::GetLoseStreakPresetRangeImpact(int loseStreak) const {
    return ByIndex(loseStreaksImpact, loseStreak).impactData.presetRangeImpact;
}

services::MinMaxFloat MatchmakingConfig::GetWinRatePresetRangeImpact(float winRate) const {
    return ByRate(winRatesImpact, winRate).impactData.presetRangeImpact;
}

// Never runs out: with three entries, 7 battles still give entry 2. A caller that wants the impact
// to end has to compare with TankUnlockImpactBattlesCount itself.
services::MinMaxFloat MatchmakingConfig::GetTankUnlockImpact(int playedBattleCount) const {
    return ByIndex(tankUnlockImpactData, playedBattleCount).impact;
}

}  // namespace game::level
