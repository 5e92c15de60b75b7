#pragma once

#include <string>

#include "game/content/settings/settings_container.h"

// What it takes to unlock, level and promote each ship.
namespace game::content {

// How one ship is unlocked.
class TankUnlockConfigs {
public:
    static void Describe(engine::Schema<TankUnlockConfigs>& schema);

    // The ship whose progress unlocks this one; empty if none does.
    const std::string& BlockTankId() const {
        return RequiredMember(blockTankId, "BlockTankIdJson", ClassName);
    }
    int BlockTankLevel() const { return RequiredMember(blockTankLevel, "BlockTankLevelJson", ClassName); }
    // The ship handed out when this entry's reward is collected.
    const std::string& UnlockTankId() const {
        return RequiredMember(unlockTankId, "UnlockTankIdJson", ClassName);
    }

private:
    static constexpr auto ClassName = "TankUnlockConfigs";

    std::optional<std::string> blockTankId;
    std::optional<int> blockTankLevel;
    std::optional<std::string> unlockTankId;
};

// The unlock rules of every ship, by ship id.
class TanksUnlockContainer : public BaseExternalSettingsContainer {
public:
    static void Describe(engine::Schema<TanksUnlockContainer>& schema);

    const auto& Configs() const { return RequiredMember(configs, "ConfigsJson", "TanksUnlockContainer"); }
    const TankUnlockConfigs& GetConfigsByTankId(std::string_view tankId) const;

private:
    Table<std::string, TankUnlockConfigs> configs;
};

// The ship cards that unlock a ship.
class TankUnlockConfig {
public:
    static void Describe(engine::Schema<TankUnlockConfig>& schema);

    int CardsCount() const { return RequiredMember(cardsCount, "CardsCountJson", "TankUnlockConfig"); }

private:
    std::optional<int> cardsCount;
};

// The price of one ship level, in cards and coins.
class TankUpgradeConfig {
public:
    static void Describe(engine::Schema<TankUpgradeConfig>& schema);

    int CardsCount() const { return RequiredMember(cardsCount, "CardsCountJson", "TankUpgradeConfig"); }
    int CoinsCount() const { return RequiredMember(coinsCount, "CoinsCountJson", "TankUpgradeConfig"); }

private:
    std::optional<int> cardsCount;
    std::optional<int> coinsCount;
};

// One ship's prices: to unlock it, and to raise it from each level.
class TankUpgradePriceConfigs {
public:
    static void Describe(engine::Schema<TankUpgradePriceConfigs>& schema);

    const TankUnlockConfig& GetUnlockConfig() const {
        return RequiredMember(unlock, "UnlockJson", ClassName);
    }
    const auto& Upgrades() const { return RequiredMember(upgrades, "UpgradesJson", ClassName); }
    // The price of going from that level to the next.
    const TankUpgradeConfig& GetConfigByLevel(int tankLevel) const;

private:
    static constexpr auto ClassName = "TankUpgradePriceConfigs";

    std::optional<TankUnlockConfig> unlock;
    Table<int, TankUpgradeConfig> upgrades;
};

// Every ship's prices, by ship id.
class TanksUpgradeContainer : public BaseExternalSettingsContainer {
public:
    static void Describe(engine::Schema<TanksUpgradeContainer>& schema);

    const auto& Configs() const { return RequiredMember(configs, "ConfigsJson", "TanksUpgradeContainer"); }
    const TankUpgradePriceConfigs& GetConfigsByTankId(std::string_view tankId) const;

private:
    Table<std::string, TankUpgradePriceConfigs> configs;
};

// The experience of one ship level.
class TankUpgradeExperienceConfig {
public:
    static void Describe(engine::Schema<TankUpgradeExperienceConfig>& schema);

    // The total at which a ship leaves this level.
    int Experience() const {
        return RequiredMember(experience, "ExperienceJson", "TankUpgradeExperienceConfig");
    }

private:
    std::optional<int> experience;
};

// The experience of each ship level, the same for every ship.
class TankUpgradeExperienceContainer : public BaseExternalSettingsContainer {
public:
    static void Describe(engine::Schema<TankUpgradeExperienceContainer>& schema);

    const auto& Configs() const {
        return RequiredMember(configs, "Configs", "TankUpgradeExperienceContainer");
    }
    const TankUpgradeExperienceConfig& GetConfigByLevel(int level) const;
    int MaxExperience() const;

private:
    Table<int, TankUpgradeExperienceConfig> configs;
};

// The price of one promotion, in cards and coins.
class PromotionConfig {
public:
    static void Describe(engine::Schema<PromotionConfig>& schema);

    int CardsCount() const { return RequiredMember(cardsCount, "CardsCountJson", "PromotionConfig"); }
    int CoinsCount() const { return RequiredMember(coinsCount, "CoinsCountJson", "PromotionConfig"); }

private:
    std::optional<int> cardsCount;
    std::optional<int> coinsCount;
};

// One ship's promotion prices, by level.
class PromotionConfigsByLevel {
public:
    static void Describe(engine::Schema<PromotionConfigsByLevel>& schema);

    const auto& Upgrades() const {
        return RequiredMember(upgrades, "UpgradesJson", "PromotionConfigsByLevel");
    }
    // By the promotion that is being bought: the ship's own plus one.
    const PromotionConfig& GetConfigByLevel(int tankLevel) const;

private:
    Table<int, PromotionConfig> upgrades;
};

// Every ship's promotion prices, by ship id.
class PromotionContainer : public BaseExternalSettingsContainer {
public:
    static void Describe(engine::Schema<PromotionContainer>& schema);

    const auto& Configs() const { return RequiredMember(configs, "ConfigsJson", "PromotionContainer"); }
    const PromotionConfigsByLevel& GetConfigsByTankId(std::string_view tankId) const;

private:
    Table<std::string, PromotionConfigsByLevel> configs;
};

}  // namespace game::content
