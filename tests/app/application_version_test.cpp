#include <gtest/gtest.h>

#include "app/command_line.h"
#include "platform/platform_info.h"

namespace app {
namespace {

// The content server keeps one folder per program version, so the kit must name the version the program
// reports.
TEST(ApplicationVersion, IsTheProgramsOwn) {
    EXPECT_EQ(platform::PlatformInfo::ApplicationVersion(), Version());
}

}  // namespace
}  // namespace app
