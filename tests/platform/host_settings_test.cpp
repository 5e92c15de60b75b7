#include "platform/host_settings.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

#include "support/engine_test.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class HostSettingsTest : public support::EngineTest {};

// The player's host.json only overrides the shipped settings: one that cannot be read is ignored whole, with
// a notice that names it, and the game goes on with what it carries.
TEST_F(HostSettingsTest, AHostFileThatCannotBeReadIsNamedAndIgnored) {
    for (const char* text : {R"({ "networkStatus": 1, })", R"({ "contentServerTimeout": "ten" })",
                             R"({ "networkStatus": 1.5 })", R"({ "networkStatus": 1, "netwrokStatus": 0 })",
                             "garbage", R"({ "networkStatus": 1)", R"({ "contentServerTimeout": 1e30 })",
                             R"({ "contentServerTimeout": 21 })", R"({ "contentServerTimeout": -1 })"}) {
        SCOPED_TRACE(text);
        std::filesystem::create_directories(DataFolder());
        std::ofstream(DataFolder() / "host.json") << text;
        EXPECT_EQ(HostSettings::Get().networkStatus, 2);
        EXPECT_EQ(HostSettings::Get().contentServerTimeout, 5);
        EXPECT_THAT(HostSettings::TakeNotices(),
                    ElementsAre(HasSubstr((DataFolder() / "host.json").string())));
        EXPECT_TRUE(HostSettings::TakeNotices().empty());
        RestartEngine();
    }
    std::ofstream(DataFolder() / "host.json") << R"({ "networkStatus": 1 })";
    EXPECT_EQ(HostSettings::Get().networkStatus, 1);
    EXPECT_TRUE(HostSettings::TakeNotices().empty());
}

// Something other than a file in its place gets the same notice, and a pipe no writer opens does not hold the
// start up.
TEST_F(HostSettingsTest, AFolderOrAPipeInPlaceOfTheHostFileIsNamedAndIgnored) {
    const std::filesystem::path file = DataFolder() / "host.json";
    for (const auto make :
         {+[](const std::filesystem::path& at) { std::filesystem::create_directories(at); },
          +[](const std::filesystem::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }}) {
        std::filesystem::create_directories(DataFolder());
        make(file);
        auto read = std::async(std::launch::async, [] { return HostSettings::Get().networkStatus; });
        if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            close(open(file.c_str(), O_WRONLY | O_NONBLOCK));  // Lets a reader stuck in open() go.
            ADD_FAILURE() << "reading the host settings waits for a writer of " << file;
        }
        EXPECT_EQ(read.get(), 2);
        EXPECT_THAT(HostSettings::TakeNotices(),
                    ElementsAre(HasSubstr(file.string() + ": not a readable file")));
        std::filesystem::remove(file);
        RestartEngine();
    }
}

}  // namespace
}  // namespace platform
