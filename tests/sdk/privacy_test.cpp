/*
 * Plays the privacy start with a faked native layer and, where registration matters, an HTTP
 * server on loopback. The privacy manager asks the native plugins for the location, shows its
 * dialogs through them and reports the outcome to a response callback; the fakes answer through
 * the callback objects they find among the call's arguments. Results are read from the responses,
 * the player prefs and the requests the server recorded. Prefs, location and settings that a case
 * depends on have to be set before Start, because the manager acts on them from there on.
 */
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/scene_object.h"
#include "framework/custom_player_prefs.h"
#include "framework/services.h"
#include "platform/native/java_callback.h"
#include "platform/native/native_plugins.h"
#include "platform/native/thread_dispatcher.h"
#include "sdk/analytics/attribution.h"
#include "sdk/analytics/cloud_analytics.h"
#include "sdk/privacy/privacy_manager.h"
#include "sdk/privacy/privacy_settings.h"
#include "sdk/privacy/tracking.h"
#include "support/engine_test.h"

namespace sdk::privacy {
namespace {

// The device: it answers the location check with `isInEea` and keeps the dialogs it is asked to show.
class DevicePlugins final : public platform::INativePlugins {
public:
    bool isInEea = false;
    // What one dialog was shown with. Labels and callbacks share their slots, so the button
    // labelled labels[2] is pressed with Press(2).
    struct Popup {
        std::string title;
        std::vector<std::string> labels;
        std::vector<platform::NativeValue> callbacks;
    };
    // Grows by one for each dialog and is not emptied, so its size counts the dialogs shown since
    // the test began.
    std::vector<Popup> popups;

    bool HasClass(const std::string&) const override { return true; }
    platform::NativeValue CallStatic(const std::string&, const std::string& method,
                                     const platform::NativeArgs& args) override {
        if (method == "NxNetworkReachabilityNetworkStatus") {
            return 2;
        }
        if (method == "NxEEALocationManagerRequestLocation") {
            // The location is answered inside the call itself, before the request returns.
            // SlowLocation below is the variant that holds the answer back.
            std::get<platform::NativeCallbackObject>(args[2])->OnCallback({isInEea});
        } else if (method == "NxActivityShowPopup") {
            // The layout of the call matters here: title at 0, the list of labels at 3, then one
            // callback per button at 4, 5 and 6. If the manager's call changes its argument order
            // or types, std::get throws and the case fails.
            popups.push_back({std::get<std::string>(args[0]),
                              std::get<std::vector<std::string>>(args[3]),
                              {args[4], args[5], args[6]}});
        }
        return {};
    }
    // Presses the button at that slot of the last dialog.
    void Press(std::size_t slot) {
        // Needs a dialog to have been shown. A press can bring up the next dialog, and the
        // following Press then goes to that one. A slot above 2 throws from at().
        std::get<platform::NativeCallbackObject>(popups.back().callbacks.at(slot))->OnCallback({});
    }
};

class Privacy : public support::EngineTest {
protected:
    // The dispatcher and the fake are in place before any manager exists, since Initialize soon
    // reaches for the native layer.
    Privacy() {
        platform::ThreadDispatcher::Initialize();
        platform::InstallNativePlugins(plugins);
    }

    // Creates a new manager on its own scene object and lets the game run briefly so that the
    // start can get as far as it will without an answer. Called again after the first manager is
    // destroyed, it acts as a later launch, as the prefs stay. Responses are appended, not
    // replaced.
    void Start() {
        manager = engine::SceneObject::Create("Privacy").AddComponent<NxPrivacyManager>();
        manager->Initialize([this](PrivacyPluginResponse response) { responses.push_back(response); });
        RunFor(0.3);
    }

