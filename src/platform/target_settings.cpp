/*
 * Binds the members of the settings structures to the field names the engine's schema knows them
 * by. The names are plain strings, so renaming a member does not rename its field.
 */
#include "platform/target_settings.h"

#include "engine/scene/schema.h"

namespace platform {

void PlatformSettings::Describe(engine::Schema<PlatformSettings>& schema) {
    schema.Field("applicationIdentifier", &PlatformSettings::applicationIdentifier)
        .Field("applicationName", &PlatformSettings::applicationName)
        .Field("applicationCompany", &PlatformSettings::applicationCompany)
        .Field("engineProjectId", &PlatformSettings::engineProjectId)
        .Field("versionName", &PlatformSettings::versionName);
}

void TargetSettings::Describe(engine::Schema<TargetSettings>& schema) {
    // The five store fields are PlatformSettings, so their inner fields come from the Describe
    // above; a field added there applies to each store.
    schema.Field("applicationStoreIdentifier", &TargetSettings::applicationStoreIdentifier)
        .Field("iosSettings", &TargetSettings::iosSettings)
        .Field("androidSettings", &TargetSettings::androidSettings)
        .Field("amazonSettings", &TargetSettings::amazonSettings)
        .Field("huaweiSettings", &TargetSettings::huaweiSettings)
        .Field("webGlSettings", &TargetSettings::webGlSettings);
}

}  // namespace platform
