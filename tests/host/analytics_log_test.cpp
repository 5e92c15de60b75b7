/*
 * Checks the analytics log by writing real files in the test's data folder and reading them back.
 * Records go through `Record` into the file that `File()` names, and older ones move to
 * analytics.old.jsonl. The size limit, the warning for a file that cannot be written and the
 * installation ids are tested separately, with a new log object on the folder standing for a later
 * run.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/content.h"
#include "host/analytics_log.h"
#include "support/game/game_test.h"

namespace host {
namespace {

class AnalyticsLogs : public support::GameTest {};

TEST_F(AnalyticsLogs, WriteOneLineARecordAndKeepTwoFilesAtMost) {
    AnalyticsLog log(DataFolder(), 300);
    for (int i = 0; i < 20; ++i) {
        // The part of the line checked below is 65 bytes long with a one-digit index and 66 with
        // two, so twenty records need at least 1310 bytes. Two files under 600 bytes each cannot
        // hold them all, so the oldest must have been dropped.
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

// A pipe in the file's place is not written into; the log says so once for the failures in a row.
TEST_F(AnalyticsLogs, TellOnceThatTheyCannotBeWritten) {
    AnalyticsLog log(DataFolder());
    std::vector<std::string> warnings;
    GetEngine().OnLog.Add(this, [&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning) {
            warnings.emplace_back(line);
        }
    });
    // mkfifo fails on a path that already exists, so nothing may be recorded before this point,
    // and the regular file has to be removed before the second pipe is made.
    ASSERT_EQ(mkfifo(log.File().c_str(), 0644), 0);
    for (int i = 0; i < 5; ++i) {
        log.Record("cloud", "event", {{"index", i}});
    }
    EXPECT_EQ(warnings,
              std::vector<std::string>{"The analytics log could not be written: " + log.File().string()});

    // Once it can be written again, a later failure is told anew.
    std::filesystem::remove(log.File());
    log.Record("cloud", "event", {{"index", 5}});
    EXPECT_TRUE(std::filesystem::is_regular_file(log.File()));
    std::filesystem::remove(log.File());
    ASSERT_EQ(mkfifo(log.File().c_str(), 0644), 0);
    log.Record("cloud", "event", {{"index", 6}});
    log.Record("cloud", "event", {{"index", 7}});
    // One warning comes from the five failures above and one from the two here; the successful
    // record with index 5 ended the first row.
    EXPECT_EQ(warnings.size(), 2U);
}

TEST_F(AnalyticsLogs, GiveEachServiceALastingInstallationId) {
    AnalyticsLog log(DataFolder());
    const std::string cloud = log.InstallationId("cloud");
    EXPECT_EQ(cloud.size(), 32U);
    EXPECT_NE(cloud, log.InstallationId("attribution"));
    Restart();
    // A new log object after a restart must find the same id, so the id cannot live only in the
    // object that made it.
    EXPECT_EQ(AnalyticsLog(DataFolder()).InstallationId("cloud"), cloud);
}

}  // namespace
}  // namespace host
