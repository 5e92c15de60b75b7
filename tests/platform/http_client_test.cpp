/*
 * Runs the HTTP client against a real server on the loopback address and checks addresses,
 * headers, downloads, network errors and sending again. The server runs on its own thread, takes
 * its next status from `statuses` and records targets and headers, while the client's tasks
 * advance as `Finish` steps the engine. Tests queue statuses, send, and then compare the response
 * with what the server received. The repeaters' delays are also checked alone, without sending
 * anything.
 */
#include "platform/http/http_client.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/assets/content.h"
#include "platform/http/http_policies.h"
#include "support/engine_test.h"

namespace platform::http {
namespace {

// A local server that answers each request with the next status of a list, and records what it was sent.
class Http : public support::EngineTest {
protected:
    Http() {
        // Keeps a proxy set in the environment from taking the requests meant for the loopback
        // address.
        setenv("no_proxy", "127.0.0.1", 1);
        server.set_keep_alive_max_count(1);
        server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Answer(request, response);
        });
        server.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Answer(request, response);
        });
        // Binding first makes the port known before the thread starts. The loop then waits until
        // the server is listening, which both the requests and the `stop()` in the destructor rely
        // on.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::jthread([this] { server.listen_after_bind(); });
        while (!server.is_running()) {
            std::this_thread::yield();
        }
        client = EngineHttpClient::Create(Address() + "//");
    }
    // Stopping makes `listen_after_bind` return. The thread member is declared after the server,
    // so it is destroyed and joined while the server still exists.
    ~Http() override { server.stop(); }

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port); }

    // Runs the engine until the task is done, within a bound of wall-clock time.
    template <class T>
    T Finish(engine::Task<T> task) {
        const auto started = std::chrono::steady_clock::now();
        while (!task.IsDone() && std::chrono::steady_clock::now() - started < std::chrono::seconds(20)) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return task.Result();
    }

    std::vector<int> statuses;  // What the next requests are answered, in turn; then 200.
    std::vector<std::string> targets;
    std::vector<httplib::Headers> sentHeaders;
    std::shared_ptr<EngineHttpClient> client;

private:
    // Parameters arrive decoded and sorted by key, so a target's order can differ from that of the
    // address sent. The body echoes the content type and the request body around a bar, which
    // makes a plain GET answer "|".
    void Answer(const httplib::Request& request, httplib::Response& response) {
        if (request.path == "/slow") {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        std::string target = request.path;
        if (!request.params.empty()) {
            target += "?";
            for (const auto& [key, value] : request.params) {
                target += key + "=" + value + ";";
            }
        }
        targets.push_back(target);
        sentHeaders.push_back(request.headers);
        response.status = statuses.empty() ? 200 : statuses.front();
        if (!statuses.empty()) {
            statuses.erase(statuses.begin());
        }
        response.set_header("ETag", "\"v7\"");
        response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
    }

    httplib::Server server;
    int port = 0;
    std::jthread thread;
};

TEST_F(Http, BuildsAddressesOnTheEndpointAndEscapesTheQuery) {
    EXPECT_EQ(client->Endpoint(), Address());
    auto get = client->Get("/find?kind=ship");
    get->SetParameter("name", std::string_view("sea dog&co")).SetParameter("level", 3);
    // The path already has a query, so the parameters are joined on with "&", and the "&" inside
    // the value becomes %26 so that it does not split it.
    EXPECT_EQ(get->BuildUrl(), Address() + "/find?kind=ship&name=sea%20dog%26co&level=3");
    // A full address is taken as it is, without the endpoint in front.
    EXPECT_EQ(client->Get("http://example.invalid/x")->BuildUrl(), "http://example.invalid/x");

    const HttpGetResponse response = Finish(get->SendAsync());
    EXPECT_EQ(response.responseCode, 200);
    EXPECT_EQ(targets.back(), "/find?kind=ship;level=3;name=sea dog&co;");
    EXPECT_EQ(response.ETag(), "v7");
}

TEST_F(Http, HeadersOfARequestStayWithTheClient) {
    // This request is not sent, yet its headers turn up on "/b". Without a tag, `IfNonMatch` sends
    // a pair of quotes.
    client->Get("/a")->IfNonMatch(std::nullopt).SetHeader("X-Trace", std::string_view("1"));
    Finish(client->Get("/b")->SendAsync());
    EXPECT_EQ(sentHeaders.back().find("If-None-Match")->second, "\"\"");
    EXPECT_EQ(sentHeaders.back().find("X-Trace")->second, "1");

    EXPECT_EQ(Finish(client->Post("/c", "{}")->SendAsync()).body, "application/json|{}");
    client->Headers()["Content-Type"] = "text/csv";
    EXPECT_EQ(Finish(client->Post("/c", "a,b")->SendAsync()).body, "text/csv|a,b");
}

