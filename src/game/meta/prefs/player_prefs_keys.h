#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "game/meta/meta_errors.h"
#include "game/services/util/player_prefs_helper.h"

// Where every value of the player's state is stored. The texts are the saves' own: changing one loses what
// players have stored under it.
namespace game::meta {

namespace PlayerPrefsHelper = services::PlayerPrefsHelper;

// The roots of the stored keys, by area.
namespace PlayerPrefsKeys {
// Common.
inline constexpr auto IsFirstLaunch = "is_first_launch";
inline constexpr auto LastBattleCompletedDate = "last_battle_completed_date";
inline constexpr auto PlayedBattlesCount = "played_battles_count";
// The loader's turn, "current_loader_index", is kept by services::LoaderController.
inline constexpr auto IsVibrationEnabled = "is_vibration_enabled";
inline constexpr auto IsMusicEnabled = "is_music_enabled";
inline constexpr auto IsSoundEnabled = "is_sound_enabled";

// Balances.
inline constexpr auto SoftCurrencyCount = "soft_currency_count";
inline constexpr auto IncomeSoftCurrencyCount = "income_soft_currency_count";
inline constexpr auto HardCurrencyCount = "hard_currency_count";
inline constexpr auto ChargesCount = "charges_count";
inline constexpr auto LastTimeChargesChanged = "last_time_charges_changed";
inline constexpr auto InfiniteChargesExpirationDate = "infinite_charges_expiration_date";
inline constexpr auto LastTimeChargedForAds = "last_time_charged_for_ads";

// Ships.
inline constexpr auto CurrentTankId = "current_tank_id";
inline constexpr auto TankCurrentSkin = "tank_current_skin";
inline constexpr auto TankLevel = "tank_level";
inline constexpr auto TankCards = "tank_cards";
inline constexpr auto TanksUpgradeCount = "tanks_upgrade_count";
inline constexpr auto TankExperience = "tank_experience";
inline constexpr auto TankPromotion = "tank_promotion";
inline constexpr auto TankInstalledWeapons = "tank_installed_weapons";
inline constexpr auto TankEquipped = "tank_equipped";
inline constexpr auto UnlockedTanks = "unlocked_tanks";
inline constexpr auto NewTankMark = "new_tank_mark";

// Weapons and equipment.
inline constexpr auto WeaponsEnableFriendlyFire = "weapons_enable_friendly_fire";  // Stored bare.
inline constexpr auto WeaponLevel = "weapon_level";
inline constexpr auto WeaponCards = "weapon_cards";
inline constexpr auto WeaponsUpgradeCount = "weapons_upgrade_count";
inline constexpr auto AllWeapons = "all_weapons";
inline constexpr auto EquippedWeapons = "equipped_weapons";
inline constexpr auto AllArtifacts = "all_artifacts";
inline constexpr auto EquippedArtifacts = "equipped_artifacts";
inline constexpr auto AllSkins = "all_skins";
inline constexpr auto EquippedSkin = "equipped_skin";
inline constexpr auto ExperienceBookCount = "experience_book_count";

// Progression.
inline constexpr auto ProgressionMedalsCount = "progression_medals_count";
inline constexpr auto ProgressionLevel = "progression_level";
inline constexpr auto ProgressionRank = "progression_rank";
inline constexpr auto ProgressionRewards = "progression_rewards";
inline constexpr auto ProgressionEndlessMedalsCount = "progression_endless_medals_count";
inline constexpr auto ProgressionEndlessCounter = "progression_endless_counter";
inline constexpr auto ProgressionEndlessRewardsCollected = "progression_endless_rewards_collected";

// Statistics and matchmaking.
inline constexpr auto TotalBattlesCount = "battle_statistic_total_battles_count";
inline constexpr auto TotalBattlesWon = "battle_statistic_total_battles_won";
inline constexpr auto WinStreak = "battle_statistic_win_streak";
inline constexpr auto LoseStreak = "battle_statistic_lose_streak";
inline constexpr auto BattleStatisticByTank = "battle_statistic_by_tank";
inline constexpr auto LastSelectedTankConfig = "last_selected_tank_config";
inline constexpr auto MatchmakingUnlockTankMode = "matchmaking_unlock_tank_mode";
inline constexpr auto RandomInsanityTanksBattleData = "random_insanity_tanks_battle_data";

// Store.
inline constexpr auto CurrentSessionKey = "current_session_key";
inline constexpr auto StoreViewedItem = "store_viewed_item";
inline constexpr auto StorePurchasedItem = "store_purchased_item";
inline constexpr auto StoreOfferRegisteredDate = "store_offer_registered_date";
inline constexpr auto StoreOfferAvailable = "store_offer_available";
inline constexpr auto StoreOfferActive = "store_offer_active";
inline constexpr auto StoreOfferDeactivateSession = "store_offer_deactivate_session";
inline constexpr auto StoreDailyDealsRegisteredDate = "store_daily_deals_registered_date";
inline constexpr auto StoreLastSelectedDailyItems = "store_last_selected_daily_items";
inline constexpr auto StoreLastCooldownUsageDate = "store_last_cooldown_usage_date";
inline constexpr auto StoreCooldownUsagesPerDay = "store_cooldown_usages_per_day";

// Advertising, chests and rewards.
inline constexpr auto LastRewardsRefreshDate = "last_rewards_refresh_date";
inline constexpr auto LastAllRewardsTakenDate = "last_all_rewards_taken_date";
inline constexpr auto ReceivedRewardsCount = "received_rewards_count";
inline constexpr auto LastRewardsRefreshPlayerRank = "last_rewards_refresh_player_rank";
inline constexpr auto LastDateTimerSkipped = "last_date_timer_skipped";
inline constexpr auto RvWatcher = "rv_watcher";
inline constexpr auto ChestRegisteredAdViews = "chest_registered_ad_views";
inline constexpr auto AdViewsChestGivenRewardsCount = "ad_views_chest_given_rewards_count";
inline constexpr auto AdChestGivenRewardsCount = "ad_chest_given_rewards_count";
inline constexpr auto RvWatchesCount = "rv_watches_count";
inline constexpr auto LastRvWatchesExpirationDate = "last_rv_watches_expiration_date";
inline constexpr auto ChestRvWatchesCount = "chest_rv_watches_count";
inline constexpr auto LastChestRvWatchesExpirationDate = "last_chest_rv_watches_expiration_date";
inline constexpr auto WinCount = "win_count";
inline constexpr auto FreeChestActive = "free_chest_active";
inline constexpr auto RewardProbabilities = "reward_probabilities";
inline constexpr auto RewardAvailableAmount = "reward_available_amount";
inline constexpr auto LevelResultRewardTier = "level_result_reward_tier";
inline constexpr auto LevelResultRewardId = "level_result_reward_id";
inline constexpr auto LevelResultRewardTierAvailableDate = "level_result_reward_tier_available_date";

// Tutorials, timers and overrides.
inline constexpr auto TutorialCompletedTutorials = "tutorial_completed_tutorials";
inline constexpr auto UpgradeMergeHint = "upgrade_merge_hint";
inline constexpr auto Timer = "timer_";
inline constexpr auto OverrideDevContent = "override_dev_content__";
}  // namespace PlayerPrefsKeys

}  // namespace game::meta
