/*
 * Requests the device id and the advertising id through callbacks and compares what arrives with
 * the stored preferences. No engine step runs between a request and its check, so the answer has
 * to be there when the call returns.
 */
#include <string>

#include "engine/core/text.h"
#include "framework/custom_player_prefs.h"
#include "platform/advertising_identifier.h"
#include "support/engine_test.h"

namespace platform {
namespace {

class Identifiers : public support::EngineTest {};

TEST_F(Identifiers, TheDeviceIdIsASaltedDigestKeptAcrossRestarts) {
    std::string first;
    DeviceInfo::RequestDeviceId([&](const std::string& id) { first = id; });
    ASSERT_EQ(first.size(), 40U);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(framework::CustomPlayerPrefs::GetString("deviceIdKey"), first);
    // The UUID is lowered first, because the digest is lower-case hex and a difference in case
    // alone would let the raw id pass.
    EXPECT_NE(first, engine::ToLower(DeviceInfo::UUID()));

    const std::string device = DeviceInfo::UUID();
    RestartEngine();
    EXPECT_EQ(DeviceInfo::UUID(), device);
    // Mixed case and spaces could not come from a digest, so this text coming back shows that a
    // stored value is returned untouched.
    framework::CustomPlayerPrefs::SetString("deviceIdKey", "Kept AS it is");
    std::string stored;
    DeviceInfo::RequestDeviceId([&](const std::string& id) { stored = id; });
    EXPECT_EQ(stored, "Kept AS it is");
}

TEST_F(Identifiers, TheAdvertisingIdIsRefusedAsAllZeros) {
    AdvertisingIdentifierService service;
    std::string answer;
    service.GetAdvertisingIdentifier([&](const std::string& id) { answer = id; });
    EXPECT_EQ(answer, "00000000-0000-0000-0000-000000000000");
    engine::Task<std::string> cached = service.GetAdvertisingIdentifierAsync(250, false);
    ASSERT_TRUE(cached.IsDone());
    EXPECT_EQ(cached.Result(), answer);
}

}  // namespace
}  // namespace platform
