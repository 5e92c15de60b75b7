/*
 * Tests the local notification manager, and the older builder and scheduling interface, against a
 * platform kept in memory. The fixture fixes the wall clock to one morning and installs a fake
 * whose list grows on SendNotification and empties on CancelAllNotifications. Registering fills
 * the manager's own dates; entering the background sends them to the fake, and coming back clears
 * the fake while the registrations stay.
 */
#include <map>
#include <string>
#include <vector>

#include "dormant/sdk/notifications/notification_manager.h"
#include "dormant/sdk/notifications/nx_notification_manager.h"
#include "engine/core/clock.h"
#include "platform/native/native_plugins.h"
#include "support/engine_test.h"

namespace sdk::notifications {
namespace {

// The platform's notifications as a list.
class PlatformList final : public platform::INativePlugins {
public:
    bool HasClass(const std::string&) const override { return true; }
    platform::NativeValue CallStatic(const std::string&, const std::string& method,
                                     const platform::NativeArgs& args) override {
        calls.push_back(method);
        sent.push_back(args);
        if (method == "SendNotification") {
            // A SendNotification call needs at least six arguments, with the fire date as a string
            // in the sixth.
            scheduled.push_back(std::get<std::string>(args[5]));
            // Ids count from 1, and the manager hands them back as the strings "1" and "2".
            return ++lastId;
        }
        if (method == "CancelAllNotifications") {
            scheduled.clear();
        }
        return {};
    }
    std::vector<std::string> calls;
    std::vector<platform::NativeArgs> sent;
    std::vector<std::string> scheduled;  // Fire dates.
    int lastId = 0;
};

class Notifications : public support::EngineTest {
protected:
    Notifications() {
        platform::InstallNativePlugins(native);
        // 08:00 local on a winter morning, so that every test time lies ahead.
        engine::Time().SetWallClock(engine::DateTime(2026, 1, 5, 8, 0, 0, engine::DateTimeKind::Utc) -
                                    engine::Time().UtcOffset());
    }
    // Takes the fake out again, so that it does not stay installed after the test.
    ~Notifications() override { platform::InstallNativePlugins(nullptr); }

    static engine::DateTime Today(int hour, int minute) {
        return engine::DateTime(2026, 1, 5, hour, minute, 0, engine::DateTimeKind::Local);
    }
    static framework::NotificationData Data(std::string id, engine::DateTime at, int count = 1) {
        return {std::move(id), "The tide is in", at, count};
    }

