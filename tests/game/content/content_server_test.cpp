#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/assets/content.h"
#include "engine/core/clock.h"
#include "game/content/remote/remote_loading_service.h"
#include "game/content/settings/bonus_box_settings.h"
#include "game/content/settings_service.h"
#include "game/services/cached_services.h"
#include "game/services/start_order.h"
#include "support/game/game_test.h"

// The settings against a real content server on this machine, fed by the publishing script.
namespace game::content {
namespace {

namespace fs = std::filesystem;

enum class Fault { None, WrongCrc, Truncated, ServerError, Silent };

// Serves a published tree from a free local port, with one kind of fault, for as long as it lives.
class ContentServer {
public:
    ContentServer(fs::path root, Fault fault) : root(std::move(root)), fault(fault) {
        server.set_keep_alive_max_count(1);
        server.Get(R"(/ferrowind/(.*))",
                   [this](const httplib::Request& request, httplib::Response& response) {
                       Serve(request.matches[1].str(), response);
                   });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::jthread([this] { server.listen_after_bind(); });
        while (!server.is_running()) {
            std::this_thread::yield();
        }
    }
    ~ContentServer() {
        stopping = true;
        server.stop();
    }

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port) + "/ferrowind"; }
    int Requests(std::string_view file) const {
        const std::scoped_lock lock(mutex);
        return static_cast<int>(std::ranges::count(served, file));
    }

private:
    void Serve(const std::string& file, httplib::Response& response) {
        {
            const std::scoped_lock lock(mutex);
            served.push_back(file);
        }
        const std::optional<std::string> bytes = engine::ReadFile(root / file);
        if (fault == Fault::ServerError) {
            response.status = 500;
            return;
        }
        if (fault == Fault::Silent) {
            // Never answers within any sane time-out; gives up only when the test ends.
            for (int i = 0; i < 300 && !stopping; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            return;
        }
        if (!bytes) {
            response.status = 404;
            return;
        }
        const bool isBundle = file.find("-") != std::string::npos && !file.ends_with(".json");
        if (fault == Fault::WrongCrc && file.ends_with("_custom_manifest.json")) {
            engine::Json manifest = engine::ParseJson(*bytes);
            manifest["crc"] = manifest["crc"].get<std::uint32_t>() + 1;
            response.set_content(engine::PrintJson(manifest), "application/json");
        } else if (fault == Fault::Truncated && isBundle) {
            const std::string body = *bytes;
            response.set_content_provider(body.size(), "application/octet-stream",
                                          [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              if (offset > 0) {
                                                  return false;  // Breaks off after the first half.
                                              }
                                              sink.write(body.data(), body.size() / 2);
                                              return true;
                                          });
        } else {
            response.set_content(*bytes, "application/octet-stream");
        }
    }

    fs::path root;
    Fault fault;
    httplib::Server server;
    int port = 0;
    std::atomic<bool> stopping = false;
    mutable std::mutex mutex;
    std::vector<std::string> served;
    std::jthread thread;
};

class ContentServerTest : public support::GameTest {
protected:
    ContentServerTest() {
        setenv("no_proxy", "127.0.0.1", 1);
        const fs::path content = fs::canonical(engine::ProgramFolder() / "content");
        repository = content.parent_path();
        fs::create_directories(Published() / "content" / "settings");
        fs::copy(content / "settings", Published() / "content" / "settings", fs::copy_options::recursive);
    }

    fs::path Published() const { return DataFolder().parent_path() / "published"; }

    // Changes the number of boxes that may lie on the field, and publishes every document.
    void Publish(int maxSpawnedBoxes) { Publish(std::to_string(maxSpawnedBoxes)); }
    // As above, with the number's JSON text as given.
    void Publish(const std::string& maxSpawnedBoxes) {
        const fs::path file = Published() / "content/settings/common/bonus_box_general.json";
        std::string text = *engine::ReadFile(file);
        const std::size_t at = text.find("\"MaxSpawnedBoxesCount\": ") + 24;
        text.replace(at, text.find(',', at) - at, maxSpawnedBoxes);
        std::ofstream(file) << text;
        const std::string command = (repository / "scripts/publish-settings").string() + " " +
                                    (Published() / "tree").string() + " --content " +
                                    (Published() / "content").string() + " >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    void PointAt(const std::string& address, int timeoutSeconds = 1) {
        fs::create_directories(DataFolder());
        std::ofstream(DataFolder() / "host.json")
            << R"({ "contentServerAddress": ")" << address << R"(", "contentServerTimeout": )"
            << timeoutSeconds << " }";
    }

