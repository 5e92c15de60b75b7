/*
 * Turns key roots into the texts under which values are stored, either one value for the player or
 * one of many told apart by id. Single reads and writes get their key from GetFinalKey, while
 * StoredKeys gives a list of descriptors that keep their kind and range. Both put the same Prefix
 * in front, and they have to go on agreeing, or the list would describe keys that nothing reads or
 * writes.
 */
#include "game/meta/prefs/player_prefs_keys.h"

namespace game::meta {

std::string PlayerPrefsHelper::GetFinalKey(std::string_view keyRoot) {
    std::string key(Prefix);
    key += keyRoot;
    return key;
}

// The id follows the root after an underscore and the result goes through the one-argument form,
// so the prefix is added once: root tank_level with id a7 gives the prefix and then tank_level_a7.
// Neither part is checked for being empty.
std::string PlayerPrefsHelper::GetFinalKey(std::string_view keyRoot, std::string_view id) {
    std::string root(keyRoot);
    root += '_';
    root += id;
    return GetFinalKey(root);
}

std::vector<engine::PreferenceKey> PlayerPrefsKeys::StoredKeys() {
    // These are copies of the constants, so prefixing them below leaves the bare roots that
    // readers pass to GetFinalKey as they are.
    std::vector<engine::PreferenceKey> keys{
        IsFirstLaunch,
        LastBattleCompletedDate,
        PlayedBattlesCount,
        CurrentLoaderIndex,
        IsVibrationEnabled,
        IsMusicEnabled,
        IsSoundEnabled,
        FavoriteTanks,
        RemoteLoadingVersions,
        RemoteLoadingManifests,
        ExternalSettingsForceBuiltIn,
        SoftCurrencyCount,
        IncomeSoftCurrencyCount,
        HardCurrencyCount,
        ChargesCount,
        LastTimeChargesChanged,
        InfiniteChargesExpirationDate,
        LastTimeChargedForAds,
        CurrentTankId,
        TankCurrentSkin,
        TankLevel,
        TankCards,
        TanksUpgradeCount,
        TankExperience,
        TankPromotion,
        TankInstalledWeapons,
        TankEquipped,
        UnlockedTanks,
        NewTankMark,
        WeaponLevel,
        WeaponCards,
        WeaponsUpgradeCount,
        AllWeapons,
        EquippedWeapons,
        AllArtifacts,
        EquippedArtifacts,
        AllSkins,
        EquippedSkin,
        ExperienceBookCount,
        ProgressionMedalsCount,
        ProgressionLevel,
        ProgressionRank,
        ProgressionRewards,
        ProgressionEndlessMedalsCount,
        ProgressionEndlessCounter,
        ProgressionEndlessRewardsCollected,
        TotalBattlesCount,
        TotalBattlesWon,
        WinStreak,
        LoseStreak,
        BattleStatisticByTank,
        LastSelectedTankConfig,
        MatchmakingUnlockTankMode,
        RandomInsanityTanksBattleData,
        CurrentSessionKey,
        StoreViewedItem,
        StorePurchasedItem,
        StoreOfferRegisteredDate,
        StoreOfferAvailable,
        StoreOfferActive,
        StoreOfferDeactivateSession,
        StoreDailyDealsRegisteredDate,
        StoreLastSelectedDailyItems,
        StoreLastCooldownUsageDate,
        StoreCooldownUsagesPerDay,
        LastRewardsRefreshDate,
        LastAllRewardsTakenDate,
        ReceivedRewardsCount,
        LastRewardsRefreshPlayerRank,
        LastDateTimerSkipped,
        RvWatcher,
        ChestRegisteredAdViews,
        AdViewsChestGivenRewardsCount,
        AdChestGivenRewardsCount,
        RvWatchesCount,
        LastRvWatchesExpirationDate,
        ChestRvWatchesCount,
        LastChestRvWatchesExpirationDate,
        WinCount,
        FreeChestActive,
        RewardProbabilities,
        RewardAvailableAmount,
        LevelResultRewardTier,
        LevelResultRewardId,
        LevelResultRewardTierAvailableDate,
        TutorialCompletedTutorials,
        UpgradeMergeHint,
        Timer,
    };
    for (engine::PreferenceKey& key : keys) {
        key = key.After(PlayerPrefsHelper::Prefix);
    }
    // Added after the loop because this flag is stored without the prefix; in the list above it
    // would be given one and no longer match the stored key.
    keys.push_back(WeaponsEnableFriendlyFire);
    return keys;
}

}  // namespace game::meta
