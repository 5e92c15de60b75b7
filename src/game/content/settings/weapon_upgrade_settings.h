#pragma once

#include <string>
#include <vector>

#include "game/content/settings/settings_container.h"
#include "game/enums.h"

namespace game::content {

// The coins that it costs to raise a weapon of one rarity from each level.
class WeaponUpgradeCostConfig {
public:
    static void Describe(engine::Schema<WeaponUpgradeCostConfig>& schema);

    int GetUpgradePrice(int weaponLevel) const;
    std::vector<int> GetAllPrices() const;  // In document order.

private:
    const engine::OrderedMap<int, int>& PriceConfig() const;

    Table<int, int> priceConfig;
};

// One weapon's upgrade prices, for each rarity that it may have.
class WeaponUpgradeCostConfigByRarity {
public:
    static void Describe(engine::Schema<WeaponUpgradeCostConfigByRarity>& schema);

    const WeaponUpgradeCostConfig& GetConfigByRarity(WeaponRarity weaponRarity) const;
    // The prices of all four rarities, one after another: entry n leads from level n + 1.
    std::vector<int> GetAllCostsForLevels() const;

private:
    Table<WeaponRarity, WeaponUpgradeCostConfig> rarityConfig;
};

// The upgrade prices of one weapon type, by level.
class WeaponUpgradeCostConfigByLevel {
public:
    static void Describe(engine::Schema<WeaponUpgradeCostConfigByLevel>& schema);

    const engine::OrderedMap<int, WeaponUpgradeCostConfig>& UpgradeConfigs() const;
    const WeaponUpgradeCostConfig& GetConfigByLevel(int weaponLevel) const;

private:
    Table<int, WeaponUpgradeCostConfig> upgradeConfigs;
};

// The upgrade prices of every weapon, by weapon id, and of every weapon type.
class WeaponUpgradeCostContainer : public BaseExternalSettingsContainer {
public:
    static void Describe(engine::Schema<WeaponUpgradeCostContainer>& schema);

    const auto& Configs() const { return RequiredMember(configs, "ConfigsJson", ClassName); }
    const auto& PriceConfig() const { return RequiredMember(priceConfig, "PriceConfig", ClassName); }
    const WeaponUpgradeCostConfigByRarity& GetConfigById(std::string_view weaponId) const;
    const WeaponUpgradeCostConfigByLevel& GetConfigByType(std::string_view tankWeaponType) const;

private:
    static constexpr auto ClassName = "WeaponUpgradeCostContainer";

    Table<std::string, WeaponUpgradeCostConfigByRarity> configs;
    Table<std::string, WeaponUpgradeCostConfigByLevel> priceConfig;
};

// The factor of one level: its own step, in percent, and the whole factor up to it.
class WeaponUpgradeMultiplierConfig {
public:
    static void Describe(engine::Schema<WeaponUpgradeMultiplierConfig>& schema);

    float StepPercentIncrease() const { return RequiredMember(step, "StepPercentIncrease", ClassName); }
    // The whole factor at this level; 1 changes nothing.
    float UpgradeMultiplier() const { return RequiredMember(total, "UpgradeMultiplier", ClassName); }

private:
    static constexpr auto ClassName = "WeaponUpgradeMultiplierConfig";

    std::optional<float> step;
    std::optional<float> total;
};

// Factors by weapon level, by ship level or by promotion.
class WeaponUpgradeMultiplierContainer : public BaseExternalSettingsContainer {
public:
    static void Describe(engine::Schema<WeaponUpgradeMultiplierContainer>& schema);

    const engine::OrderedMap<int, WeaponUpgradeMultiplierConfig>& MultiplierConfigs() const;
    const WeaponUpgradeMultiplierConfig& GetConfigByKey(int key) const;
    int MaxPromotion() const;  // The largest key.

private:
    Table<int, WeaponUpgradeMultiplierConfig> multiplierConfigs;
};

enum class DamageType { None, Single, Multiple, Direct };
BOOST_DESCRIBE_ENUM(DamageType, None, Single, Multiple, Direct)

// What a weapon's card may say about one level.
class WeaponUpgradeSettingsConfig {
public:
    static void Describe(engine::Schema<WeaponUpgradeSettingsConfig>& schema);

    int Damage() const { return RequiredMember(damage, "DamageJson", ClassName); }
    DamageType GetDamageType() const { return RequiredMember(damageType, "DamageTypeJson", ClassName); }
    int Cooldown() const { return RequiredMember(cooldown, "CooldownJson", ClassName); }
    int Distance() const { return RequiredMember(distance, "DistanceJson", ClassName); }
    int Count() const { return RequiredMember(count, "CountJson", ClassName); }
    AffectType GetAffectType() const { return RequiredMember(affectType, "AffectTypeJson", ClassName); }
    int AffectTime() const { return RequiredMember(affectTime, "AffectTimeJson", ClassName); }
    int AffectDamage() const { return RequiredMember(affectDamage, "AffectDamageJson", ClassName); }

private:
    static constexpr auto ClassName = "WeaponUpgradeSettingsConfig";

    std::optional<int> damage;
    std::optional<DamageType> damageType;
    std::optional<int> cooldown;
    std::optional<int> distance;
    std::optional<int> count;
    std::optional<AffectType> affectType;
    std::optional<int> affectTime;
    std::optional<int> affectDamage;
};

// What one weapon's card says about each of its levels.
class WeaponsUpgradeSettingsConfigs {
public:
    static void Describe(engine::Schema<WeaponsUpgradeSettingsConfigs>& schema);

    const auto& Upgrades() const {
        return RequiredMember(upgrades, "UpgradesJson", "WeaponsUpgradeSettingsConfigs");
    }
    const WeaponUpgradeSettingsConfig& GetConfigByWeaponLevel(int weaponLevel) const;

private:
    Table<int, WeaponUpgradeSettingsConfig> upgrades;
};

// The card texts of every weapon, by weapon id.
class WeaponsUpgradeSettingsContainer : public BaseExternalSettingsContainer {
public:
    static void Describe(engine::Schema<WeaponsUpgradeSettingsContainer>& schema);

    const auto& Config() const {
        return RequiredMember(config, "ConfigJson", "WeaponsUpgradeSettingsContainer");
    }
    const WeaponsUpgradeSettingsConfigs& GetConfigsByWeaponId(std::string_view weaponId) const;

private:
    Table<std::string, WeaponsUpgradeSettingsConfigs> config;
};

// The type of weapon in each slot of one ship.
class WeaponUpgradeConfig : public IdentifiedRecord {
public:
    static void Describe(engine::Schema<WeaponUpgradeConfig>& schema);

    const auto& Weapons() const { return RequiredMember(weapons, "WeaponsJson", "WeaponUpgradeConfig"); }
    const std::string& GetWeaponTypeByIndex(int weaponIndex) const;

private:
    Table<int, std::string> weapons;
};

// The weapon slots of every ship, by ship id.
class WeaponsUpgradeContainer : public BaseExternalSettingsContainer {
public:
    static void Describe(engine::Schema<WeaponsUpgradeContainer>& schema);

    const auto& Config() const { return RequiredMember(config, "Config", "WeaponsUpgradeContainer"); }
    const WeaponUpgradeConfig& GetConfig(std::string_view tankId) const;

private:
    Table<std::string, WeaponUpgradeConfig> config;
};

}  // namespace game::content
