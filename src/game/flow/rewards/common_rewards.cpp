/*
 * Each ApplyPrizeInternal hands the reward's unapplied value to one of the stores or services
 * behind Dependencies(). The two currency grants pass the event source on with the amount, while
 * medals and experience ignore it. LevelResultRewards grants nothing itself and leaves that to the
 * pool reward it holds.
 */
#include <fmt/format.h>

#include "game/battle/level/level_result_data.h"
#include "game/flow/rewards/level_reward_generators.h"
#include "game/meta/garage/upgrade_services.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/meta/progression/progression_service.h"
#include "game/meta/rewards/reward.h"

// The grants of the common rewards, which reach the player's stored state.
namespace game::flow {

void SoftCurrencyCommonReward::ApplyPrizeInternal(const std::string& eventSourceType) {
    Dependencies().softCurrencyPrefs->AddCurrency(UnappliedValue(), eventSourceType, true);
}

void HardCurrencyCommonReward::ApplyPrizeInternal(const std::string& eventSourceType) {
    Dependencies().hardCurrencyPrefs->AddCurrency(UnappliedValue(), eventSourceType, true);
}

void MedalsCommonReward::ApplyPrizeInternal(const std::string& /*eventSourceType*/) {
    Dependencies().progressionService->AddMedals(UnappliedValue());
}

void ExperienceCommonReward::ApplyPrizeInternal(const std::string& /*eventSourceType*/) {
    const LevelRewardGeneratorDependencies& dependencies = Dependencies();
    // The experience goes in before the level-up attempt, so that the attempt can count it; both
    // calls name the same ship.
    dependencies.tanksUpgradeService->AddTankExperience(dependencies.currentTankId, UnappliedValue());
    dependencies.tanksUpgradeService->TryUpgradeTankLevel(dependencies.currentTankId, false);
}

void LevelResultRewards::ApplyPoolReward(const std::string& eventSourceType) {
    // Logged first, so the count is on record even if applying a prize throws.
    LogLevelResultRewards(fmt::format("Applying pool reward: {} items", poolReward->ItemsCount()));
    poolReward->ApplyPrizes(eventSourceType);
}

}  // namespace game::flow
