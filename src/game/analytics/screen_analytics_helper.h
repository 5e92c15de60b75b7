#pragma once

#include <string>

namespace game::analytics {

// Reports that a screen or popup was shown, as "screen_shown".
namespace ScreenAnalyticsHelper {
// Sends nothing before the analytics service has started, which is long after the UI manager.
void SendScreenEvent(const std::string& screenId);
}  // namespace ScreenAnalyticsHelper

}  // namespace game::analytics
