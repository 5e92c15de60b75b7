/*
 * Declares the two catalogue services, each a component that wraps a config storage keyed by
 * string id and filled through Describe. Their queries are const and leave the catalogue
 * unchanged; what belongs to the player comes in as an argument or is read from the prefs. The
 * weapons service also holds a table of level caps per rarity, which the upgrade checks and
 * IsCopyUsable search.
 */
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "framework/startup/initializable_service.h"
#include "game/content/configs/artifacts.h"
#include "game/content/configs/weapon_config.h"
#include "game/content/storages.h"
#include "game/meta/garage/weapons_service.h"

namespace game::meta {

using WeaponsStorage = content::ConfigsListStorage<std::string, content::WeaponConfig>;
using ArtifactsStorage = content::ConfigsListStorage<std::string, content::ArtifactConfig>;

// The highest level a weapon of that rarity can reach.
struct LevelForRarity {
    WeaponRarity rarity = WeaponRarity::None;
    // With the default of 0, an entry whose cap was left out counts level 0 and above as already
    // at the maximum.
    int maxLevel = 0;

    static void Describe(engine::Schema<LevelForRarity>& schema);
};

// The weapons' catalogue and level caps, read from the service's template; the service container owns it.
class WeaponsService final : public engine::Component, public IWeaponsService {
public:
    static constexpr framework::InitQueueService<IWeaponsService> InitQueue{500};

    static void Describe(engine::Schema<WeaponsService>& schema);

    std::vector<engine::Asset<content::WeaponConfig>> AllConfigs() const override;
    bool IsWeaponValid(const std::string& weaponId) const override;
    // Throws WeaponsServiceException for an id outside the catalogue, where IsWeaponValid returns
    // false.
    void ValidateWeaponId(const std::string& weaponId) const override;
    bool IsMaxLevelReached(WeaponRarity rarity, int currentLevel) const override;
    bool IsMaxRarityReached(const std::string& weaponId, WeaponRarity currentRarity) const override;
    int GetWeaponBaseDamage(WeaponRarity weaponRarity) const override;
    std::vector<std::string> GetUnlockedWeaponsIds(const std::string& tankId,
                                                   const std::vector<std::string>& allWeapons) const override;
    engine::Asset<content::WeaponConfig> GetConfig(const std::string& id) const override;
    std::vector<engine::Asset<content::WeaponConfig>> GetConfigs(
        const std::vector<std::string>& ids) const override;
    int GetWeaponLevel(const std::string& tankId, const std::string& weaponId) const override;
    // A weapon is unlocked from level 1 on.
    static bool IsWeaponUnlocked(int weaponLevel) { return weaponLevel > 0; }
    // Looks up the stored level for this tank and weapon and applies the rule above, so the same
    // weapon can be unlocked on one tank and locked on another.
    bool IsWeaponUnlocked(const std::string& tankId, const std::string& weaponId) const {
        return IsWeaponUnlocked(GetWeaponLevel(tankId, weaponId));
    }
    // Throws WeaponsServiceException for a rarity that the table lacks.
    int GetMaxLevel(WeaponRarity rarity) const override;
    // Returns false for an incomplete record or an unknown id instead of throwing, which makes it
    // fit for records read from a save.
    bool IsCopyUsable(const WeaponEquipmentData& weapon) const override;
    WeaponsDamage ConstructWeaponsDamage(const std::vector<WeaponEquipmentData>& weapons) const override;

private:
    WeaponsStorage weaponsStorage;
    // Searched by rarity, so the order of entries does not matter as long as no rarity repeats. A
    // rarity missing here makes GetMaxLevel throw and copies of that rarity unusable.
    std::vector<LevelForRarity> weaponMaxLevelForRarity;
};

// The artifacts' catalogue, read from the service's template; the service container owns it.
class ArtifactsService final : public engine::Component,
                               public IArtifactsService,
                               public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<IArtifactsService> InitQueue{500};

    static void Describe(engine::Schema<ArtifactsService>& schema);

    bool IsArtifactValid(const std::string& artifactId) const override;
    bool IsMaxRarityReached(const std::string& artifactId, WeaponRarity currentRarity) const override;
    std::vector<engine::Asset<content::ArtifactConfig>> AllConfigs() const override;
    // Ids from here pass IsArtifactValid, which searches the same keys.
    std::vector<std::string> AllConfigsIds() const override { return artifactsStorage.Keys(); }
    bool IsCopyUsable(const ArtifactEquipmentData& artifact) const override;
    engine::Asset<content::ArtifactConfig> GetConfig(const std::string& artifactId) const override;
    std::vector<engine::Asset<content::ArtifactConfig>> GetConfigs(
        const std::vector<std::string>& artifactsIds) const override;

private:
    // Called by both config getters before they reach the storage; throws
    // ArtifactsServiceException for an unknown id.
    void ValidateArtifact(const std::string& artifactId) const;

    ArtifactsStorage artifactsStorage;
};

}  // namespace game::meta
