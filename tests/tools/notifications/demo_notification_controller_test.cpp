/*
 * Presses the buttons of the demo notification screen and reads from the notification manager what
 * they registered. A fake platform plug-in hands out the ids, and the wall clock is set before the
 * screen is spawned, so the times do not depend on when the test runs. The last part switches the
 * screen's object off and on to show that its buttons work only while it is enabled.
 */
#include "tools/notifications/demo_notification_controller.h"

#include <string>
#include <vector>

#include "dormant/sdk/notifications/notification_manager.h"
#include "engine/core/clock.h"
#include "engine/ui/controls.h"
#include "platform/native/native_plugins.h"
#include "support/game/game_test.h"

namespace tools::notifications {
namespace {

using sdk::notifications::NotificationManager;

// The platform's notifications, answering each with a new id.
class Plugin final : public platform::INativePlugins {
public:
    bool HasClass(const std::string&) const override { return true; }
    platform::NativeValue CallStatic(const std::string&, const std::string& method,
                                     const platform::NativeArgs&) override {
        // Sending answers 1, 2, 3 and so on, so no two notifications share a platform id; other
        // methods get an empty value.
        return method == "SendNotification" ? platform::NativeValue(++lastId) : platform::NativeValue();
    }
    int lastId = 0;
};

class DemoNotificationScreen : public support::GameTest {
protected:
    DemoNotificationScreen() {
        platform::InstallNativePlugins(plugin);
        // 08:00 local, so that the minute's and the hour's notification both move to the morning, an hour
        // apart.
        engine::Time().SetWallClock(engine::DateTime(2026, 1, 5, 8, 0, 0, engine::DateTimeKind::Utc) -
                                    engine::Time().UtcOffset());
    }
    ~DemoNotificationScreen() override { platform::InstallNativePlugins(nullptr); }

    void Press(engine::SceneObject& screen, std::string_view name) {
        screen.Find("Canvas/" + std::string(name))->RequireComponent<engine::Button>().OnClick.Raise();
    }
    // Gives the game's own ids, the keys of the map, and leaves out the platform's ids.
    static std::vector<std::string> Registered() {
        std::vector<std::string> ids;
        for (const auto& [id, platformIds] :
             NotificationManager::Instance().RegisteredNotificationsIdentifiers()) {
            ids.push_back(id);
        }
        return ids;
    }

    std::shared_ptr<Plugin> plugin = std::make_shared<Plugin>();
};

TEST_F(DemoNotificationScreen, ItsButtonsRegisterAndClearWhileItIsEnabled) {
    engine::SceneObject& screen = Spawn(R"({"extends": "tools/notifications/demo_notifications"})");
    Step();
    Press(screen, "SendMinute");
    Press(screen, "SendHour");
    Press(screen, "SendMinute");  // Already there: refused.
    EXPECT_EQ(Registered(), (std::vector<std::string>{"testId0", "testId1"}));
    Press(screen, "Clear");
    EXPECT_TRUE(Registered().empty());

    screen.Find("Screen")->SetActive(false);
    // The button itself is still found and raised; it is the disabled screen that no longer
    // answers.
    Press(screen, "SendRepeatableMinute");
    EXPECT_TRUE(Registered().empty());
    screen.Find("Screen")->SetActive(true);
    Press(screen, "SendRepeatableMinute");
    EXPECT_EQ(Registered(), std::vector<std::string>{"testId2"});
}

}  // namespace
}  // namespace tools::notifications
