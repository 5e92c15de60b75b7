/*
 * Drives the analytics manager and processor through bridges that keep a journal, and compares
 * what reached each bridge and in what order. Start hands the bridges over in a settings object
 * and runs the manager and the processor through the initialization queue; after that the tests
 * call the manager and read the shared journal. Calls made before the start wait as text in the
 * preferences, so a test can carry that text across a restart or write it by hand. Manager may be
 * used only once Start has registered the service.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/preference_store.h"
#include "framework/custom_player_prefs.h"
#include "framework/services.h"
#include "framework/startup/initialization_queue.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/analytics/analytics_processor.h"
#include "support/engine_test.h"
#include "support/kit/quiet_plugins.h"

namespace sdk::analytics {
namespace {

using framework::InitializationStatus;

// A bridge that writes down what reached it, each line with its name in front.
template <int Tag>
class JournalBridge final : public framework::IAnalyticsService {
public:
    // The reference leads to the fixture's journal, so lines from several bridges land in one list
    // and their relative order can be compared.
    explicit JournalBridge(std::vector<std::string>& journal) : journal(journal) {}

    bool IsAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool) override {}
    // The signal is raised inside the call with whatever status holds at that moment, so a test
    // has to set status before it calls Start.
    void Initialize() override { OnServiceInitialized.Raise(*this, status); }
    bool IsAsyncWorkAvailable() const override { return false; }
    void SetDeviceId(const std::string& id) override { deviceId = id; }
    void SendEvent(const std::string& eventName, const framework::EventParameters& parameters) override {
        // Find gives null when the parameter is absent, and the line then ends with the name:
        // app_start with level 1 becomes "1:app_start=1", match_start without a level becomes
        // "1:match_start".
        const std::string* level = parameters.Find("level");
        journal.push_back(std::to_string(Tag) + ":" + eventName + (level ? "=" + *level : ""));
    }
    void SendConversionEvent(const std::string& eventName, const framework::ConversionParameters&) override {
        journal.push_back(std::to_string(Tag) + ":conversion " + eventName);
    }
    void SendImpressionEvent(const framework::ImpressionEvent& impression) override {
        journal.push_back(std::to_string(Tag) + ":impression " + impression.eventName + " from " +
                          impression.adIdentifier);
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        journal.push_back(std::to_string(Tag) + ":" + name + "<-" + value);
    }

    InitializationStatus status = InitializationStatus::Success;
    std::string deviceId;

private:
    std::vector<std::string>& journal;
};

using Cloud = JournalBridge<1>;
using Attribution = JournalBridge<2>;
using NotConfigured = JournalBridge<3>;

// Gives the same blocked list to whichever module asks, so the yes or no answer is the one thing
// that differs between modules.
class Sampling final : public engine::Owner, public framework::IEventsSamplingService {
public:
    bool IsBlockingEventsEnabledForModule(const std::string& module) const override {
        // The module text has to contain the spelled-out template name, not the alias Cloud.
        // Searching for a part tolerates namespaces or other text around it.
        return module.find("JournalBridge<1>") != std::string::npos;
    }
    std::vector<std::string> FindBlockedEventsListForModule(const std::string&) const override {
        return {"noisy"};
    }
};

class Analytics : public support::EngineTest {
protected:
    std::vector<std::string> journal;

    // Queues the manager and the processor over these bridges, and runs the start to its end.
    InitializationStatus Start(std::vector<std::shared_ptr<framework::IAnalyticsService>> bridges) {
        platform::InstallNativePlugins(std::make_shared<support::QuietPlugins>());
        auto settings = std::make_shared<AnalyticsManagerSettings>();
        settings->services = std::move(bridges);
        // The queue is given the services by type alone, so the bridges travel in this settings
        // singleton, which has to be registered before Apply.
        framework::Services::CreateServiceSingleton<AnalyticsManagerSettings, AnalyticsManagerSettings>(
            settings);
        // None stays in place when the start succeeds, because only the error handler writes here.
        // Tests therefore compare with None for success, not with Success.
        InitializationStatus outcome = InitializationStatus::None;
        bool isDone = false;
        framework::InitializationQueue::Instance()
            .AddService<AnalyticsManager>()
            .AddService<AnalyticsProcessor>()
            .SetOnComplete([&] { isDone = true; })
            .SetOnError([&](auto&, InitializationStatus status) {
                outcome = status;
                // A failure ends the wait as well; otherwise RunUntil would run to its limit and
                // add a second test failure that hides the real status.
                isDone = true;
            })
            .Apply();
        EXPECT_TRUE(RunUntil([&] { return isDone; }, 5));
        return outcome;
    }

    // Dereferences the looked-up service without a check, so it is meant for use after Start.
    static framework::IAnalyticsManager& Manager() {
        return *framework::Services::GetService<framework::IAnalyticsManager>();
    }
};

TEST_F(Analytics, CallsMadeBeforeTheProcessorWaitEvenAcrossARestart) {
    {
        // The inner scope destroys this manager before the restart, so the calls can survive only
        // through what it stored.
        AnalyticsManager early;
        early.SendEvent("app_start", {{"level", "1"}});
        early.SetUserProperty("rank", "3");
    }
    // Taken as a copy, because the restart replaces the engine whose preferences are read here.
    // Writing the pairs back makes the next start look like a second run on the same device.
    const engine::PreferenceMap saved = engine::Preferences().Values();
    RestartEngine();
    for (const auto& [key, value] : saved) {
        engine::Preferences().Set(key, value);
    }
    ASSERT_EQ(Start({std::make_shared<Cloud>(journal)}), InitializationStatus::None);
    // The session's start, once the bridges are up, is the first event after the wait.
    Manager().SendEvent("match_start", {});
    // The comparison covers the whole journal, so it also shows that the waiting rank property has
    // not been delivered yet, although the waiting event has.
    EXPECT_EQ(journal, (std::vector<std::string>{"1:app_start=1", "1:session_start", "1:match_start"}));
    Manager().SetUserProperty("power", "12");
    // The next property call delivers the stored property first and then its own, which keeps the
    // original order: rank at index 3, power at index 4.
    EXPECT_EQ(journal.at(3), "1:rank<-3");
    EXPECT_EQ(journal.at(4), "1:power<-12");
}

TEST_F(Analytics, WaitingConversionsAndImpressionsReachTheBridgeTheyNamed) {
    {
        AnalyticsManager early;
        early.SendConversionEvent("purchase", {{"price", 1.5}});
        // Naming a bridge type has to survive storage: install must come out at tag 2 alone, while
        // the untyped purchase reaches both tags.
        early.SendConversionEvent(typeid(Attribution), "install", {{"organic", true}});
        early.SendImpressionEvent(typeid(Attribution), {"banner", "{}", "unit-7", 0.25F, "s1"});
    }
    ASSERT_EQ(Start({std::make_shared<Cloud>(journal), std::make_shared<Attribution>(journal)}),
              InitializationStatus::None);
    Manager().SendConversionEvent("level_up", {});
    Manager().SendImpressionEvent({"video", "{}", "unit-9", 0.5F, "s1"});
    // Session lines come from the start itself and would sit between the expected ones, so they
    // are taken out before the comparison.
    std::erase_if(journal,
                  [](const std::string& line) { return line.find(":session") != std::string::npos; });
    // The banner impression comes after level_up although it was queued before the start, so it
    // leaves with the next impression call and not during the start.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"1:conversion purchase", "2:conversion purchase",
                                        "2:conversion install", "1:conversion level_up",
                                        "2:conversion level_up", "2:impression banner from unit-7",
                                        "1:impression video from unit-9", "2:impression video from unit-9"}));
}

TEST_F(Analytics, RoutesToTheBridgesThatStartedUnlessSamplingBlocks) {
    auto cloud = std::make_shared<Cloud>(journal);
    auto skipped = std::make_shared<Attribution>(journal);
    // A skipped bridge does not fail the start, but it takes no events afterwards: "lost" is
    // addressed to it and leaves no line.
    skipped->status = InitializationStatus::Skipped;
    framework::Services::CreateServiceSingleton<framework::IEventsSamplingService, Sampling>(
        std::make_shared<Sampling>());
    // The same bridge is listed twice on purpose. The untyped "quiet" must still reach it once.
    ASSERT_EQ(Start({cloud, skipped, cloud}), InitializationStatus::None);
    EXPECT_EQ(cloud->deviceId.size(), 40U);

    // Removes what the start wrote, such as the session event, so the list below holds just the
    // routed calls.
    journal.clear();
    Manager().SendEvent("noisy", {});
    Manager().SendEvent("quiet", {});
    Manager().SendEvent(typeid(Attribution), "lost", {});
    // Types named by the caller are not merged: Cloud is given twice, so the bridge gets the event
    // twice.
    Manager().SendEvent(std::vector<std::type_index>{typeid(Cloud), typeid(Cloud)}, "twice", {});
    Manager().SendEvent(typeid(NotConfigured), "nowhere", {});
    EXPECT_EQ(journal, (std::vector<std::string>{"1:quiet", "1:twice", "1:twice"}));
}

// A typed call to a bridge that did not start is dropped with an error line naming the bridge's class.
TEST_F(Analytics, ACallToABridgeThatDidNotStartIsLoggedAndDropped) {
    ASSERT_EQ(Start({std::make_shared<Cloud>(journal)}), InitializationStatus::None);
    // Logging and the listener are set up after the start, so its own messages cannot change the
    // count of four.
    GetEngine().SetLogEnabled(true);
    std::vector<std::string> lines;
    GetEngine().OnLog.Add(this, [&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) {
            lines.emplace_back(line);
        }
    });
    journal.clear();
    Manager().SendEvent(typeid(NotConfigured), "nowhere", {});
    Manager().SendConversionEvent(typeid(NotConfigured), "nowhere", {});
    Manager().SendImpressionEvent(typeid(NotConfigured), {"banner", "{}", "unit", 0.5F, "s1"});
    Manager().SetUserProperty(typeid(NotConfigured), "rank", "2");
    EXPECT_TRUE(journal.empty());
    // The order matches the four calls above, because lines[i] is compared with starts[i].
    const char* starts[] = {
        "Can't send event to service with type ", "Can't send conversion event to service with type ",
        "Can't send impression event to service with type ", "Can't set property in service with type "};
    ASSERT_EQ(lines.size(), 4u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_THAT(lines[i], testing::StartsWith(starts[i]));
        EXPECT_THAT(lines[i], testing::HasSubstr("JournalBridge<3>"));
        EXPECT_THAT(lines[i], testing::EndsWith(". Service is not available"));
    }
}

TEST_F(Analytics, ADamagedPendingListCostsOnlyWhatCannotBeRead) {
    // The second element is a number, not an event. The reader must pass over it and still deliver
    // "kept", whose null type addresses it to no particular bridge.
    framework::CustomPlayerPrefs::SetString(AnalyticsManager::AnalyticsEventCache,
                                            R"([{"type": null, "eventName": "kept", "parameters": {}}, 7])");
    // This text does not parse at all, so nothing is waiting, and the later rank property must
    // arrive alone.
    framework::CustomPlayerPrefs::SetString(AnalyticsManager::AnalyticsPropertyCache, "{broken");
    ASSERT_EQ(Start({std::make_shared<Cloud>(journal)}), InitializationStatus::None);
    Manager().SendEvent("next", {});
    Manager().SetUserProperty("rank", "1");
    EXPECT_EQ(journal, (std::vector<std::string>{"1:kept", "1:session_start", "1:next", "1:rank<-1"}));
}

TEST_F(Analytics, AFailedBridgeStopsTheStart) {
    auto failed = std::make_shared<Cloud>(journal);
    failed->status = InitializationStatus::Failed;
    EXPECT_EQ(Start({failed}), InitializationStatus::Failed);
    // The status alone would not show that the queue stopped, so the test also checks that no
    // processor was registered after the failure.
    EXPECT_FALSE(framework::Services::GetService<framework::IAnalyticsProcessor>());
}

}  // namespace
}  // namespace sdk::analytics
