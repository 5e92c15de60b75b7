/*
 * Gathers what the player did in a battle and turns it into experience. Actions pile up in a list
 * while the battle runs; the calculation hands them to the helper, which fills a table with one
 * entry per kind of bonus, and the service sums that table into the total. The multiplier and the
 * artifacts then change only the total, never the table, so they have to come after the
 * calculation. A reset must follow before the next battle, as the calculation itself leaves the
 * actions in place.
 */
#include "game/meta/garage/experience_bonus_services.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/scene/schema.h"
#include "game/content/configs/weapon_config.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/statistics_prefs.h"
#include "game/services/cached_services.h"

namespace game::meta {

namespace CachedServices = services::CachedServices;

void ExperienceBonusService::Describe(engine::Schema<ExperienceBonusService>& schema) {
    schema.Field("experienceConfig", &ExperienceBonusService::experienceConfig);
}

// Completes within the call and never reports an error, since clearing the state cannot fail.
void ExperienceBonusService::InitializeService(framework::IServiceContainer& /*container*/,
                                               OnComplete onComplete, OnError /*onError*/) {
    ResetLevelExperienceBonus();
    onComplete();
}

void ExperienceBonusService::RegisterLevelAction(const meta::ProgressionAction& action) {
    registeredLevelActions.push_back(action);
    // Counted as the actions arrive, so the number of perfect shots does not depend on a
    // calculation having run.
    if (std::holds_alternative<meta::PerfectShotProgressionAction>(action)) {
        ++perfectShotsCounter;
    }
}

// Keeps a missing entry apart from one that is present with the value 0.
std::optional<int> ExperienceBonusService::Entry(ExperienceBonusType type) const {
    const auto found = levelExperienceBonuses.find(type);
    return found == levelExperienceBonuses.end() ? std::nullopt : std::optional(found->second);
}

void ExperienceBonusHelper::FillLevelExperienceBonuses(std::map<ExperienceBonusType, int>& table,
                                                       const std::vector<meta::ProgressionAction>& actions,
                                                       LevelResultType levelResult,
                                                       bool isFirstVictoryPerDay) const {
    const bool isWin = levelResult == LevelResultType::Success;
    if (isWin) {
        table[ExperienceBonusType::ResultWin] = config.winBonus;
    } else {
        table[ExperienceBonusType::ResultLose] = config.loseBonus;
    }
    meta::EnemyDamagedActionAggregator damaged;
    bool hasDamage = false;
    for (const meta::ProgressionAction& action : actions) {
        if (const auto* deconstruction = std::get_if<meta::DeconstructionProgressionAction>(&action)) {
            // The cap applies to the running sum after each action: with a limit of 100, bonuses
            // of 80 and 30 give 100, not 110. The first action starts from 0, as the map creates
            // the missing entry. The limit must not be negative, because std::clamp needs ordered
            // bounds.
            const int sum =
                table[ExperienceBonusType::Deconstruction] + deconstruction->GetExperienceBonus(config);
            table[ExperienceBonusType::Deconstruction] = std::clamp(sum, 0, config.deconstructionBonusLimit);
        } else if (const auto* perfect = std::get_if<meta::PerfectShotProgressionAction>(&action)) {
            table[ExperienceBonusType::PerfectShot] += perfect->GetExperienceBonus(config);
        } else if (const auto* enemy = std::get_if<meta::EnemyDamagedAction>(&action); enemy && !isWin) {
            damaged.AddAction(*enemy);
            hasDamage = true;
        }
    }
    if (hasDamage) {
        // Without a positive amount no entry is made, so the table shows the bonus as absent and
        // not as 0.
        if (const int experience = damaged.GetExperienceBonus(config); experience > 0) {
            table[ExperienceBonusType::EnemyDamaged] += experience;
        }
    }
    // Must stay last, since it sums all entries made so far. The 1 is taken off the multiplier
    // because those entries are already part of the total: with 1.5 and a sum of 121, the extra is
    // 60.5, rounded up to 61, and the total becomes 182.
    if (isWin && config.enableFirstBattleWinMultiplier && isFirstVictoryPerDay) {
        int sum = 0;
        for (const auto& [type, value] : table) {
            sum += value;
        }
        table[ExperienceBonusType::FirstVictoryPerDay] =
            engine::CeilToInt((config.firstBattleWinMultiplier - 1.0f) * static_cast<float>(sum));
    }
}

// Each calculation starts from an empty table: the level calculates at its completion and again at its
// destruction, and the bonuses must not count twice nor an earlier result leak into the next battle.
void ExperienceBonusService::CalculateLevelExperienceBonus(LevelResultType levelResult,
                                                           const std::string& tankId) {
    levelExperienceBonuses.clear();
    const ExperienceConfig& config = experienceConfig;
    // Asked only where it counts: the reset times are read, and may fail, only for a win that multiplies.
    const bool isFirstVictoryPerDay =
        levelResult == LevelResultType::Success && config.enableFirstBattleWinMultiplier &&
        CachedServices::PlayerPrefs()->BattleStatistic().IsMultipliedRewardReady(
            tankId, config.MultipliedRewardResetTimeSpans());
    bonusHelper.FillLevelExperienceBonuses(levelExperienceBonuses, registeredLevelActions, levelResult,
                                           isFirstVictoryPerDay);
    // Built anew from the table, so whatever the multiplier or artifacts added earlier is lost and
    // has to be applied again.
    currentLevelExperienceBonus = 0;
    for (const auto& [type, value] : levelExperienceBonuses) {
        currentLevelExperienceBonus += value;
    }
}

void ExperienceBonusService::MultiplyLevelExperienceBonus(float multiplier) {
    // The total is 0 after a reset, so multiplying before a calculation throws. A fraction is
    // rounded up: 25 times 1.5 gives 38.
    if (currentLevelExperienceBonus == 0) {
        throw ExperienceBonusServiceException("Reward bonus can not be calculated");
    }
    currentLevelExperienceBonus =
        engine::CeilToInt(static_cast<float>(currentLevelExperienceBonus) * multiplier);
}

void ExperienceBonusService::ResetLevelExperienceBonus() {
    registeredLevelActions.clear();
    levelExperienceBonuses.clear();
    currentLevelExperienceBonus = 0;
    perfectShotsCounter = 0;
}

void ExperienceBonusService::ApplyArtifacts(const std::vector<content::ArtifactData>& artifacts) {
    for (const content::ArtifactData& artifact : artifacts) {
        if (artifact.IsAmong(experienceConfig.applicableArtifactsIds)) {
            currentLevelExperienceBonus +=
                engine::CeilToInt(artifact.multiplier * static_cast<float>(currentLevelExperienceBonus));
        }
    }
}

}  // namespace game::meta
