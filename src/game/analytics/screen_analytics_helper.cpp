/*
 * Turns a screen id into one "screen_shown" event whose sole parameter is "screen_id".
 */
#include "game/analytics/screen_analytics_helper.h"

#include "game/analytics/custom_analytics_service.h"

namespace game::analytics {

void ScreenAnalyticsHelper::SendScreenEvent(const std::string& screenId) {
    SendAnalyticsEvent("screen_shown", {{"screen_id", screenId}});
}

}  // namespace game::analytics
