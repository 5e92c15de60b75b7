/*
 * Builds the common rewards of a finished level and pays them out. The factory turns a count or a
 * result into a reward behind the common interface and hands it the dependencies; nothing is
 * granted until the reward is applied. The grant then goes through those dependencies to a
 * currency store or to the progression, ship upgrade or charges service.
 */
#include <fmt/format.h>

#include "engine/core/text.h"
#include "game/analytics/analytics_ids.h"
#include "game/battle/level/level_result_data.h"
#include "game/battle/level/rewards/level_reward_generators.h"
#include "game/meta/charges_service.h"
#include "game/meta/garage/upgrade_services.h"
#include "game/meta/meta_errors.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/meta/progression/progression_service.h"
#include "game/meta/rewards/reward.h"

// The grants of a result's common rewards. They reach the player's stored state through the generators'
// dependencies, so they are defined beside the generators.
namespace game::level {

// The two currencies pass the event source on with the amount; medals, experience and charges
// ignore it.
void SoftCurrencyCommonReward::ApplyPrizeInternal(analytics::EventSourceTypes eventSourceType) {
    Dependencies().softCurrencyPrefs->AddCurrency(UnappliedValue(), eventSourceType, true);
}

void HardCurrencyCommonReward::ApplyPrizeInternal(analytics::EventSourceTypes eventSourceType) {
    Dependencies().hardCurrencyPrefs->AddCurrency(UnappliedValue(), eventSourceType, true);
}

void MedalsCommonReward::ApplyPrizeInternal(analytics::EventSourceTypes /*eventSourceType*/) {
    Dependencies().progressionService->AddMedals(UnappliedValue());
}

void ExperienceCommonReward::ApplyPrizeInternal(analytics::EventSourceTypes /*eventSourceType*/) {
    const level::LevelRewardGeneratorDependencies& dependencies = Dependencies();
    // Experience goes in before the level-up is tried, so that the attempt can count the new
    // amount. Both calls use the ship id fixed when the dependencies were made, even if the player
    // has picked another ship since.
    dependencies.tanksUpgradeService->AddTankExperience(dependencies.currentTankId, UnappliedValue());
    dependencies.tanksUpgradeService->TryUpgradeTankLevel(dependencies.currentTankId, false);
}

ChargesCommonReward::ChargesCommonReward(
    std::shared_ptr<const level::LevelRewardGeneratorDependencies> dependencies, int count)
    : dependencies(std::move(dependencies)), value(count) {
    // A level gives one charge or none. CreateChargesReward() passes only 1 or 0, so the check
    // concerns direct callers.
    if (count < 0 || count > 1) {
        throw meta::ChargeException(engine::Format("Incorrect charges count (count: {0})", count));
    }
}

void ChargesCommonReward::ApplyPrize(analytics::EventSourceTypes /*eventSourceType*/) {
    dependencies->chargesService->AddCharges(value, false);
}

std::unique_ptr<ILevelResultCommonReward> CommonRewardFactory::CreateMedalsReward(Dependencies dependencies,
                                                                                  int count) {
    return std::make_unique<MedalsCommonReward>(std::move(dependencies), count);
}

std::unique_ptr<ILevelResultCommonReward> CommonRewardFactory::CreateExperienceReward(
    Dependencies dependencies, int count) {
    return std::make_unique<ExperienceCommonReward>(std::move(dependencies), count);
}

std::unique_ptr<ILevelResultCommonReward> CommonRewardFactory::CreateSoftCurrencyReward(
    Dependencies dependencies, int count) {
    return std::make_unique<SoftCurrencyCommonReward>(std::move(dependencies), count);
}

std::unique_ptr<ILevelResultCommonReward> CommonRewardFactory::CreateHardCurrencyReward(
    Dependencies dependencies, int count) {
    return std::make_unique<HardCurrencyCommonReward>(std::move(dependencies), count);
}

std::unique_ptr<ILevelResultCommonReward> CommonRewardFactory::CreateChargesReward(
    Dependencies dependencies, LevelResultType levelResultType) {
    // Only a success earns the charge: a defeat, a draw or an exit makes a reward worth 0, not a
    // null pointer.
    return std::make_unique<ChargesCommonReward>(std::move(dependencies),
                                                 levelResultType == LevelResultType::Success ? 1 : 0);
}

void LevelResultRewards::ApplyPoolReward(analytics::EventSourceTypes eventSourceType) {
    // Logged before the prizes are applied, so the line is written even if one of them throws.
    LogLevelResultRewards(fmt::format("Applying pool reward: {} items", poolReward.ItemsCount()));
    poolReward.ApplyPrizes(eventSourceType);
}

}  // namespace game::level
