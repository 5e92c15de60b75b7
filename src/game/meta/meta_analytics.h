#pragma once

#include <string>

#include "game/analytics/data_object.h"

namespace game::meta {

// Sends one of the garage's analytics events, when the analytics service runs; the garage works without it.
void SendAnalyticsEvent(const std::string& eventId, const analytics::DataObject& data);

}  // namespace game::meta
