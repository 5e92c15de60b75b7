/*
 * Describes the weapon records to the schema and forwards questions about rarity, cooldowns and
 * motion to the weapon's settings entry. Each getter goes through ExternalConfig, which asks the
 * cached settings service by id and development flag.
 */
#include "game/content/configs/weapon_config.h"

#include "engine/render/sprite.h"
#include "engine/scene/schema.h"
#include "game/content/external_game_settings_service.h"
#include "game/content/settings/weapon_settings.h"
#include "game/services/cached_services.h"

namespace game::content {

void WeaponGuiAssets::Describe(engine::Schema<WeaponGuiAssets>& schema) {
    schema.Field("weaponIcon", &WeaponGuiAssets::weaponIcon);
}

void WeaponCardAssets::Describe(engine::Schema<WeaponCardAssets>& schema) {
    schema.Field("weaponIcon", &WeaponCardAssets::weaponIcon)
        .Field("fullWeaponCard", &WeaponCardAssets::fullWeaponCard);
}

void WeaponConfig::Describe(engine::Schema<WeaponConfig>& schema) {
    schema.Field("id", &WeaponConfig::id)
        .Field("nameLocalizationKey", &WeaponConfig::nameLocalizationKey)
        .Field("assetsLink", &WeaponConfig::assetsLink)
        .Field("guiAssetsLink", &WeaponConfig::guiAssetsLink)
        .Field("useDevSettings", &WeaponConfig::useDevSettings)
        .Field("canBeUsedByAi", &WeaponConfig::canBeUsedByAi);
}

// The reference points into the service's own entry, so use it at once and do not store it: a
// document parsed later replaces the entry.
const ExternalWeaponConfig& WeaponConfig::ExternalConfig() const {
    return services::CachedServices::ExternalGameSettingsService()->GetWeaponConfig(id, useDevSettings);
}

WeaponRarity WeaponConfig::Rarity() const {
    return ExternalConfig().Rarity();
}

WeaponRarity WeaponConfig::MaxRarity() const {
    return ExternalConfig().MaxRarity();
}

// Read on its own, like the other cooldowns: two calls with a document parsed between them may
// answer from different entries.
int WeaponConfig::CommonStartCooldown() const {
    return ExternalConfig().CommonStartCooldown();
}

int WeaponConfig::CommonShotCooldown() const {
    return ExternalConfig().CommonShotCooldown();
}

int WeaponConfig::RandomInsanityStartCooldown() const {
    return ExternalConfig().RandomInsanityStartCooldown();
}

int WeaponConfig::RandomInsanityShotCooldown() const {
    return ExternalConfig().RandomInsanityShotCooldown();
}

// A copy of the text, which outlives the entry it came from.
std::string WeaponConfig::MotionType() const {
    return ExternalConfig().MotionType();
}

}  // namespace game::content
