/*
 * Checks that a web address is opened and recorded, while an empty text, a path, a file address
 * and an option are refused and leave no record.
 */
#include "engine/device/device.h"

#include <gmock/gmock.h>

#include "engine/engine.h"

namespace engine {
namespace {

TEST(Device, OpensWebAddressesButNothingThatCouldRunAProgram) {
    Engine engine;
    Device& device = Global<Device>();
    EXPECT_TRUE(device.OpenUrl("https://example.org/terms"));
    for (const char* url : {"", "/bin/sh", "file:///tmp/x.desktop", "--help"}) {
        EXPECT_FALSE(device.OpenUrl(url)) << url;
    }
    EXPECT_THAT(device.OpenedUrls(), testing::ElementsAre("https://example.org/terms"));
}

}  // namespace
}  // namespace engine
