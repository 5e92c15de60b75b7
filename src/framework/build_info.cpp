/*
 * Loads the build's keys and texts from a content document into one shared map and looks them up
 * there.
 */
#include "framework/build_info.h"

#include "engine/assets/content.h"
#include "engine/core/codec.h"
#include "engine/core/global.h"

namespace framework {
namespace {

struct BuildInfoMap {
    // The transparent comparison lets find() take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> values;

    BuildInfoMap() {
        if (engine::HasContentJson(BuildInfo::BuildInfoFileResourcePath)) {
            values =
                engine::FromJson<decltype(values)>(engine::ContentJson(BuildInfo::BuildInfoFileResourcePath),
                                                   BuildInfo::BuildInfoFileResourcePath);
        }
    }
};

}  // namespace

const std::map<std::string, std::string, std::less<>>& BuildInfo::BuildInfoDictionary() {
    return engine::Global<BuildInfoMap>().values;
}

std::string BuildInfo::GetInfoByKey(std::string_view key) {
    const auto& values = BuildInfoDictionary();
    const auto found = values.find(key);
    // A missing key and a key written with an empty text look alike to the caller.
    return found == values.end() ? std::string() : found->second;
}

}  // namespace framework
