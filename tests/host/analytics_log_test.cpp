#include <fstream>
#include <string>

#include "engine/assets/content.h"
#include "host/analytics_log.h"
#include "support/game/game_test.h"

namespace host {
namespace {

class AnalyticsLogs : public support::GameTest {};

TEST_F(AnalyticsLogs, WriteOneLineARecordAndKeepTwoFilesAtMost) {
    AnalyticsLog log(DataFolder(), 300);
    for (int i = 0; i < 20; ++i) {
        log.Record("cloud", "event", {{"name", "match_start"}, {"index", i}});
    }
    const std::string current = engine::ReadFile(log.File()).value();
    const std::string old = engine::ReadFile(DataFolder() / "analytics.old.jsonl").value();
    EXPECT_LT(current.size(), 600U);
    EXPECT_LT(old.size(), 600U);
    EXPECT_NE(
        current.find("\"service\":\"cloud\",\"kind\":\"event\",\"name\":\"match_start\",\"index\":19}\n"),
        std::string::npos);
    const std::size_t lines = std::ranges::count(current, '\n') + std::ranges::count(old, '\n');
    EXPECT_LT(lines, 20U);
    EXPECT_GT(lines, 2U);
}

TEST_F(AnalyticsLogs, GiveEachServiceALastingInstallationId) {
    AnalyticsLog log(DataFolder());
    const std::string cloud = log.InstallationId("cloud");
    EXPECT_EQ(cloud.size(), 32U);
    EXPECT_NE(cloud, log.InstallationId("attribution"));
    Restart();
    EXPECT_EQ(AnalyticsLog(DataFolder()).InstallationId("cloud"), cloud);
}

}  // namespace
}  // namespace host
