/*
 * Covers install tracking on both of its outward paths: calls to the native plugin, which a fake
 * records, and web requests, which a local server answers. The manager keeps its state in statics,
 * so the fixture resets it before and after each test. Tests set the plugin's answers, call the
 * manager, the bridge or the cross-promo tracker, and compare the recorded arguments or request
 * targets. Web answers arrive on later engine steps, so those tests have to keep stepping until
 * they come.
 */
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "framework/services.h"
#include "platform/advertising_identifier.h"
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
        // Each call is noted by method name, whatever the method, so tests can check both that a
        // call happened and that it did not.
        calls.push_back(method);
        if (method == "NxInstallTrackingGetConversionData") {
            // Read at the time of the call, so a test can change the text between two questions.
            return conversionData;
        }
        if (method == "NxInstallTrackingGetUserID") {
            return std::string("uid-7");
        }
        if (method == "NxInstallTrackingLogRichEvent") {
            // The arguments of rich events are kept whole: the name at index 0, the parameter
            // count at 1, the parameter names at 2 and their values at 3.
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
        // The state is static and may still hold what an earlier test left, so it is cleared
        // before the fake is installed.
        NxInstallTrackingManager::Reset();
        platform::InstallNativePlugins(native);
    }
    ~InstallTracking() override {
        // Takes the fake out again, so calls made after this fixture do not reach it.
        platform::InstallNativePlugins(nullptr);
        NxInstallTrackingManager::Reset();
    }
    std::shared_ptr<TrackingPlugin> native = std::make_shared<TrackingPlugin>();
};

TEST_F(InstallTracking, ConversionDataIsAKeptMapOfTexts) {
    // The plugin has no text yet, so the answer is an empty map and not a failure.
    EXPECT_TRUE(NxInstallTrackingManager::GetConversionData().empty());
    native->conversionData = R"({"af_status": "Organic", "count": 3})";
    EXPECT_TRUE(NxInstallTrackingManager::GetConversionData().empty());  // Not all texts: kept empty.
    native->conversionData = R"({"af_status": "Organic", "campaign": "spring"})";
    // The campaign is CommonxPromo although the plugin now reports spring; the next test shows
    // when spring is used.
    EXPECT_EQ(NxInstallTrackingManager::GetCampaignName(), "CommonxPromo");
    // Compares addresses: both calls have to return the same stored map, not equal copies.
    EXPECT_EQ(&NxInstallTrackingManager::GetConversionData(), &NxInstallTrackingManager::GetConversionData());
    // Counted after the earlier reads, so one further read must leave the number unchanged.
    const auto asked = std::ranges::count(native->calls, "NxInstallTrackingGetConversionData");
    (void)NxInstallTrackingManager::GetConversionData();
    EXPECT_EQ(std::ranges::count(native->calls, "NxInstallTrackingGetConversionData"), asked);  // Kept.
    EXPECT_EQ(NxInstallTrackingManager::GetInstallTrackingUID(), "uid-7");
}

TEST_F(InstallTracking, NonOrganicInstallsNameTheirCampaign) {
    // The status, not the mere presence of a campaign, is what differs from the organic case.
    native->conversionData = R"({"af_status": "Non-organic", "campaign": "spring"})";
    EXPECT_EQ(NxInstallTrackingManager::GetCampaignName(), "spring");
}

