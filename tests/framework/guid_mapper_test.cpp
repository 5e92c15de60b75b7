#include "framework/assets/guid_mapper.h"

#include "support/engine_test.h"

namespace framework {
namespace {

class GuidMapping : public support::EngineTest {};

TEST_F(GuidMapping, ReadsTheMapFromTheGuidsDocument) {
    WriteContent("guids.json", R"({"7f3a": "Assets/Resources/sounds/click.wav"})");
    EXPECT_TRUE(GUIDMapper::Contains("7f3a"));
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath("7f3a"), "Assets/Resources/sounds/click.wav");
    EXPECT_EQ(GUIDMapper::GUIDToAssetPath("0000"), "");
}

}  // namespace
}  // namespace framework
