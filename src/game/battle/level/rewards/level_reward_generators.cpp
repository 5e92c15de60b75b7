/*
 * Works out what a finished level pays in each of two modes. CreateInstance() collects the
 * services, the player's currency stores and the current ship, and the generators and their
 * rewards share that one object. GenerateReward() is the entry point: it asks the mode's
 * CreateCommonRewards() for a list and wraps it. Only amounts are settled here; granting them is
 * left to the rewards themselves.
 */
#include "game/battle/level/rewards/level_reward_generators.h"

#include "game/battle/level/random_insanity/random_insanity_mode_config.h"

#include "engine/core/text.h"
#include "game/battle/level/game_mode_services.h"
#include "game/battle/level/level_configs.h"
#include "game/battle/level/level_result_data.h"
#include "game/battle/level/matchmaking/vehicle_creation_data.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/vehicles/data/vehicle_data.h"
#include "game/content/external_game_settings_service.h"
#include "game/content/settings/result_reward_settings.h"
#include "game/meta/garage/experience_bonus_service.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/garage_prefs.h"
#include "game/meta/progression/progression_service.h"
#include "game/meta/rewards/reward.h"
#include "game/services/cached_services.h"

namespace game::level {

std::shared_ptr<const LevelRewardGeneratorDependencies> LevelRewardGeneratorDependencies::CreateInstance(
    GameMode /*gameMode*/, level::TeamManager& teamManager) {
    namespace CachedServices = services::CachedServices;
    // Filled through a non-const pointer and returned as a pointer to const, so that its readers
    // cannot reassign the fields. The services of both modes are set, since the mode argument
    // plays no part.
    auto dependencies = std::make_shared<LevelRewardGeneratorDependencies>();
    dependencies->externalGameSettingsService = CachedServices::ExternalGameSettingsService();
    dependencies->tanksUpgradeService = CachedServices::TanksUpgrade();
    meta::IPlayerPrefsService& prefs = *CachedServices::PlayerPrefs();
    dependencies->softCurrencyPrefs = &prefs.SoftCurrency();
    dependencies->hardCurrencyPrefs = &prefs.HardCurrency();
    dependencies->progressionService = CachedServices::ProgressionService();
    dependencies->commonModeService = CachedServices::CommonModeService();
    dependencies->randomInsanityModeService = CachedServices::RandomInsanityModeService();
    dependencies->contentService = CachedServices::Content();
    dependencies->experienceBonusService = CachedServices::ExperienceBonusService();
    dependencies->levelManager = CachedServices::LevelManager();
    dependencies->chargesService = CachedServices::ChargesService();
    // The player's ship is the first on the left side. An empty side passes an empty id, because
    // front() on an empty list is undefined.
    const auto& playerSide = teamManager.GetMatchmakingData().at(TeamType::Left);
    dependencies->currentTankId =
        prefs.Tank().GetCurrentTankId(playerSide.empty() ? "" : playerSide.front()->id);
    dependencies->teamManager = teamManager;
    return dependencies;
}

std::unique_ptr<level::LevelResultRewards> BaseLevelRewardGenerator::GenerateReward(
    LevelResultType levelResultType) {
    // The virtual call picks the mode's way of computing; the wrapping is the same for both modes.
    return std::make_unique<level::LevelResultRewards>(CreateCommonRewards(levelResultType));
}

void BaseLevelRewardGenerator::ValidateTier(int currentRewardTier, int rewardsCount) {
    // With a count of 3 the tiers 0 to 2 pass and 3 throws; with a count of 0 every tier throws.
    if (currentRewardTier < 0 || currentRewardTier >= rewardsCount) {
        throw level::LevelResultRewardException(engine::Format(
            "Current reward index is out of range: {0} / {1}", currentRewardTier, rewardsCount));
    }
}

level::CommonRewards CommonLevelRewardGenerator::CreateCommonRewards(LevelResultType levelResultType) {
    const LevelRewardGeneratorDependencies& use = *dependencies;
    const int medals = use.externalGameSettingsService->GetGameModeRewardsContainer().TryGetMedals(
        GameMode::Common, levelResultType);
    // Two sources add up: a mode bonus of 40 and a team bonus of 15 give one reward of 55.
    const int softCurrency = use.commonModeService->Config()->TryGetSoftCurrencyBonus(levelResultType) +
                             use.teamManager->TryGetCurrencyBonus(levelResultType, CurrencyType::Soft);
    const int hardCurrency = use.teamManager->TryGetCurrencyBonus(levelResultType, CurrencyType::Hard);
    // The experience service holds the bonus between these calls, so their order matters:
    // calculate it for the result, let the artifacts change it, then read it.
    use.experienceBonusService->CalculateLevelExperienceBonus(levelResultType, use.currentTankId);
    // The ship's artifacts raise the bonus before it is granted, so that the reward holds what they add.
    if (const level::VehicleEntity* leader = use.teamManager->LeftTeamEntity()) {
        use.experienceBonusService->ApplyArtifacts(leader->GetVehicleData().artifacts);
    }
    const int experience = use.experienceBonusService->CurrentLevelExperienceBonus();

    level::CommonRewards rewards;
    // Currency rewards below 1 are left out, while medals and experience are added even at 0.
    if (softCurrency >= 1) {
        rewards.push_back(level::CommonRewardFactory::CreateSoftCurrencyReward(dependencies, softCurrency));
    }
    if (hardCurrency >= 1) {
        rewards.push_back(level::CommonRewardFactory::CreateHardCurrencyReward(dependencies, hardCurrency));
    }
    rewards.push_back(level::CommonRewardFactory::CreateMedalsReward(dependencies, medals));
    rewards.push_back(level::CommonRewardFactory::CreateExperienceReward(dependencies, experience));
    return rewards;
}

level::CommonRewards RandomInsanityLevelRewardGenerator::CreateCommonRewards(
    LevelResultType levelResultType) {
    const LevelRewardGeneratorDependencies& use = *dependencies;
    // The rank is read when the reward is generated, and the lookup clamps it to the bonus list.
    const int softCurrency = use.randomInsanityModeService->Config()->TryGetSoftCurrencyBonus(
        levelResultType, use.progressionService->Rank());
    const int medals = use.externalGameSettingsService->GetGameModeRewardsContainer().TryGetMedals(
        GameMode::RandomInsanity, levelResultType);
    level::CommonRewards rewards;
    // Added whatever the amount: after an exit the bonus is 0 and the list still holds both
    // rewards.
    rewards.push_back(level::CommonRewardFactory::CreateSoftCurrencyReward(dependencies, softCurrency));
    rewards.push_back(level::CommonRewardFactory::CreateMedalsReward(dependencies, medals));
    return rewards;
}

}  // namespace game::level
