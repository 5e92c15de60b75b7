/*
 * Checks when the application asks the player to update, using a local web server as the store and
 * a recorder in place of the native dialogs. A check fetches the store page, takes the version
 * from it and compares it with the installed version and the test's settings. It then either
 * reports true, so the application goes on, or shows a dialog and reports nothing until a button
 * is pressed. The last tests cover version comparison and page parsing alone.
 */
#include "dormant/platform/in_app_update_checker.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/global.h"
#include "engine/device/device.h"
#include "framework/custom_player_prefs.h"
#include "platform/native/java_callback.h"
#include "platform/native/native_plugins.h"
#include "platform/native/nx_activity.h"
#include "platform/target_settings.h"
#include "support/engine_test.h"

namespace platform {
namespace {

// The activity's dialogs, kept so that a test can press their buttons.
class PopupRecorder final : public INativePlugins {
public:
    struct Popup {
        std::vector<std::string> labels;  // Positive, negative, neutral; empty where there is none.
        // In the order of the labels; Press() uses the button's enum value as the index. An entry
        // stays empty when no callback was passed for it.
        std::array<NativeCallbackObject, 3> buttons;
        bool isCancelable = true;
    };

    bool HasClass(const std::string&) const override { return true; }
    // For a dialog, argument 2 says whether it can be cancelled, 3 holds the labels and 4 to 6 the
    // button callbacks. A wrong type in 2 or 3 throws, while a missing callback just leaves its
    // button empty.
    NativeValue CallStatic(const std::string&, const std::string& method, const NativeArgs& args) override {
        if (method == "NxActivityShowPopup") {
            Popup popup{std::get<std::vector<std::string>>(args[3]), {}, std::get<bool>(args[2])};
            for (std::size_t i = 0; i < 3; ++i) {
                if (const auto* callback = std::get_if<NativeCallbackObject>(&args[4 + i])) {
                    popup.buttons[i] = *callback;
                }
            }
            popups.push_back(popup);
        }
        if (method.ends_with("NetworkStatus")) {
            return 2;  // On a local network.
        }
        return {};
    }

    std::vector<Popup> popups;
};

InAppUpdateAbTestData Record(bool isSoftUpdateEnabled, std::optional<std::string> forcedUpdateVersion = {}) {
    InAppUpdateAbTestData data;
    data.isSoftUpdateEnabled = isSoftUpdateEnabled;
    data.forcedUpdateVersion = std::move(forcedUpdateVersion);
    return data;
}

class UpdateChecks : public support::EngineTest {
protected:
    UpdateChecks() {
        setenv("no_proxy", "127.0.0.1", 1);
        server.set_keep_alive_max_count(1);
        server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            // Keeps path, id and language, so a test can check the whole query in one string.
            targets.push_back(request.path + "?" + request.get_param_value("id") + "&" +
                              request.get_param_value("hl"));
            response.set_content(page, "text/html");
            response.status = status;
        });
        const int port = server.bind_to_any_port("127.0.0.1");
        thread = std::jthread([this] { server.listen_after_bind(); });
        while (!server.is_running()) {
            std::this_thread::yield();
        }
        std::filesystem::create_directories(DataFolder());
        // The port is known only after binding, so the store address is written here. The checker
        // is already built by then, and the file has to be in place only by the first check.
        std::ofstream(DataFolder() / "host.json")
            << R"({ "storeAddress": "http://127.0.0.1:)" << port << R"(" })";
        InstallNativePlugins(native);
    }
    ~UpdateChecks() override {
        // The dialogs are detached first, then the server stops so that its thread can be joined.
        // As the last member the thread goes first, before the page and the other data its handler
        // uses.
        InstallNativePlugins(nullptr);
        server.stop();
    }

    // Runs one check against a store that shows `storeVersion`; nothing while no answer came.
    std::optional<bool> Check(const std::string& storeVersion, InAppUpdateAbTestData data) {
        // For 1.4.0 the page holds [[["x"]],[[["1.4.0"]],[[[33]]]], so the version has to be found
        // between bracketed values that are not versions.
        page = R"(<script>AF_initDataCallback({data:[[["x"]],[[[")" + storeVersion +
               R"("]],[[[33]]]]});</script>)";
        checker.SetAbTestData(std::move(data));
        result.reset();
        // Counted before the check starts, so the loop can tell a new dialog from earlier ones. It
        // ends on a result, on a new dialog or after 20 seconds.
        const std::size_t shown = native->popups.size();
        // The result goes to a member and not to a local, because a button pressed after this
        // function has returned still reports through it.
        checker.CheckForUpdates([this](bool value) { result = value; });
        const auto started = std::chrono::steady_clock::now();
        while (!result && native->popups.size() == shown &&
               std::chrono::steady_clock::now() - started < std::chrono::seconds(20)) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return result;
    }

    static void Press(const PopupRecorder::Popup& popup, NxAndroidButtonOnPopup::ButtonIndex index) {
        popup.buttons[static_cast<std::size_t>(index)]->OnCallback({});
    }

    std::shared_ptr<PopupRecorder> native = std::make_shared<PopupRecorder>();
    std::optional<bool> result;  // Of the latest check.
    InAppUpdateChecker checker;
    std::string page;
    int status = 200;
    std::vector<std::string> targets;
    httplib::Server server;
    std::jthread thread;
};

using Index = NxAndroidButtonOnPopup::ButtonIndex;

