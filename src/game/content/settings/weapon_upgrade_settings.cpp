/*
 * Answers what a weapon upgrade costs and what it gives, by walking nested tables read from the
 * settings documents. Prices are reached by two routes that end in the same kind of price map:
 * from a weapon id through a rarity, or from a weapon type through a level. Separate containers
 * hold the multipliers, the values at each weapon level and the weapon types of each ship. Lookups
 * match the key exactly and throw ExternalSettingsException when it is absent, so callers get a
 * valid reference or value and have no null to check.
 */
#include "game/content/settings/weapon_upgrade_settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>

#include "engine/core/describe.h"
#include "engine/core/enum.h"

namespace game::content {

void WeaponUpgradeCostConfig::Describe(engine::Schema<WeaponUpgradeCostConfig>& schema) {
    // AmountLimits goes to the schema with the member, so the bounds on prices are set here and
    // the lookups below do no range check of their own.
    schema.Field("PriceConfig", &WeaponUpgradeCostConfig::priceConfig, AmountLimits);
}

// Documents hold this map under "PriceConfig"; "PriceConfigJson" is just the label handed to
// RequiredMember.
const engine::OrderedMap<int, int>& WeaponUpgradeCostConfig::PriceConfig() const {
    return RequiredMember(priceConfig, "PriceConfigJson", "WeaponUpgradeCostConfig");
}

// There is no fallback to a nearby level: with prices listed for levels 1, 2 and 4, asking for 3
// throws. A listed price of 0 is returned as a real price, because the pointer is tested and not
// the number.
int WeaponUpgradeCostConfig::GetUpgradePrice(int weaponLevel) const {
    if (const int* price = PriceConfig().Find(weaponLevel)) {
        return *price;
    }
    throw ExternalSettingsException(fmt::format("Can not get upgrade price for level {}", weaponLevel));
}

// Copies the prices in the map's own order and drops the levels, so a position in the result is
// not a level. Prices {1: 50, 2: 80} give 50, 80.
std::vector<int> WeaponUpgradeCostConfig::GetAllPrices() const {
    const auto prices = std::views::values(PriceConfig());
    return {prices.begin(), prices.end()};
}

void WeaponUpgradeCostConfigByRarity::Describe(engine::Schema<WeaponUpgradeCostConfigByRarity>& schema) {
    schema.Field("RarityConfig", &WeaponUpgradeCostConfigByRarity::rarityConfig);
}

const WeaponUpgradeCostConfig& WeaponUpgradeCostConfigByRarity::GetConfigByRarity(
    WeaponRarity weaponRarity) const {
    const auto& configs = RequiredMember(rarityConfig, "RarityConfigJson", "WeaponUpgradeCostConfigByRarity");
    if (const WeaponUpgradeCostConfig* config = configs.Find(weaponRarity)) {
        return *config;
    }
    throw ExternalSettingsException(
        fmt::format("Can not get upgrade cost config for weapon rarity {}", engine::EnumName(weaponRarity)));
}

// Joins the price lists of the four rarities, in the order written in the loop, into one flat
// list. If Common has 50 and 80 and Rare has 120, the result begins 50, 80, 120, with no mark
// where one rarity ends. All four must be configured, since GetConfigByRarity throws for a missing
// one, and a rarity left out of the loop adds nothing.
std::vector<int> WeaponUpgradeCostConfigByRarity::GetAllCostsForLevels() const {
    std::vector<int> costs;
    for (const WeaponRarity rarity :
         {WeaponRarity::Common, WeaponRarity::Rare, WeaponRarity::Epic, WeaponRarity::Legendary}) {
        const std::vector<int> prices = GetConfigByRarity(rarity).GetAllPrices();
        costs.insert(costs.end(), prices.begin(), prices.end());
    }
    return costs;
}

void WeaponUpgradeCostConfigByLevel::Describe(engine::Schema<WeaponUpgradeCostConfigByLevel>& schema) {
    schema.Field("UpgradePrices", &WeaponUpgradeCostConfigByLevel::upgradeConfigs);
}

const engine::OrderedMap<int, WeaponUpgradeCostConfig>& WeaponUpgradeCostConfigByLevel::UpgradeConfigs()
    const {
    return RequiredMember(upgradeConfigs, "UpgradeConfigJson", "WeaponUpgradeCostConfigByLevel");
}

// Gives a whole price config for the level, not a price; the caller still has to ask that config
// for the amount.
const WeaponUpgradeCostConfig& WeaponUpgradeCostConfigByLevel::GetConfigByLevel(int weaponLevel) const {
    if (const WeaponUpgradeCostConfig* config = UpgradeConfigs().Find(weaponLevel)) {
        return *config;
    }
    throw ExternalSettingsException(
        fmt::format("Can not get upgrade cost config for weapon level {}", weaponLevel));
}

void WeaponUpgradeCostContainer::Describe(engine::Schema<WeaponUpgradeCostContainer>& schema) {
    // "PriceConfig" here is the table keyed by weapon type that GetConfigByType searches. It
    // shares its name, but not its shape, with the "PriceConfig" inside a cost config, which maps
    // numbers to prices.
    schema.Base<BaseExternalSettingsContainer>()
        .Field("Configs", &WeaponUpgradeCostContainer::configs)
        .Field("PriceConfig", &WeaponUpgradeCostContainer::priceConfig);
}

const WeaponUpgradeCostConfigByRarity& WeaponUpgradeCostContainer::GetConfigById(
    std::string_view weaponId) const {
    if (const WeaponUpgradeCostConfigByRarity* config = Configs().Find(weaponId)) {
        return *config;
    }
    throw ExternalSettingsException(fmt::format("Can not get upgrade config for weapon {}", weaponId));
}

// Searches the table by type, while GetConfigById searches the one by weapon id. The two keys are
// both strings, so the compiler will not catch an id passed here; the lookup throws unless a type
// of that name exists.
const WeaponUpgradeCostConfigByLevel& WeaponUpgradeCostContainer::GetConfigByType(
    std::string_view tankWeaponType) const {
    if (const WeaponUpgradeCostConfigByLevel* config = PriceConfig().Find(tankWeaponType)) {
        return *config;
    }
    throw ExternalSettingsException(
        fmt::format("Can not get upgrade config for weapon type {}", tankWeaponType));
}

void WeaponUpgradeMultiplierConfig::Describe(engine::Schema<WeaponUpgradeMultiplierConfig>& schema) {
    // The documents spell both names this way.
    schema.Field("PersentUp", &WeaponUpgradeMultiplierConfig::step)
        .Field("TotalPersent", &WeaponUpgradeMultiplierConfig::total);
}

void WeaponUpgradeMultiplierContainer::Describe(engine::Schema<WeaponUpgradeMultiplierContainer>& schema) {
    schema.Base<BaseExternalSettingsContainer>().Field("Upgrades",
                                                       &WeaponUpgradeMultiplierContainer::multiplierConfigs);
}

const engine::OrderedMap<int, WeaponUpgradeMultiplierConfig>&
WeaponUpgradeMultiplierContainer::MultiplierConfigs() const {
    return RequiredMember(multiplierConfigs, "MultiplierConfigs", "WeaponUpgradeMultiplierContainer");
}

const WeaponUpgradeMultiplierConfig& WeaponUpgradeMultiplierContainer::GetConfigByKey(int key) const {
    if (const WeaponUpgradeMultiplierConfig* config = MultiplierConfigs().Find(key)) {
        return *config;
    }
    throw ExternalSettingsException(fmt::format("Can not get upgrade multiplier config for key {}", key));
}

// Finds the largest key of the multiplier table, which is the highest key that GetConfigByKey can
// answer. Gaps are not noticed: keys 0, 1 and 3 give 3, though a lookup of 2 would throw.
int WeaponUpgradeMultiplierContainer::MaxPromotion() const {
    const auto& configs = MultiplierConfigs();
    // An empty map has no first entry to start from, so this check must stay ahead of the begin()
    // below.
    if (configs.empty()) {
        throw ExternalSettingsException("WeaponUpgradeMultiplierContainer has no upgrades");
    }
    // Starting from a real key and not from 0 keeps the result right even if the keys were all
    // negative. The scan compares every key, so it does not rely on the order of the map.
    int largest = configs.begin()->first;
    for (const auto& [key, config] : configs) {
        largest = std::max(largest, key);
    }
    return largest;
}

void WeaponUpgradeSettingsConfig::Describe(engine::Schema<WeaponUpgradeSettingsConfig>& schema) {
    schema.Field("Damage", &WeaponUpgradeSettingsConfig::damage)
        .Field("DamageType", &WeaponUpgradeSettingsConfig::damageType)
        .Field("Cooldown", &WeaponUpgradeSettingsConfig::cooldown)
        .Field("Distance", &WeaponUpgradeSettingsConfig::distance)
        .Field("Count", &WeaponUpgradeSettingsConfig::count)
        .Field("AffectType", &WeaponUpgradeSettingsConfig::affectType)
        .Field("AffectTime", &WeaponUpgradeSettingsConfig::affectTime)
        .Field("AffectDamage", &WeaponUpgradeSettingsConfig::affectDamage);
}

void WeaponsUpgradeSettingsConfigs::Describe(engine::Schema<WeaponsUpgradeSettingsConfigs>& schema) {
    schema.Field("Upgrades", &WeaponsUpgradeSettingsConfigs::upgrades);
}

// The level must be listed itself; values of a lower level are not carried up to it.
const WeaponUpgradeSettingsConfig& WeaponsUpgradeSettingsConfigs::GetConfigByWeaponLevel(
    int weaponLevel) const {
    if (const WeaponUpgradeSettingsConfig* config = Upgrades().Find(weaponLevel)) {
        return *config;
    }
    throw ExternalSettingsException(fmt::format("Can not get config for weapon level {}", weaponLevel));
}

void WeaponsUpgradeSettingsContainer::Describe(engine::Schema<WeaponsUpgradeSettingsContainer>& schema) {
    schema.Base<BaseExternalSettingsContainer>().Field("Config", &WeaponsUpgradeSettingsContainer::config);
}

const WeaponsUpgradeSettingsConfigs& WeaponsUpgradeSettingsContainer::GetConfigsByWeaponId(
    std::string_view weaponId) const {
    if (const WeaponsUpgradeSettingsConfigs* configs = Config().Find(weaponId)) {
        return *configs;
    }
    throw ExternalSettingsException(fmt::format("Can not get configs for weapon {}", weaponId));
}

void WeaponUpgradeConfig::Describe(engine::Schema<WeaponUpgradeConfig>& schema) {
    schema.Field("Weapons", &WeaponUpgradeConfig::weapons);
}

// The string is returned by reference into this config, so it must not be kept longer than the
// config.
const std::string& WeaponUpgradeConfig::GetWeaponTypeByIndex(int weaponIndex) const {
    if (const std::string* type = Weapons().Find(weaponIndex)) {
        return *type;
    }
    throw ExternalSettingsException(fmt::format("Can not get weapon type by index {}", weaponIndex));
}

void WeaponsUpgradeContainer::Describe(engine::Schema<WeaponsUpgradeContainer>& schema) {
    schema.Base<BaseExternalSettingsContainer>().Field("Config", &WeaponsUpgradeContainer::config);
}

const WeaponUpgradeConfig& WeaponsUpgradeContainer::GetConfig(std::string_view tankId) const {
    const WeaponUpgradeConfig* found = Config().Find(tankId);
    if (!found) {
        throw ExternalSettingsException(fmt::format("Can not get config for tank id {}", tankId));
    }
    // The id comes from the table key and is written into the stored record itself, although this
    // method is const. It is set before ValidateId so that the check sees the id just looked up.
    // Reading records straight from Config() skips both steps.
    found->SetId(tankId);
    found->ValidateId();
    return *found;
}

}  // namespace game::content
