/*
 * Tests the sample for A/B tests: the record of settings, the event logger, the demo component and
 * the dump to a file. The fixture registers the types that a spawned scene can name and collects
 * log lines, which the logger and demo tests compare with the expected text. The record and dump
 * tests look at the values directly.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dormant/dormant_types.h"
#include "dormant/sdk/ab_tests/ab_test_dump.h"
#include "dormant/sdk/ab_tests/ab_test_sample.h"
#include "engine/core/describe.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "framework/framework_types.h"
#include "support/engine_test.h"

namespace sdk::ab_tests::sample {
namespace {

class AbTestSample : public support::EngineTest {
protected:
    AbTestSample() {
        framework::RegisterFrameworkTypes(engine::Types());
        dormant::RegisterDormantTypes(engine::Types());
        GetEngine().SetLogEnabled(true);
        GetEngine().OnLog.Add(this,
                              [this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }

    std::vector<std::string> lines;
};

// The three switches answer to the keys of the game's advertising record, the rest to their own names.
TEST_F(AbTestSample, TheRecordReadsItsManifestKeysAndTellsItsValues) {
    GameTestData data;
    // AllowsInterstitialAfterResult is the name of the member but not its manifest key, so it is
    // ignored and the value stays False. The inactivity switch is given by its key and becomes
    // True.
    data.Populate(
        engine::Json::parse(R"({"MatchesBetweenInterstitials": 5, "isNeedShowInactivityInterstitial": true,
                                          "AllowsInterstitialAfterResult": true})"));
    EXPECT_EQ(data.ToString(),
              "MinLevelForInterstitialShowing = 4\nMatchesBetweenInterstitials = "
              "5\nDelayBetweenInterstitials = 60\n"
              "MinLevelForBannerShowing = 2\nAllowsInterstitialAfterResult = False\n"
              "AllowsInterstitialAfterBackground = False\nAllowsInactivityInterstitial = True");
}

TEST_F(AbTestSample, TheEventLoggerWritesEachEventWithItsParameters) {
    AnalyticsService logger;
    logger.SendEvent("ab_group", {{"group", "b"}, {"percent", "50"}});
    logger.SendEvent("ab_start", {});
    // An event without parameters has no brackets.
    EXPECT_EQ(lines, (std::vector<std::string>{"log event 'ab_group' (group = 'b', percent = '50')",
                                               "log event 'ab_start'"}));
}

// Without a manifest server the start ends at once, and the record keeps its defaults.
TEST_F(AbTestSample, TheDemoLogsItsRecordOnceTheServiceHasStarted) {
    const DemoController* demo =
        Spawn(R"({"components": [{"type": "AbTestDemoController"}]})").GetComponent<DemoController>();
    ASSERT_TRUE(demo);
    ASSERT_TRUE(RunUntil([&] { return demo->IsStarted(); }, 10));
    EXPECT_FALSE(lines.empty());
    // The record must be the last line; other lines may come before it.
    EXPECT_EQ(lines.back(), GameTestData().ToString());
}

// The later record's values win; each dump is appended to what the file held.
TEST_F(AbTestSample, RecordsAreDumpedAsOneObject) {
    auto early = std::make_shared<GameTestData>();
    early->MatchesBetweenInterstitials = 9;
    early->AllowsInactivityInterstitial = true;
    auto late = std::make_shared<GameTestData>();
    late->MatchesBetweenInterstitials = 5;
    const std::filesystem::path path = DataFolder() / "tests.json";
    DumpTestsData(path, {early, late});
    // An empty list still appends an empty object.
    DumpTestsData(path, {});
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    const std::string dumped = text.str();
    // The records are flat, so the last opening brace starts the second dump and the text before
    // it is the whole first one.
    const engine::Json first = engine::Json::parse(dumped.substr(0, dumped.rfind('{')));
    EXPECT_EQ(first["MatchesBetweenInterstitials"], 5);
    // The later record's false replaces the earlier true although it was never set: defaults
    // overwrite too.
    EXPECT_EQ(first["isNeedShowInactivityInterstitial"], false);
    EXPECT_EQ(first.size(), 7u);
    EXPECT_EQ(dumped.substr(dumped.rfind('{')), "{}");
}

}  // namespace
}  // namespace sdk::ab_tests::sample