TEST_F(InstallTracking, AStartNeedsConsentAndHappensOnce) {
    InstallTrackingAnalyticsServiceImplementor bridge(InstallTrackingSettings("app", "key", false));
    std::vector<framework::InitializationStatus> heard;
    bridge.OnServiceInitialized.Add(
        this,
        [&](framework::IInitializable&, framework::InitializationStatus status) { heard.push_back(status); });
    // A start without an answer about consent fails at once and is reported through the signal.
    bridge.Initialize();  // No consent yet.
    EXPECT_EQ(heard, std::vector<framework::InitializationStatus>{framework::InitializationStatus::Failed});
    bridge.SetUserConsent(false);
    // The failed attempt counts as the one start, so giving consent afterwards and trying again
    // does not reach the plugin.
    NxInstallTrackingManager::Initialize(InstallTrackingSettings("app", "key", false), "device");
    EXPECT_TRUE(std::ranges::find(native->calls, "NxInstallTrackingInit") == native->calls.end());

    NxInstallTrackingManager::Reset();
    // After a reset, the refusal is enough to let the start go on: what matters is that the
    // question was answered, not how.
    NxInstallTrackingManager::SetUserConsent(false);
    NxInstallTrackingManager::Initialize(InstallTrackingSettings("app", "key", false), "device");
    // The list covers the whole test, so it also shows that the consent given to the bridge after
    // its failed start was not passed to the plugin.
    EXPECT_EQ(native->calls,
              (std::vector<std::string>{"NxInstallTrackingSetUserConsent", "NxInstallTrackingInit"}));
    // A status of None, where no start has happened, is reported as a failure and not as skipped.
    EXPECT_EQ(InstallTrackingAnalyticsServiceImplementor::ToKitStatus(
                  NxInstallTrackingManager::InitializationStatus::None),
              framework::InitializationStatus::Failed);
}

TEST_F(InstallTracking, EventsCarryTheirParametersInOrder) {
    // The single value gets the made-up parameter name af_param_1. It stays text, so the leading
    // zero of 080 survives.
    NxInstallTrackingManager::LogEvent("TEST", "080");
    // A null parameter list is allowed and must be sent with a count of 0.
    NxInstallTrackingManager::LogRichEvent("none", nullptr);
    ASSERT_EQ(native->sent.size(), 2u);
    EXPECT_EQ(std::get<int>(native->sent[0][1]), 1);
    EXPECT_EQ(std::get<std::vector<std::string>>(native->sent[0][2]), std::vector<std::string>{"af_param_1"});
    EXPECT_EQ(std::get<std::vector<std::string>>(native->sent[0][3]), std::vector<std::string>{"080"});
    EXPECT_EQ(std::get<int>(native->sent[1][1]), 0);
}

TEST_F(InstallTracking, CrossPromoAddressesEscapeEveryPart) {
    // The slash and question mark in the app id become %2F and %3F, so the id stays one path part.
    // An ampersand or equals sign in a key or value is escaped too, and a space becomes %20, not a
    // plus.
    EXPECT_EQ(NxInstallTrackingManager::BuildCrossPromoUrl("https://x.test", "com.a/b?c",
                                                           {{"c", "Spring sale"}, {"k&y", "a=b"}}),
              "https://x.test/com.a%2Fb%3Fc?c=Spring%20sale&k%26y=a%3Db");
}

