/*
 * Sends a battle's start and finish events and measures the game time between them. The start
 * stores its time in a global clock and the finish reads it back, so a start has to come before
 * its finish, and a new start overwrites the last one. Both also read the player's count of played
 * battles, which numbers the tutorial events.
 */
#include "game/battle/level/level_analytics_helper.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/global.h"
#include "game/analytics/custom_analytics_service.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/common_prefs.h"
#include "game/services/cached_services.h"

namespace game::level::LevelAnalyticsHelper {
namespace {

struct LevelClock {
    double levelStartTime = 0;  // Seconds of game time, which stands still while the game is paused.
};

int PlayedBattlesCount() {
    return services::CachedServices::PlayerPrefs()->Common().PlayedBattlesCount();
}

// Only the first two battles are the tutorial's fights.
void SendTutorialFightEvent(bool isStart) {
    const int played = PlayedBattlesCount();
    // The count leaves out the fight in progress, so the first one sees 0 and sends
    // tutor_fight_1_start; from a count of 2 on, nothing is sent.
    if (played == 0 || played == 1) {
        analytics::SendAnalyticsEvent("tutor_fight_" + std::to_string(played + 1) +
                                      (isStart ? "_start" : "_end"));
    }
}

}  // namespace

void SendLevelStartAnalytics(const std::string& levelId) {
    engine::Global<LevelClock>().levelStartTime = engine::Time().GameSeconds();
    sdk::analytics::CommonEvents::SendLevelStart(PlayedBattlesCount(), levelId);
    SendTutorialFightEvent(true);
    analytics::SendAnalyticsEvent("match_start");
}

int LevelDurationSeconds() {
    // A start at 12.5 and a reading at 75.4 differ by 62.9, which gives 62.
    return static_cast<int>(
        std::trunc(engine::Time().GameSeconds() - engine::Global<LevelClock>().levelStartTime));
}

void SendLevelFinishAnalytics(const std::string& levelId, sdk::analytics::CommonEvents::LevelResult status) {
    sdk::analytics::CommonEvents::SendLevelFinish(PlayedBattlesCount(), LevelDurationSeconds(), status,
                                                  levelId);
    SendTutorialFightEvent(false);
}

}  // namespace game::level::LevelAnalyticsHelper
