/*
 * Answers lookups from one shared map of GUIDs to asset paths, which its constructor fills from a
 * JSON document in the content.
 */
#include "framework/assets/guid_mapper.h"

#include <fmt/format.h>

#include <chrono>

#include "engine/assets/content.h"
#include "engine/core/codec.h"
#include "engine/core/global.h"
#include "framework/custom_debug.h"

namespace framework {
namespace {

constexpr std::string_view FileName = "guids";

struct GuidMap {
    std::map<std::string, std::string, std::less<>> paths;

    GuidMap() {
        // The document guids.json, as every record of the content is found.
        if (!engine::HasContentJson(FileName)) {
            // The map stays empty after this, so each lookup misses without throwing.
            CustomDebug::LogErrorFormat("GUIDMapper.Error can't find file : {0}", FileName);
            return;
        }
        const auto started = std::chrono::steady_clock::now();
        // The logged time covers fetching the document as well as parsing it.
        paths = engine::FromJson<decltype(paths)>(engine::ContentJson(FileName), FileName);
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - started;
        CustomDebug::Log(
            fmt::format("GUIDMapper.Parse by : {:.10f} milliseconds for {}", elapsed.count(), paths.size()));
    }
};

}  // namespace

bool GUIDMapper::Contains(std::string_view guid) {
    return engine::Global<GuidMap>().paths.contains(guid);
}

std::string GUIDMapper::GUIDToAssetPath(std::string_view guid) {
    if (!Contains(guid)) {
        CustomDebug::LogFormat("GUIDMapper.Log can't find path for Guid : {0}", guid);
        return {};
    }
    // Contains() has just found the key, and nothing alters the map after its constructor, so the
    // iterator can be followed without another test.
    return engine::Global<GuidMap>().paths.find(guid)->second;
}

}  // namespace framework
