/*
 * Binds the documents that set what tanks cost to unlock, upgrade and promote, and the experience
 * for each level, and looks their entries up by key. Upgrade and promotion prices take two steps:
 * the container finds a tank's table by its id, then that table finds the entry for a level. A key
 * that is not listed throws ExternalSettingsException at either step, with no fallback to a
 * neighbouring level or a default tank. The results are references into the containers, so they
 * must not outlive them.
 */
#include "game/content/settings/tank_economy_settings.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/describe.h"

namespace game::content {

void TankUnlockConfigs::Describe(engine::Schema<TankUnlockConfigs>& schema) {
    schema.Field("BlockTankId", &TankUnlockConfigs::blockTankId)
        .Field("BlockTankLevel", &TankUnlockConfigs::blockTankLevel)
        .Field("UnlockTankId", &TankUnlockConfigs::unlockTankId);
}

// The tables are keyed by tank id under "Config" here, but under "PriceConfig" in the upgrade and
// promotion documents.
void TanksUnlockContainer::Describe(engine::Schema<TanksUnlockContainer>& schema) {
    schema.Base<BaseExternalSettingsContainer>().Field("Config", &TanksUnlockContainer::configs);
}

// Find gives a null pointer for an unlisted tank, which becomes an exception here so that callers
// always get a usable reference.
const TankUnlockConfigs& TanksUnlockContainer::GetConfigsByTankId(std::string_view tankId) const {
    if (const TankUnlockConfigs* configs = Configs().Find(tankId)) {
        return *configs;
    }
    throw ExternalSettingsException(fmt::format("Can not get configs for tank {}", tankId));
}

void TankUnlockConfig::Describe(engine::Schema<TankUnlockConfig>& schema) {
    schema.Field("CardsCount", &TankUnlockConfig::cardsCount, AmountLimits);
}

void TankUpgradeConfig::Describe(engine::Schema<TankUpgradeConfig>& schema) {
    schema.Field("CardsCount", &TankUpgradeConfig::cardsCount, AmountLimits)
        .Field("CoinsCount", &TankUpgradeConfig::coinsCount, AmountLimits);
}

// A tank's unlock price is a single entry beside its upgrade prices, which are keyed by level.
// GetConfigByLevel searches only the upgrades.
void TankUpgradePriceConfigs::Describe(engine::Schema<TankUpgradePriceConfigs>& schema) {
    schema.Field("UnlockPrice", &TankUpgradePriceConfigs::unlock)
        .Field("UpgradePrices", &TankUpgradePriceConfigs::upgrades);
}

// The level is matched as a key, not used as a position, so a table listing levels 2 and 3 throws
// for level 1.
const TankUpgradeConfig& TankUpgradePriceConfigs::GetConfigByLevel(int tankLevel) const {
    if (const TankUpgradeConfig* config = Upgrades().Find(tankLevel)) {
        return *config;
    }
    throw ExternalSettingsException(fmt::format("Can not get config for tank level {}", tankLevel));
}

void TanksUpgradeContainer::Describe(engine::Schema<TanksUpgradeContainer>& schema) {
    schema.Base<BaseExternalSettingsContainer>().Field("PriceConfig", &TanksUpgradeContainer::configs);
}

const TankUpgradePriceConfigs& TanksUpgradeContainer::GetConfigsByTankId(std::string_view tankId) const {
    if (const TankUpgradePriceConfigs* configs = Configs().Find(tankId)) {
        return *configs;
    }
    throw ExternalSettingsException(fmt::format("Can not get configs for tank {}", tankId));
}

void TankUpgradeExperienceConfig::Describe(engine::Schema<TankUpgradeExperienceConfig>& schema) {
    schema.Field("Exp", &TankUpgradeExperienceConfig::experience);
}

void TankUpgradeExperienceContainer::Describe(engine::Schema<TankUpgradeExperienceContainer>& schema) {
    schema.Base<BaseExternalSettingsContainer>().Field("Upgrades", &TankUpgradeExperienceContainer::configs);
}

const TankUpgradeExperienceConfig& TankUpgradeExperienceContainer::GetConfigByLevel(int level) const {
    if (const TankUpgradeExperienceConfig* config = Configs().Find(level)) {
        return *config;
    }
    throw ExternalSettingsException(fmt::format("Can not get experience config for level {}", level));
}

// Finds the largest value by comparing every level, since the table keeps document order and its
// last entry need not be the highest. Values of 100, 300 and 200 give 300.
int TankUpgradeExperienceContainer::MaxExperience() const {
    const auto& configs = Configs();
    // Without this check, the read of the first entry below would dereference the end of an empty
    // table.
    if (configs.empty()) {
        throw ExternalSettingsException("TankUpgradeExperienceContainer has no levels");
    }
    // Starting from a real entry rather than 0 keeps the result a value that the table holds.
    int largest = configs.begin()->second.Experience();
    for (const auto& [level, config] : configs) {
        largest = std::max(largest, config.Experience());
    }
    return largest;
}

void PromotionConfig::Describe(engine::Schema<PromotionConfig>& schema) {
    schema.Field("CardsCount", &PromotionConfig::cardsCount, AmountLimits)
        .Field("CoinsCount", &PromotionConfig::coinsCount, AmountLimits);
}

// Promotions use the same "UpgradePrices" name as upgrades do, but have no unlock price beside it.
void PromotionConfigsByLevel::Describe(engine::Schema<PromotionConfigsByLevel>& schema) {
    schema.Field("UpgradePrices", &PromotionConfigsByLevel::upgrades);
}

const PromotionConfig& PromotionConfigsByLevel::GetConfigByLevel(int tankLevel) const {
    if (const PromotionConfig* config = Upgrades().Find(tankLevel)) {
        return *config;
    }
    throw ExternalSettingsException(fmt::format("Can not get config for tank level {}", tankLevel));
}

void PromotionContainer::Describe(engine::Schema<PromotionContainer>& schema) {
    schema.Base<BaseExternalSettingsContainer>().Field("PriceConfig", &PromotionContainer::configs);
}

// The first of the two steps to a promotion's price; GetConfigByLevel on the result is the second.
// Its message matches that of the other tank lookups, so the text alone does not tell which
// document lacks the tank.
const PromotionConfigsByLevel& PromotionContainer::GetConfigsByTankId(std::string_view tankId) const {
    if (const PromotionConfigsByLevel* configs = Configs().Find(tankId)) {
        return *configs;
    }
    throw ExternalSettingsException(fmt::format("Can not get configs for tank {}", tankId));
}

}  // namespace game::content
