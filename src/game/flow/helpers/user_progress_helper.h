#pragma once

#include <string>

#include "game/analytics/analytics_ids.h"
#include "game/enums.h"

namespace game::flow {

// Books a finished battle into the player's progress.
namespace UserProgressHelper {
// A win counts a played battle; the statistics take the result unless the tutorial still leaves out
// losses, draws and exits.
void TryIncrementBattleStatistics(LevelResultType levelResultType);
// A battle of the current ship counts towards its unlock matchmaking while that mode is active.
void TryIncrementUnlockTankModeBattle();
// The common rewards, then the pool reward, of the last played battle.
void ApplyRewards(analytics::EventSourceTypes eventSourceType);
// The player's current ship, or else the one the last battle was fought with.
std::string CurrentTankId();
// True when no next game mode is chosen and a newly unlocked ship waits to be presented.
bool ShouldTryUnlockingTank();
// Whether the mode's service lets it be played. Throws GameModeException for a mode without a service.
bool IsGameModeAvailable(GameMode mode);
// Moves the random insanity opponent's difficulty for the player's ship by the result, as the mode's
// rules say.
void TryIncrementRandomInsanityStats(LevelResultType levelResultType);
}  // namespace UserProgressHelper

// The game flow's own bookings.
namespace GameFlowHelper {
// As UserProgressHelper's.
void TryIncrementUnlockTankModeBattle();
// Grants the battle's experience bonus to the current ship at once, which then levels up if it can without
// coins; the bonus is reset.
void ApplyLevelExperience();
}  // namespace GameFlowHelper

}  // namespace game::flow
