/*
 * Books the outcome of a battle into the player's preferences and the garage services, all reached
 * through CachedServices. The functions keep no state of their own: the rewards and the fallback
 * ship come from the level manager's last played result, so they are there only once a battle has
 * left one. CurrentTankId supplies the ship id under which the statistics and the unlock
 * matchmaking are booked.
 */
#include "game/flow/helpers/user_progress_helper.h"

#include "game/analytics/analytics_ids.h"
#include "game/battle/level/game_mode_services.h"
#include "game/battle/level/level_configs.h"
#include "game/battle/level/level_manager.h"
#include "game/battle/level/level_result_data.h"
#include "game/battle/level/matchmaking/vehicle_creation_data.h"
#include "game/battle/level/random_insanity/random_insanity_mode_config.h"
#include "game/flow/menus/menu_screen_states.h"
#include "game/meta/garage/experience_bonus_service.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/upgrade_services.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/common_prefs.h"
#include "game/meta/prefs/garage_prefs.h"
#include "game/meta/prefs/statistics_prefs.h"
#include "game/services/cached_services.h"
#include "game/tutorials/tutorial_service.h"

namespace game::flow {

namespace CachedServices = services::CachedServices;

std::string UserProgressHelper::CurrentTankId() {
    std::string lastShip;
    // The fallback id is the first record of the left team, the player's side. It stays empty when
    // there is no last result, no left team or a team without records.
    if (const auto& result = CachedServices::LevelManager()->LastPlayedLevelResultData()) {
        if (const auto side = result->matchmakingData.find(TeamType::Left);
            side != result->matchmakingData.end() && !side->second.empty()) {
            lastShip = side->second.front()->id;
        }
    }
    return CachedServices::PlayerPrefs()->Tank().GetCurrentTankId(lastShip);
}

bool UserProgressHelper::ShouldTryUnlockingTank() {
    // A chosen next mode goes first: the queue of unlocked ships is not even asked then.
    return CachedServices::LevelManager()->NextGameMode() == GameMode::None &&
           TryUnlockTankState::HasQueuedTank();
}

bool UserProgressHelper::IsGameModeAvailable(GameMode mode) {
    switch (mode) {
        case GameMode::Common:
            return CachedServices::CommonModeService()->IsAvailable();
        case GameMode::RandomInsanity:
            return CachedServices::RandomInsanityModeService()->IsAvailable();
        default:
            throw level::GameModeException(mode, "Invalid game mode");
    }
}

void UserProgressHelper::TryIncrementBattleStatistics(LevelResultType levelResultType) {
    meta::IPlayerPrefsService& prefs = *CachedServices::PlayerPrefs();
    if (levelResultType == LevelResultType::Success) {
        prefs.Common().SetPlayedBattlesCount(prefs.Common().PlayedBattlesCount() + 1);
    }
    const bool isLossDrawOrExit = levelResultType == LevelResultType::Fail ||
                                  levelResultType == LevelResultType::Draw ||
                                  levelResultType == LevelResultType::Exit;
    // Only a fail, a draw or an exit depends on the tutorial's answer; a success is booked without
    // asking.
    if (!isLossDrawOrExit ||
        CachedServices::TutorialService()->ShouldIncrementBattleStatisticsOnFailOrExit()) {
        prefs.BattleStatistic().IncrementBattleStatistics(CurrentTankId(), levelResultType);
    }
}

void UserProgressHelper::TryIncrementUnlockTankModeBattle() {
    meta::UnlockTankModePrefs& unlockMode =
        CachedServices::PlayerPrefs()->GetMatchmakingPrefs().UnlockTankMode();
    const std::string tankId = CurrentTankId();
    // Both the activity and the count are looked up by the ship's id, so a battle with one ship
    // does not move another's count.
    if (unlockMode.GetData(tankId).isActive) {
        unlockMode.IncrementBattle(tankId);
    }
}

void UserProgressHelper::TryIncrementRandomInsanityStats(LevelResultType levelResultType) {
    const level::RandomInsanityAiDifficultyParameters rules =
        CachedServices::RandomInsanityModeService()->Config()->AiDifficultyParameters();
    // The mode's config and the preferences each have a parameter type of their own, and this
    // translates between them. The difficulty range is split into its two ends; the result travels
    // beside the parameters.
    const meta::RandomInsanityDifficultyParameters parameters{
        .tankId = rules.playerTankId,
        .winChange = rules.winAiDifficultyImpact,
        .loseChange = rules.loseAiDifficultyImpact,
        .resettingLoseStreak = rules.loseStreakForResetDifficulty,
        .minDifficulty = rules.aiDifficultyRange.MinValue(),
        .maxDifficulty = rules.aiDifficultyRange.MaxValue(),
    };
    CachedServices::PlayerPrefs()->GetRandomInsanityModePrefs().IncrementBattle(parameters, levelResultType);
}

void GameFlowHelper::TryIncrementUnlockTankModeBattle() {
    UserProgressHelper::TryIncrementUnlockTankModeBattle();
}

void GameFlowHelper::ApplyLevelExperience() {
    const auto bonus = CachedServices::ExperienceBonusService();
    // The bonus is read before it is reset; the other way round, the experience added below would
    // already be lost.
    const int experience = bonus->CurrentLevelExperienceBonus();
    bonus->ResetLevelExperienceBonus();
    const std::string tankId = CachedServices::Tanks()->CurrentPlayerVehicleId();
    const auto upgrades = CachedServices::TanksUpgrade();
    // The experience goes in before the level-up is tried, so that this battle's share counts
    // towards it.
    upgrades->AddTankExperience(tankId, experience);
    upgrades->TryUpgradeTankLevel(tankId, false);
}

void UserProgressHelper::ApplyRewards(analytics::EventSourceTypes eventSourceType) {
    const auto& result = CachedServices::LevelManager()->LastPlayedLevelResultData();
    // No last battle, or one without rewards, ends quietly, so callers need not check first.
    if (!result || !result->rewards) {
        return;
    }
    result->rewards->ApplyCommonRewards(eventSourceType);
    result->rewards->ApplyPoolReward(eventSourceType);
}

}  // namespace game::flow
