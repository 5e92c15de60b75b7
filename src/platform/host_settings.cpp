/*
 * Loads the host settings on first use and keeps them for the run. The shipped content is parsed
 * first and has to be valid; the player's host.json, if present, is then laid over a copy of it
 * and the result parsed again. A fault in the player's file leaves the shipped values in place and
 * adds a notice, which waits in the same global until it is taken.
 */
#include "platform/host_settings.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/assets/content.h"
#include "engine/core/codec.h"
#include "engine/core/describe.h"
#include "engine/core/global.h"
#include "engine/engine.h"
#include "engine/scene/schema.h"

namespace platform {
namespace {

constexpr auto ContentPath = "settings/host";
constexpr auto DataFile = "host.json";

struct LoadedHostSettings {
    // Empty until the shipped content has parsed, so after a Get that throws on it the next call
    // tries again.
    std::optional<HostSettings> settings;
    std::vector<std::string> notices;
};

}  // namespace

void HostSettings::Describe(engine::Schema<HostSettings>& schema) {
    schema.Field("contentServerAddress", &HostSettings::contentServerAddress)
        .Field("privacyServerAddress", &HostSettings::privacyServerAddress)
        .Field("abTestManifestAddress", &HostSettings::abTestManifestAddress)
        .Field("storeAddress", &HostSettings::storeAddress)
        .Field("crossPromoImpressionAddress", &HostSettings::crossPromoImpressionAddress)
        .Field("crossPromoClickAddress", &HostSettings::crossPromoClickAddress)
        .Field("timeServerAddress", &HostSettings::timeServerAddress)
        .Field("contentServerTimeout", &HostSettings::contentServerTimeout,
               engine::Limits{.min = 0, .max = 20})
        .Field("isLocationInConsentArea", &HostSettings::isLocationInConsentArea)
        .Field("networkStatus", &HostSettings::networkStatus);
}

const HostSettings& HostSettings::Get() {
    LoadedHostSettings& loaded = engine::Global<LoadedHostSettings>();
    if (!loaded.settings) {
        const engine::Json shipped = engine::ContentJson(ContentPath);
        // Set before the player's file is read: the second parse throws before it assigns, so
        // these values survive a fault in that file.
        loaded.settings = engine::FromJsonText<HostSettings>(engine::PrintJson(shipped), ContentPath,
                                                             engine::Strictness::Strict);
        const std::filesystem::path local = engine::Engine::Current().Options().dataFolder / DataFile;
        const std::optional<std::string> text = engine::ReadFile(local);
        std::error_code absent;
        // symlink_status does not follow links, so a link to a missing file counts as present and
        // earns a notice, while a plain absence stays silent.
        if (!text &&
            std::filesystem::symlink_status(local, absent).type() != std::filesystem::file_type::not_found) {
            // A folder, a pipe or a file that cannot be opened stands where the player's file would.
            loaded.notices.push_back(fmt::format(
                "The host settings cannot be read, so the game ignores them: {}: not a readable file",
                local.string()));
        } else if (text) {
            // The player's own file: a fault in it costs its changes, not the start of the game.
            try {
                engine::Json merged = shipped;
                // A merge patch replaces the members it names and keeps the others, so
                // {"networkStatus": 0} changes that one alone; a null removes its member.
                merged.merge_patch(engine::ParseJson(*text, local.string()));
                loaded.settings = engine::FromJsonText<HostSettings>(
                    engine::PrintJson(merged), local.string(), engine::Strictness::Strict);
            } catch (const engine::JsonError& error) {
                loaded.notices.push_back(  // The error names the file.
                    fmt::format("The host settings cannot be read, so the game ignores them: {}",
                                error.what()));
            }
        }
    }
    return *loaded.settings;
}

std::vector<std::string> HostSettings::TakeNotices() {
    // Swapping in an empty list hands each notice out once. Get fills the list, so before the
    // first Get there is nothing to take.
    return std::exchange(engine::Global<LoadedHostSettings>().notices, {});
}

}  // namespace platform
