/*
 * Runs the A/B test service against a real HTTP server on loopback and checks which group the
 * player lands in, what the data records hold and which events are logged. StartService makes a
 * new service for each start, so anything a later start remembers has come through the stored
 * preferences. The test chooses the server's answer through body and reads the requested paths
 * from targets. Further tests feed JSON straight to the manifest readers, without the server.
 */
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/describe.h"
#include "engine/storage/preference_store.h"
#include "framework/contracts/ab_test_data.h"
#include "framework/custom_player_prefs.h"
#include "framework/framework_types.h"
#include "framework/services.h"
#include "platform/data_state.h"
#include "sdk/ab_tests/ab_test_manifest.h"
#include "sdk/ab_tests/ab_test_service.h"
#include "support/engine_test.h"

namespace sdk::ab_tests {
namespace {

// Tells what A/B events it hears.
class EventJournal final : public framework::IEventLogger {
public:
    std::vector<std::string> events;

    // Flattens an event to its name followed by " key=value" pairs in the order they are iterated,
    // so expected lines depend on that order as well.
    void SendEvent(const std::string& eventName, const framework::EventParameters& parameters) override {
        std::string line = eventName;
        for (const auto& [key, value] : parameters) {
            line += " " + key + "=" + value;
        }
        events.push_back(line);
    }
    void SendConversionEvent(const std::string&, const framework::ConversionParameters&) override {}
    void SendImpressionEvent(const framework::ImpressionEvent&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
};

// Both shares are 100, so the draw is certain to give "only". The config and the group each turn
// off a different flag, which shows in the record which of the two was applied.
constexpr auto Manifest = R"({
    "config": { "Version": "7", "Data": { "IsApplicationEnabled": false } },
    "ab_test": { "percent": 100, "data": { "only": { "distributionPercent": 100, "IsInstallTrackingInitializationEnabled": false } } }
})";

// A manifest server on loopback that answers the entity tag "v1" with 304.
class AbTests : public support::EngineTest {
protected:
    AbTests() {
        // Keeps a proxy set in the environment from taking the loopback requests; the last
        // argument overwrites an existing value.
        setenv("no_proxy", "127.0.0.1", 1);
        framework::RegisterFrameworkTypes(engine::Types());
        // One request per connection, so that no idle connection holds up the server when it is
        // stopped.
        server.set_keep_alive_max_count(1);
        // Runs on a thread of the server, so tests change body and read targets only outside
        // StartService. The path is noted before the answer is chosen, which makes failed requests
        // count too.
        server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            targets.push_back(request.path);
            if (!body) {
                response.status = 500;
            } else if (request.get_header_value("If-None-Match") == "\"v1\"") {
                // Sent without a body, so the client has to fall back on the manifest it stored
                // earlier.
                response.status = 304;
            } else {
                response.set_header("ETag", "\"v1\"");
                response.set_content(*body, "application/json");
            }
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::jthread([this] { server.listen_after_bind(); });
        // stop() only acts on a running server. A test that sends no request could otherwise end
        // before the server listens, and joining the thread would then hang.
        while (!server.is_running()) {
            std::this_thread::yield();
        }
    }
    // Makes the listening call return. The thread is declared after the server, so it is joined
    // before the server is destroyed.
    ~AbTests() override { server.stop(); }

    // One start of the service against the server, as a fresh run on the same preferences.
    std::shared_ptr<framework::RemoteAvailabilityAbTestData> StartService() {
        AbTestServiceSettings settings;
        settings.endpoint = "http://127.0.0.1:" + std::to_string(port) + "/v2/";
        settings.projectName = "Ferro wind!";
        settings.eventLogger = &journal;
        auto record = std::make_shared<framework::RemoteAvailabilityAbTestData>();
        // The service fills this shared record in place, and the caller gets the same object back.
        settings.SetTestData({record});
        AbTestService service;
        bool isDone = false;
        service.Initialize(settings, [&] { isDone = true; });
        const auto started = std::chrono::steady_clock::now();
        // Step lets the engine's side of the request move on and the short sleep leaves time to
        // the server. After 20 seconds the loop gives up, so a lost callback fails the test
        // instead of hanging it.
        while (!isDone && std::chrono::steady_clock::now() - started < std::chrono::seconds(20)) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(isDone);
        EXPECT_TRUE(service.IsReady());
        // Copied out because the service is gone when this function returns.
        group = service.CurrentGroupName();
        return record;
    }

