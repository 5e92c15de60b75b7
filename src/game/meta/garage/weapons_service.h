#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/function.h"
#include "game/enums.h"
#include "game/meta/equipment_data.h"
#include "game/meta/meta_errors.h"

namespace game::content {
struct ArtifactConfig;
struct WeaponConfig;
struct WeaponGuiAssets;
}  // namespace game::content

namespace game::weapons {
struct WeaponAssets;
struct WeaponData;
}  // namespace game::weapons

namespace game::meta {

// A weapon's base damage, by its rarity, beside the owned copy.
using WeaponsDamage = std::vector<std::pair<int, WeaponEquipmentData>>;

// What weapons exist, and how far each rarity can be upgraded.
class IWeaponsService {
public:
    virtual ~IWeaponsService() = default;

    virtual std::vector<engine::Asset<content::WeaponConfig>> AllConfigs() const = 0;
    virtual bool IsWeaponValid(const std::string& weaponId) const = 0;
    // Throws WeaponsServiceException.
    virtual void ValidateWeaponId(const std::string& weaponId) const = 0;
    virtual bool IsMaxLevelReached(WeaponRarity rarity, int currentLevel) const = 0;
    virtual bool IsMaxRarityReached(const std::string& weaponId, WeaponRarity currentRarity) const = 0;
    virtual int GetWeaponBaseDamage(WeaponRarity weaponRarity) const = 0;
    // Those of `allWeapons` whose level on that ship is above 0.
    virtual std::vector<std::string> GetUnlockedWeaponsIds(
        const std::string& tankId, const std::vector<std::string>& allWeapons) const = 0;
    virtual engine::Asset<content::WeaponConfig> GetConfig(const std::string& id) const = 0;
    virtual std::vector<engine::Asset<content::WeaponConfig>> GetConfigs(
        const std::vector<std::string>& ids) const = 0;
    virtual int GetWeaponLevel(const std::string& tankId, const std::string& weaponId) const = 0;
    virtual int GetMaxLevel(WeaponRarity rarity) const = 0;
    // Whether the copy names a weapon of the game's, at a rarity from Common to the weapon's highest and a
    // level that the tables have.
    virtual bool IsCopyUsable(const WeaponEquipmentData& weapon) const = 0;
    virtual WeaponsDamage ConstructWeaponsDamage(const std::vector<WeaponEquipmentData>& weapons) const = 0;

    using CreateWeaponData = engine::Function<std::shared_ptr<weapons::WeaponData>(
        const engine::Asset<content::WeaponConfig>&, const engine::Asset<weapons::WeaponAssets>&,
        const engine::Asset<content::WeaponGuiAssets>&)>;
    // One record per definition, as far as all three lists reach, in order.
    static std::vector<std::shared_ptr<weapons::WeaponData>> LoadWeaponData(
        const std::vector<engine::Asset<content::WeaponConfig>>& weaponsConfigs,
        const std::vector<engine::Asset<weapons::WeaponAssets>>& weaponsAssets,
        const std::vector<engine::Asset<content::WeaponGuiAssets>>& weaponsGuiAssets,
        const CreateWeaponData& createWeaponDataCallback) {
        std::vector<std::shared_ptr<weapons::WeaponData>> data;
        const std::size_t count =
            std::min({weaponsConfigs.size(), weaponsAssets.size(), weaponsGuiAssets.size()});
        for (std::size_t i = 0; i < count; ++i) {
            data.push_back(
                createWeaponDataCallback(weaponsConfigs[i], weaponsAssets[i], weaponsGuiAssets[i]));
        }
        return data;
    }
};

// What artifacts exist, and how far each can be merged.
class IArtifactsService {
public:
    virtual ~IArtifactsService() = default;

    virtual bool IsArtifactValid(const std::string& artifactId) const = 0;
    virtual bool IsMaxRarityReached(const std::string& artifactId, WeaponRarity currentRarity) const = 0;
    virtual std::vector<engine::Asset<content::ArtifactConfig>> AllConfigs() const = 0;
    virtual std::vector<std::string> AllConfigsIds() const = 0;
    // Whether the copy names an artifact of the game's, at a rarity from Common to the artifact's highest.
    virtual bool IsCopyUsable(const ArtifactEquipmentData& artifact) const = 0;
    // Throws ArtifactsServiceException ("Artifact <id> is not valid").
    virtual engine::Asset<content::ArtifactConfig> GetConfig(const std::string& artifactId) const = 0;
    virtual std::vector<engine::Asset<content::ArtifactConfig>> GetConfigs(
        const std::vector<std::string>& artifactsIds) const = 0;
};

}  // namespace game::meta
