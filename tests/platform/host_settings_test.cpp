#include "platform/host_settings.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "support/engine_test.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class HostSettingsTest : public support::EngineTest {};

// The player's host.json only overrides the shipped settings: one that cannot be read is ignored whole, with
// a notice that names it, and the game goes on with what it carries.
TEST_F(HostSettingsTest, AHostFileThatCannotBeReadIsNamedAndIgnored) {
    for (const char* text :
         {R"({ "networkStatus": 1, })", R"({ "contentServerTimeout": "ten" })", R"({ "networkStatus": 1.5 })",
          R"({ "networkStatus": 1, "netwrokStatus": 0 })", "garbage", R"({ "networkStatus": 1)"}) {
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

}  // namespace
}  // namespace platform
