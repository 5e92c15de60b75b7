/*
 * Starts the attribution and cloud bridges together and checks the lines they write to a recording
 * backend. Start installs the backend, registers the bridges and runs the initialization queue;
 * the tests then send through the manager, step the engine and search the recorded text. The two
 * fixtures differ in their token table: one writes its own settings file before the start, the
 * other uses the shipped table.
 */
#include <memory>
#include <string>
#include <vector>

#include "framework/custom_player_prefs.h"
#include "framework/services.h"
#include "framework/startup/initialization_queue.h"
#include "sdk/analytics/analytics_backend.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/analytics/analytics_processor.h"
#include "sdk/analytics/attribution.h"
#include "sdk/analytics/cloud_analytics.h"
#include "sdk/analytics/common_events.h"
#include "support/engine_test.h"
#include "support/kit/quiet_plugins.h"

namespace sdk::analytics {
namespace {

using framework::InitializationStatus;

// Keeps what the services were told, one line each.
class RecordingBackend final : public IAnalyticsBackend {
public:
    std::vector<std::string> lines;

    // A line is service, kind and printed JSON joined by spaces, such as cloud event
    // {"name":"silent"}. The expectations rely on this shape and on the order in which the fields
    // are printed.
    void Record(const std::string& service, const std::string& kind, const engine::Json& fields) override {
        lines.push_back(service + " " + kind + " " + engine::PrintJson(fields));
    }
    // The service name is part of the id, so a test can tell whose id was passed on: attribution
    // gives "attribution-install".
    std::string InstallationId(const std::string& service) override { return service + "-install"; }

