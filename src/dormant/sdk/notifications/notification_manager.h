#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/owner.h"
#include "engine/core/schema_fwd.h"
#include "framework/contracts/notifications.h"
#include "framework/singletons.h"
#include "framework/startup/initializable_service.h"

// Reminders for the player while the application is not in front: kept in a list, fitted into the daytime and
// kept apart, and handed to the platform only while the application is in the background. The game does not
// queue this service.
namespace sdk::notifications {

// The notification channel and its icons, read from content.
struct PlatformNotificationSettings : framework::ScriptableSingleton<PlatformNotificationSettings> {
    static constexpr auto NotificationChannelId = "default_channel";
    static constexpr auto NotificationChannelDescription = "All application android notifications";
    static constexpr auto NotificationChannelName = "Application Notifications";

    bool defaultEnabledNotifications = true;
    std::string smallIconName = "app_icon_small";
    std::string largeIconName = "app_icon_large";
    bool showInForeground = true;  // For another platform; nothing reads it.
    bool autoSendRequest = true;   // Likewise.

    static void Describe(engine::Schema<PlatformNotificationSettings>& schema);
    static std::string ChannelId() { return NotificationChannelId; }
    static std::string ChannelName() { return NotificationChannelName; }
    static std::string ChannelDescription() { return NotificationChannelDescription; }
};

// The platform's local notifications, through the native plug-in class below.
class PlatformNotificationManager {
public:
    static constexpr auto NotificationsClass = "com.nimbrel.NxPlatformNotifications.NxPlatformNotifications";

    static void Initialize(const engine::Action<>& onCompleteCallback);
    static void RegisterNotificationChannel();
    // The platform's id of the notification, as text.
    static std::string ScheduleLocalNotification(const std::string& notificationId, const std::string& title,
                                                 const std::string& text, engine::DateTime fireDate,
                                                 const std::string& intentData);
    // An identifier that is not a number cancels the platform's notification 0.
    static void ClearNotification(const std::string& identifier);
    static void ClearAllNotifications();
    static std::string GetLastNotificationIntent();
};

// The kit's local notification service: it keeps the player's switch and plans each notification on the days
// it may show.
class NotificationManager final : public engine::Owner,
                                  public framework::INotificationManager,
                                  public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<framework::INotificationManager> InitQueue{6};

    static constexpr auto AreNotificationsEnabledKey = "are_notifications_enabled";
    static constexpr int MinNotificationHour = 10;
    static constexpr int MaxNotificationHour = 22;
    static constexpr int HoursInDay = 24;

    // The process-wide instance, apart from any service container.
    static NotificationManager& Instance();

    ~NotificationManager() override;

    bool AreNotificationsEnabled() const override { return areNotificationsEnabled; }
    void SetAreNotificationsEnabled(bool value) override;
    engine::OrderedMap<std::string, std::vector<std::string>> RegisteredNotificationsIdentifiers()
        const override;
    void Initialize() override;
    bool RegisterLocalNotification(const framework::NotificationData& notificationData) override;
    void UnregisterLocalNotification(const std::string& notificationId) override;
    void ClearAllNotifications() override;
    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;

    // A fire time moved into the daytime and, when it was moved, to a free hour of that day.
    engine::DateTime VerifyDate(engine::DateTime time) const;
    // Entering the background schedules the registered notifications; returning cancels them.
    void OnApplicationEnteredBackground(bool isInBackground);
    const std::vector<engine::DateTime>& NotificationDates() const { return notificationDates; }

private:
    std::optional<engine::DateTime> FindEmptyDateTime(engine::DateTime time) const;
    std::optional<engine::DateTime> FindEmptyHour(const std::vector<engine::DateTime>& dates,
                                                  engine::DateTime time) const;
    bool CanRegisterNotificationForDate(engine::DateTime date, const std::string& id) const;

    float minHoursBetweenNotifications = 1.0f;
    bool areNotificationsEnabled = true;
    bool isSubscribed = false;
    std::vector<framework::NotificationData> registeredNotifications;
    engine::OrderedMap<std::string, std::vector<std::string>> registeredNotificationsIdentifiers;
    std::vector<engine::DateTime> notificationDates;
    OnComplete onCompleteCallback;
    // The background handler may run on the native side's thread.
    mutable std::recursive_mutex lock;
};

}  // namespace sdk::notifications
