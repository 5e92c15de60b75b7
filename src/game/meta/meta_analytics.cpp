/*
 * Fetches the analytics service anew on each call and forwards the event, dropping it silently
 * when there is no service.
 */
#include "game/meta/meta_analytics.h"

#include "game/analytics/custom_analytics_service.h"
#include "game/services/cached_services.h"

namespace game::meta {

void SendAnalyticsEvent(const std::string& eventId, const analytics::DataObject& data) {
    if (const auto analyticsService = services::CachedServices::CustomAnalyticsService()) {
        analyticsService->SendEvent(eventId, data);
    }
}

}  // namespace game::meta