    // Matches any part of a line, so a check may stop in the middle of the JSON when the rest does
    // not matter.
    bool Has(const std::string& text) const {
        return std::ranges::any_of(
            lines, [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
};

// The device side, which only needs to take the visibility callback.
class QuietPlugins final : public platform::INativePlugins {
public:
    bool HasClass(const std::string&) const override { return true; }
    platform::NativeValue CallStatic(const std::string&, const std::string&,
                                     const platform::NativeArgs&) override {
        return {};
    }
};

// Both bridges started, as the game starts them.
class StartedBridges : public support::EngineTest {
protected:
    std::shared_ptr<RecordingBackend> backend = std::make_shared<RecordingBackend>();
    NxCloudAnalyticsSettings cloudSettings;
    NxAttributionSettings attributionSettings{"token", false, {}};

    void Start() {
        // Installed before the bridges are made and started, so that what they write during the
        // start is recorded too.
        InstallAnalyticsBackend(backend);
        platform::InstallNativePlugins(std::make_shared<support::QuietPlugins>());
        auto settings = std::make_shared<AnalyticsManagerSettings>();
        settings->services = {std::make_shared<AttributionAnalyticsServiceImplementor>(attributionSettings),
                              std::make_shared<CloudAnalyticsServiceImplementor>(cloudSettings)};
        framework::Services::CreateServiceSingleton<AnalyticsManagerSettings, AnalyticsManagerSettings>(
            settings);
        // Set on success alone. A failed start reports its status through FAIL and then also fails
        // the wait below.
        bool isDone = false;
        framework::InitializationQueue::Instance()
            .AddService<AnalyticsManager>()
            .AddService<AnalyticsProcessor>()
            .SetOnComplete([&] { isDone = true; })
            .SetOnError([](auto&, InitializationStatus status) { FAIL() << static_cast<int>(status); })
            .Apply();
        EXPECT_TRUE(RunUntil([&] { return isDone; }, 5));
    }

    static framework::IAnalyticsManager& Manager() {
        return *framework::Services::GetService<framework::IAnalyticsManager>();
    }
};

class Bridges : public StartedBridges {
protected:
    Bridges() {
        // The bridge looks its tokens up in the content's settings: "silent" is listed with no token.
        WriteContent("settings/nx_attribution_settings.json", R"({
            "appToken": "token",
            "isDesignedForFamilies": false,
            "eventTokenList": [
                { "eventName": "match_finish", "eventToken": "m6f8h2" },
                { "eventName": "silent", "eventToken": "" }
            ]
        })");
        Start();
    }
};

// With the shipped token table.
class ShippedBridges : public StartedBridges {
protected:
    ShippedBridges() { Start(); }
};

TEST_F(Bridges, StartWithConsentAndNameTheUser) {
    EXPECT_TRUE(backend->Has("cloud collection {\"enabled\":true}"));
    EXPECT_TRUE(backend->Has("attribution measurement_consent {\"allowed\":true}"));
    EXPECT_TRUE(backend->Has("cloud user_id"));
    // The attribution id is checked only after some time has run, as it need not be known when the
    // start ends.
    RunFor(1.5);
    EXPECT_TRUE(
        backend->Has("cloud user_property {\"name\":\"attribution_id\",\"value\":\"attribution-install\"}"));
}

TEST_F(Bridges, TheCloudHearsEveryEventAndTheAttributionOnlyThoseWithATokens) {
    // Drops the lines of the start, so a match below can only come from the calls of this test.
    backend->lines.clear();
    Manager().SendEvent("match_finish", {{"result", "win"}});
    // Listed with an empty token, this event must reach the cloud but must not produce an
    // attribution line with an empty token.
    Manager().SendEvent("silent", {});
    framework::ConversionParameters revenue;
    revenue["value"] = 0.5F;
    revenue["ad_source"] = std::string("editor");
    revenue["flag"] = true;
    Manager().SendConversionEvent("ad_impression", revenue);
    Step(2);

    EXPECT_TRUE(backend->Has("cloud event {\"name\":\"match_finish\",\"parameters\":{\"result\":\"win\"}}"));
    // The closing brace right after the name shows that an event without parameters is written
    // with no parameters field at all.
    EXPECT_TRUE(backend->Has("cloud event {\"name\":\"silent\"}"));
    EXPECT_TRUE(
        backend->Has("attribution event {\"token\":\"m6f8h2\",\"callbackParameters\":{\"result\":\"win\"}}"));
    EXPECT_FALSE(backend->Has("attribution event {\"token\":\"\""));
    // A boolean conversion value is turned into the text "True", with a capital letter and in
    // quotes.
    EXPECT_TRUE(backend->Has("\"flag\":\"True\""));
    // The amount comes from the "value" parameter, and the source is the fixed word mediation even
    // though ad_source says editor.
    EXPECT_TRUE(backend->Has("attribution ad_revenue {\"source\":\"mediation\",\"amount\":0.5"));
}

TEST_F(Bridges, ImpressionsCarryTheirRevenueAsTextWithSeventeenDecimals) {
    backend->lines.clear();
    Manager().SendImpressionEvent({"match_finish", "{}", "unit-7", 0.25F, "session-1"});
    Step(2);
    // 0.25 has an exact binary form, so the digits after it are plain zeros: two digits and
    // fifteen zeros make seventeen decimals. The cloud line below carries the same value as a
    // number.
    EXPECT_TRUE(backend->Has("\"af_revenue\":\"0.25000000000000000\""));
    EXPECT_TRUE(
        backend->Has("cloud event {\"name\":\"match_finish\",\"parameters\":{\"unit_id\":\"unit-7\","
                     "\"session_id\":\"session-1\",\"value\":0.25,\"currency\":\"USD\"}}"));
}

// The impression of an ad that the mediation ("max") showed reaches the attribution service too.
TEST_F(ShippedBridges, TheMediationsImpressionsReachTheAttribution) {
    backend->lines.clear();
    CommonEvents::SendImpressionData("max", R"({"network_name": "editor"})", "unit-7", 0.25F);
    Step(2);
    // This text also matches an empty token, so the next check is needed to rule that out.
    // Together they accept whichever token the shipped table holds.
    EXPECT_TRUE(backend->Has("attribution event {\"token\":\"")) << testing::PrintToString(backend->lines);
    EXPECT_FALSE(backend->Has("attribution event {\"token\":\"\""));
}

}  // namespace
}  // namespace sdk::analytics
