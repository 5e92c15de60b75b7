#pragma once

#include <string>

namespace game::analytics {

// Reports that a screen or popup was shown, as "screen_shown".
class ScreenAnalyticsHelper {
public:
    // Sends nothing before the analytics service has started, which is long after the UI manager.
    static void SendScreenEvent(const std::string& screenId);
};

}  // namespace game::analytics
