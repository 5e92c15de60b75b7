/*
 * Checks which events the common helpers build, by reading the lists that a manager without a
 * processor keeps in preferences. The retention tests move the wall clock and repeat the launch,
 * while the others call the helpers directly and search the stored JSON text. State such as the
 * first launch date and the open session carries over between calls, so the order of calls within
 * a test matters.
 */
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "framework/custom_player_prefs.h"
#include "framework/services.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/analytics/common_events.h"
#include "support/engine_test.h"

namespace sdk::analytics {
namespace {

class CommonEventsTest : public support::EngineTest {
protected:
    // No processor is bound, so what is sent waits in the manager's stored list.
    CommonEventsTest() {
        framework::Services::CreateServiceSingleton<framework::IAnalyticsManager, AnalyticsManager>(manager);
    }

    // Returns the raw stored text, so expectations depend on the exact JSON spelling and on the
    // order of the parameters.
    std::string Pending() const {
        return framework::CustomPlayerPrefs::GetString(AnalyticsManager::AnalyticsEventCache);
    }

    void LaunchAt(engine::DateTime local) {
        // The clock takes universal time while the test thinks in local time. Converting here
        // keeps the day boundaries those of the local calendar.
        engine::Time().SetWallClock(local.ToUniversalTime());
        CommonGameAnalyticsTracker::TrySendRetentionEvent();
    }

    // Created before the constructor body runs, which is what lets that body register it.
    std::shared_ptr<AnalyticsManager> manager = std::make_shared<AnalyticsManager>();
};

TEST_F(CommonEventsTest, RetentionCountsCalendarDaysAfterFourHours) {
    using engine::DateTime;
    using Kind = engine::DateTimeKind;
    LaunchAt(DateTime(2026, 3, 9, 23, 0, 0, Kind::Local));
    ASSERT_TRUE(CommonGameAnalyticsTracker::FirstLaunchDate());
    // Three hours after the first launch the date has changed, but four hours have not passed, so
    // nothing is sent.
    LaunchAt(DateTime(2026, 3, 10, 2, 0, 0, Kind::Local));
    EXPECT_EQ(Pending().find("retention_"), std::string::npos);
    // Now 4.5 hours have passed and the date is one day later, which gives retention_1 long before
    // a full 24 hours.
    LaunchAt(DateTime(2026, 3, 10, 3, 30, 0, Kind::Local));
    EXPECT_NE(Pending().find(R"("eventName":"retention_1","parameters":{})"), std::string::npos);
    // A second launch on the same day must not repeat retention_1.
    LaunchAt(DateTime(2026, 3, 10, 9, 0, 0, Kind::Local));
    // Day 4 after March 9 has no event of its own, while March 14 is day 5 and has one.
    LaunchAt(DateTime(2026, 3, 13, 9, 0, 0, Kind::Local));
    LaunchAt(DateTime(2026, 3, 14, 9, 0, 0, Kind::Local));
    const std::string pending = Pending();
    // Searching again from one past the first hit finds a second copy if there is one.
    EXPECT_EQ(pending.find("retention_1", pending.find("retention_1") + 1), std::string::npos);
    EXPECT_EQ(pending.find("retention_4"), std::string::npos);
    EXPECT_NE(pending.find("retention_5"), std::string::npos);
}

TEST_F(CommonEventsTest, EventsCarryTheSessionThatIsOpen) {
    CommonEvents::SendLevelStart(3, "");
    // Before a session opens its id is sent as empty text, but an empty level id is left out
    // entirely.
    EXPECT_NE(Pending().find(R"({"level_number":"3","session_id":""})"), std::string::npos);
    CommonEvents::SendSessionStart();
    const std::string session = CommonEvents::SessionId();
    // Counts the characters after the dot: the size, less the dot's index, less one for the dot
    // itself.
    ASSERT_EQ(session.size() - session.find('.') - 1, 17U);
    CommonEvents::SendLevelFinish(3, 42, CommonEvents::LevelResult::Fail, "canyon");
    EXPECT_NE(Pending().find(R"({"level_number":"3","time":"42","status":"Fail","session_id":")" + session +
                             R"(","level_id":"canyon"})"),
              std::string::npos);
    CommonEvents::SendAdAvailabilityCheck("max", "rewarded", true, "result_screen", "");
    // The event name is put together from the first two arguments, max and rewarded.
    EXPECT_NE(Pending().find(R"("max_rewarded_availability_check")"), std::string::npos);
    EXPECT_NE(Pending().find(R"("ad_availability_status":"True")"), std::string::npos);
}

TEST_F(CommonEventsTest, RevenueIsToldEvenAtZeroButAnImpressionOnlyAtZeroOrMore) {
    CommonEvents::SendImpressionData("max", R"({"network_name": "editor"})", "unit", 0);
    // Unreadable ad data must not stop the report: the revenue event is still stored, even for -1.
    CommonEvents::SendImpressionData("max", "not json", "unit", -1);
    const std::string impressions =
        framework::CustomPlayerPrefs::GetString(AnalyticsManager::AnalyticsImpressionEventCache);
    const std::string conversions =
        framework::CustomPlayerPrefs::GetString(AnalyticsManager::AnalyticsConversionEventCache);
    EXPECT_NE(impressions.find("af_max_ilrd_revenue"), std::string::npos);
    // First and last positions that differ prove at least two copies, one from each call.
    EXPECT_NE(impressions.rfind("af_max_ilrd_revenue"), impressions.find("af_max_ilrd_revenue"));
    EXPECT_NE(conversions.find(R"("ad_source":"editor")"), std::string::npos);
    // Equal positions mean there is no second copy, so the call with -1 added no ad_impression.
    EXPECT_EQ(conversions.find("ad_impression"), conversions.rfind("ad_impression"));
}

}  // namespace
}  // namespace sdk::analytics
