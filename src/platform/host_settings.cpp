#include "platform/host_settings.h"

#include "engine/assets/content.h"
#include "engine/core/describe.h"
#include "engine/core/global.h"
#include "engine/engine.h"

namespace platform {
namespace {

struct LoadedHostSettings {
    LoadedHostSettings() {
        engine::ReadValue(engine::Reader(engine::ContentJson("settings/host"), {"settings/host.json"}),
                          settings);
        const std::filesystem::path local = engine::Engine::Current().Options().dataFolder / "host.json";
        if (const std::optional<std::string> text = engine::ReadFile(local)) {
            const engine::Json json = engine::ParseJson(*text, local.string());
            engine::ReadValue(engine::Reader(json, {local.string()}), settings);
        }
    }

    HostSettings settings;
};

}  // namespace

void HostSettings::Describe(engine::Schema<HostSettings>& schema) {
    schema.Field("contentServer", &HostSettings::contentServer)
        .Field("contentServerTimeout", &HostSettings::contentServerTimeout)
        .Field("reachability", &HostSettings::reachability);
}

const HostSettings& HostSettings::Current() {
    return engine::Global<LoadedHostSettings>().settings;
}

}  // namespace platform
