#include "platform/host_settings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/content.h"
#include "engine/core/codec.h"
#include "engine/core/global.h"
#include "engine/engine.h"
#include "engine/scene/schema.h"

namespace platform {
namespace {

constexpr auto ContentPath = "settings/host";
constexpr auto DataFile = "host.json";

struct LoadedHostSettings {
    std::optional<HostSettings> settings;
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
        .Field("contentServerTimeout", &HostSettings::contentServerTimeout)
        .Field("isLocationInConsentArea", &HostSettings::isLocationInConsentArea)
        .Field("networkStatus", &HostSettings::networkStatus);
}

const HostSettings& HostSettings::Get() {
    std::optional<HostSettings>& loaded = engine::Global<LoadedHostSettings>().settings;
    if (!loaded) {
        engine::Json merged = engine::ContentJson(ContentPath);
        const std::filesystem::path local = engine::Engine::Current().Options().dataFolder / DataFile;
        if (const std::optional<std::string> text = engine::ReadFile(local)) {
            merged.merge_patch(engine::ParseJson(*text, local.string()));
        }
        loaded = engine::FromJsonText<HostSettings>(engine::PrintJson(merged), ContentPath,
                                                    engine::Strictness::Strict);
    }
    return *loaded;
}

}  // namespace platform