    // Shared with the native layer; the test keeps its own pointer to change the location and
    // press buttons.
    std::shared_ptr<DevicePlugins> plugins = std::make_shared<DevicePlugins>();
    engine::Ref<NxPrivacyManager> manager;
    // Empty means that the manager has not yet let the app's start go on.
    std::vector<PrivacyPluginResponse> responses;
};

TEST_F(Privacy, OutsideTheAreaNoOneIsAskedAndTheStartGoesOn) {
    Start();
    EXPECT_TRUE(plugins->popups.empty());
    // Comparing with a list of one also catches a second response: the go-ahead must come exactly
    // once.
    EXPECT_EQ(responses, std::vector{PrivacyPluginResponse::AppInitializationAvailable});
    EXPECT_FALSE(manager->WasPrivacyPopupsShown());
    EXPECT_FALSE(manager->IsPrivacyButtonAvailable());
}

TEST_F(Privacy, InsideTheAreaTheTermsThenTheConsentAreAskedAndADenialIsPassedOn) {
    plugins->isInEea = true;
    Start();
    ASSERT_EQ(plugins->popups.size(), 1U);
    EXPECT_EQ(plugins->popups[0].labels, (std::vector<std::string>{"ACCEPT", "", "Terms of Use"}));
    EXPECT_TRUE(responses.empty()) << "The start waits for the answer";

    // Accepting the terms brings up the consent dialog within the press; no step is run in
    // between.
    plugins->Press(0);
    ASSERT_EQ(plugins->popups.size(), 2U);
    EXPECT_EQ(plugins->popups[1].labels, (std::vector<std::string>{"ACCEPT", "", "Deny"}));
    // Slot 2 opened the terms in the first dialog but is the denial in this one.
    plugins->Press(2);

    // A denial lets the start go on with the same response as a player outside the area gets. It
    // shows only in the consent flags below, one of which is the install tracking's own.
    EXPECT_EQ(responses, std::vector{PrivacyPluginResponse::AppInitializationAvailable});
    EXPECT_TRUE(manager->WasPrivacyPopupsShown());
    EXPECT_FALSE(manager->IsUserConsentAvailable());
    EXPECT_FALSE(analytics::NxInstallTrackingManager::IsConsentAllowed());
    EXPECT_EQ(framework::CustomPlayerPrefs::GetInt("consent_popup_deny"), 1)
        << "Counters wait for the cloud analytics";
    // Raised by hand, as no cloud analytics is started here. The handler reports the stored
    // counters and sets them back, so the denial goes from 1 to 0.
    analytics::CloudAnalyticsManager::OnInitialize().Raise();
    EXPECT_EQ(framework::CustomPlayerPrefs::GetInt("consent_popup_deny"), 0)
        << "Counters are told, then reset";
    EXPECT_EQ(framework::CustomPlayerPrefs::GetInt("terms_of_use_popup_show"), 0);
}

TEST_F(Privacy, AnEarlierAnswerIsUsedWithoutAsking) {
    framework::CustomPlayerPrefs::SetBool("was_privacy_popups_shown", true);
    framework::CustomPlayerPrefs::SetBool("is_user_consent_available", true);
    // Inside the area a player would normally be asked, so the missing dialogs can only be due to
    // the stored answer.
    plugins->isInEea = true;
    Start();
    EXPECT_TRUE(plugins->popups.empty());
    EXPECT_EQ(responses, std::vector{PrivacyPluginResponse::AppInitializationAvailable});
    EXPECT_TRUE(analytics::NxInstallTrackingManager::IsConsentAllowed());
}

TEST_F(Privacy, DeletedDataKeepsOnlyThePrivacyKeysAndNeverFinishes) {
    // Three kinds of keys: the deletion mark, the user id that has to survive, and a game value
    // that has to go.
    framework::CustomPlayerPrefs::SetBool("was_personal_data_deleted", true);
    framework::CustomPlayerPrefs::SetString("user_id_gdpr", "u-1");
    framework::CustomPlayerPrefs::SetInt("ferrowind_soft_currency", 500);
    Start();
    // The start is held up for good: the player sees the removal dialog, even outside the area,
    // and no response lets the app go on.
    EXPECT_TRUE(responses.empty());
    ASSERT_EQ(plugins->popups.size(), 1U);
    EXPECT_EQ(plugins->popups[0].title, "Data removal");
    EXPECT_FALSE(framework::CustomPlayerPrefs::HasKey("ferrowind_soft_currency"));
    EXPECT_EQ(framework::CustomPlayerPrefs::GetString("user_id_gdpr"), "u-1");
}

// A location check that answers only when the test says so.
class SlowLocation final : public platform::INativePlugins {
public:
    // Callbacks are kept after they are answered, so the size counts how often the native side was
    // asked.
    std::vector<platform::NativeValue> requests;

