#include <map>
#include <string>
#include <vector>

#include "platform/native/native_plugins.h"
#include "sdk/analytics/install_tracking.h"
#include "support/engine_test.h"

namespace sdk::analytics {
namespace {

// The install-tracking plug-in, answering what the test sets.
class TrackingPlugin final : public platform::INativePlugins {
public:
    bool HasClass(const std::string&) const override { return true; }
    platform::NativeValue CallStatic(const std::string&, const std::string& method,
                                     const platform::NativeArgs& args) override {
        calls.push_back(method);
        if (method == "NxInstallTrackingGetConversionData") {
            return conversionData;
        }
        if (method == "NxInstallTrackingGetUserID") {
            return std::string("uid-7");
        }
        if (method == "NxInstallTrackingLogRichEvent") {
            sent.push_back(args);
        }
        return {};
    }
    std::string conversionData;
    std::vector<std::string> calls;
    std::vector<platform::NativeArgs> sent;
};

class InstallTracking : public support::EngineTest {
protected:
    InstallTracking() {
        NxInstallTrackingManager::Reset();
        platform::InstallNativePlugins(native);
    }
    ~InstallTracking() override {
        platform::InstallNativePlugins(nullptr);
        NxInstallTrackingManager::Reset();
    }
    std::shared_ptr<TrackingPlugin> native = std::make_shared<TrackingPlugin>();
};

TEST_F(InstallTracking, ConversionDataIsAKeptMapOfTexts) {
    EXPECT_TRUE(NxInstallTrackingManager::GetConversionData().empty());
    native->conversionData = R"({"af_status": "Organic", "count": 3})";
    EXPECT_TRUE(NxInstallTrackingManager::GetConversionData().empty());  // Not all texts: kept empty.
    native->conversionData = R"({"af_status": "Organic", "campaign": "spring"})";
    EXPECT_EQ(NxInstallTrackingManager::GetCampaignName(), "CommonxPromo");
    EXPECT_EQ(&NxInstallTrackingManager::GetConversionData(), &NxInstallTrackingManager::GetConversionData());
    const auto asked = std::ranges::count(native->calls, "NxInstallTrackingGetConversionData");
    (void)NxInstallTrackingManager::GetConversionData();
    EXPECT_EQ(std::ranges::count(native->calls, "NxInstallTrackingGetConversionData"), asked);  // Kept.
    EXPECT_EQ(NxInstallTrackingManager::GetInstallTrackingUID(), "uid-7");
}

TEST_F(InstallTracking, NonOrganicInstallsNameTheirCampaign) {
    native->conversionData = R"({"af_status": "Non-organic", "campaign": "spring"})";
    EXPECT_EQ(NxInstallTrackingManager::GetCampaignName(), "spring");
}

TEST_F(InstallTracking, AStartNeedsConsentAndHappensOnce) {
    InstallTrackingAnalyticsServiceImplementor bridge(InstallTrackingSettings("app", "key", false));
    std::vector<framework::InitializationStatus> heard;
    bridge.OnServiceInitialized.Add(
        this,
        [&](framework::IInitializable&, framework::InitializationStatus status) { heard.push_back(status); });
    bridge.Initialize();  // No consent yet.
    EXPECT_EQ(heard, std::vector<framework::InitializationStatus>{framework::InitializationStatus::Failed});
    bridge.SetUserConsent(false);
    NxInstallTrackingManager::Initialize(InstallTrackingSettings("app", "key", false), "device");
    EXPECT_TRUE(std::ranges::find(native->calls, "NxInstallTrackingInit") == native->calls.end());

    NxInstallTrackingManager::Reset();
    NxInstallTrackingManager::SetUserConsent(false);
    NxInstallTrackingManager::Initialize(InstallTrackingSettings("app", "key", false), "device");
    EXPECT_EQ(native->calls,
              (std::vector<std::string>{"NxInstallTrackingSetUserConsent", "NxInstallTrackingInit"}));
    EXPECT_EQ(InstallTrackingAnalyticsServiceImplementor::ToKitStatus(
                  NxInstallTrackingManager::InitializationStatus::None),
              framework::InitializationStatus::Failed);
}

TEST_F(InstallTracking, EventsCarryTheirParametersInOrder) {
    NxInstallTrackingManager::LogEvent("TEST", "080");
    NxInstallTrackingManager::LogRichEvent("none", nullptr);
    ASSERT_EQ(native->sent.size(), 2u);
    EXPECT_EQ(std::get<int>(native->sent[0][1]), 1);
    EXPECT_EQ(std::get<std::vector<std::string>>(native->sent[0][2]), std::vector<std::string>{"af_param_1"});
    EXPECT_EQ(std::get<std::vector<std::string>>(native->sent[0][3]), std::vector<std::string>{"080"});
    EXPECT_EQ(std::get<int>(native->sent[1][1]), 0);
}

}  // namespace
}  // namespace sdk::analytics