TEST_F(InstallTracking, WithoutAnEndpointACrossPromoRequestAnswersFalseLater) {
    std::vector<bool> answers;
    NxInstallTrackingManager::TrackCrossPromoImpression("com.other", {{"pid", "x"}},
                                                        {this, [&](bool ok) { answers.push_back(ok); }});
    // A caller can therefore finish its own setup after the call before the callback runs.
    EXPECT_TRUE(answers.empty());  // Never inside the call.
    // The engine has to run for the answer to come, and the missing endpoint is then told as
    // false.
    RunFor(0.2);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(InstallTracking, TheTrackerSendsItsShowEventWithTheAdvertisingId) {
    InstallTrackingCrossPromoTracker tracker;
    framework::CrossPromoAdData data;
    data.appId = "Other Game";
    data.promotionName = "spring";
    // The last argument is empty, so is_watched is left out and there are five parameters. The
    // second call passes "True" and gets it as a sixth, at the end.
    tracker.TrackAdShow("crosspromo_show", "shown", data, "");
    tracker.TrackAdShow("crosspromo_show", "closed", data, "True");
    // The tracker was not initialized and no identifier service was bound, yet both events go out
    // within their calls.
    ASSERT_EQ(native->sent.size(), 2u);
    EXPECT_EQ(std::get<std::string>(native->sent[0][0]), "crosspromo_show");
    EXPECT_EQ(std::get<std::vector<std::string>>(native->sent[0][2]),
              (std::vector<std::string>{"pid", "status", "ad", "advertising_id", "appname"}));
    EXPECT_EQ(std::get<std::vector<std::string>>(native->sent[0][3]),
              (std::vector<std::string>{"af_cross_promotion", "shown", "spring",
                                        "00000000-0000-0000-0000-000000000000", "Other Game"}));
    EXPECT_EQ(std::get<std::vector<std::string>>(native->sent[1][2]).back(), "is_watched");
    EXPECT_EQ(std::get<std::vector<std::string>>(native->sent[1][3]).back(), "True");
}

// An advertising-id service that answers later, when the test says so.
class LateIdentifier final : public engine::Owner, public platform::IAdvertisingIdentifier {
public:
    void GetAdvertisingIdentifier(engine::Action<const std::string&> callback, bool) override {
        // The callback is kept instead of called, which lets a test choose the moment at which the
        // id becomes known.
        waiting.push_back(std::move(callback));
    }
    engine::Task<std::string> GetAdvertisingIdentifierAsync(int, bool) override {
        // Makes a test fail loudly if the tracker should ask through this way instead of the
        // callback.
        throw std::logic_error("not used");
    }
    std::vector<engine::Action<const std::string&>> waiting;
};

TEST_F(InstallTracking, TheTrackerWaitsForTheAdvertisingIdOnceAndKeepsIt) {
    auto identifier = std::make_shared<LateIdentifier>();
    framework::Services::CreateServiceSingleton<platform::IAdvertisingIdentifier, LateIdentifier>(identifier);
    InstallTrackingCrossPromoTracker tracker;
    tracker.Initialize();
    tracker.TrackAdShow("crosspromo_show", "shown", {}, "");
    EXPECT_TRUE(native->sent.empty());  // Not before the id is known.
    // Initialize and TrackAdShow both need the id, but they have to share one request.
    ASSERT_EQ(identifier->waiting.size(), 1u);
    // Answering releases the event that was held back. The closing event after it can use the kept
    // id at once.
    identifier->waiting[0]("ad-1");
    tracker.TrackAdShow("crosspromo_show", "closed", {}, "");
    EXPECT_EQ(identifier->waiting.size(), 1u);  // Kept: not asked again.
    ASSERT_EQ(native->sent.size(), 2u);
    for (const platform::NativeArgs& sent : native->sent) {
        // Index 3 on the right is the place of advertising_id among the values, after pid, status
        // and ad.
        EXPECT_EQ(std::get<std::vector<std::string>>(sent[3])[3], "ad-1");
    }
}

TEST_F(InstallTracking, TheTrackerPassesOnTheConversionDataSignalOnce) {
    InstallTrackingCrossPromoTracker tracker;
    tracker.Initialize();
    int heard = 0;
    tracker.OnConversionDataReceived.Add(this, [&] { ++heard; });
    NxInstallTrackingManager::OnGetConversionData("{}");
    // The plugin side may report more than once, but listeners of the tracker must hear it a
    // single time.
    NxInstallTrackingManager::OnGetConversionData("{}");
    EXPECT_EQ(heard, 1);
}

// The install-tracking service's impression and click endpoints on loopback: impressions succeed, clicks
// are refused.
class CrossPromoServer : public InstallTracking {
protected:
    CrossPromoServer() {
        // Keeps a proxy set on the machine from catching the loopback requests.
        setenv("no_proxy", "127.0.0.1", 1);
        // Allows one request per connection, so no connection is held open for a next one.
        server.set_keep_alive_max_count(1);
        server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            // The target is the raw path with its query, still escaped, which is what the tests
            // compare.
            targets.push_back(request.target);
            response.status = request.target.starts_with("/click/") ? 404 : 200;
        });
        // Binding comes before the thread starts, so the port is already known when the host file
        // is written.
        const int port = server.bind_to_any_port("127.0.0.1");
        thread = std::jthread([this] { server.listen_after_bind(); });
        // Waits until the server accepts requests, so a test cannot send one too early.
        while (!server.is_running()) {
            std::this_thread::yield();
        }
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before a test sends its first request.
        std::ofstream(DataFolder() / "host.json")
            << R"({ "crossPromoImpressionAddress": "http://127.0.0.1:)" << port
            << R"(/view", "crossPromoClickAddress": "http://127.0.0.1:)" << port << R"(/click" })";
    }
    // Stopping makes the listening call return, which lets the thread be joined when the members
    // are destroyed.
    ~CrossPromoServer() override { server.stop(); }

    // The answers are filled in by callbacks that run while the engine steps, so the loop steps it
    // and pauses briefly for the server. It gives up after ten seconds without failing; the
    // caller's comparison then shows what is missing.
    void WaitForAnswers(const std::vector<bool>& answers, std::size_t count) {
        const auto started = std::chrono::steady_clock::now();
        while (answers.size() < count &&
               std::chrono::steady_clock::now() - started < std::chrono::seconds(10)) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    httplib::Server server;
    // Declared after the server, so it is destroyed and joined first, while the server it uses
    // still exists.
    std::jthread thread;
    std::vector<std::string> targets;
};

