#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/owner.h"
#include "game/enums.h"
#include "game/services/util/loggers.h"

namespace game::content {
class IExternalGameSettingsService;
}

namespace game::meta {
class IChargesService;
class IContentService;
class IExperienceBonusService;
class IProgressionService;
class ITanksUpgradeService;
class HardCurrencyPrefs;
class SoftCurrencyPrefs;
}  // namespace game::meta

namespace game::level {

class ICommonModeService;
class ILevelManager;
class ILevelResultCommonReward;
class IRandomInsanityModeService;
class LevelResultRewards;
class TeamManager;

// What the reward generators and the rewards they make read. Made once per level; the current ship is
// fixed then.
struct LevelRewardGeneratorDependencies {
    // From the game's services and the player's stored state.
    static std::shared_ptr<const LevelRewardGeneratorDependencies> CreateInstance(
        GameMode gameMode, level::TeamManager& teamManager);

    engine::Ref<content::IExternalGameSettingsService> externalGameSettingsService;
    engine::Ref<meta::ITanksUpgradeService> tanksUpgradeService;
    meta::SoftCurrencyPrefs* softCurrencyPrefs = nullptr;  // The player preferences service's; it lives on.
    meta::HardCurrencyPrefs* hardCurrencyPrefs = nullptr;
    engine::Ref<meta::IProgressionService> progressionService;
    engine::Ref<level::ICommonModeService> commonModeService;
    engine::Ref<level::IRandomInsanityModeService> randomInsanityModeService;
    engine::Ref<meta::IContentService> contentService;
    engine::Ref<meta::IExperienceBonusService> experienceBonusService;
    engine::Ref<level::ILevelManager> levelManager;
    engine::Ref<meta::IChargesService> chargesService;
    std::string currentTankId;
    engine::Ref<level::TeamManager> teamManager;
};

// Computes a battle's rewards for a result, in one mode's way. Every call draws anew.
class BaseLevelRewardGenerator {
public:
    // `tag` names the mode's generator in its lines.
    BaseLevelRewardGenerator(std::shared_ptr<const LevelRewardGeneratorDependencies> dependencies,
                             std::string_view tag)
        : dependencies(std::move(dependencies)), logger(engine::Color{1, 1, 1, 1}, tag) {}
    virtual ~BaseLevelRewardGenerator() = default;

    // An empty pool reward and the mode's common rewards.
    std::unique_ptr<level::LevelResultRewards> GenerateReward(LevelResultType levelResultType);
    virtual GameMode Mode() const = 0;

    // Throws level::LevelResultRewardException unless 0 <= currentRewardTier < rewardsCount.
    static void ValidateTier(int currentRewardTier, int rewardsCount);

    // Tagged with the mode's generator.
    const services::ICustomLogger& Logger() const { return logger; }

protected:
    virtual std::vector<std::unique_ptr<level::ILevelResultCommonReward>> CreateCommonRewards(
        LevelResultType levelResultType) = 0;

    std::shared_ptr<const LevelRewardGeneratorDependencies> dependencies;  // Shared by every reward it makes.
    services::ColoredLogger logger;
};

// Soft currency (the mode's bonus and what the player's column picked up), hard currency when picked up,
// medals and the ship's experience.
class CommonLevelRewardGenerator final : public BaseLevelRewardGenerator {
public:
    explicit CommonLevelRewardGenerator(std::shared_ptr<const LevelRewardGeneratorDependencies> dependencies)
        : BaseLevelRewardGenerator(std::move(dependencies), "[Common level reward generator]") {}
    GameMode Mode() const override { return GameMode::Common; }

protected:
    std::vector<std::unique_ptr<level::ILevelResultCommonReward>> CreateCommonRewards(
        LevelResultType levelResultType) override;
};

// Soft currency by the result and the player's rank, and medals; nothing is picked up in this mode.
class RandomInsanityLevelRewardGenerator final : public BaseLevelRewardGenerator {
public:
    explicit RandomInsanityLevelRewardGenerator(
        std::shared_ptr<const LevelRewardGeneratorDependencies> dependencies)
        : BaseLevelRewardGenerator(std::move(dependencies), "[Random insanity level reward generator]") {}
    GameMode Mode() const override { return GameMode::RandomInsanity; }

protected:
    std::vector<std::unique_ptr<level::ILevelResultCommonReward>> CreateCommonRewards(
        LevelResultType levelResultType) override;
};

}  // namespace game::level
