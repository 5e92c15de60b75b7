#pragma once

#include <optional>
#include <string_view>

#include "game/battle/level/matchmaking/matchmaking_data.h"
#include "game/services/util/min_max.h"

namespace game::level {

// The diagnostic lines of one matchmaking, each behind "Matchmaking >>> " and written through CustomDebug, so
// only under --log. The lines about the player, the records and plain messages are also held back until
// someone turns the logger on; nothing in the game does. The impact lines are written regardless.
class MatchmakingLogger {
public:
    bool IsLoggingEnabled() const { return isLoggingEnabled.value_or(false); }
    void SetLoggingEnabled(bool enabled) { isLoggingEnabled = enabled; }

    void LogMessage(std::string_view message) const;
    // The win rate is a fraction between 0 and 1.
    void LogPlayerStats(int playerRank, float winRate, int winStreak, int loseStreak) const;
    void LogAiLevelImpact(int aiLevel, int winRateImpact, int winStreakImpact, int loseStreakImpact) const;
    void LogPresetRangeImpact(const services::MinMaxFloat& winRateImpact,
                              const services::MinMaxFloat& winStreakImpact,
                              const services::MinMaxFloat& loseStreakImpact, float min, float max) const;
    void LogTankUnlockImpact(const services::MinMaxFloat& impact, float min, float max) const;
    void LogMatchmakingData(const MatchmakingData& data) const;

private:
    std::optional<bool> isLoggingEnabled;
};

}  // namespace game::level
