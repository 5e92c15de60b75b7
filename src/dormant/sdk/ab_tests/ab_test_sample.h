#pragma once

#include <memory>
#include <string>

#include "engine/core/schema_fwd.h"
#include "engine/scene/component.h"
#include "framework/contracts/ab_tests.h"
#include "framework/contracts/analytics.h"

namespace sdk::ab_tests {
class AbTestService;
class AbTestServiceSettings;
}  // namespace sdk::ab_tests

// The A/B module's sample scene: a record of advertising settings, a component that starts a service of its
// own over that record and logs what the manifest made of it, and an event logger that writes to the log.
// The game uses none of it.
namespace sdk::ab_tests::sample {

// The sample's record. The three switches are read from the manifest keys of the game's advertising record.
struct GameTestData final : framework::IAbTestData {
    static void Describe(engine::Schema<GameTestData>& schema);

    // Seven lines, one a member: "MinLevelForInterstitialShowing = 4" and so on.
    std::string ToString() const;

    int MinLevelForInterstitialShowing = 4;
    int MatchesBetweenInterstitials = 3;
    int DelayBetweenInterstitials = 60;  // Seconds.
    int MinLevelForBannerShowing = 2;
    bool AllowsInterstitialAfterResult = false;
    bool AllowsInterstitialAfterBackground = false;
    bool AllowsInactivityInterstitial = false;
};

// Writes each event to the engine's log: "log event 'name' (key = 'value', ...)", the parameters left out
// when there are none. Conversions, impressions and user properties are not written.
class AnalyticsService final : public framework::IEventLogger {
public:
    void SendEvent(const std::string& eventName, const framework::EventParameters& parameters) override;
    void SendConversionEvent(const std::string&, const framework::ConversionParameters&) override {}
    void SendImpressionEvent(const framework::ImpressionEvent&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
};

// Starts an A/B service of its own with the project "test" and one GameTestData at its creation, and writes
// the record's text form to the engine's log once the start has ended; the service's events go to the
// sample's event logger. It owns the service, its settings and the logger.
class DemoController final : public engine::Component {
public:
    DemoController();
    ~DemoController() override;

    static void Describe(engine::Schema<DemoController>& schema);

    void OnCreated() override;
    bool IsStarted() const { return isStarted; }

private:
    std::unique_ptr<AbTestServiceSettings> settings;
    std::unique_ptr<AbTestService> service;
    AnalyticsService analyticsService;
    bool isStarted = false;
};

// The sample's types, for the templates that load it.
void RegisterAbTestSampleTypes(engine::TypeRegistry& types);

}  // namespace sdk::ab_tests::sample