TEST_F(Http, ADownloadReplacesTheFileOnlyWhenItSucceeds) {
    const std::filesystem::path file = DataFolder() / "manifest.json";
    std::filesystem::create_directories(DataFolder());
    std::ofstream(file) << "held";
    // 304 is below the error statuses but brings no new content, so it must leave the file alone
    // like the others.
    for (const int status : {404, 400, 304, 500}) {
        statuses = {status};
        EXPECT_EQ(Finish(client->DownloadFile("/m", file)->SendAsync()).responseCode, status);
        EXPECT_EQ(engine::ReadFile(file), "held") << status;
    }
    engine::CancellationSource cancellation;
    // The server holds "/slow" for 300 milliseconds, so the cancellation after one step meets a
    // request still under way.
    auto cancelled = client->DownloadFile("/slow", file)->SendAsync(cancellation.Token());
    Step();
    cancellation.Cancel();
    EXPECT_ANY_THROW(Finish(std::move(cancelled)));
    EXPECT_EQ(engine::ReadFile(file), "held");

    EXPECT_EQ(Finish(client->DownloadFile("/m", file)->SendAsync()).responseCode, 200);
    EXPECT_EQ(engine::ReadFile(file), "|");
}

TEST_F(Http, ANetworkErrorIsAResponseBelowTheErrorStatuses) {
    const auto unreachable = EngineHttpClient::Create("http://127.0.0.1:1");
    const HttpGetResponse response =
        Finish(AddUniformRepeater<HttpGetResponse>(unreachable->Get("/x"))->SendAsync());
    // Nothing is expected to listen on port 1. The failure comes back as a response instead of an
    // exception, and its code is below 400, where the repeaters do not send again.
    EXPECT_LT(response.responseCode, HttpResponseCode::BadRequest);
}

TEST_F(Http, RepeatersSendAgainOnlyAfterErrorStatuses) {
    // Sending again starts at 400: a 400 followed by 304 takes two sends, while a lone 399 takes
    // one. When both sends fail, the last status is returned.
    const struct {
        std::vector<int> answers;
        int sends;
        int yielded;
    } cases[] = {
        {{500, 500}, 2, 500}, {{503, 200}, 2, 200}, {{400, 304}, 2, 304}, {{304}, 1, 304}, {{399}, 1, 399},
    };
    for (const auto& [answers, sends, yielded] : cases) {
        statuses = answers;
        targets.clear();
        const auto repeater = AddUniformRepeater<HttpGetResponse>(client->Get("/r"));
        repeater->SetDelay(10);
        EXPECT_EQ(Finish(repeater->SendAsync()).responseCode, yielded);
        EXPECT_EQ(static_cast<int>(targets.size()), sends);
    }

    // Four failures are queued but three requests go out, so it is the repeater's own limit that
    // ends the sending, not the list.
    statuses = {500, 500, 500, 500};
    targets.clear();
    const auto incremental = AddIncrementalRepeater<HttpGetResponse>(client->Get("/r"));
    incremental->SetBaseDelay(10);
    EXPECT_EQ(Finish(incremental->SendAsync()).responseCode, 500);
    EXPECT_EQ(targets.size(), 3U);
}

// Each delay stands for one more send and -1 ends them, so a uniform repeater sends twice by
// default. `MakeInfinity` works even after the delays have run out. Four attempts leave three
// pauses, of 1000, 1500 and 1500, the latter two held at the maximum.
TEST(HttpRepeaters, DelaysGrowAndEnd) {
    UniformRepeater<HttpGetResponse> uniform(nullptr);
    EXPECT_EQ(uniform.GetNextDelayTime(), 1000);
    EXPECT_EQ(uniform.GetNextDelayTime(), -1);
    uniform.MakeInfinity();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(uniform.GetNextDelayTime(), 1000);
    }

    IncrementalRepeater<HttpGetResponse> incremental(nullptr);
    incremental.SetMaxDelay(1500).SetMaxAttempts(4);
    EXPECT_EQ(incremental.GetNextDelayTime(), 1000);
    EXPECT_EQ(incremental.GetNextDelayTime(), 1500);
    EXPECT_EQ(incremental.GetNextDelayTime(), 1500);
    EXPECT_EQ(incremental.GetNextDelayTime(), -1);
}

TEST_F(Http, TheWaiterSendsNothingWhileOffline) {
    std::filesystem::create_directories(DataFolder());
    // The host file sets the network status to 0, which the waiter takes as offline. It holds the
    // request back until the cancellation ends the task, one step later.
    std::ofstream(DataFolder() / "host.json") << R"({ "networkStatus": 0 })";
    engine::CancellationSource cancellation;
    const auto waiting =
        AddInternetReachabilityWaiter<HttpGetResponse>(client->Get("/w"))->SendAsync(cancellation.Token());
    RunFor(5);
    EXPECT_FALSE(waiting.IsDone());
    EXPECT_TRUE(targets.empty());
    cancellation.Cancel();
    Step();
    EXPECT_EQ(waiting.Status(), engine::TaskStatus::Cancelled);
}

}  // namespace
}  // namespace platform::http
