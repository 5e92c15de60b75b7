/*
 * Runs an A/B service over one sample record and logs the outcome. The controller builds the
 * settings and the service when it is created, then waits for the service's callback, which looks
 * the record up by its type and logs its text. Events that the service sends meanwhile reach the
 * controller's own logger, which turns each into one log line.
 */
#include "dormant/sdk/ab_tests/ab_test_sample.h"

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "sdk/ab_tests/ab_test_service.h"

namespace sdk::ab_tests::sample {

void GameTestData::Describe(engine::Schema<GameTestData>& schema) {
    using T = GameTestData;
    // The first four keys equal their members' names; the last three do not, so renaming a member
    // must leave its key string alone.
    schema.Field("MinLevelForInterstitialShowing", &T::MinLevelForInterstitialShowing)
        .Field("MatchesBetweenInterstitials", &T::MatchesBetweenInterstitials)
        .Field("DelayBetweenInterstitials", &T::DelayBetweenInterstitials)
        .Field("MinLevelForBannerShowing", &T::MinLevelForBannerShowing)
        .Field("isNeedShowInterstitialAfterResult", &T::AllowsInterstitialAfterResult)
        .Field("isNeedShowInterstitialAfterBackground", &T::AllowsInterstitialAfterBackground)
        .Field("isNeedShowInactivityInterstitial", &T::AllowsInactivityInterstitial);
}

// The labels are the member names, not the schema's keys, and no newline follows the last line.
std::string GameTestData::ToString() const {
    return engine::Format("MinLevelForInterstitialShowing = {0}", MinLevelForInterstitialShowing) + "\n" +
           engine::Format("MatchesBetweenInterstitials = {0}", MatchesBetweenInterstitials) + "\n" +
           engine::Format("DelayBetweenInterstitials = {0}", DelayBetweenInterstitials) + "\n" +
           engine::Format("MinLevelForBannerShowing = {0}", MinLevelForBannerShowing) + "\n" +
           engine::Format("AllowsInterstitialAfterResult = {0}", AllowsInterstitialAfterResult) + "\n" +
           engine::Format("AllowsInterstitialAfterBackground = {0}", AllowsInterstitialAfterBackground) +
           "\n" + engine::Format("AllowsInactivityInterstitial = {0}", AllowsInactivityInterstitial);
}

// Defined here because the header only forward-declares the service and its settings, and
// std::unique_ptr needs the complete types to destroy them.
DemoController::DemoController() = default;
DemoController::~DemoController() = default;

void DemoController::Describe(engine::Schema<DemoController>& /*schema*/) {}

void DemoController::OnCreated() {
    settings = std::make_unique<AbTestServiceSettings>();
    settings->projectName = "test";
    settings->eventLogger = &analyticsService;
    settings->SetTestData({std::make_shared<GameTestData>()});
    service = std::make_unique<AbTestService>();
    // IsStarted() stays false until this callback runs. A record that is missing or of another
    // class makes the cast null, and an empty text is logged.
    service->Initialize(*settings, {this, [this] {
                                        isStarted = true;
                                        const auto data = std::dynamic_pointer_cast<GameTestData>(
                                            service->FindTestData(typeid(GameTestData)));
                                        engine::LogInfo(data ? data->ToString() : std::string());
                                    }});
}

void AnalyticsService::SendEvent(const std::string& eventName, const framework::EventParameters& parameters) {
    std::string line = "log event '" + eventName + "'";
    if (!parameters.empty()) {
        std::string pairs;
        for (const auto& [key, value] : parameters) {
            // The separator goes before the second and later pairs only: a=1 and b=2 give "a =
            // '1', b = '2'".
            pairs += (pairs.empty() ? "" : ", ") + key + " = '" + value + "'";
        }
        line += " (" + pairs + ")";
    }
    engine::LogInfo(line);
}

void RegisterAbTestSampleTypes(engine::TypeRegistry& types) {
    types.Add<DemoController>("AbTestDemoController");
    // Filed as a kind of IAbTestData, the pair of types by which DumpTestsData finds a record's
    // description.
    types.AddKind<framework::IAbTestData, GameTestData>("GameTestData");
}

}  // namespace sdk::ab_tests::sample
