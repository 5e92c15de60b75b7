/*
 * Checks lookups by key in two JSON documents, one for asset paths and one for build details. A
 * document is written before the first lookup, and a key that is not there gives an empty string.
 */
#include "framework/assets/guid_mapper.h"
#include "framework/build_info.h"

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

TEST_F(GuidMapping, BuildInfoComesFromItsDocumentAndIsEmptyWithout) {
    // No document was written in this test, and a missing one gives the same empty string as a
    // missing key.
    EXPECT_EQ(BuildInfo::GetInfoByKey(BuildInfo::BuildNumberKey), "");
}

TEST_F(GuidMapping, BuildInfoReadsTheBuildMachinesDocument) {
    WriteContent("jenkins_build_info.json", R"({"BuildNumber": "812", "GitBranch": "release/1.4"})");
    EXPECT_EQ(BuildInfo::GetInfoByKey("BuildNumber"), "812");
    EXPECT_EQ(BuildInfo::GetInfoByKey(BuildInfo::BranchKey), "release/1.4");
    EXPECT_EQ(BuildInfo::GetInfoByKey(BuildInfo::GitCommitHashKey), "");
}

}  // namespace
}  // namespace framework