TEST_F(UpdateChecks, AForcedUpdateOffersOnlyTheStoreAndComesBack) {
    // The application is 1.0.0.
    EXPECT_EQ(Check("1.4.0", Record(false, "1.4.0")), std::nullopt);
    // The installed 1.0.0 is below the required 1.4.0 and the store has 1.4.0, so the dialog
    // appears and the check stays unanswered.
    ASSERT_EQ(native->popups.size(), 1u);
    const PopupRecorder::Popup popup = native->popups[0];
    EXPECT_EQ(popup.labels, (std::vector<std::string>{"Update now", "", ""}));
    EXPECT_FALSE(popup.isCancelable);
    EXPECT_EQ(targets, std::vector<std::string>{"/store/apps/details?com.nimbrel.ferrowind&en"});

    // Opening the store does not answer the check: the dialog is back after one step, so the
    // player cannot get past it without updating.
    Press(popup, Index::Positive);
    Step();
    EXPECT_EQ(native->popups.size(), 2u);
    ASSERT_FALSE(engine::Global<engine::Device>().OpenedUrls().empty());
    EXPECT_TRUE(engine::Global<engine::Device>().OpenedUrls().back().ends_with(
        "/store/apps/details?id=com.nimbrel.ferrowind"));
}

TEST_F(UpdateChecks, NoPopupWhenTheStoreDoesNotOfferWhatIsNeeded) {
    const struct {
        const char* store;
        InAppUpdateAbTestData data;
    } cases[] = {
        {"1.4.0", Record(false, "1.5.0")},           // Not in the store yet.
        {"1.0.0", Record(true, "2.0.0")},            // Already current.
        {"1.4.0", Record(false, "one point five")},  // Unreadable: skipped.
        {"1.4.0.7", Record(true)},                   // Not a store version.
    };
    for (const auto& c : cases) {
        // True lets the application go on. In the first case the store's 1.4.0 is below the
        // required 1.5.0, so sending the player there would not help.
        EXPECT_EQ(Check(c.store, c.data), true) << c.store;
    }
    EXPECT_TRUE(native->popups.empty());
}

TEST_F(UpdateChecks, AStoreThatAnswersWithAnErrorOffersNothing) {
    // The body still shows a valid 1.4.0, so it is the status alone that must rule the page out.
    status = 503;
    EXPECT_EQ(Check("1.4.0", Record(true, "1.4.0")), true);
    EXPECT_TRUE(native->popups.empty());
}

TEST_F(UpdateChecks, AnUnreadableVersionNameLetsTheApplicationGoOn) {
    TargetSettings::Instance().androidSettings.versionName = "nightly";
    // With no readable installed version there is nothing to compare, so even a required 2.0.0 and
    // a store at 9.9.9 bring no dialog.
    EXPECT_EQ(Check("9.9.9", Record(true, "2.0.0")), true);
    EXPECT_TRUE(native->popups.empty());
}

TEST_F(UpdateChecks, ASoftUpdateReturnsAtMostOnceAWeek) {
    const InAppUpdateAbTestData soft = Record(true);
    EXPECT_EQ(Check("1.1.0", soft), std::nullopt);
    ASSERT_EQ(native->popups.size(), 1u);
    // The middle label is empty: a soft update has no negative button, only a way to put it off.
    EXPECT_EQ(native->popups[0].labels, (std::vector<std::string>{"Update now", "", "Remind later"}));
    Press(native->popups[0], Index::Neutral);
    EXPECT_EQ(result, true);

    EXPECT_EQ(Check("1.1.0", soft), true);  // Six days have not passed.
    // The tests move the stored date under the checker's own key instead of waiting for days to
    // pass.
    framework::CustomPlayerPrefs::SetDateTime(InAppUpdateChecker::LastSoftUpdateDateKey,
                                              engine::Time().Now() + engine::TimeSpan::FromDays(3));
    EXPECT_EQ(Check("1.1.0", soft), true);  // A date in the future is not due either.
    framework::CustomPlayerPrefs::SetDateTime(InAppUpdateChecker::LastSoftUpdateDateKey,
                                              engine::Time().Now() - engine::TimeSpan::FromDays(7));
    EXPECT_EQ(Check("1.1.0", soft), std::nullopt);
    // Two in total also shows that the two checks in between opened no dialog.
    EXPECT_EQ(native->popups.size(), 2u);
}

TEST(AppVersions, CompareByComponentWithMissingOnesBelow) {
    // A missing component ranks below 0, so 1.2 comes before 1.2.0. Components compare as numbers:
    // 9 is below 10, though as text "9" would come after "10".
    EXPECT_LT(*AppVersion::Parse("1.2"), *AppVersion::Parse("1.2.0"));
    EXPECT_LT(*AppVersion::Parse("1.3.9"), *AppVersion::Parse("1.4.0"));
    EXPECT_LT(*AppVersion::Parse("1.9.0"), *AppVersion::Parse("1.10.0"));
    // Too few or too many components, empty ones and letters give no version at all, not a partly
    // read one.
    for (const char* text : {"1", "1.2.3.4.5", "1..2", "1.a", "", "1.2."}) {
        EXPECT_FALSE(AppVersion::Parse(text)) << text;
    }
}

TEST(StorePages, ShowTheirVersionBetweenBrackets) {
    EXPECT_EQ(InAppUpdateChecker::ExtractVersion(R"(xx[[["2.10.3"]]yy)"), "2.10.3");
    // Four digits in one component are too many, and a quoted version outside the triple brackets
    // is not taken either.
    EXPECT_FALSE(InAppUpdateChecker::ExtractVersion(R"([[["2.1000.3"]])"));
    EXPECT_FALSE(InAppUpdateChecker::ExtractVersion(R"(version "2.10.3")"));
    EXPECT_FALSE(InAppUpdateChecker::ExtractVersion(""));
}

}  // namespace
}  // namespace platform