    httplib::Server server;
    int port = 0;
    std::jthread thread;
    // No value makes the server answer 500.
    std::optional<std::string> body = Manifest;
    std::vector<std::string> targets;
    EventJournal journal;
    std::string group;
};

TEST_F(AbTests, AFetchedManifestFillsTheRecordsAndLaterStartsAskWithTheTag) {
    const auto first = StartService();
    EXPECT_EQ(targets, std::vector<std::string>{"/v2/android/Ferro_wind_.json"});
    EXPECT_FALSE(first->isApplicationEnabled);
    EXPECT_FALSE(first->isInstallTrackingInitializationEnabled);
    EXPECT_EQ(group, "only");
    ASSERT_EQ(journal.events.size(), 1U);
    EXPECT_EQ(journal.events[0],
              "ab_test_join af_param_test= af_param_group=only af_param_hc=0 af_error_description=");

    journal.events.clear();
    const auto second = StartService();
    // The second start does ask again, but its tag matches and it gets a 304. The player already
    // has a group, so no second join event is sent.
    EXPECT_EQ(targets.size(), 2U);
    EXPECT_TRUE(journal.events.empty());
    EXPECT_EQ(group, "only");
    EXPECT_FALSE(second->isApplicationEnabled) << "After a 304 the stored manifest fills the records";
}

TEST_F(AbTests, TheDeveloperSwitchAsksTheServersTestFolder) {
    // Set on a temporary service that is destroyed before the start, so the switch must be kept
    // outside the object.
    AbTestService().SetShouldUseTestUrl(true);
    StartService();
    EXPECT_EQ(targets, std::vector<std::string>{"/v2/test/android/Ferro_wind_.json"});
}

TEST_F(AbTests, WithoutAnswersThePlayerKeepsTheDefaultGroupForGood) {
    body.reset();
    const auto offline = StartService();
    EXPECT_EQ(targets.size(), 2U) << "An error answer is asked once more";
    EXPECT_EQ(group, "hardcoded");
    EXPECT_TRUE(offline->isApplicationEnabled);
    ASSERT_EQ(journal.events.size(), 1U);
    EXPECT_NE(journal.events[0].find("af_param_group=hardcoded af_param_hc=1"), std::string::npos);

    // The server is back, yet the group given while offline stays. The config is still taken over,
    // and its version 7 is reported with the suffix "_default".
    body = Manifest;
    StartService();
    EXPECT_EQ(group, "hardcoded");
    EXPECT_EQ(journal.events.back(), "config_change version=7_default");
}

TEST_F(AbTests, AnUnreadableAnswerChangesNothingStored) {
    body = Manifest;
    StartService();
    const std::string stored = framework::CustomPlayerPrefs::GetString("ab_test_manifest_storage");
    ASSERT_FALSE(stored.empty());
    // With the tag still known the server would answer 304 and the bad body would not be read, so
    // the stored service data is dropped first.
    platform::DataStateService::Instance().Remove("ab_service_data_storage");
    // Valid JSON, but an array where the manifest has to be an object.
    body = "[1, 2]";
    StartService();
    EXPECT_EQ(framework::CustomPlayerPrefs::GetString("ab_test_manifest_storage"), stored);
    EXPECT_NE(
        journal.events.back().find("af_param_hc=1 af_error_description=Failed to parse AB Test manifest."),
        std::string::npos)
        << journal.events.back();
}

TEST_F(AbTests, AValueThatFitsNoMemberIsSkippedAndTheRestStillFills) {
    // An object cannot become a flag, so the first member keeps its default of true while the
    // second is still set to false.
    body = R"({ "config": { "Version": "8", "Data": {
        "IsApplicationEnabled": { "not": "a flag" }, "IsInstallTrackingInitializationEnabled": false } } })";
    const auto record = StartService();
    EXPECT_TRUE(record->isApplicationEnabled);
    EXPECT_FALSE(record->isInstallTrackingInitializationEnabled);
}

