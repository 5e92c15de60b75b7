#pragma once

#include "engine/scene/component.h"
#include "engine/scene/template.h"

namespace engine {
class Button;
class TypeRegistry;
}  // namespace engine

// A screen for trying the kit's local notifications by hand: `ferrowind-dev preview
// tools/notifications/demo_notifications`. No code of the game makes it; it reaches the service through its
// process-wide instance, since the game does not queue it.
namespace tools::notifications {

// The screen's four buttons: a notification in a minute, in an hour, one a minute, and none.
class DemoNotificationController final : public engine::Component {
public:
    static void Describe(engine::Schema<DemoNotificationController>& schema);

    // What the buttons register.
    static constexpr auto NotificationText = "Test notification text";

private:
    void Start() override;
    void OnEnabled() override;
    void OnDisabled() override;

    void SendMinuteNotification();
    void SendHourNotification();
    void SendRepeatableMinuteNotification();
    void ClearNotifications();

    engine::Ref<engine::Button> sendMinuteNotificationButton;
    engine::Ref<engine::Button> sendHourNotificationButton;
    engine::Ref<engine::Button> sendRepeatableMinuteNotificationButton;
    engine::Ref<engine::Button> clearNotificationsButton;
};

void RegisterNotificationTypes(engine::TypeRegistry& types);

}  // namespace tools::notifications