TEST_F(CrossPromoServer, ImpressionsAndClicksGoToTheirEndpointsEscaped) {
    std::vector<bool> answers;
    NxInstallTrackingManager::TrackCrossPromoImpression("com.other/../x", {{"c", "a b&c=d"}},
                                                        {this, [&](bool ok) { answers.push_back(ok); }});
    // Waiting here before the click is sent fixes the order of the two answers.
    WaitForAnswers(answers, 1);
    NxInstallTrackingManager::TrackCrossPromoClick("com.other", {{"pid", "p"}},
                                                   {this, [&](bool ok) { answers.push_back(ok); }});
    WaitForAnswers(answers, 2);
    // The 200 for the impression becomes true and the 404 for the click becomes false.
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    // The slashes around the two dots are escaped, so the id cannot climb out of /view.
    EXPECT_EQ(targets, (std::vector<std::string>{"/view/com.other%2F..%2Fx?c=a%20b%26c%3Dd",
                                                 "/click/com.other?pid=p"}));
}

TEST_F(CrossPromoServer, TheTrackersImpressionCarriesTheQueryInTheServicesOrder) {
    InstallTrackingCrossPromoTracker tracker;
    framework::CrossPromoAdData data;
    data.storeId = "com.other";
    data.mediaSource = "ms";
    data.currentAppId = "com.ferrowind.game";
    tracker.TrackImpression(data, "menu", "1.2");
    const auto started = std::chrono::steady_clock::now();
    // TrackImpression is given no callback, so the arrival of the request itself is what ends the
    // wait.
    while (targets.empty() && std::chrono::steady_clock::now() - started < std::chrono::seconds(10)) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(targets.size(), 1u);
    // Fields that were not set keep their key with an empty value. The current app id appears
    // twice, as af_siteid and af_sub5, while "1.2" goes to af_sub1 and "menu" to af_sub2.
    EXPECT_EQ(
        targets[0],
        "/view/com.other?pid=ms&c=CommonxPromo&af_c_id=&af_ad=&af_siteid=com.ferrowind.game&af_sub1=1.2&"
        "af_sub2=menu&af_sub5=com.ferrowind.game&af_click_lookback=&af_viewthrough_lookback=&"
        "advertising_id=00000000-0000-0000-0000-000000000000");
}

}  // namespace
}  // namespace sdk::analytics
