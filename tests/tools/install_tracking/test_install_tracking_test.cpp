/*
 * Presses the buttons of the install-tracking screen and checks which native calls they cause. A
 * recording plug-in is installed in place of the platform's, the settings are written as content,
 * and the screen is then spawned and stepped once. From there each press goes from the button
 * through the static manager to the plug-in, where the method name is kept. The manager and the
 * installed plug-in outlive a test, so the fixture resets both before and after.
 */
#include "tools/install_tracking/test_install_tracking.h"

#include <string>
#include <vector>

#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "platform/native/native_plugins.h"
#include "sdk/analytics/install_tracking.h"
#include "support/game/game_test.h"

namespace tools::install_tracking {
namespace {

using sdk::analytics::NxInstallTrackingManager;

// The install-tracking plug-in, keeping the names of the methods called.
class Plugin final : public platform::INativePlugins {
public:
    bool HasClass(const std::string&) const override { return true; }
    platform::NativeValue CallStatic(const std::string&, const std::string& method,
                                     const platform::NativeArgs&) override {
        calls.push_back(method);
        // Each method gets the same empty value, so the test rests on which calls are made and not
        // on their answers.
        return {};
    }
    std::vector<std::string> calls;
};

class TestInstallTrackingScreen : public support::GameTest {
protected:
    TestInstallTrackingScreen() {
        NxInstallTrackingManager::Reset();
        platform::InstallNativePlugins(plugin);
    }
    ~TestInstallTrackingScreen() override {
        platform::InstallNativePlugins(nullptr);
        NxInstallTrackingManager::Reset();
    }

    engine::SceneObject& Open() {
        // Written before the screen is spawned, since the labels checked below show what this file
        // holds.
        WriteContent(
            "settings/nx_install_tracking_settings.json",
            R"({"appID": "com.ferrowind.game", "devKey": "s3cr3t-key", "isDesignedForFamilies": false})");
        engine::SceneObject& screen = Spawn(R"({"extends": "tools/install_tracking/test_install_tracking"})");
        Step();
        return screen;
    }

    // The fixture keeps its own reference, so the recorded calls can still be read after the
    // plug-in is handed over.
    std::shared_ptr<Plugin> plugin = std::make_shared<Plugin>();
};

TEST_F(TestInstallTrackingScreen, ShowsTheAppIdButNeverTheKeyAndItsButtonsDriveTheService) {
    engine::SceneObject& screen = Open();
    EXPECT_EQ(screen.Find("Canvas/AppId")->RequireComponent<engine::Text>().GetText(),
              "APP ID = com.ferrowind.game");
    EXPECT_EQ(screen.Find("Canvas/DevKey")->RequireComponent<engine::Text>().GetText(), "DEV KEY = set");

    const auto press = [&](std::string_view name) {
        screen.Find(std::string("Canvas/") + std::string(name))
            ->RequireComponent<engine::Button>()
            .OnClick.Raise();
    };
    press("Consent");
    EXPECT_TRUE(NxInstallTrackingManager::IsConsentSpecified());
    press("Initialize");
    EXPECT_TRUE(NxInstallTrackingManager::IsEnabled());
    press("SendEvent");
    // The whole list is compared, so a call made while opening the screen, or made twice, would
    // fail here too.
    EXPECT_EQ(plugin->calls,
              (std::vector<std::string>{"NxInstallTrackingSetUserConsent", "NxInstallTrackingInit",
                                        "NxInstallTrackingLogRichEvent"}));
}

}  // namespace
}  // namespace tools::install_tracking
