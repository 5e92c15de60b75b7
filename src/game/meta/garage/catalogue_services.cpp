/*
 * Answers questions about the weapon and artifact catalogues and decides whether an owned copy
 * still fits them. Ids are checked against the storage keys before a config is fetched, so an
 * unknown id ends in the service's own exception. Rarity limits come from the item's config,
 * weapon level caps from a table in the template, and base damage and level multipliers from the
 * external settings. Weapon levels per tank are read from the player prefs on each call.
 * IsCopyUsable reports a bad record as false, so callers can filter with it before using methods
 * that throw.
 */
#include "game/meta/garage/catalogue_services.h"

#include <algorithm>
#include <iterator>

#include "engine/core/enum.h"
#include "engine/scene/schema.h"
#include "framework/util/collections.h"
#include "game/content/configs/artifacts.h"
#include "game/content/configs/weapon_config.h"
#include "game/content/external_game_settings_service.h"
#include "game/content/settings/weapon_upgrade_settings.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/garage_prefs.h"
#include "game/services/cached_services.h"

namespace game::meta {

void LevelForRarity::Describe(engine::Schema<LevelForRarity>& schema) {
    schema.Field("rarity", &LevelForRarity::rarity).Field("maxLevel", &LevelForRarity::maxLevel);
}

void WeaponsService::Describe(engine::Schema<WeaponsService>& schema) {
    schema.Field("weaponsStorage", &WeaponsService::weaponsStorage)
        .Field("weaponMaxLevelForRarity", &WeaponsService::weaponMaxLevelForRarity);
}

std::vector<engine::Asset<content::WeaponConfig>> WeaponsService::AllConfigs() const {
    return weaponsStorage.Configs();
}

bool WeaponsService::IsWeaponValid(const std::string& weaponId) const {
    return framework::Contains(weaponsStorage.Keys(), weaponId);
}

void WeaponsService::ValidateWeaponId(const std::string& weaponId) const {
    if (!IsWeaponValid(weaponId)) {
        throw WeaponsServiceException("Weapons storage is not contain weapon with id \"" + weaponId + "\"");
    }
}

// Greater-or-equal also treats a level beyond the cap as reached: with a cap of 10, 9 is false
// while 10 and 12 are true. A rarity without a cap throws through GetMaxLevel.
bool WeaponsService::IsMaxLevelReached(WeaponRarity rarity, int currentLevel) const {
    return currentLevel >= GetMaxLevel(rarity);
}

bool WeaponsService::IsMaxRarityReached(const std::string& weaponId, WeaponRarity currentRarity) const {
    return currentRarity >= GetConfig(weaponId)->MaxRarity();
}

int WeaponsService::GetWeaponBaseDamage(WeaponRarity weaponRarity) const {
    return services::CachedServices::ExternalGameSettingsService()->GetWeaponBaseDamage(weaponRarity);
}

// Keeps the order and any duplicates of allWeapons. The ids are not checked against the catalogue
// here; only the stored level for this tank decides.
std::vector<std::string> WeaponsService::GetUnlockedWeaponsIds(
    const std::string& tankId, const std::vector<std::string>& allWeapons) const {
    std::vector<std::string> unlocked;
    std::ranges::copy_if(allWeapons, std::back_inserter(unlocked),
                         [&](const std::string& weaponId) { return IsWeaponUnlocked(tankId, weaponId); });
    return unlocked;
}

engine::Asset<content::WeaponConfig> WeaponsService::GetConfig(const std::string& id) const {
    ValidateWeaponId(id);
    return weaponsStorage.GetConfig(id);
}

std::vector<engine::Asset<content::WeaponConfig>> WeaponsService::GetConfigs(
    const std::vector<std::string>& ids) const {
    // The whole list is checked before the storage is asked, so one unknown id fails the call and
    // no partial result is returned.
    for (const std::string& id : ids) {
        ValidateWeaponId(id);
    }
    return weaponsStorage.GetConfigs(ids);
}

int WeaponsService::GetWeaponLevel(const std::string& tankId, const std::string& weaponId) const {
    return services::CachedServices::PlayerPrefs()->Weapon().GetWeaponLevel(tankId, weaponId);
}

int WeaponsService::GetMaxLevel(WeaponRarity rarity) const {
    // The first matching entry wins if the table lists a rarity twice.
    const auto entry = std::ranges::find(weaponMaxLevelForRarity, rarity, &LevelForRarity::rarity);
    if (entry == weaponMaxLevelForRarity.end()) {
        throw WeaponsServiceException("No maximum weapon level for rarity " + engine::EnumName(rarity));
    }
    return entry->maxLevel;
}

bool WeaponsService::IsCopyUsable(const WeaponEquipmentData& weapon) const {
    // The order matters: Id and GetWeaponRarity throw on a record with gaps, so completeness is
    // tested first, and GetConfig below throws on an id that is not in the catalogue.
    if (!weapon.IsComplete() || !IsWeaponValid(weapon.Id())) {
        return false;
    }
    const WeaponRarity rarity = weapon.GetWeaponRarity();
    const auto& levels = services::CachedServices::ExternalGameSettingsService()
                             ->WeaponLevelMultiplierContainer()
                             .MultiplierConfigs();
    // A usable copy needs a cap entry for its rarity, so that GetMaxLevel will not throw, a rarity
    // within its config's limit, and a multiplier entry for its exact level.
    return std::ranges::find(weaponMaxLevelForRarity, rarity, &LevelForRarity::rarity) !=
               weaponMaxLevelForRarity.end() &&
           rarity <= GetConfig(weapon.Id())->MaxRarity() && levels.Find(weapon.WeaponLevel()) != nullptr;
}

// Pairs each weapon with the base damage of its rarity, in input order; the level is not applied
// here. A record without a rarity throws, so incomplete copies have to be filtered out beforehand.
WeaponsDamage WeaponsService::ConstructWeaponsDamage(const std::vector<WeaponEquipmentData>& weapons) const {
    WeaponsDamage damage;
    for (const WeaponEquipmentData& weapon : weapons) {
        damage.emplace_back(GetWeaponBaseDamage(weapon.GetWeaponRarity()), weapon);
    }
    return damage;
}

void ArtifactsService::Describe(engine::Schema<ArtifactsService>& schema) {
    schema.Field("artifactsStorage", &ArtifactsService::artifactsStorage);
}

bool ArtifactsService::IsArtifactValid(const std::string& artifactId) const {
    return framework::Contains(artifactsStorage.Keys(), artifactId);
}

void ArtifactsService::ValidateArtifact(const std::string& artifactId) const {
    if (!IsArtifactValid(artifactId)) {
        throw ArtifactsServiceException("Artifact " + artifactId + " is not valid");
    }
}

bool ArtifactsService::IsMaxRarityReached(const std::string& artifactId, WeaponRarity currentRarity) const {
    return currentRarity >= GetConfig(artifactId)->MaxRarity();
}

bool ArtifactsService::IsCopyUsable(const ArtifactEquipmentData& artifact) const {
    if (!artifact.IsComplete() || !IsArtifactValid(artifact.Id())) {
        return false;
    }
    const WeaponRarity rarity = artifact.ArtifactRarity();
    // Artifacts have no cap table to refuse an unsuitable rarity, as weapons do, so the lower
    // bound is tested explicitly. The id was found valid above, which keeps GetConfig from
    // throwing.
    return rarity >= WeaponRarity::Common && rarity <= GetConfig(artifact.Id())->MaxRarity();
}

std::vector<engine::Asset<content::ArtifactConfig>> ArtifactsService::AllConfigs() const {
    return artifactsStorage.Configs();
}

engine::Asset<content::ArtifactConfig> ArtifactsService::GetConfig(const std::string& artifactId) const {
    ValidateArtifact(artifactId);
    return artifactsStorage.GetConfig(artifactId);
}

std::vector<engine::Asset<content::ArtifactConfig>> ArtifactsService::GetConfigs(
    const std::vector<std::string>& artifactsIds) const {
    for (const std::string& id : artifactsIds) {
        ValidateArtifact(id);
    }
    return artifactsStorage.GetConfigs(artifactsIds);
}

}  // namespace game::meta
