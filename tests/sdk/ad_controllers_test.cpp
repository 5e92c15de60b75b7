/*
 * Puts a banner controller in front of small in-memory networks and checks which network gets the
 * calls and what is logged. A network joins the controller's list when it raises its initialized
 * event, which the tests trigger through Start. Show and hide requests then go from the controller
 * to the network's banner, which notes them, while events raised on the banner travel the other
 * way and end as log lines.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sdk/ads/ad_controllers.h"
#include "support/engine_test.h"

namespace sdk::ads {
namespace {

// A network whose only format is a banner that is always ready; it notes the banner calls it gets.
class BannerNetwork final : public IAdvertisingService {
public:
    class Banner final : public BannerModuleImplementor {
    public:
        Banner(IAdvertisingService& network, std::vector<std::string>& calls)
            : BannerModuleImplementor(network), calls(calls) {}
        bool IsBannerAvailable() const override { return true; }
        void ShowBanner(const std::string& placement) override { calls.push_back("show " + placement); }
        void HideBanner() override { calls.push_back("hide"); }

    private:
        // Refers to the list owned by the network, so a banner must not be used after its network
        // is gone.
        std::vector<std::string>& calls;
    };

    explicit BannerNetwork(std::string name) : name(std::move(name)) {}

    // Initialize does nothing here, so a test decides by this call when, and in which order,
    // networks become ready.
    void Start() { OnServiceInitialized.Raise(*this, framework::InitializationStatus::Success); }

    bool IsAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool) override {}
    void Initialize() override {}
    bool IsSupportedByCurrentPlatform() const override { return true; }
    std::string ServiceName() const override { return name; }
    // Hands out the same banner at every call, so events raised on it reach whoever subscribed to
    // it earlier.
    std::vector<std::shared_ptr<EventAdsImplementor>> SupportedAdsModules() const override {
        return {banner};
    }

    std::vector<std::string> calls;

private:
    std::string name;
    // Declared after calls, because members are built in order and the banner binds a reference to
    // that list.
    std::shared_ptr<Banner> banner = std::make_shared<Banner>(*this, calls);
};

using BannerControllerTest = support::EngineTest;

// The second network's start grows the list of networks while the first one's banner is up.
TEST_F(BannerControllerTest, HidesTheShownBannerAfterAnotherNetworkStarts) {
    const auto first = std::make_shared<BannerNetwork>("first");
    const auto second = std::make_shared<BannerNetwork>("second");
    AdAnalyticsTracker tracker;
    BannerController controller;
    // Comes before Start, which raises its event at once and does not repeat it for a later
    // subscriber.
    controller.Initialize({first, second}, tracker);
    first->Start();

    std::vector<AdActionResultType> answers;
    controller.ShowBanner("menu", [&](AdActionResultType result) { answers.push_back(result); });
    // Falls between show and hide on purpose: the controller has to find the shown banner again
    // although its list has grown to two.
    second->Start();
    ASSERT_EQ(controller.ServiceInfos().size(), 2u);
    controller.HideBanner([&](AdActionResultType result) { answers.push_back(result); });

    EXPECT_EQ(first->calls, (std::vector<std::string>{"show menu", "hide"}));
    EXPECT_TRUE(second->calls.empty());
    EXPECT_FALSE(controller.IsShowing);
    // Both callbacks write to this one list, and the pair of requests leaves a single Success in
    // it.
    EXPECT_EQ(answers, std::vector<AdActionResultType>{AdActionResultType::Success});
}

// Every event of a network's implementor writes its line to the log when the log is on.
TEST_F(BannerControllerTest, WritesALineForEveryEventOfANetwork) {
    const auto network = std::make_shared<BannerNetwork>("net");
    AdAnalyticsTracker tracker;
    BannerController controller;
    controller.Initialize({network}, tracker);
    network->Start();
    // Switched on, and listened to, only after the start, so that lines from setting up do not mix
    // with the expected ones.
    GetEngine().SetLogEnabled(true);
    std::vector<std::string> lines;
    GetEngine().OnLog.Add(this, [&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });

    // The returned vector is a temporary, but the network also owns the banner, so the reference
    // stays valid.
    EventAdsImplementor& banner = *network->SupportedAdsModules().front();
    banner.Invoke_OnAdRequested("unit");
    banner.Invoke_OnAdRespond(3, AdActionResultType::Success, "", "unit", "house");
    // Takes the delay before the error text, while the line prints the error first: 1 and "late"
    // become "Error: late; Delay = 1".
    banner.Invoke_OnAdShow(AdActionResultType::Error, 1, "late", "unit");
    banner.Invoke_OnAdHide(AdActionResultType::Skip, "", "unit");
    banner.Invoke_OnAdClick("unit");
    banner.Invoke_OnAdExpire(7, "unit");
    // The data "{}" and the value 0.5 do not appear in the line, just as "house" is absent from
    // the respond line.
    banner.Invoke_OnImpressionDataReceive("{}", "unit", 0.5f);
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "On net AdRequested: AdType = Banner; AdId = unit",
                  "On net AdRespond: AdType = Banner; AdId = unit; Result = Success; Error: ; Delay = 3",
                  "On net AdShow: AdType = Banner; AdId = unit; Result = Error; Error: late; Delay = 1",
                  "On net AdHide: AdType = Banner; AdId = unit; Result = Skip; Error: ;",
                  "On net AdClick: AdType = Banner; AdId = unit;",
                  "On net AdExpire: AdType = Banner; AdId = unit; Delay = 7",
                  "On net ImpressionDataReceive: AdType = Banner; AdId = unit;",
              }));
}

}  // namespace
}  // namespace sdk::ads
