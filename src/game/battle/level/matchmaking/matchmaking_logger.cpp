/*
 * Formats matchmaking decisions as text and sends them to the debug log through Write, which gives
 * them a common prefix. Two switches decide what appears: the logger's own IsLoggingEnabled and
 * the global CustomDebug::Enable. Plain messages ask only the first, the impact lines only the
 * second, and the player statistics and team lists need both.
 */
#include "game/battle/level/matchmaking/matchmaking_logger.h"

#include <string>
#include <vector>

#include "engine/core/enum.h"
#include "engine/core/text.h"
#include "framework/custom_debug.h"
#include "game/battle/level/matchmaking/vehicle_creation_data.h"

namespace game::level {
namespace {

using framework::CustomDebug;

// The temporary string lives until Log returns, so the reference that append hands back stays
// valid for the call.
void Write(std::string_view line) {
    CustomDebug::Log(std::string("Matchmaking >>> ").append(line));
}

std::string RangePrefix(float min, float max) {
    return engine::Format("Presets range multipliers: {0:F2}-{1:F2} -> ", min, max);
}

}  // namespace

void MatchmakingLogger::LogMessage(std::string_view message) const {
    if (IsLoggingEnabled()) {
        Write(message);
    }
}

void MatchmakingLogger::LogPlayerStats(int playerRank, float winRate, int winStreak, int loseStreak) const {
    if (IsLoggingEnabled() && CustomDebug::Enable()) {
        Write(engine::Format("PlayerStats: Rank - {0}, Win Rate - {1:F2}; ", playerRank, winRate) +
              engine::Format("Win Streak - {0}, Lose Streak - {1}", winStreak, loseStreak));
    }
}

// Does not ask IsLoggingEnabled, so turning this logger off does not silence the line.
void MatchmakingLogger::LogAiLevelImpact(int aiLevel, int winRateImpact, int winStreakImpact,
                                         int loseStreakImpact) const {
    if (CustomDebug::Enable()) {
        Write(
            engine::Format("Ai level: {0} -> ", aiLevel) +
            engine::Format("winRateImpact: {0}, ", winRateImpact) +
            engine::Format("winStreakImpact: {0}, loseStreakImpact: {1}", winStreakImpact, loseStreakImpact));
    }
}

void MatchmakingLogger::LogPresetRangeImpact(const services::MinMaxFloat& winRateImpact,
                                             const services::MinMaxFloat& winStreakImpact,
                                             const services::MinMaxFloat& loseStreakImpact, float min,
                                             float max) const {
    if (CustomDebug::Enable()) {
        Write(
            RangePrefix(min, max) + engine::Format("winRateImpact: {0}, ", winRateImpact) +
            engine::Format("winStreakImpact: {0}, loseStreakImpact: {1}", winStreakImpact, loseStreakImpact));
    }
}

// Shares its prefix with LogPresetRangeImpact, so both kinds of range line start alike.
void MatchmakingLogger::LogTankUnlockImpact(const services::MinMaxFloat& impact, float min, float max) const {
    if (CustomDebug::Enable()) {
        Write(RangePrefix(min, max) + engine::Format("tank unlock impact: {0} ", impact));
    }
}

void MatchmakingLogger::LogMatchmakingData(const MatchmakingData& data) const {
    // Leaves before any record is turned into text, so a silent logger does not pay for the
    // strings.
    if (!IsLoggingEnabled() || !CustomDebug::Enable()) {
        return;
    }
    for (const auto& [team, records] : data) {
        std::vector<std::string> texts;
        // Records are dereferenced unchecked, so the data must hold no null pointers.
        for (const auto& record : records) {
            texts.push_back(record->ToString());
        }
        // One line per team, in the map's key order; a team with no records still gets its line.
        Write(engine::Format("Team {0}: {1}", engine::EnumName(team), engine::Join(",", texts)));
    }
}

}  // namespace game::level
