#pragma once

#include <string>

#include "sdk/analytics/common_events.h"

// Reports a battle's start and its end, with the game time that passed between the two.
namespace game::level::LevelAnalyticsHelper {

void SendLevelStartAnalytics(const std::string& levelId);
void SendLevelFinishAnalytics(const std::string& levelId, sdk::analytics::CommonEvents::LevelResult status);
// Whole seconds of game time since the last start, cut toward zero.
int LevelDurationSeconds();

}  // namespace game::level::LevelAnalyticsHelper
