/*
 * Runs the time check against an HTTP server on the loopback address. The fixture starts the
 * server on its own thread, writes its address into host.json in the data folder, and RunCheck
 * then steps the engine until the check's task is done. The tests set the answer before a check
 * and afterwards compare the service's dates and the stored preference.
 */
#include "dormant/platform/server_time.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/clock.h"
#include "framework/custom_player_prefs.h"
#include "support/engine_test.h"

namespace platform {
namespace {

// The maker's server on this machine, answering with `answer`.
class ServerTime : public support::EngineTest {
protected:
    ServerTime() {
        // Keeps a client that honours proxy settings from sending the loopback request to a proxy.
        setenv("no_proxy", "127.0.0.1", 1);
        // One request per connection, so no idle connection holds up the server's stop.
        server.set_keep_alive_max_count(1);
        server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            // Holds the path and the value of "build", without the parameter's name.
            targets.push_back(request.path + "?" + request.get_param_value("build"));
            response.set_content(answer, "application/json");
        });
        const int port = server.bind_to_any_port("127.0.0.1");
        thread = std::jthread([this] { server.listen_after_bind(); });
        // A stop before the server is running would have no effect, and the destructor would then
        // wait for the thread forever.
        while (!server.is_running()) {
            std::this_thread::yield();
        }
        std::filesystem::create_directories(DataFolder());
        std::ofstream(DataFolder() / "host.json")
            << R"({ "timeServerAddress": "http://127.0.0.1:)" << port << R"(" })";
    }
    ~ServerTime() override { server.stop(); }

    void RunCheck() {
        const engine::Task<> check = service.Check();
        const auto started = std::chrono::steady_clock::now();
        while (!check.IsDone() && std::chrono::steady_clock::now() - started < std::chrono::seconds(20)) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(check.IsDone());
    }

    CheckServerTimeService service;
    // The server's thread reads this without a lock, so change it only between checks.
    std::string answer;
    std::vector<std::string> targets;
    httplib::Server server;
    // Declared after the server, so it is joined before the server is destroyed.
    std::jthread thread;
};

TEST_F(ServerTime, MeasuresTheClocksLeadAndNeverGoesBackBehindTheServer) {
    EXPECT_EQ(service.CheckedDate(), service.RealUtcTime());  // Nothing confirmed yet.

    // The server is ten minutes behind the device.
    const engine::DateTime serverTime = engine::Time().UtcNow() - engine::TimeSpan::FromMinutes(10);
    answer = "\"" + serverTime.ToString(CheckServerTimeService::TimeFormat) + "\"";
    RunCheck();
    EXPECT_EQ(targets, std::vector<std::string>{"/v1/info/time?ferrowind1.0.0"});
    EXPECT_NEAR(service.CheatedTime().TotalMinutes(), 10, 0.1);
    const engine::DateTime stored =
        framework::CustomPlayerPrefs::GetDateTime(CheckServerTimeService::LastRealUtcTimeKey);
    EXPECT_NEAR((stored - serverTime).TotalSeconds(), 0, 5);

    // The device clock set back a day: the real time follows it, the checked date does not.
    engine::Time().SetWallClock(engine::Time().UtcNow() - engine::TimeSpan::FromDays(1));
    // Ten minutes behind became a day behind, so the stored time is now the later one and wins.
    EXPECT_LT(service.RealUtcTime(), stored);
    EXPECT_EQ(service.CheckedDate(), stored);
}

TEST_F(ServerTime, AnswersThatAreNotATimeChangeNothing) {
    for (const char* body : {"", "12", R"("yesterday")", "not json"}) {
        answer = body;
        RunCheck();
        EXPECT_EQ(service.CheatedTime(), engine::TimeSpan::Zero()) << body;
        EXPECT_FALSE(framework::CustomPlayerPrefs::HasKey(CheckServerTimeService::LastRealUtcTimeKey))
            << body;
    }
    (void)TakeErrors();
}

TEST(ServerTimeBuildKeys, DropTheFirstTwoParts) {
    EXPECT_EQ(CheckServerTimeService::BuildKey("com.example.game"), "game");
    EXPECT_EQ(CheckServerTimeService::BuildKey("a.b.c.d"), "c.d");
    EXPECT_EQ(CheckServerTimeService::BuildKey("com.example"), "");
}

}  // namespace
}  // namespace platform
