#pragma once

#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/ordered_map.h"

namespace framework {

// One local notification to be scheduled.
struct NotificationData {
    std::string notificationId;
    std::string notificationText;
    engine::DateTime fireDate;
    int notificationShowCount = 0;  // On so many days in a row, from the fire date on.
    std::string notificationTitle{};
    std::string intentData{};
};

// Schedules and cancels the device's local notifications.
class INotificationManager {
public:
    virtual ~INotificationManager() = default;
    virtual bool AreNotificationsEnabled() const = 0;
    virtual void SetAreNotificationsEnabled(bool value) = 0;
    virtual engine::OrderedMap<std::string, std::vector<std::string>> RegisteredNotificationsIdentifiers()
        const = 0;
    virtual void Initialize() = 0;
    virtual bool RegisterLocalNotification(const NotificationData& notificationData) = 0;
    virtual void UnregisterLocalNotification(const std::string& notificationId) = 0;
    virtual void ClearAllNotifications() = 0;
};

}  // namespace framework