    std::shared_ptr<PlatformList> native = std::make_shared<PlatformList>();
    NotificationManager manager;
};

TEST_F(Notifications, FireTimesMoveIntoTheDaytime) {
    // The hour becomes 10 and the minutes stay. 23:30 moves to 10:30 the next day, 07:15 to 10:15
    // on its own day, and 21:59 is still allowed.
    const struct {
        engine::DateTime given, expected;
    } cases[] = {
        {Today(23, 30), Today(10, 30).AddDays(1)},
        {Today(7, 15).AddDays(1), Today(10, 15).AddDays(1)},
        {Today(21, 59), Today(21, 59)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(manager.VerifyDate(c.given), c.expected) << c.given.ToString();
    }
}

TEST_F(Notifications, RegistrationsKeepAnHourApart) {
    EXPECT_TRUE(manager.RegisterLocalNotification(Data("noon", Today(12, 0))));
    // Half an hour from the noon entry is too close, so the registration is refused.
    EXPECT_FALSE(manager.RegisterLocalNotification(Data("half_past", Today(12, 30))));
    EXPECT_FALSE(manager.RegisterLocalNotification(Data("noon", Today(15, 0))));  // The id is taken.

    const engine::DateTime tomorrow = Today(9, 0).AddDays(1);
    EXPECT_TRUE(manager.RegisterLocalNotification(Data("early", tomorrow)));
    // 9:30 is before the daytime and would become 10:30, which is half an hour from the 10:00
    // entry. It is not refused but ends up at 11:30.
    EXPECT_TRUE(manager.RegisterLocalNotification(Data("earlier", tomorrow.AddHours(0.5))));
    const std::vector<engine::DateTime>& dates = manager.NotificationDates();
    ASSERT_EQ(dates.size(), 3u);
    EXPECT_EQ(dates[1], Today(10, 0).AddDays(1));
    EXPECT_EQ(dates[2], Today(11, 30).AddDays(1));

    // A week of reminders at 12:15 skips today (noon is taken) and tomorrow (11:30 is).
    EXPECT_TRUE(manager.RegisterLocalNotification(Data("weekly", Today(12, 15), 7)));
    // 12:15 is 15 minutes from today's noon and 45 from tomorrow's 11:30, so two of the seven days
    // drop out. The registration still succeeds with the other five.
    EXPECT_EQ(manager.NotificationDates().size(), 3u + 5u);
    // Moved into the daytime, yesterday's 7:00 would still lie in the past.
    EXPECT_FALSE(manager.RegisterLocalNotification(Data("never", Today(7, 0).AddDays(-1))));
}

TEST_F(Notifications, OnlyTheBackgroundHoldsPlatformNotifications) {
    manager.Initialize();
    manager.SetAreNotificationsEnabled(false);
    ASSERT_TRUE(manager.RegisterLocalNotification(Data("reminder", Today(14, 0), 2)));
    manager.OnApplicationEnteredBackground(true);
    EXPECT_TRUE(native->scheduled.empty());  // Disabled: kept, not scheduled.

    manager.SetAreNotificationsEnabled(true);
    manager.OnApplicationEnteredBackground(true);
    // A count of 2 becomes two separate sends, and the identifiers of both are kept under the one
    // id.
    EXPECT_EQ(native->scheduled.size(), 2u);
    EXPECT_EQ(manager.RegisteredNotificationsIdentifiers().At("reminder"),
              (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(std::get<std::string>(native->sent.back()[1]), "Ferrowind");  // No title: the product's name.

    manager.OnApplicationEnteredBackground(false);
    EXPECT_TRUE(native->scheduled.empty());
    // Clearing the platform's list does not free the id; it stays taken until it is unregistered.
    EXPECT_FALSE(manager.RegisterLocalNotification(Data("reminder", Today(18, 0))));
    manager.UnregisterLocalNotification("reminder");
    EXPECT_TRUE(manager.RegisterLocalNotification(Data("reminder", Today(18, 0))));
}

TEST_F(Notifications, TheOlderInterfaceBuildsAndPacks) {
    using obsolete::NotificationDataBuilder;
    // Returns the text of the exception, which names the first missing field, or "none" when the
    // build succeeds.
    const auto missing = [](const NotificationDataBuilder& builder) {
        try {
            (void)builder.Build();
        } catch (const std::invalid_argument& error) {
            return std::string(error.what());
        }
        return std::string("none");
    };
    NotificationDataBuilder builder;
    EXPECT_EQ(missing(builder), "Key");
    builder.SetKey("daily").SetId("1");
    EXPECT_EQ(missing(builder), "Title");
    builder.SetTitle("Harbour");
    const obsolete::NotificationData first = builder.Build();
    builder.SetTitle("Changed");
    // The built data is a copy, so later changes to the builder do not reach it.
    EXPECT_EQ(first.title, "Harbour");
    EXPECT_EQ(first.daysRepeat, 1);

    // The first and last channels fill the two upper bytes: 0xFFFF0000, which is -65536 as a
    // signed 32-bit number.
    EXPECT_EQ(obsolete::NxNotificationManager::ToInt({1, 0, 0, 1}), -65536);
    obsolete::NxNotificationManager::ScheduleLocalNotification(first);
    ASSERT_EQ(native->sent.back().size(), 12u);
    EXPECT_EQ(native->calls.back(), "NxNotificationScheduleLocalNotification");
}

}  // namespace
}  // namespace sdk::notifications