class AbTestManifests : public support::EngineTest {};

// A damaged save must not cost the player their group: each member of another kind reads as absent.
TEST_F(AbTestManifests, AStoredMemberOfAnotherKindReadsAsAbsent) {
    // ETag and version are numbers where text is expected and read as absent; the group name
    // beside them survives.
    const AbTestManifest manifest = AbTestManifest::FromJson(
        engine::ParseJson(R"({"ETag": 77, "RemoteConfigVersion": 7, "AbTestGroupName": "blue"})"));
    EXPECT_EQ(manifest.eTag, "");
    EXPECT_EQ(manifest.remoteConfigVersion, std::nullopt);
    EXPECT_EQ(manifest.abTestGroupName, "blue");
    EXPECT_EQ(AbTestManifest::FromJson(engine::ParseJson(R"({"AbTestGroupName": ["blue"]})")).abTestGroupName,
              AbTestManifest::DefaultGroupName);
}

// Shares beyond the range of an int: the manifest's is a corrupt answer, a group's counts as none.
TEST_F(AbTestManifests, ASharePastTheRangeOfAnIntIsRefused) {
    EXPECT_THROW(ReadManifestModel(engine::ParseJson(R"({"ab_test": {"percent": 1e300}})")),
                 engine::JsonError);
    // This is 2^32 + 50: cut down to 32 bits it would pass as a plausible 50 percent.
    EXPECT_THROW(ReadManifestModel(engine::ParseJson(R"({"ab_test": {"percent": 4294967346}})")),
                 engine::JsonError);
    const framework::AbTestManifestModel model = ReadManifestModel(engine::ParseJson(
        R"({"ab_test": {"percent": 100, "data": {"huge": {"distributionPercent": -1e300}, "all": {"distributionPercent": 100}}}})"));
    // "huge" has no share left, so "all" holds the full 100 and the random draw has one possible
    // outcome.
    EXPECT_EQ(GetRandomTestData(*model.abTest).first, "all");
}

// The server's names are matched exactly first, then in any case.
TEST_F(AbTestManifests, TheServersNamesMatchInAnyCaseButAnExactOneWins) {
    // "Version" is exact and beats "version", which stands before it. Neither spelling of the test
    // section is exact, and the first one in the text, with 30, is taken.
    const framework::AbTestManifestModel model = ReadManifestModel(engine::ParseJson(
        R"({"CONFIG": {"version": "3", "Version": "4"}, "Ab_Test": {"PERCENT": 30}, "ab_tesT": {"percent": 1}})"));
    ASSERT_TRUE(model.remoteConfig && model.abTest);
    EXPECT_EQ(model.remoteConfig->version, "4");
    EXPECT_EQ(model.abTest->percent, 30);
}

TEST_F(AbTests, ProjectNamesKeepOnlyPlainCharacters) {
    // The space and the exclamation mark each become an underscore, and the case of the letters is
    // kept.
    EXPECT_EQ(AbTestServiceUtils::FormatProjectName("Ferro wind!"), "Ferro_wind_");
    EXPECT_TRUE(AbTestServiceUtils::IsValidProjectName("ferro-WIND_2"));
    EXPECT_FALSE(AbTestServiceUtils::IsValidProjectName("ferro wind"));
}

}  // namespace
}  // namespace sdk::ab_tests
