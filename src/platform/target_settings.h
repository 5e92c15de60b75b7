#pragma once

#include <string>

#include "engine/core/schema_fwd.h"
#include "framework/singletons.h"

namespace platform {

// What one store knows of the application.
struct PlatformSettings {
    std::string applicationIdentifier;
    std::string applicationName;
    std::string applicationCompany;
    std::string engineProjectId;
    std::string versionName;

    static void Describe(engine::Schema<PlatformSettings>& schema);
};

// The application's names and versions per store, from settings/target_settings. The getters answer for the
// store this build is made for.
struct TargetSettings : framework::ScriptableSingleton<TargetSettings> {
    std::string applicationStoreIdentifier;
    PlatformSettings iosSettings;
    PlatformSettings androidSettings;
    PlatformSettings amazonSettings;
    PlatformSettings huaweiSettings;
    PlatformSettings webGlSettings;

    static void Describe(engine::Schema<TargetSettings>& schema);

    const PlatformSettings& Settings() const { return androidSettings; }
    static std::string ApplicationStoreIdentifier() { return Instance().applicationStoreIdentifier; }
    static std::string ApplicationIdentifier() { return Instance().androidSettings.applicationIdentifier; }
    static std::string ApplicationName() { return Instance().androidSettings.applicationName; }
    static std::string ApplicationCompany() { return Instance().androidSettings.applicationCompany; }
    static std::string EngineProjectId() { return Instance().androidSettings.engineProjectId; }
    static std::string VersionName() { return Instance().androidSettings.versionName; }
};

}  // namespace platform
