/*
 * Keeps the game's local notifications in memory and hands them to the platform only when the
 * application enters the background. Registering moves a date into the permitted hours, checks it
 * and stores the notification. Entering the background cancels what the platform holds and
 * schedules the stored notifications again, day by day; coming back cancels them. The stored lists
 * are guarded by one lock, which the public operations take; the date helpers read the lists
 * without locking, so their caller must already hold it.
 */
#include "dormant/sdk/notifications/notification_manager.h"

#include <charconv>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/global.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "framework/custom_debug.h"
#include "framework/custom_player_prefs.h"
#include "platform/native/native_plugins.h"
#include "platform/native/nx_activity.h"
#include "platform/target_settings.h"

namespace sdk::notifications {
namespace {

using platform::NativePlugins;
using platform::NativeValue;

NativeValue CallPlatform(const char* method, const platform::NativeArgs& args = {}) {
    return NativePlugins().CallStatic(PlatformNotificationManager::NotificationsClass, method, args);
}

// The order of the dates does not matter, so a new date is kept apart from earlier and later ones
// alike.
double HoursBetween(engine::DateTime a, engine::DateTime b) {
    return std::abs((a - b).TotalHours());
}

// Kept in engine::Global, so the manager belongs to the running engine and not to a static
// variable.
struct InstanceSlot {
    std::unique_ptr<NotificationManager> instance;
};

}  // namespace

void PlatformNotificationSettings::Describe(engine::Schema<PlatformNotificationSettings>& schema) {
    schema.Field("defaultEnabledNotifications", &PlatformNotificationSettings::defaultEnabledNotifications)
        .Field("smallIconName", &PlatformNotificationSettings::smallIconName)
        .Field("largeIconName", &PlatformNotificationSettings::largeIconName)
        .Field("showInForeground", &PlatformNotificationSettings::showInForeground)
        .Field("autoSendRequest", &PlatformNotificationSettings::autoSendRequest);
}

void PlatformNotificationManager::Initialize(const engine::Action<>& onCompleteCallback) {
    RegisterNotificationChannel();
    if (onCompleteCallback) {
        onCompleteCallback();
    }
}

void PlatformNotificationManager::RegisterNotificationChannel() {
    // Importance 3 is the platform's default; every other channel option stays at zero.
    CallPlatform("RegisterNotificationChannel",
                 {PlatformNotificationSettings::ChannelId(), PlatformNotificationSettings::ChannelName(),
                  PlatformNotificationSettings::ChannelDescription(), 3});
}

// The first argument, the caller's identifier, is not sent. The result is the number the platform
// returned, as text, which ClearNotification can parse back: 17 becomes "17". An answer that is
// not an int gives "0".
std::string PlatformNotificationManager::ScheduleLocalNotification(const std::string&,
                                                                   const std::string& title,
                                                                   const std::string& text,
                                                                   engine::DateTime fireDate,
                                                                   const std::string& intentData) {
    const PlatformNotificationSettings& settings = PlatformNotificationSettings::Instance();
    const NativeValue id = CallPlatform(
        "SendNotification", {PlatformNotificationSettings::ChannelId(), title, text, settings.smallIconName,
                             settings.largeIconName, fireDate.ToIso8601(), intentData});
    const auto* number = std::get_if<int>(&id);
    return engine::ToText(number ? *number : 0);
}

void PlatformNotificationManager::ClearNotification(const std::string& identifier) {
    int id = 0;
    const auto [end, error] = std::from_chars(identifier.data(), identifier.data() + identifier.size(), id);
    // The whole text must be a number. "12" cancels 12, while "12a" stops at the letter and falls
    // back to 0, as does a number too large for an int.
    if (error != std::errc() || end != identifier.data() + identifier.size()) {
        id = 0;
    }
    CallPlatform("CancelNotification", {id});
}

void PlatformNotificationManager::ClearAllNotifications() {
    CallPlatform("CancelAllNotifications");
}

std::string PlatformNotificationManager::GetLastNotificationIntent() {
    const NativeValue intent = CallPlatform("GetLastNotificationIntent");
    const auto* text = std::get_if<std::string>(&intent);
    return text ? *text : std::string();
}

NotificationManager& NotificationManager::Instance() {
    std::unique_ptr<NotificationManager>& slot = engine::Global<InstanceSlot>().instance;
    if (!slot) {
        slot = std::make_unique<NotificationManager>();
    }
    return *slot;
}

// The register was given this object's address, so the handler has to be removed before the object
// goes.
NotificationManager::~NotificationManager() {
    if (isSubscribed) {
        platform::NxApplicationStateRegister::RemoveOnApplicationEnteredBackground(
            this, &NotificationManager::OnApplicationEnteredBackground);
    }
}

// Saves the choice but cancels and schedules nothing; the flag takes effect at the next move to
// the background.
void NotificationManager::SetAreNotificationsEnabled(bool value) {
    if (value == areNotificationsEnabled) {
        return;
    }
    areNotificationsEnabled = value;
    framework::CustomPlayerPrefs::SetBool(AreNotificationsEnabledKey, value);
}

// Returns a copy made under the lock, so the caller can walk it while registrations go on.
engine::OrderedMap<std::string, std::vector<std::string>>
NotificationManager::RegisteredNotificationsIdentifiers() const {
    const std::scoped_lock guard(lock);
    return registeredNotificationsIdentifiers;
}

void NotificationManager::InitializeService(framework::IServiceContainer&, OnComplete onComplete, OnError) {
    // Initialize takes no arguments, so the callback reaches it through this member, which it
    // empties at the end.
    onCompleteCallback = std::move(onComplete);
    Initialize();
}

void NotificationManager::Initialize() {
    // Guards against a second subscription when Initialize is called again.
    if (!isSubscribed) {
        platform::NxApplicationStateRegister::AddOnApplicationEnteredBackground(
            this, &NotificationManager::OnApplicationEnteredBackground);
        isSubscribed = true;
    }
    // The settings' default counts only until a choice has been saved under the key.
    areNotificationsEnabled = framework::CustomPlayerPrefs::GetBool(
        AreNotificationsEnabledKey, PlatformNotificationSettings::Instance().defaultEnabledNotifications);
    if (areNotificationsEnabled) {
        PlatformNotificationManager::RegisterNotificationChannel();
        if (onCompleteCallback) {
            onCompleteCallback();
        }
        ClearAllNotifications();
    } else if (onCompleteCallback) {
        onCompleteCallback();
    }
    onCompleteCallback = nullptr;
}

// Moves a time outside the permitted hours forward to MinNotificationHour, keeping its minutes.
// With hours 9 to 21, 3:15 moves by 6 hours to 9:15 the same day, and 23:15 by 24 + 9 - 23 = 10
// hours to 9:15 the next day. MaxNotificationHour itself is already outside. A time within the
// hours is returned as it is, even if another notification is close to it.
engine::DateTime NotificationManager::VerifyDate(engine::DateTime time) const {
    const int hour = time.Hour();
    if (hour >= MinNotificationHour && hour < MaxNotificationHour) {
        return time;
    }
    const int shift =
        hour < MinNotificationHour ? MinNotificationHour - hour : HoursInDay + MinNotificationHour - hour;
    const engine::DateTime moved = time.AddHours(shift);
    const std::optional<engine::DateTime> free = FindEmptyDateTime(moved);
    // Without a free time before MaxNotificationHour the plain moved time is returned, though it
    // is taken; CanRegisterNotificationForDate then decides on it.
    return free && free->Hour() < MaxNotificationHour ? *free : moved;
}

// Looks only at dates of the same calendar day. A close date on a neighbouring day is caught later
// by CanRegisterNotificationForDate, which compares with the whole list.
std::optional<engine::DateTime> NotificationManager::FindEmptyDateTime(engine::DateTime time) const {
    std::vector<engine::DateTime> sameDay;
    for (const engine::DateTime& date : notificationDates) {
        if (date.Day() == time.Day() && date.Month() == time.Month()) {
            sameDay.push_back(date);
        }
    }
    return FindEmptyHour(sameDay, time);
}

// Pushes the time forward by the minimum gap until no date is too close. With a gap of 2 hours and
// dates at 9:00 and 10:30, 9:00 moves to 11:00, which is too close to 10:30, and then to 13:00,
// which is free. A step into another day gives no result.
std::optional<engine::DateTime> NotificationManager::FindEmptyHour(const std::vector<engine::DateTime>& dates,
                                                                   engine::DateTime time) const {
    for (std::size_t i = 0; i < dates.size(); ++i) {
        if (HoursBetween(dates[i], time) < minHoursBetweenNotifications) {
            const engine::DateTime moved = time.AddHours(minHoursBetweenNotifications);
            if (moved.Day() != dates[i].Day()) {
                return std::nullopt;
            }
            time = moved;
            // The largest std::size_t wraps to 0 at the loop's ++i. The restart is needed because
            // the moved time may now be too close to a date already passed.
            i = static_cast<std::size_t>(-1);  // Look through the list again with the moved time.
        }
    }
    return time;
}

// Accepts a date later than now, less than 365 days ahead and at least the minimum gap from each
// taken date; a gap of exactly the minimum passes. It runs at registration and again at
// scheduling, since time has moved on in between.
bool NotificationManager::CanRegisterNotificationForDate(engine::DateTime date, const std::string& id) const {
    const engine::DateTime now = engine::Time().Now();
    if (!(date > now)) {
        framework::CustomDebug::LogWarning(
            engine::Format("Notification date {0} is less than {1}, notification {2} won't be set!",
                           date.ToString(), now.ToString(), id));
        return false;
    }
    if (!(date < now.AddDays(365))) {
        framework::CustomDebug::LogWarning("Notification date is to big, notification " + id +
                                           " won't be set!");
        return false;
    }
    for (const engine::DateTime& taken : notificationDates) {
        if (HoursBetween(taken, date) < minHoursBetweenNotifications) {
            framework::CustomDebug::LogWarning(
                "Time between notifications less, then minimal, notification " + id + " won't be set!");
            return false;
        }
    }
    return true;
}

// Stores the notification if at least one of its days is usable; nothing is sent to the platform
// yet. Returns false for an identifier already registered, a show count below 1 or no usable day.
bool NotificationManager::RegisterLocalNotification(const framework::NotificationData& notificationData) {
    const std::scoped_lock guard(lock);
    framework::NotificationData data = notificationData;
    data.fireDate = VerifyDate(data.fireDate);
    if (registeredNotificationsIdentifiers.Contains(data.notificationId)) {
        framework::CustomDebug::LogWarning("Notification id already exists, notification " +
                                           data.notificationId + " won't be set!");
        return false;
    }
    if (data.notificationShowCount < 1) {
        return false;
    }
    bool isAnyDayUsable = false;
    for (int day = 0; day < data.notificationShowCount; ++day) {
        const engine::DateTime date = data.fireDate.AddDays(day);
        if (CanRegisterNotificationForDate(date, data.notificationId)) {
            // Added at once, so the following days are measured against it too: with a gap of 30
            // hours the next day, 24 hours on, is refused and the one after it, at 48, is
            // accepted.
            notificationDates.push_back(date);
            isAnyDayUsable = true;
        }
    }
    if (!isAnyDayUsable) {
        return false;
    }
    // The empty list marks the identifier as taken; platform identifiers join it at scheduling.
    // This must come before the move below, which empties data.
    registeredNotificationsIdentifiers[data.notificationId] = {};
    registeredNotifications.push_back(std::move(data));
    return true;
}

void NotificationManager::UnregisterLocalNotification(const std::string& notificationId) {
    const std::scoped_lock guard(lock);
    if (const std::vector<std::string>* platformIds =
            registeredNotificationsIdentifiers.Find(notificationId)) {
        for (const std::string& platformId : *platformIds) {
            PlatformNotificationManager::ClearNotification(platformId);
        }
        // Removed only after the loop, because platformIds points into this map.
        registeredNotificationsIdentifiers.Remove(notificationId);
    }
    for (auto record = registeredNotifications.begin(); record != registeredNotifications.end();) {
        if (record->notificationId != notificationId) {
            ++record;
            continue;
        }
        if (const auto date = std::ranges::find(notificationDates, record->fireDate);
            date != notificationDates.end()) {
            notificationDates.erase(date);
        }
        record = registeredNotifications.erase(record);
    }
}

// Forgets the registrations as well, unlike the background handler, which cancels on the platform
// but keeps them for scheduling again.
void NotificationManager::ClearAllNotifications() {
    const std::scoped_lock guard(lock);
    notificationDates.clear();
    registeredNotifications.clear();
    registeredNotificationsIdentifiers.clear();
    PlatformNotificationManager::ClearAllNotifications();
}

// Runs on both changes. Cancelling comes first in either case, so going to the background twice
// does not schedule a notification twice.
void NotificationManager::OnApplicationEnteredBackground(bool isInBackground) {
    const std::scoped_lock guard(lock);
    PlatformNotificationManager::ClearAllNotifications();
    // The dates reserved at registration must go before the checks below, or each notification
    // would be refused for being 0 hours from its own reservation.
    notificationDates.clear();
    if (!isInBackground || !areNotificationsEnabled) {
        return;
    }
    // Registration order is priority: a date given to an earlier notification blocks later ones
    // that fall too close.
    for (const framework::NotificationData& data : registeredNotifications) {
        const std::string title = data.notificationTitle.empty() ? platform::TargetSettings::ApplicationName()
                                                                 : data.notificationTitle;
        for (int day = 0; day < data.notificationShowCount; ++day) {
            const engine::DateTime date = data.fireDate.AddDays(day);
            // Days that have passed drop out singly. A notification of three days first due 30
            // hours ago loses days 0 and 1, and day 2, 18 hours ahead, can still be scheduled.
            if (!CanRegisterNotificationForDate(date, data.notificationId)) {
                continue;
            }
            const std::string platformId = PlatformNotificationManager::ScheduleLocalNotification(
                engine::Format("{0}_{1}", data.notificationId, day), title, data.notificationText, date,
                data.intentData);
            // Remembered so that UnregisterLocalNotification can cancel each scheduled day.
            registeredNotificationsIdentifiers[data.notificationId].push_back(platformId);
            notificationDates.push_back(date);
        }
    }
}

}  // namespace sdk::notifications
