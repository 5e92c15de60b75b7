#pragma once

#include <map>
#include <string>
#include <string_view>

namespace framework {

// What the build machine wrote about this build: its number, branch and commit, read once from the content
// document "jenkins_build_info" (a JSON object of texts). A build without that document says nothing.
class BuildInfo {
public:
    static constexpr std::string_view BuildNumberKey = "BuildNumber";
    static constexpr std::string_view BranchKey = "GitBranch";
    static constexpr std::string_view GitCommitHashKey = "GitCommitHash";
    static constexpr std::string_view BuildInfoFileResourcePath = "jenkins_build_info";

    // No store-specific builds are made.
    static constexpr bool IsDebugBuild = false;
    static constexpr bool IsUaBuild = false;
    static constexpr bool IsChinaBuild = false;

    static const std::map<std::string, std::string, std::less<>>& BuildInfoDictionary();
    // The empty text for a key that the build did not write.
    static std::string GetInfoByKey(std::string_view key);
};

}  // namespace framework
