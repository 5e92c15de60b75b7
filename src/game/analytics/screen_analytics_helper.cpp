#include "game/analytics/screen_analytics_helper.h"

#include "game/analytics/custom_analytics_service.h"
#include "game/services/cached_services.h"

namespace game::analytics {

void ScreenAnalyticsHelper::SendScreenEvent(const std::string& screenId) {
    if (const auto service = services::CachedServices::CustomAnalyticsService()) {
        service->SendEvent("screen_shown", {{"screen_id", screenId}});
    }
}

}  // namespace game::analytics