    bool HasClass(const std::string&) const override { return true; }
    platform::NativeValue CallStatic(const std::string&, const std::string& method,
                                     const platform::NativeArgs& args) override {
        if (method == "NxEEALocationManagerRequestLocation") {
            requests.push_back(args[2]);
        }
        return {};
    }
    void Answer(bool isInEea) {
        // Answers the latest request; the manager behind it passes the result on to every caller
        // that was waiting.
        std::get<platform::NativeCallbackObject>(requests.back())->OnCallback({isInEea});
    }
};

TEST_F(Privacy, TheLocationIsAskedOnceForEveryoneWaitingAndTheTrackingStatusSettlesOnce) {
    const auto location = std::make_shared<SlowLocation>();
    // Takes the place of the fixture's fake, which would answer at once and leave no time for a
    // second caller to wait.
    platform::InstallNativePlugins(location);
    std::vector<std::string> answers;
    NxEeaLocationManager::RequestIsEeaLocation([&](bool inEea) { answers.push_back(inEea ? "a1" : "o1"); });
    NxEeaLocationManager::RequestIsEeaLocation([&](bool inEea) { answers.push_back(inEea ? "a2" : "o2"); });
    ASSERT_EQ(location->requests.size(), 1U);
    location->Answer(true);
    // An answer is not kept for later callers: this one sends a second request and gets that one's
    // false, giving "o3", while the first two are not called again.
    NxEeaLocationManager::RequestIsEeaLocation([&](bool inEea) { answers.push_back(inEea ? "a3" : "o3"); });
    ASSERT_EQ(location->requests.size(), 2U);
    location->Answer(false);
    EXPECT_EQ(answers, (std::vector<std::string>{"a1", "a2", "o3"}));

    AtTrackingManager tracking;
    std::vector<framework::UserAuthorizationStatus> changes;
    // The event is static and the handler refers to a local list, so it is removed by its key
    // before the test returns.
    AtTrackingManager::OnAuthorizationStatusChange().Add(
        this, [&](framework::UserAuthorizationStatus status) { changes.push_back(status); });
    int completions = 0;
    tracking.Initialize([&] { ++completions; });
    // A second Initialize still calls its completion, but the status has settled and is not
    // announced again: two completions, one change.
    tracking.Initialize([&] { ++completions; });
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(changes, std::vector{framework::UserAuthorizationStatus::NotDetermined});
    EXPECT_FALSE(tracking.IsIDFAAvailable());
    AtTrackingManager::OnAuthorizationStatusChange().RemoveAll(this);
}

// The privacy server on loopback, which registers anyone and keeps them active.
class PrivacyServer : public Privacy {
protected:
    // The order matters: the handlers are set before the server listens, and the port has to be
    // known before it can be written to the host settings, which must exist by the time a case
    // calls Start.
    PrivacyServer() {
        // Keeps loopback requests away from a proxy set in the environment, for clients that
        // honour this variable.
        setenv("no_proxy", "127.0.0.1", 1);
        // Each connection serves one request, so no idle one holds up the server when it stops.
        server.set_keep_alive_max_count(1);
        // The id handed out contains a slash, which lets later cases see whether it is encoded in
        // a path.
        server.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            requests.push_back("POST " + request.path + " " + request.body);
            authorizations.push_back(request.get_header_value("Authorization"));
            response.set_content(R"({"id": "u/7", "status": "ok"})", "application/json");
        });
        server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            // The target is the raw text of the request line, still encoded; path is already
            // decoded, so "%2F" could not be checked there.
            requests.push_back("GET " + request.target);
            response.set_content(request.path.starts_with("/api/user/token/") ? token : userStatus,
                                 "application/json");
        });
        const int port = server.bind_to_any_port("127.0.0.1");
        thread = std::jthread([this] { server.listen_after_bind(); });
        // No case may begin, or end with stop(), before the server is up.
        while (!server.is_running()) {
            std::this_thread::yield();
        }
        // The stream is a temporary and closes at the end of the statement, so the settings are
        // fully written before the constructor returns.
        std::ofstream(DataFolder() / "host.json")
            << R"({ "privacyServerAddress": "http://127.0.0.1:)" << port << R"(/" })";
    }
    // Stopping makes the listening thread return. Without it, the jthread's join on destruction
    // would wait forever.
    ~PrivacyServer() override { server.stop(); }

    // Until the server has heard that many and the game has had a moment for the answer.
    void WaitForRequests(std::size_t count) {
        // Gives up quietly after ten seconds, so callers check the count themselves. The 50 steps
        // that follow leave at least 100 ms of real time for the answer to arrive and be handled.
        // With a count of 0 only these steps run, which gives an unwanted request time to show up.
        const auto started = std::chrono::steady_clock::now();
        while (requests.size() < count &&
               std::chrono::steady_clock::now() - started < std::chrono::seconds(10)) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        for (int i = 0; i < 50; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // A later start of a registered player, who answered before.
    void StartRegistered() {
        // With these prefs the start asks for the player's status instead of showing dialogs and
        // registering. The id matches the one the server hands out.
        framework::CustomPlayerPrefs::SetBool("was_privacy_popups_shown", true);
        framework::CustomPlayerPrefs::SetBool("was_idfa_saved_on_server", true);
        framework::CustomPlayerPrefs::SetString("user_id_gdpr", "u/7");
        Start();
        // The status counts only within half a second of the game's time, which steps run through far
        // faster than a loaded machine answers: let the server see the request and answer first.
        const auto started = std::chrono::steady_clock::now();
        while (requests.empty() && std::chrono::steady_clock::now() - started < std::chrono::seconds(10)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // The request has normally been counted by now, so this goes straight to the steps in
        // which the waiting answer is handled.
        WaitForRequests(1);
    }

    // Set before the server is asked.
    std::string userStatus = R"({"userStatus": "ACTIVE", "targeting": false})";
    std::string token = "t";
    httplib::Server server;
    // Declared after the server, so it is joined before the server it runs is destroyed.
    std::jthread thread;
    std::vector<std::string> requests;
    // Filled by POST requests only, so its indexes do not line up with those of requests.
    std::vector<std::string> authorizations;
};

TEST_F(PrivacyServer, AnAnswerRegistersThePlayerAndALaterStartAsksForTheirStatus) {
    plugins->isInEea = true;
    Start();
    // The first press accepts the terms, the second the consent; registration follows once both
    // are answered.
    plugins->Press(0);
    plugins->Press(0);
    WaitForRequests(1);
    ASSERT_EQ(requests.size(), 1U);
    // rfind from position 0 returns 0 only if the body begins with this text; the value of idfa
    // after it is left open.
    EXPECT_EQ(requests[0].rfind("POST /api/user {\"appId\":\"com.ferrowind.game\",\"idfa\":", 0), 0U)
        << requests[0];
    EXPECT_NE(requests[0].find("\"osType\":\"ANDROID\",\"targeting\":true"), std::string::npos);
    EXPECT_EQ(authorizations[0].rfind("Basic ", 0), 0U);
    EXPECT_EQ(framework::CustomPlayerPrefs::GetString("user_id_gdpr"), "u/7");

    // The manager goes but the prefs stay, so the next Start finds the id stored by the
    // registration.
    manager->Object().Destroy();
    Step();
    Start();
    WaitForRequests(2);
    ASSERT_EQ(requests.size(), 2U);
    // The slash in "u/7" is sent as %2F; unencoded it would split the id into two path segments.
    EXPECT_EQ(requests[1], "GET /api/user/u%2F7");
    // The player accepted above, but the default status carries targeting false, so a false here
    // can only come from the server.
    EXPECT_FALSE(manager->IsUserConsentAvailable()) << "The server's targeting wins";
}

// Only a readable status marks the data deleted; a status answer that is not one leaves the save alone.
TEST_F(PrivacyServer, OnlyAStatusOtherThanActiveMarksTheDataDeleted) {
    // The comparison is exact: "active" in lower case counts as deleted. A missing or non-string
    // status, a body that is not an object and one that is not JSON all leave the save as it was.
    const struct {
        const char* body;
        bool isDeleted;
    } cases[] = {{R"({"userStatus": "DELETED"})", true},
                 {R"({"userStatus": "active"})", true},
                 {R"({"targeting": true})", false},
                 {R"({"userStatus": 0})", false},
                 {R"(["ACTIVE"])", false},
                 {"<html>gateway</html>", false}};
    for (const auto& c : cases) {
        // All cases share one fixture. The prefs are cleared before StartRegistered writes its
        // own, so a deletion mark from the last case cannot carry over.
        framework::CustomPlayerPrefs::DeleteAll();
        framework::CustomPlayerPrefs::SetInt("ferrowind_soft_currency", 500);
        userStatus = c.body;
        StartRegistered();
        EXPECT_EQ(manager->WasPersonalDataDeleted(), c.isDeleted) << c.body;
        EXPECT_EQ(framework::CustomPlayerPrefs::HasKey("ferrowind_soft_currency"), !c.isDeleted) << c.body;
        EXPECT_EQ(responses.empty(), c.isDeleted) << c.body;
        manager->Object().Destroy();
        Step();
        responses.clear();
        // StartRegistered waits while this list is empty; a leftover entry would end that wait
        // before the server had been asked.
        requests.clear();
    }
}

TEST_F(PrivacyServer, TheTermsTokenIsAskedForAndPassedOnEncoded) {
    StartRegistered();
    // Characters that would break a query: left as they are, "&" would begin a new parameter. The
    // token must arrive as a%26b%3Dc%20d, with the space as %20 and not as a plus sign.
    token = "a&b=c d";
    std::vector<std::string> uris;
    manager->GetTermsAndPolicyURI([&](bool isOk, const std::string& uri) {
        EXPECT_TRUE(isOk);
        uris.push_back(uri);
    });
    // Two, because the status request of the start comes first.
    WaitForRequests(2);
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[1], "GET /api/user/token/u%2F7");
    ASSERT_EQ(uris.size(), 1U);
    EXPECT_EQ(uris[0], NxPrivacySettings::TermsOfUseUri() + "?token=a%26b%3Dc%20d" +
                           (NxPrivacySettings::IsDebugBuild() ? "&dev=true" : ""));
}

TEST_F(PrivacyServer, AMalformedAppIdFailsTheRegistrationButNotTheConsent) {
    // Written before Start, so that the manager finds this app id when it comes to register.
    WriteContent("settings/nx_privacy_settings.json",
                 R"({"appID": "com.Ferrowind", "developmentSecretKey": "k", "productionSecretKey": "k",
                     "consentApiClasses": []})");
    plugins->isInEea = true;
    Start();
    plugins->Press(0);
    plugins->Press(0);
    // Nothing is expected, so this just gives a wrongly sent registration the time to reach the
    // server.
    WaitForRequests(0);
    EXPECT_EQ(responses, std::vector{PrivacyPluginResponse::AppInitializationAvailable});
    EXPECT_TRUE(manager->IsUserConsentAvailable());
    EXPECT_TRUE(requests.empty());
}

}  // namespace
}  // namespace sdk::privacy
