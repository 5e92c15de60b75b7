#pragma once

#include <string>

#include "game/analytics/data_object.h"

namespace game::analytics {

// The one entry for the game's own analytics events.
class ICustomAnalyticsService {
public:
    virtual ~ICustomAnalyticsService() = default;
    virtual void SendEvent(const std::string& eventId, const DataObject& dataObject = {}) = 0;
};

}  // namespace game::analytics
