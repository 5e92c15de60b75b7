#pragma once

#include <vector>

#include "engine/core/schema_fwd.h"
#include "game/services/util/min_max.h"

namespace game::level {

// How the computer opponent of a common battle is tuned to the player. Impacts are AI levels to add.
struct MatchmakingConfig {
    // What one entry adds to the computer's AI level; only that number is read.
    struct ImpactData {
        static void Describe(engine::Schema<ImpactData>& schema);

        services::MinMaxFloat presetRangeImpact;
        int aiLevelImpact = 0;
    };

    // Entry i serves the player's rank i, and the last entry every higher one.
    struct ImpactDataByRank {
        static void Describe(engine::Schema<ImpactDataByRank>& schema);

        int rank = 0;
        ImpactData impactData;
    };

    // Entry i serves a streak of i, and the last entry every longer one.
    struct ImpactDataByStreak {
        static void Describe(engine::Schema<ImpactDataByStreak>& schema);

        int streak = 0;
        ImpactData impactData;
    };

    // A band of win rates between 0 and 1; only its upper bound is looked at.
    struct ImpactDataByRate {
        static void Describe(engine::Schema<ImpactDataByRate>& schema);

        services::MinMaxFloat rate;
        ImpactData impactData;
    };

    // A band of battles played; the configuration holds no list of these.
    struct ImpactDataByBattleRange {
        static void Describe(engine::Schema<ImpactDataByBattleRange>& schema);

        services::MinMaxInt battleRange;
        ImpactData impactData;
    };

    // One battle after a ship's unlock.
    struct TankUnlockImpactData {
        static void Describe(engine::Schema<TankUnlockImpactData>& schema);

        services::MinMaxFloat impact;
    };

    // The computer's health multiplier at exactly one AI level.
    struct AiLevelHealthImpactData {
        static void Describe(engine::Schema<AiLevelHealthImpactData>& schema);

        int aiLevel = 0;
        float healthMultiplier = 1;
    };

    static void Describe(engine::Schema<MatchmakingConfig>& schema);

    // These throw MatchmakingException for a list that has no answer, and std::out_of_range for an empty one.
    int GetWinRateAiLevelImpact(float winRate) const;
    int GetWinStreakAiLevelImpact(int winStreak) const;
    int GetLoseStreakAiLevelImpact(int loseStreak) const;
    int GetRankAiLevelImpact(int rank) const;
    float GetHealthImpactByAiLevel(int aiLevel) const;
    // The same lookups for the presets' range, which nothing in the game reads.
    services::MinMaxFloat GetRankPresetRangeImpact(int rank) const;
    services::MinMaxFloat GetWinStreakPresetRangeImpact(int winStreak) const;
    services::MinMaxFloat GetLoseStreakPresetRangeImpact(int loseStreak) const;
    services::MinMaxFloat GetWinRatePresetRangeImpact(float winRate) const;
    // Entry i serves the i-th battle played, and the last entry every later one.
    services::MinMaxFloat GetTankUnlockImpact(int playedBattleCount) const;
    int TankUnlockImpactBattlesCount() const { return static_cast<int>(tankUnlockImpactData.size()); }

    services::MinMaxFloat basePresetsRange;
    std::vector<ImpactDataByRank> ranksImpact;
    std::vector<ImpactDataByStreak> winStreaksImpact;
    std::vector<ImpactDataByStreak> loseStreaksImpact;
    std::vector<ImpactDataByRate> winRatesImpact;
    std::vector<TankUnlockImpactData> tankUnlockImpactData;
    std::vector<AiLevelHealthImpactData> aiLevelHealthImpactData;
    int maxPlayerRankDelta = 1;
    services::MinMaxInt aiLevelRange{1, 15};
    services::MinMaxInt aiRankRange{-2, 2};
    int powerApproxIterationCount = 50;
    int acceptablePowerDifference = 10;
    services::MinMaxInt botDisplayedLevelDelta{-1, 3};  // Levels around the player's, both ends included.
};

}  // namespace game::level
