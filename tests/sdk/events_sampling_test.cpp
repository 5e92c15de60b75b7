/*
 * Checks that the choice to block a module's events is drawn once, stored and respected on later
 * runs. Each Start call plays a new run: it restarts the engine on the saved preferences, brings
 * up the A/B service with two sampling records and initializes the sampling service over it. Drop
 * shares of 0 and 100 make the draw certain, so no test depends on chance.
 */
#include <string>
#include <vector>

#include "engine/storage/preference_store.h"
#include "framework/contracts/ab_test_data.h"
#include "framework/custom_player_prefs.h"
#include "framework/framework_types.h"
#include "framework/services.h"
#include "platform/data_state.h"
#include "sdk/ab_tests/ab_test_service.h"
#include "sdk/ab_tests/events_sampling_service.h"
#include "sdk/analytics/analytics_manager.h"
#include "support/engine_test.h"

namespace sdk::ab_tests {
namespace {

class Sampling : public support::EngineTest {
protected:
    // Starts the A/B service offline with these sampling records, then the sampling service over it, as a new
    // run on the same preferences.
    std::shared_ptr<EventsSamplingService> Start(int firstDropPercent, bool isMigrationAllowed = false) {
        // The stored draws live in the preferences, so they are copied out and put back around the
        // restart. Without this every Start would draw afresh.
        const engine::PreferenceMap saved = engine::Preferences().Values();
        RestartEngine();
        for (const auto& [key, value] : saved) {
            engine::Preferences().Set(key, value);
        }
        // Registration is repeated after the restart, since it goes into the type registry of the
        // new engine.
        framework::RegisterFrameworkTypes(engine::Types());
        framework::Services::CreateServiceSingleton<framework::IAnalyticsManager,
                                                    analytics::AnalyticsManager>(
            std::make_shared<analytics::AnalyticsManager>());
        platform::DataStateService::Instance();
        auto records = std::make_shared<framework::ModulesSamplingAbTestData>();
        records->isSamplingMigrationAllowed = isMigrationAllowed;
        framework::SamplingAbTestData first;
        first.samplingDropPercent = firstDropPercent;
        first.samplingDropEvents = {"noisy"};
        // A copy of first, so both modules name the same event and differ only in their share.
        framework::SamplingAbTestData second = first;
        second.samplingDropPercent = 0;
        // Removes whatever modules the record holds by default, so just first and second take
        // part.
        records->samplingTestDataPerModule.clear();
        records->samplingTestDataPerModule["first"] = first;
        records->samplingTestDataPerModule["second"] = second;
        AbTestServiceSettings settings;
        // With no endpoint the service has to become ready from the test data given below.
        settings.endpoint.clear();
        settings.SetTestData({records});
        auto abTests = std::make_shared<AbTestService>();
        bool isReady = false;
        abTests->Initialize(settings, [&] { isReady = true; });
        EXPECT_TRUE(RunUntil([&] { return isReady; }, 5));
        // Bound only once it is ready and before the sampling service is initialized, which reads
        // the records through it.
        framework::Services::CreateServiceSingleton<framework::IAbTestService, AbTestService>(abTests);
        auto sampling = std::make_shared<EventsSamplingService>();
        bool isDone = false;
        sampling->InitializeService(
            framework::Services::Container(), [&] { isDone = true; },
            [](auto&, auto status) { FAIL() << static_cast<int>(status); });
        // Checked without running the engine, so the sampling service has to report completion
        // inside InitializeService.
        EXPECT_TRUE(isDone);
        return sampling;
    }

    std::string Pending() const {
        return framework::CustomPlayerPrefs::GetString(analytics::AnalyticsManager::AnalyticsEventCache);
    }
};

TEST_F(Sampling, ADrawIsMadeOnceAndKept) {
    const auto full = Start(100);
    EXPECT_TRUE(full->IsBlockingEventsEnabledForModule("first"));
    EXPECT_FALSE(full->IsBlockingEventsEnabledForModule("second"));
    // A module without a record is not blocked and, as checked below, gets an empty event list
    // instead of an error.
    EXPECT_FALSE(full->IsBlockingEventsEnabledForModule("unknown"));
    EXPECT_EQ(full->FindBlockedEventsListForModule("first"), std::vector<std::string>{"noisy"});
    EXPECT_TRUE(full->FindBlockedEventsListForModule("unknown").empty());
    // Joining is announced for the module that keeps its events. The blocked module first must not
    // announce itself.
    EXPECT_NE(Pending().find(R"("eventName":"analytics_join","parameters":{"module_name":"second"})"),
              std::string::npos);
    EXPECT_EQ(Pending().find(R"("module_name":"first")"), std::string::npos);

    const std::string stored = framework::CustomPlayerPrefs::GetString(EventsSamplingService::StorageKey);
    EXPECT_NE(stored.find(R"("first":{"EventSamplingData":["noisy"],"IsEventSamplingEnabled":true})"),
              std::string::npos)
        << stored;
    // A share of 0 could never give a blocking result, so true here can only come from the stored
    // draw.
    const auto again = Start(0);
    EXPECT_TRUE(again->IsBlockingEventsEnabledForModule("first")) << "A blocking draw is never drawn again";
}

TEST_F(Sampling, ANotBlockingDrawMayBeDrawnOnceMore) {
    // Stores a draw that does not block. The next run has a share of 100 but no migration, so the
    // stored answer wins over the new share.
    EXPECT_FALSE(Start(0)->IsBlockingEventsEnabledForModule("first"));
    EXPECT_FALSE(Start(100)->IsBlockingEventsEnabledForModule("first")) << "Without migration it stays";
    // Migration allows one more draw after an answer that did not block, and a share of 100 makes
    // it block.
    EXPECT_TRUE(Start(100, true)->IsBlockingEventsEnabledForModule("first"));
    EXPECT_FALSE(Start(100, true)->IsBlockingEventsEnabledForModule("second")) << "Its share is 0";
}

}  // namespace
}  // namespace sdk::ab_tests
