/*
 * Runs the download queue against a real HTTP server on the loopback address. The server answers
 * on its own thread and notes each path in the order it arrives, while the test steps the engine
 * until the awaited task is done. Results are then compared with that list of paths and with the
 * files in the data folder. Cancellation is covered twice, for a whole run and for one request.
 */
#include "dormant/platform/http/downloading_queue.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/engine_test.h"

namespace platform::http {
namespace {

namespace fs = std::filesystem;

// A local file server: "/same" answers 304 to the tag "v1", "/missing" 404, "/slow" after a pause.
class Downloads : public support::EngineTest {
protected:
    Downloads() {
        // Overwrites any earlier value, so that a client which honours this variable does not send
        // the loopback requests to a proxy.
        setenv("no_proxy", "127.0.0.1", 1);
        server.set_keep_alive_max_count(1);
        server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            sent.push_back(request.path);
            if (request.path == "/missing") {
                response.status = 404;
                return;
            }
            if (request.path == "/same" && request.get_header_value("If-None-Match") == "v1") {
                response.status = 304;
                response.set_header("ETag", "v1");
                return;
            }
            if (request.path == "/slow") {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            }
            response.set_header("ETag", "v2");
            response.set_content("body of " + request.path, "text/plain");
        });
        // Binding happens before the thread starts, so the port is known when the first address is
        // built.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::jthread([this] { server.listen_after_bind(); });
        // Without this wait a test could send its first request before the server accepts any.
        while (!server.is_running()) {
            std::this_thread::yield();
        }
        fs::create_directories(DataFolder());
    }
    // stop() makes the listening call return. The thread is the last member, so it is destroyed
    // first and joins while the server and the list of paths still exist; without the stop that
    // join would never end.
    ~Downloads() override { server.stop(); }

    std::shared_ptr<DownloadFileRequest> Request(const std::string& name,
                                                 std::optional<std::string> eTag = {}) {
        return std::make_shared<DownloadFileRequest>(Address() + "/" + name, (DataFolder() / name).string(),
                                                     std::move(eTag));
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port); }

    // Steps in real time, within a bound.
    bool WaitFor(const engine::Function<bool()>& condition) {
        const auto started = std::chrono::steady_clock::now();
        while (!condition() && std::chrono::steady_clock::now() - started < std::chrono::seconds(20)) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asked once more after the loop, so a condition met by the last step still counts when
        // the time is up.
        return condition();
    }
    template <class T>
    void Await(const engine::Task<T>& task) {
        // An ASSERT leaves only this function: after a timeout the failure is recorded and the
        // calling test goes on.
        ASSERT_TRUE(WaitFor([&task] { return task.IsDone(); }));
    }

    DownloadingQueue queue{EngineHttpClient::Create("")};
    std::vector<std::string> sent;
    httplib::Server server;
    int port = 0;
    std::jthread thread;
};

TEST_F(Downloads, RunOneAfterAnotherAndReportTheirCodes) {
    const auto fresh = Request("fresh");
    const auto same = Request("same", "v1");
    const auto missing = Request("missing");
    queue.Enqueue(fresh);
    queue.Enqueue(same);
    queue.Enqueue(missing);
    EXPECT_TRUE(queue.InProgress());
    Await(missing->Task());

    // The order proves that the downloads do not overlap. A 404 is asked for a second time before
    // the request reports it, hence the two entries for one request.
    EXPECT_EQ(sent, (std::vector<std::string>{"/fresh", "/same", "/missing", "/missing"}));
    const DownloadFileResponse got = fresh->Task().Result();
    EXPECT_EQ(got.responseCode, 200);
    EXPECT_EQ(got.path, (DataFolder() / "fresh").string());
    EXPECT_EQ(got.eTag, "v2");
    EXPECT_TRUE(fs::exists(DataFolder() / "fresh"));

    const DownloadFileResponse unchanged = same->Task().Result();
    EXPECT_EQ(unchanged.responseCode, 304);
    // A 304 brings no body, so there is neither a path nor a file, but the tag is still reported.
    EXPECT_FALSE(unchanged.path);
    EXPECT_EQ(unchanged.eTag, "v1");
    EXPECT_FALSE(fs::exists(DataFolder() / "same"));

    const DownloadFileResponse absent = missing->Task().Result();
    EXPECT_EQ(absent.responseCode, 404);
    EXPECT_FALSE(absent.path);
    EXPECT_FALSE(absent.eTag);
    // The last request's task completes before the queue ends its run, which takes one more step.
    Step();
    EXPECT_FALSE(queue.InProgress());
}

TEST_F(Downloads, CancellingTheRunCancelsWhatIsLeft) {
    engine::CancellationSource run;
    queue.SetExecutionCancellationToken(run.Token());
    const auto first = Request("first");
    const auto slow = Request("slow");
    const auto last = Request("last");
    queue.Enqueue(first);
    queue.Enqueue(slow);
    queue.Enqueue(last);
    Await(first->Task());
    // Once the server has noted the second path, the 300 ms pause has begun, so the cancel hits a
    // download under way while "last" still waits in the queue.
    ASSERT_TRUE(WaitFor([&] { return sent.size() == 2; }));
    run.Cancel();
    Await(last->Task());
    EXPECT_EQ(slow->Task().Status(), engine::TaskStatus::Cancelled);
    EXPECT_EQ(last->Task().Status(), engine::TaskStatus::Cancelled);
    // "/last" is not here: a request still waiting is cancelled without being sent.
    EXPECT_EQ(sent, (std::vector<std::string>{"/first", "/slow"}));
    EXPECT_FALSE(queue.InProgress());

    // The cancelled token still governs new runs until another is set.
    const auto late = Request("late");
    queue.Enqueue(late);
    EXPECT_EQ(late->Task().Status(), engine::TaskStatus::Cancelled);
    // An empty token lifts the cancellation, and the next request runs normally.
    queue.SetExecutionCancellationToken({});
    const auto again = Request("again");
    queue.Enqueue(again);
    Await(again->Task());
    EXPECT_EQ(again->Task().Result().responseCode, 200);
}

TEST_F(Downloads, ARequestsOwnTokenCompletesItAtOnce) {
    engine::CancellationSource mine;
    auto request = std::make_shared<DownloadFileRequest>(
        Address() + "/mine", (DataFolder() / "mine").string(), std::nullopt, mine.Token());
    mine.Cancel();
    EXPECT_EQ(request->Task().Status(), engine::TaskStatus::Cancelled);
    // The task is already cancelled, so the late result is dropped and the status stays as it was.
    request->TrySetResult({200, "x", "y"});
    EXPECT_EQ(request->Task().Status(), engine::TaskStatus::Cancelled);
}

}  // namespace
}  // namespace platform::http
