#pragma once

#include <map>
#include <string>
#include <string_view>

namespace framework {

// What the build machine wrote about this build: its number, branch and commit, read once from the content
// document "jenkins_build_info" (a JSON object of texts). A build without that document says nothing.
namespace BuildInfo {
inline constexpr std::string_view BuildNumberKey = "BuildNumber";
inline constexpr std::string_view BranchKey = "GitBranch";
inline constexpr std::string_view GitCommitHashKey = "GitCommitHash";
inline constexpr std::string_view BuildInfoFileResourcePath = "jenkins_build_info";

// No store-specific builds are made.
inline constexpr bool IsDebugBuild = false;
inline constexpr bool IsUaBuild = false;
inline constexpr bool IsChinaBuild = false;

const std::map<std::string, std::string, std::less<>>& BuildInfoDictionary();
// The empty text for a key that the build did not write.
std::string GetInfoByKey(std::string_view key);
}  // namespace BuildInfo

}  // namespace framework