    // Starts both services and answers how many real seconds the settings took.
    double StartSettings() {
        services::StartUpQueue()
            .AddService<RemoteLoadingService>(engine::Template<>("services/remote_loading_service"))
            .AddService<ExternalGameSettingsService>(
                engine::Template<>("services/external_game_settings_service"))
            .Apply();
        // The requests take wall-clock time, which a headless engine does not wait for by itself.
        const auto started = std::chrono::steady_clock::now();
        const auto seconds = [&] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        };
        while (!services::CachedServices::ExternalGameSettingsService() && seconds() < 30) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(services::CachedServices::ExternalGameSettingsService());
        return seconds();
    }

    static int MaxSpawnedBoxes() {
        return services::CachedServices::ExternalGameSettingsService()
            ->BonusBoxGeneralSettings()
            .MaxSpawnedBoxesCount();
    }
    static std::string CommonSource() {
        const auto& service = static_cast<const ExternalGameSettingsService&>(
            *services::CachedServices::ExternalGameSettingsService());
        const std::string& record = service.LoadRecords().at(0);
        return record.substr(0, record.find('\n'));
    }

    fs::path repository;
};

TEST_F(ContentServerTest, APublishedChangeReachesTheGameThenTheCacheThenTheBuiltInCopiesServe) {
    Publish(4);
    {
        ContentServer server(Published() / "tree", Fault::None);
        PointAt(server.Address());
        StartSettings();
        EXPECT_EQ(CommonSource(), "common-1: [CdnDownload]");
        EXPECT_EQ(MaxSpawnedBoxes(), 4);
        // Once one request of the run has the versions, the other four documents ask no more.
        EXPECT_EQ(server.Requests("release/android/versions.json"), 1);
        EXPECT_EQ(server.Requests("release/android/1.0.0/store-1"), 1);
    }

    Restart();  // The server is gone now.
    StartSettings();
    EXPECT_EQ(CommonSource(), "common-1: [CacheLoad]");
    EXPECT_EQ(MaxSpawnedBoxes(), 4);

    Restart();
    fs::remove_all(DataFolder() / "bundles");
    StartSettings();
    EXPECT_EQ(CommonSource(), "common-?: [Built-in]");
    EXPECT_EQ(MaxSpawnedBoxes(), 2);
}

TEST_F(ContentServerTest, ANewPublicationReplacesTheCachedOne) {
    Publish(4);
    ContentServer server(Published() / "tree", Fault::None);
    PointAt(server.Address());
    StartSettings();
    ASSERT_EQ(MaxSpawnedBoxes(), 4);

    Publish(6);
    Restart();
    StartSettings();
    EXPECT_EQ(CommonSource(), "common-2: [CdnDownload]");
    EXPECT_EQ(MaxSpawnedBoxes(), 6);
}

TEST_F(ContentServerTest, EachBrokenAnswerFallsBackToTheBuiltInCopiesInBoundedTime) {
    for (const Fault fault : {Fault::WrongCrc, Fault::Truncated, Fault::ServerError, Fault::Silent}) {
        SCOPED_TRACE(static_cast<int>(fault));
        Publish(4);
        ContentServer server(Published() / "tree", fault);
        PointAt(server.Address());
        // Five documents, each with at most three requests of one second.
        EXPECT_LT(StartSettings(), 16);
        EXPECT_EQ(CommonSource(), "common-?: [Built-in]");
        EXPECT_EQ(MaxSpawnedBoxes(), 2);
        Restart();
        fs::remove_all(DataFolder());
    }
}

// Five documents would each wait out a request to a server that never answers; all of them together wait
// three time-outs at most.
TEST_F(ContentServerTest, AllTheRequestsOfAStartTakeThreeTimeOutsAtMost) {
    Publish(4);
    ContentServer server(Published() / "tree", Fault::Silent);
    PointAt(server.Address(), 3);
    EXPECT_LT(StartSettings(), 12);
    EXPECT_EQ(CommonSource(), "common-?: [Built-in]");
    EXPECT_LE(server.Requests("release/android/versions.json"), 4);
}

// A bundle that arrives whole, with the right CRC and hash, can still hold a document that does not load. It
// is then as good as a damaged one: the game uses its built-in copies and the cache does not keep it, so a
// later start without the server does not meet it again.
TEST_F(ContentServerTest, ABundleWhoseSettingsDoNotLoadIsDroppedForTheBuiltInCopies) {
    Publish(R"("four")");
    {
        ContentServer server(Published() / "tree", Fault::None);
        PointAt(server.Address());
        StartSettings();
        EXPECT_EQ(CommonSource(), "common-?: [Built-in]");
        EXPECT_EQ(MaxSpawnedBoxes(), 2);
    }
    Restart();
    StartSettings();
    EXPECT_EQ(CommonSource(), "common-?: [Built-in]");
    EXPECT_EQ(MaxSpawnedBoxes(), 2);
}

}  // namespace
}  // namespace game::content
