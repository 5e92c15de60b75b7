#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"
#include "game/enums.h"

namespace game::content {
class DailyStoreSettings;
}

// The stored state of the store, the rewarded-video features, the chests and the reward pools. Dates are
// local times unless said otherwise.
namespace game::meta {

// What was viewed, bought and offered in the store, and when; the player prefs service owns it.
class StorePrefs {
public:
    // A registered date equal to it means that no timer was started.
    engine::DateTime DefaultRegisteredDate() const { return engine::DateTime::MinValue(); }

    int CurrentSession() const;
    void SetCurrentSession(int value);

    bool IsStoreItemViewed(std::string_view storeId) const;
    void SetStoreItemViewed(std::string_view storeId);
    bool IsStoreItemPurchased(std::string_view storeId) const;
    void SetStoreItemAsPurchased(std::string_view storeId);
    void ResetStoreItemAsPurchased(std::string_view storeId);

    engine::DateTime GetOfferRegisteredDate(std::string_view storeId) const;
    void SetOfferRegisteredDate(std::string_view storeId);  // Now.
    bool IsOfferAvailable(std::string_view storeId, bool defaultAvailability) const;
    void SetOfferAvailable(std::string_view storeId, bool value);
    bool IsOfferActive(std::string_view storeId) const;
    // Once the flag was ever written, whatever its value.
    bool HasOfferBeenActivated(std::string_view storeId) const;
    void SetOfferActive(std::string_view storeId, bool value);
    int GetOfferDeactivateSession(std::string_view storeId) const;
    void SetOfferDeactivateSession(std::string_view storeId, int session);

    engine::DateTime GetDailyDealsRegisteredDate() const;
    void SetDailyDealsRegisteredDate();  // Now.
    void SetLastSelectedDailyItems(const std::vector<content::DailyStoreSettings>& settingsCollection);
    std::optional<std::vector<content::DailyStoreSettings>> GetLastSelectedDailyItems() const;

    std::optional<engine::DateTime> GetLastCooldownUsageDate(std::string_view storeId) const;
    void SetLastCooldownUsageDate(std::string_view storeId, std::optional<engine::DateTime> dateTime);
    int GetCooldownUsagesPerDay(std::string_view storeId) const;
    void SetCooldownUsagesPerDay(std::string_view storeId, int count);
};

// The rewarded-video popup's rewards and refreshes; the player prefs service owns it.
class AdsPopupPrefs {
public:
    static constexpr int MaxSlotsCount = 4;

    engine::DateTime LastRewardsRefreshDate() const;
    void SetLastRewardsRefreshDate(engine::DateTime value);
    std::optional<engine::DateTime> LastAllRewardsTakenDate() const;
    void SetLastAllRewardsTakenDate(std::optional<engine::DateTime> value);
    int ReceivedRewardsCount() const;
    void SetReceivedRewardsCount(int value);
    int LastRewardsRefreshPlayerRank() const;  // The smallest integer before the first refresh.
    void SetLastRewardsRefreshPlayerRank(int value);
    engine::DateTime LastDateTimerSkipped() const;
    void SetLastDateTimerSkipped(engine::DateTime value);
};

// Whether the player ever watched a rewarded video to the end; the player prefs service owns it.
class AdsPrefs {
public:
    void SetRewardWatcher();
    bool IsRewardWatcher() const;
};

// The counts of the ad chests; the player prefs service owns it.
class AdChestPrefs {
public:
    int RegisteredAdViews() const;
    void SetRegisteredAdViews(int value);
    int AdViewsGivenRewardsCount() const;
    void SetAdViewsGivenRewardsCount(int value);
    int AdChestGivenRewardsCount() const;
    void SetAdChestGivenRewardsCount(int value);
};

// The result screen's videos, wins and free chest; the player prefs service owns it.
class ResultScreenPrefs {
public:
    int RvWatchesCount() const;
    void SetRvWatchesCount(int value);
    engine::DateTime LastRvWatchesExpirationDate() const;
    void SetLastRvWatchesExpirationDate(engine::DateTime value);
    int ChestRvWatchesCount() const;
    void SetChestRvWatchesCount(int value);
    engine::DateTime LastChestRvWatchesExpirationDate() const;
    void SetLastChestRvWatchesExpirationDate(engine::DateTime value);
    int WinCount() const;
    void SetWinCount(int value);
    bool FreeChestActive() const;
    void SetFreeChestActive(bool value);
};

// The current chance and the remaining amount of each reward pool line, by line id.
class RewardPoolPrefs {
public:
    int GetProbability(std::string_view rewardId, int defaultValue) const;
    void SetProbability(std::string_view rewardId, int newValue);
    int GetAvailableAmount(std::string_view rewardId, int defaultValue) const;
    void SetAvailableAmount(std::string_view rewardId, int newValue);
};

// The tiered result rewards of one game mode. Tier dates are universal times.
class ILevelResultRewardPrefs {
public:
    virtual ~ILevelResultRewardPrefs() = default;
    virtual int GetRewardTier() const = 0;
    virtual void SetRewardTier(int tier) = 0;
    virtual std::string GetRewardId() const = 0;
    virtual void SetRewardId(std::string_view id) = 0;
    virtual bool IsTierAvailable(int tier) const = 0;
    virtual void CollectTier(int tier) = 0;
    virtual int GetAvailableTiersCount() const = 0;
    // The maximum date when no tier is waiting.
    virtual engine::DateTime GetNearestTierAvailableDate() const = 0;
    virtual void ResetTiersAvailability() = 0;
};

// The result reward tiers of one game mode, each with its cooldown.
class LevelResultRewardPrefs final : public ILevelResultRewardPrefs {
public:
    LevelResultRewardPrefs(GameMode gameMode, float tierCooldownMinutes, int tiersCount);

    int GetRewardTier() const override;
    void SetRewardTier(int tier) override;
    std::string GetRewardId() const override;
    void SetRewardId(std::string_view id) override;
    bool IsTierAvailable(int tier) const override;
    void CollectTier(int tier) override;
    int GetAvailableTiersCount() const override;
    engine::DateTime GetNearestTierAvailableDate() const override;
    void ResetTiersAvailability() override;

private:
    std::string TierKey(int tier) const;

    std::string tierKey;
    std::string idKey;
    std::string modeName;
    float tierCooldownMinutes;
    int tiersCount;
};

// Stands in for a mode without result rewards; nothing creates it. Every operation throws
// framework::NotImplementedError().
class DummyLevelResultRewardPrefs final : public ILevelResultRewardPrefs {
public:
    int GetRewardTier() const override;
    void SetRewardTier(int tier) override;
    std::string GetRewardId() const override;
    void SetRewardId(std::string_view id) override;
    bool IsTierAvailable(int tier) const override;
    void CollectTier(int tier) override;
    int GetAvailableTiersCount() const override;
    engine::DateTime GetNearestTierAvailableDate() const override;
    void ResetTiersAvailability() override;
};

}  // namespace game::meta
