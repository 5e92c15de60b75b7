/*
 * Lets a tester schedule and clear local notifications by hand. Start initializes the shared
 * notification manager, and while the component is enabled its four buttons are bound to handlers.
 * The three sending handlers differ only in the id, delay and show count they give to Register,
 * which builds the notification and passes it to the manager. The fourth asks the same manager to
 * clear everything.
 */
#include "tools/notifications/demo_notification_controller.h"

#include <string>

#include "dormant/sdk/notifications/notification_manager.h"
#include "engine/core/clock.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"

namespace tools::notifications {
namespace {

using sdk::notifications::NotificationManager;

// The fire date is fixed at the call, so the delay runs from the click.
void Register(const std::string& id, engine::TimeSpan delay, int showCount) {
    framework::NotificationData data;
    data.notificationId = id;
    data.notificationText = DemoNotificationController::NotificationText;
    data.fireDate = engine::Time().Now() + delay;
    data.notificationShowCount = showCount;
    NotificationManager::Instance().RegisterLocalNotification(data);
}

}  // namespace

// These names are the keys of the button references. No method here assigns them, yet OnEnabled
// dereferences all four, so they must be bound before it runs.
void DemoNotificationController::Describe(engine::Schema<DemoNotificationController>& schema) {
    schema.Field("sendMinuteNotificationButton", &DemoNotificationController::sendMinuteNotificationButton)
        .Field("sendHourNotificationButton", &DemoNotificationController::sendHourNotificationButton)
        .Field("sendRepeatableMinuteNotificationButton",
               &DemoNotificationController::sendRepeatableMinuteNotificationButton)
        .Field("clearNotificationsButton", &DemoNotificationController::clearNotificationsButton);
}

void DemoNotificationController::Start() {
    NotificationManager::Instance().Initialize();
}

void DemoNotificationController::OnEnabled() {
    sendMinuteNotificationButton->OnClick.Add(this, &DemoNotificationController::SendMinuteNotification);
    sendHourNotificationButton->OnClick.Add(this, &DemoNotificationController::SendHourNotification);
    sendRepeatableMinuteNotificationButton->OnClick.Add(
        this, &DemoNotificationController::SendRepeatableMinuteNotification);
    clearNotificationsButton->OnClick.Add(this, &DemoNotificationController::ClearNotifications);
}

// Mirrors OnEnabled pair for pair; a handler added there needs its removal here, or it would
// outlive the disabling.
void DemoNotificationController::OnDisabled() {
    sendMinuteNotificationButton->OnClick.Remove(this, &DemoNotificationController::SendMinuteNotification);
    sendHourNotificationButton->OnClick.Remove(this, &DemoNotificationController::SendHourNotification);
    sendRepeatableMinuteNotificationButton->OnClick.Remove(
        this, &DemoNotificationController::SendRepeatableMinuteNotification);
    clearNotificationsButton->OnClick.Remove(this, &DemoNotificationController::ClearNotifications);
}

void DemoNotificationController::SendMinuteNotification() {
    Register("testId0", engine::TimeSpan::FromMinutes(1), 1);
}

void DemoNotificationController::SendHourNotification() {
    Register("testId1", engine::TimeSpan::FromHours(1), 1);
}

// The first showing is due a minute after the click, and 7 is the show count, where the other two
// pass 1.
void DemoNotificationController::SendRepeatableMinuteNotification() {
    Register("testId2", engine::TimeSpan::FromMinutes(1), 7);
}

void DemoNotificationController::ClearNotifications() {
    NotificationManager::Instance().ClearAllNotifications();
}

void RegisterNotificationTypes(engine::TypeRegistry& types) {
    types.Add<DemoNotificationController>("DemoNotificationController");
}

}  // namespace tools::notifications
