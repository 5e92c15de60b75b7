/*
 * Describes the artifact records to the schema and answers questions about rarity and type from
 * the settings service. Those getters all pass through ExternalConfig, so each call is a new
 * lookup by id, while IsAmong needs only the authored id.
 */
#include "game/content/configs/artifacts.h"

#include <algorithm>

#include "engine/render/sprite.h"
#include "engine/scene/schema.h"
#include "game/content/external_game_settings_service.h"
#include "game/content/settings/weapon_settings.h"
#include "game/services/cached_services.h"

namespace game::content {

void ArtifactGuiAssets::Describe(engine::Schema<ArtifactGuiAssets>& schema) {
    schema.Field("icon", &ArtifactGuiAssets::icon);
}

void ArtifactConfig::Describe(engine::Schema<ArtifactConfig>& schema) {
    schema.Field("id", &ArtifactConfig::id)
        .Field("localizationKey", &ArtifactConfig::localizationKey)
        .Field("guiAssetsLink", &ArtifactConfig::guiAssetsLink)
        .Field("useDevSettings", &ArtifactConfig::useDevSettings);
}

const ExternalArtifactConfig& ArtifactConfig::ExternalConfig() const {
    return services::CachedServices::ExternalGameSettingsService()->GetArtifactConfig(id, useDevSettings);
}

WeaponRarity ArtifactConfig::Rarity() const {
    return ExternalConfig().Rarity();
}

WeaponRarity ArtifactConfig::MaxRarity() const {
    return ExternalConfig().MaxRarity();
}

// Returned by value, so the text stays good after the settings entry is replaced.
std::string ArtifactConfig::Type() const {
    return ExternalConfig().Type();
}

bool ArtifactData::IsAmong(const std::vector<std::string>& artifactIds) const {
    // The config is tested before its id is read; data without a config is among no ids, as is any
    // artifact when the list is empty.
    return config && std::ranges::find(artifactIds, config->id) != artifactIds.end();
}

}  // namespace game::content
