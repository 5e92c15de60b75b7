#pragma once

#include <string>

#include "game/content/settings/settings_container.h"

// What it takes to unlock, level and promote each ship.
namespace game::content {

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

class TanksUnlockContainer : public BaseExternalSettingsContainer {
public:
    static void Describe(engine::Schema<TanksUnlockContainer>& schema);

    const auto& Configs() const { return RequiredMember(configs, "ConfigsJson", "TanksUnlockContainer"); }
    const TankUnlockConfigs& GetConfigsByTankId(std::string_view tankId) const;

private:
    Table<std::string, TankUnlockConfigs> configs;
};

class TankUnlockConfig {
public:
    static void Describe(engine::Schema<TankUnlockConfig>& schema);

    int CardsCount() const { return RequiredMember(cardsCount, "CardsCountJson", "TankUnlockConfig"); }

private:
    std::optional<int> cardsCount;
};

class TankUpgradeConfig {
public:
    static void Describe(engine::Schema<TankUpgradeConfig>& schema);

    int CardsCount() const { return RequiredMember(cardsCount, "CardsCountJson", "TankUpgradeConfig"); }
    int CoinsCount() const { return RequiredMember(coinsCount, "CoinsCountJson", "TankUpgradeConfig"); }

private:
    std::optional<int> cardsCount;
    std::optional<int> coinsCount;
};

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

class TanksUpgradeContainer : public BaseExternalSettingsContainer {
public:
    static void Describe(engine::Schema<TanksUpgradeContainer>& schema);

    const auto& Configs() const { return RequiredMember(configs, "ConfigsJson", "TanksUpgradeContainer"); }
    const TankUpgradePriceConfigs& GetConfigsByTankId(std::string_view tankId) const;

private:
    Table<std::string, TankUpgradePriceConfigs> configs;
};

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

class PromotionConfig {
public:
    static void Describe(engine::Schema<PromotionConfig>& schema);

    int CardsCount() const { return RequiredMember(cardsCount, "CardsCountJson", "PromotionConfig"); }
    int CoinsCount() const { return RequiredMember(coinsCount, "CoinsCountJson", "PromotionConfig"); }

private:
    std::optional<int> cardsCount;
    std::optional<int> coinsCount;
};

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

class PromotionContainer : public BaseExternalSettingsContainer {
public:
    static void Describe(engine::Schema<PromotionContainer>& schema);

    const auto& Configs() const { return RequiredMember(configs, "ConfigsJson", "PromotionContainer"); }
    const PromotionConfigsByLevel& GetConfigsByTankId(std::string_view tankId) const;

private:
    Table<std::string, PromotionConfigsByLevel> configs;
};

}  // namespace game::content
