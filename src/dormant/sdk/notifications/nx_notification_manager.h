#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/date_time.h"
#include "engine/core/math.h"
#include "engine/core/schema_fwd.h"
#include "framework/singletons.h"

// The older notification interface: notifications handed straight to the maker's notification plug-in, which
// draws them with its own images and colours. Nothing calls it.
namespace sdk::notifications::obsolete {

// How the older native notifications look.
struct NxNotificationSettings : framework::ScriptableSingleton<NxNotificationSettings> {
    // The plug-in knows the images by name only.
    std::string notificationIconTexture;
    std::string viewIconTexture;
    std::string viewBackgroundTexture;
    engine::Color titleColor = engine::Color::Black();
    engine::Color descriptionColor = engine::Color::Black();

    static void Describe(engine::Schema<NxNotificationSettings>& schema);
};

// One notification of the older native manager.
struct NotificationData {
    std::string key;  // Groups notifications for cancelling.
    std::string id;
    std::string title;
    std::string description;
    engine::DateTime fireDate;
    int daysRepeat = 0;
    std::string customViewFactoryClassName;
};

// Builds a NotificationData, refusing one without a key, an id or a title.
class NotificationDataBuilder {
public:
    NotificationDataBuilder() { data.daysRepeat = 1; }

    NotificationDataBuilder& SetKey(std::string value);
    NotificationDataBuilder& SetId(std::string value);
    NotificationDataBuilder& SetTitle(std::string value);
    NotificationDataBuilder& SetDescription(std::string value);
    NotificationDataBuilder& SetFireDate(engine::DateTime value);
    NotificationDataBuilder& SetDaysRepeat(int value);
    NotificationDataBuilder& SetCustomViewFactoryClassName(std::string value);
    // A copy; throws std::invalid_argument naming "Key", "Id" or "Title", the first that is missing.
    NotificationData Build() const;

private:
    NotificationData data;
};

// The calls into the older native notifications plug-in.
class NxNotificationManager {
public:
    static constexpr auto MethodInit = "NxNotificationInit";
    static constexpr auto MethodScheduleLocalNotification = "NxNotificationScheduleLocalNotification";
    static constexpr auto MethodCancelAllLocalNotificationWithKey =
        "NxNotificationCancelAllLocalNotificationWithKey";

    // Takes the images' names and the colours from the settings; scheduling sends what this took.
    static void Init();
    [[deprecated("Use sdk::notifications::obsolete::NotificationDataBuilder")]] static void
    ScheduleLocalNotification(const std::string& notificationKey, const std::string& notificationId,
                              const std::string& title, const std::string& description,
                              engine::DateTime fireDate, int daysRepeat);
    static void ScheduleLocalNotification(const NotificationData& data);
    static void CancelAllLocalNotification(const std::string& notificationKey);

    // A colour packed as alpha, red, green and blue bytes from the top.
    static std::int32_t ToInt(engine::Color color);

private:
    static void Schedule(const NotificationData& data, std::optional<std::string> customViewFactoryClassName);
};

}  // namespace sdk::notifications::obsolete
