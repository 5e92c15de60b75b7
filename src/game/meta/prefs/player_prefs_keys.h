/*
 * Describes stored values as compile-time constants that join a key's text with its kind (flag,
 * count, integer, date or text), in places with a range, and with PerId where one root serves many
 * ids. For a prefixed value, a reader or writer passes the constant to GetFinalKey, with an id for
 * the PerId ones, and takes the result to the preference store. StoredKeys gives out descriptors
 * with the prefix already in place. The texts here are therefore roots, not complete keys. A new
 * constant is in that list only once StoredKeys names it too.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/preference_key.h"
#include "game/meta/meta_errors.h"
#include "game/services/util/player_prefs_helper.h"

// Where every value of the player's state is stored. The texts are the saves' own: changing one loses what
// players have stored under it.
namespace game::meta {

namespace PlayerPrefsHelper = services::PlayerPrefsHelper;

// The roots of the stored keys, by area, each with what the game can use under it. A range that a content
// table bounds, such as a rank, is checked again by its reader.
namespace PlayerPrefsKeys {
// Common.
inline constexpr engine::PreferenceKey IsFirstLaunch = engine::StoredFlag("is_first_launch");
inline constexpr engine::PreferenceKey LastBattleCompletedDate =
    engine::StoredDate("last_battle_completed_date");
inline constexpr engine::PreferenceKey PlayedBattlesCount = engine::StoredCount("played_battles_count");
// The loader's turn, "current_loader_index", is kept by services::LoaderController.
inline constexpr engine::PreferenceKey IsVibrationEnabled = engine::StoredFlag("is_vibration_enabled");
inline constexpr engine::PreferenceKey IsMusicEnabled = engine::StoredFlag("is_music_enabled");
inline constexpr engine::PreferenceKey IsSoundEnabled = engine::StoredFlag("is_sound_enabled");
// A start-up key, stored bare.
inline constexpr engine::PreferenceKey GdprDataDeleted = engine::StoredFlag("is_gdpr_data_deleted");

// Balances.
inline constexpr engine::PreferenceKey SoftCurrencyCount = engine::StoredCount("soft_currency_count");
inline constexpr engine::PreferenceKey IncomeSoftCurrencyCount =
    engine::StoredCount("income_soft_currency_count");
inline constexpr engine::PreferenceKey HardCurrencyCount = engine::StoredCount("hard_currency_count");
inline constexpr engine::PreferenceKey ChargesCount = engine::StoredCount("charges_count");
inline constexpr engine::PreferenceKey LastTimeChargesChanged =
    engine::StoredDate("last_time_charges_changed");
inline constexpr engine::PreferenceKey InfiniteChargesExpirationDate =
    engine::StoredDate("infinite_charges_expiration_date");
inline constexpr engine::PreferenceKey LastTimeChargedForAds =
    engine::StoredDate("last_time_charged_for_ads");

// Ships.
inline constexpr engine::PreferenceKey CurrentTankId = engine::StoredText("current_tank_id");
// PerId marks a root under which each id has its own value, so it goes with the two-argument
// GetFinalKey.
inline constexpr engine::PreferenceKey TankCurrentSkin = engine::StoredText("tank_current_skin").PerId();
inline constexpr engine::PreferenceKey TankLevel = engine::StoredCount("tank_level").PerId();
inline constexpr engine::PreferenceKey TankCards = engine::StoredCount("tank_cards").PerId();
// One count for the whole player, so it has no PerId; the upgrade count methods of TankPrefs take
// no ship either.
inline constexpr engine::PreferenceKey TanksUpgradeCount = engine::StoredCount("tanks_upgrade_count");
inline constexpr engine::PreferenceKey TankExperience = engine::StoredCount("tank_experience").PerId();
inline constexpr engine::PreferenceKey TankPromotion = engine::StoredCount("tank_promotion").PerId();
// A ship's weapons share one text, so changing a single weapon means writing the whole list again.
inline constexpr engine::PreferenceKey TankInstalledWeapons =
    engine::StoredText("tank_installed_weapons").PerId();
inline constexpr engine::PreferenceKey TankEquipped = engine::StoredFlag("tank_equipped").PerId();
// One text for all ships, where the mark below is a separate flag for each id.
inline constexpr engine::PreferenceKey UnlockedTanks = engine::StoredText("unlocked_tanks");
inline constexpr engine::PreferenceKey NewTankMark = engine::StoredFlag("new_tank_mark").PerId();

// Weapons and equipment.
inline constexpr engine::PreferenceKey WeaponsEnableFriendlyFire =
    engine::StoredFlag("weapons_enable_friendly_fire");  // Stored bare.
// WeaponPrefs asks for a level by ship and weapon, so the id used here has to tell both apart; the
// cards below are asked for by card type alone.
inline constexpr engine::PreferenceKey WeaponLevel = engine::StoredCount("weapon_level").PerId();
inline constexpr engine::PreferenceKey WeaponCards = engine::StoredCount("weapon_cards").PerId();
inline constexpr engine::PreferenceKey WeaponsUpgradeCount = engine::StoredCount("weapons_upgrade_count");
// What is owned is one value for the player and what is equipped is one value per ship, so a
// change that touches both takes two separate writes.
inline constexpr engine::PreferenceKey AllWeapons = engine::StoredText("all_weapons");
inline constexpr engine::PreferenceKey EquippedWeapons = engine::StoredText("equipped_weapons").PerId();
inline constexpr engine::PreferenceKey AllArtifacts = engine::StoredText("all_artifacts");
inline constexpr engine::PreferenceKey EquippedArtifacts = engine::StoredText("equipped_artifacts").PerId();
// Owned skins are kept per ship, unlike owned weapons and artifacts: GetAllSkins asks for a ship
// id where GetAllWeapons doesn't.
inline constexpr engine::PreferenceKey AllSkins = engine::StoredText("all_skins").PerId();
inline constexpr engine::PreferenceKey EquippedSkin = engine::StoredText("equipped_skin").PerId();
// The id stands for a book type, so the text that a type is turned into is part of the stored key
// and has to stay the same.
inline constexpr engine::PreferenceKey ExperienceBookCount =
    engine::StoredCount("experience_book_count").PerId();

// Progression.
inline constexpr engine::PreferenceKey ProgressionMedalsCount =
    engine::StoredCount("progression_medals_count");
// ProgressionPrefs reads this within 0 and the road's maximum level. That bound comes from the
// settings, so it can't be given here; the rank below is treated alike.
inline constexpr engine::PreferenceKey ProgressionLevel = engine::StoredCount("progression_level");
inline constexpr engine::PreferenceKey ProgressionRank = engine::StoredCount("progression_rank");
// The ids of the collected road rewards as one list. Its length serves as their number, so no
// separate count is stored for them.
inline constexpr engine::PreferenceKey ProgressionRewards = engine::StoredText("progression_rewards");
// Medals beyond the road's maximum; collecting an endless reward takes its price off this balance.
inline constexpr engine::PreferenceKey ProgressionEndlessMedalsCount =
    engine::StoredCount("progression_endless_medals_count");
// Derived from the endless medals and the collected endless rewards, but stored. It is worked out
// again only when added medals pass the road's maximum.
inline constexpr engine::PreferenceKey ProgressionEndlessCounter =
    engine::StoredCount("progression_endless_counter");
// ProgressionPrefs::Reset leaves this in place, so it goes on counting across resets and still
// enters the endless counter afterwards.
inline constexpr engine::PreferenceKey ProgressionEndlessRewardsCollected =
    engine::StoredCount("progression_endless_rewards_collected");

// Statistics and matchmaking.
inline constexpr engine::PreferenceKey TotalBattlesCount =
    engine::StoredCount("battle_statistic_total_battles_count");
inline constexpr engine::PreferenceKey TotalBattlesWon =
    engine::StoredCount("battle_statistic_total_battles_won");
// Of the two streaks, the one that fits the latest result grows and the other is set to 0.
inline constexpr engine::PreferenceKey WinStreak = engine::StoredCount("battle_statistic_win_streak");
inline constexpr engine::PreferenceKey LoseStreak = engine::StoredCount("battle_statistic_lose_streak");
// One map from ship id to record, so it has no PerId, and a counted battle writes the whole map
// again.
inline constexpr engine::PreferenceKey BattleStatisticByTank = engine::StoredText("battle_statistic_by_tank");
// Holds a plain ship id, whatever the name suggests. MatchmakingPrefs takes a missing key to mean
// that no ship has been selected.
inline constexpr engine::PreferenceKey LastSelectedTankConfig =
    engine::StoredText("last_selected_tank_config");
// An object kept as text for each ship, with the battles played in the mode and whether it is
// active.
inline constexpr engine::PreferenceKey MatchmakingUnlockTankMode =
    engine::StoredText("matchmaking_unlock_tank_mode").PerId();
// An object kept as text for each ship, with its AI difficulty and lose streak, so one ship's
// results don't change the difficulty of another.
inline constexpr engine::PreferenceKey RandomInsanityTanksBattleData =
    engine::StoredText("random_insanity_tanks_battle_data").PerId();

// Store.
// Each start adds one.
inline constexpr engine::PreferenceKey CurrentSessionKey =
    engine::StoredCount("current_session_key", engine::PreferenceKey::NoMost - 1);
inline constexpr engine::PreferenceKey StoreViewedItem = engine::StoredFlag("store_viewed_item").PerId();
inline constexpr engine::PreferenceKey StorePurchasedItem =
    engine::StoredFlag("store_purchased_item").PerId();
// Kept per id, whereas the daily deals further down share one registration date.
inline constexpr engine::PreferenceKey StoreOfferRegisteredDate =
    engine::StoredDate("store_offer_registered_date").PerId();
inline constexpr engine::PreferenceKey StoreOfferAvailable =
    engine::StoredFlag("store_offer_available").PerId();
inline constexpr engine::PreferenceKey StoreOfferActive = engine::StoredFlag("store_offer_active").PerId();
inline constexpr engine::PreferenceKey StoreOfferDeactivateSession =
    engine::StoredCount("store_offer_deactivate_session").PerId();
inline constexpr engine::PreferenceKey StoreDailyDealsRegisteredDate =
    engine::StoredDate("store_daily_deals_registered_date");
inline constexpr engine::PreferenceKey StoreLastSelectedDailyItems =
    engine::StoredText("store_last_selected_daily_items");
inline constexpr engine::PreferenceKey StoreLastCooldownUsageDate =
    engine::StoredDate("store_last_cooldown_usage_date").PerId();
inline constexpr engine::PreferenceKey StoreCooldownUsagesPerDay =
    engine::StoredCount("store_cooldown_usages_per_day").PerId();

// Advertising, chests and rewards.
inline constexpr engine::PreferenceKey LastRewardsRefreshDate =
    engine::StoredDate("last_rewards_refresh_date");
inline constexpr engine::PreferenceKey LastAllRewardsTakenDate =
    engine::StoredDate("last_all_rewards_taken_date");
inline constexpr engine::PreferenceKey ReceivedRewardsCount = engine::StoredCount("received_rewards_count");
// Open at both ends, so the range rules out no rank here and the reader has to test it against its
// own table.
inline constexpr engine::PreferenceKey LastRewardsRefreshPlayerRank = engine::StoredInteger(
    "last_rewards_refresh_player_rank", engine::PreferenceKey::NoLeast, engine::PreferenceKey::NoMost);
inline constexpr engine::PreferenceKey LastDateTimerSkipped = engine::StoredDate("last_date_timer_skipped");
inline constexpr engine::PreferenceKey RvWatcher = engine::StoredFlag("rv_watcher");
inline constexpr engine::PreferenceKey ChestRegisteredAdViews =
    engine::StoredCount("chest_registered_ad_views");
inline constexpr engine::PreferenceKey AdViewsChestGivenRewardsCount =
    engine::StoredCount("ad_views_chest_given_rewards_count");
inline constexpr engine::PreferenceKey AdChestGivenRewardsCount =
    engine::StoredCount("ad_chest_given_rewards_count");
inline constexpr engine::PreferenceKey RvWatchesCount = engine::StoredCount("rv_watches_count");
inline constexpr engine::PreferenceKey LastRvWatchesExpirationDate =
    engine::StoredDate("last_rv_watches_expiration_date");
inline constexpr engine::PreferenceKey ChestRvWatchesCount = engine::StoredCount("chest_rv_watches_count");
inline constexpr engine::PreferenceKey LastChestRvWatchesExpirationDate =
    engine::StoredDate("last_chest_rv_watches_expiration_date");
inline constexpr engine::PreferenceKey WinCount = engine::StoredCount("win_count");
inline constexpr engine::PreferenceKey FreeChestActive = engine::StoredFlag("free_chest_active");
inline constexpr engine::PreferenceKey RewardProbabilities = engine::StoredText("reward_probabilities");
inline constexpr engine::PreferenceKey RewardAvailableAmount = engine::StoredText("reward_available_amount");
// The tier, the reward id and the date are three separate values for an id. Storing them isn't one
// step, so a reader can meet one without the others.
inline constexpr engine::PreferenceKey LevelResultRewardTier =
    engine::StoredCount("level_result_reward_tier").PerId();
inline constexpr engine::PreferenceKey LevelResultRewardId =
    engine::StoredText("level_result_reward_id").PerId();
inline constexpr engine::PreferenceKey LevelResultRewardTierAvailableDate =
    engine::StoredDate("level_result_reward_tier_available_date").PerId();

// Tutorials, timers and overrides.
inline constexpr engine::PreferenceKey TutorialCompletedTutorials =
    engine::StoredText("tutorial_completed_tutorials");
inline constexpr engine::PreferenceKey UpgradeMergeHint = engine::StoredFlag("upgrade_merge_hint");
// The root already ends in an underscore and GetFinalKey adds another, so the id x gives timer__x
// after the prefix. Dropping either underscore would lose the timers already stored.
inline constexpr engine::PreferenceKey Timer = engine::StoredText("timer_").PerId();
// A plain string and not a PreferenceKey, as no single kind or range would describe its value.
inline constexpr auto OverrideDevContent = "override_dev_content__";  // The developer's, of any type.

// Every key above as stored, prefixed but for those stored bare.
std::vector<engine::PreferenceKey> StoredKeys();
}  // namespace PlayerPrefsKeys

}  // namespace game::meta
