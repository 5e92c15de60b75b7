#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "game/meta/meta_errors.h"

// Where every value of the player's state is stored. The texts are the saves' own: changing one loses what
// players have stored under it.
namespace game::meta {

// Forms the stored key of a value from its root.
struct PlayerPrefsHelper {
    static constexpr std::string_view Prefix = "ferrowind_";

    static std::string GetFinalKey(std::string_view keyRoot);
    // The root, "_" and the entity's id, prefixed: "ferrowind_tank_level_X".
    static std::string GetFinalKey(std::string_view keyRoot, std::string_view id);
};

// The roots of the stored keys, by area.
struct PlayerPrefsKeys {
    // Common.
    static constexpr auto IsFirstLaunch = "is_first_launch";
    static constexpr auto LastBattleCompletedDate = "last_battle_completed_date";
    static constexpr auto PlayedBattlesCount = "played_battles_count";
    static constexpr auto CurrentLoaderIndex = "current_loader_index";
    static constexpr auto IsVibrationEnabled = "is_vibration_enabled";
    static constexpr auto IsMusicEnabled = "is_music_enabled";
    static constexpr auto IsSoundEnabled = "is_sound_enabled";

    // Balances.
    static constexpr auto SoftCurrencyCount = "soft_currency_count";
    static constexpr auto IncomeSoftCurrencyCount = "income_soft_currency_count";
    static constexpr auto HardCurrencyCount = "hard_currency_count";
    static constexpr auto ChargesCount = "charges_count";
    static constexpr auto LastTimeChargesChanged = "last_time_charges_changed";
    static constexpr auto InfiniteChargesExpirationDate = "infinite_charges_expiration_date";
    static constexpr auto LastTimeChargedForAds = "last_time_charged_for_ads";

    // Ships.
    static constexpr auto CurrentTankId = "current_tank_id";
    static constexpr auto TankCurrentSkin = "tank_current_skin";
    static constexpr auto TankLevel = "tank_level";
    static constexpr auto TankCards = "tank_cards";
    static constexpr auto TanksUpgradeCount = "tanks_upgrade_count";
    static constexpr auto TankExperience = "tank_experience";
    static constexpr auto TankPromotion = "tank_promotion";
    static constexpr auto TankInstalledWeapons = "tank_installed_weapons";
    static constexpr auto TankEquipped = "tank_equipped";
    static constexpr auto UnlockedTanks = "unlocked_tanks";
    static constexpr auto NewTankMark = "new_tank_mark";

    // Weapons and equipment.
    static constexpr auto WeaponsEnableFriendlyFire = "weapons_enable_friendly_fire";  // Stored bare.
    static constexpr auto WeaponLevel = "weapon_level";
    static constexpr auto WeaponCards = "weapon_cards";
    static constexpr auto WeaponsUpgradeCount = "weapons_upgrade_count";
    static constexpr auto AllWeapons = "all_weapons";
    static constexpr auto EquippedWeapons = "equipped_weapons";
    static constexpr auto AllArtifacts = "all_artifacts";
    static constexpr auto EquippedArtifacts = "equipped_artifacts";
    static constexpr auto AllSkins = "all_skins";
    static constexpr auto EquippedSkin = "equipped_skin";
    static constexpr auto ExperienceBookCount = "experience_book_count";

    // Progression.
    static constexpr auto ProgressionMedalsCount = "progression_medals_count";
    static constexpr auto ProgressionLevel = "progression_level";
    static constexpr auto ProgressionRank = "progression_rank";
    static constexpr auto ProgressionRewards = "progression_rewards";
    static constexpr auto ProgressionEndlessMedalsCount = "progression_endless_medals_count";
    static constexpr auto ProgressionEndlessCounter = "progression_endless_counter";
    static constexpr auto ProgressionEndlessRewardsCollected = "progression_endless_rewards_collected";

    // Statistics and matchmaking.
    static constexpr auto TotalBattlesCount = "battle_statistic_total_battles_count";
    static constexpr auto TotalBattlesWon = "battle_statistic_total_battles_won";
    static constexpr auto WinStreak = "battle_statistic_win_streak";
    static constexpr auto LoseStreak = "battle_statistic_lose_streak";
    static constexpr auto BattleStatisticByTank = "battle_statistic_by_tank";
    static constexpr auto LastSelectedTankConfig = "last_selected_tank_config";
    static constexpr auto MatchmakingUnlockTankMode = "matchmaking_unlock_tank_mode";
    static constexpr auto RandomInsanityTanksBattleData = "random_insanity_tanks_battle_data";

    // Store.
    static constexpr auto CurrentSessionKey = "current_session_key";
    static constexpr auto StoreViewedItem = "store_viewed_item";
    static constexpr auto StorePurchasedItem = "store_purchased_item";
    static constexpr auto StoreOfferRegisteredDate = "store_offer_registered_date";
    static constexpr auto StoreOfferAvailable = "store_offer_available";
    static constexpr auto StoreOfferActive = "store_offer_active";
    static constexpr auto StoreOfferDeactivateSession = "store_offer_deactivate_session";
    static constexpr auto StoreDailyDealsRegisteredDate = "store_daily_deals_registered_date";
    static constexpr auto StoreLastSelectedDailyItems = "store_last_selected_daily_items";
    static constexpr auto StoreLastCooldownUsageDate = "store_last_cooldown_usage_date";
    static constexpr auto StoreCooldownUsagesPerDay = "store_cooldown_usages_per_day";

    // Advertising, chests and rewards.
    static constexpr auto LastRewardsRefreshDate = "last_rewards_refresh_date";
    static constexpr auto LastAllRewardsTakenDate = "last_all_rewards_taken_date";
    static constexpr auto ReceivedRewardsCount = "received_rewards_count";
    static constexpr auto LastRewardsRefreshPlayerRank = "last_rewards_refresh_player_rank";
    static constexpr auto LastDateTimerSkipped = "last_date_timer_skipped";
    static constexpr auto RvWatcher = "rv_watcher";
    static constexpr auto ChestRegisteredAdViews = "chest_registered_ad_views";
    static constexpr auto AdViewsChestGivenRewardsCount = "ad_views_chest_given_rewards_count";
    static constexpr auto AdChestGivenRewardsCount = "ad_chest_given_rewards_count";
    static constexpr auto RvWatchesCount = "rv_watches_count";
    static constexpr auto LastRvWatchesExpirationDate = "last_rv_watches_expiration_date";
    static constexpr auto ChestRvWatchesCount = "chest_rv_watches_count";
    static constexpr auto LastChestRvWatchesExpirationDate = "last_chest_rv_watches_expiration_date";
    static constexpr auto WinCount = "win_count";
    static constexpr auto FreeChestActive = "free_chest_active";
    static constexpr auto RewardProbabilities = "reward_probabilities";
    static constexpr auto RewardAvailableAmount = "reward_available_amount";
    static constexpr auto LevelResultRewardTier = "level_result_reward_tier";
    static constexpr auto LevelResultRewardId = "level_result_reward_id";
    static constexpr auto LevelResultRewardTierAvailableDate = "level_result_reward_tier_available_date";

    // Tutorials, timers and overrides.
    static constexpr auto TutorialCompletedTutorials = "tutorial_completed_tutorials";
    static constexpr auto UpgradeMergeHint = "upgrade_merge_hint";
    static constexpr auto Timer = "timer_";
    static constexpr auto OverrideDevContent = "override_dev_content__";
};

}  // namespace game::meta
