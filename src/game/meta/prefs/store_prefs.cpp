/*
 * Reads and writes small pieces of player state in the framework's key-value prefs, one entry or
 * one map for each fact. The classes hold no copies of the stored values, so a getter goes back to
 * the store each time and sees what the matching setter last wrote, provided both build the same
 * key. Missing optional dates are expressed by the absence of the key, and per-reward numbers
 * share one map per kind. The tier rewards add logic on top: collecting a tier stores the moment
 * it opens again, and the availability queries compare that moment with the current universal
 * time.
 */
#include "game/meta/prefs/store_prefs.h"

#include <climits>
#include <map>

#include "engine/core/clock.h"
#include "engine/core/describe.h"
#include "engine/core/enum.h"
#include "engine/core/text.h"
#include "framework/custom_player_prefs.h"
#include "framework/errors.h"
#include "game/content/settings/store_settings.h"
#include "game/meta/prefs/player_prefs_keys.h"

namespace game::meta {
namespace {

using Prefs = framework::CustomPlayerPrefs;
using IntMap = std::map<std::string, int, std::less<>>;

// Keys in this file start from one of these two overloads, so a change in the mapping would leave
// values saved under the former keys unread.
std::string Key(std::string_view root) {
    return PlayerPrefsHelper::GetFinalKey(root);
}
// Gives each id an entry of its own under the root, so writing one store item leaves the others
// untouched.
std::string Key(std::string_view root, std::string_view id) {
    return PlayerPrefsHelper::GetFinalKey(root, id);
}

// Asks for the key first, so that "never written" comes back as an empty optional and cannot be
// confused with some stored date.
std::optional<engine::DateTime> GetOptionalDate(const std::string& key) {
    if (!Prefs::HasKey(key)) {
        return std::nullopt;
    }
    return Prefs::GetDateTime(key);
}

void SetOptionalDate(const std::string& key, std::optional<engine::DateTime> value) {
    if (value) {
        Prefs::SetDateTime(key, *value);
    } else {
        // Deleting the key is what makes GetOptionalDate return an empty optional again; writing
        // any placeholder date would read back as a real one.
        Prefs::DeleteKey(key);
    }
}

// The default serves only ids absent from the map. A stored 0 is returned as 0, so an amount that
// has run out does not jump back to its default.
int GetFromMap(const std::string& key, std::string_view id, int defaultValue) {
    const auto map = Prefs::GetObjectValue<IntMap>(key);
    // The map's transparent std::less<> lets find take the string_view directly, without building
    // a std::string.
    const auto found = map.find(id);
    return found == map.end() ? defaultValue : found->second;
}

// Rewrites the whole map to change one entry: read, replace or add, store. The other ids survive
// because they are read first, and a change made to the map between the read and the write would
// be lost.
void SetInMap(const std::string& key, std::string_view id, int value) {
    auto map = Prefs::GetObjectValue<IntMap>(key);
    map.insert_or_assign(std::string(id), value);
    Prefs::SetObjectValue(key, map);
}

}  // namespace

int StorePrefs::CurrentSession() const {
    return Prefs::GetInt(Key(PlayerPrefsKeys::CurrentSessionKey));
}
void StorePrefs::SetCurrentSession(int value) {
    Prefs::SetInt(Key(PlayerPrefsKeys::CurrentSessionKey), value);
}

bool StorePrefs::IsStoreItemViewed(std::string_view storeId) const {
    return Prefs::GetBool(Key(PlayerPrefsKeys::StoreViewedItem, storeId));
}
void StorePrefs::SetStoreItemViewed(std::string_view storeId) {
    Prefs::SetBool(Key(PlayerPrefsKeys::StoreViewedItem, storeId), true);
}
bool StorePrefs::IsStoreItemPurchased(std::string_view storeId) const {
    return Prefs::GetBool(Key(PlayerPrefsKeys::StorePurchasedItem, storeId));
}
void StorePrefs::SetStoreItemAsPurchased(std::string_view storeId) {
    Prefs::SetBool(Key(PlayerPrefsKeys::StorePurchasedItem, storeId), true);
}
// Writes false instead of deleting the key, and leaves the viewed flag as it was, since that has
// its own entry.
void StorePrefs::ResetStoreItemAsPurchased(std::string_view storeId) {
    Prefs::SetBool(Key(PlayerPrefsKeys::StorePurchasedItem, storeId), false);
}

engine::DateTime StorePrefs::GetOfferRegisteredDate(std::string_view storeId) const {
    return Prefs::GetDateTime(Key(PlayerPrefsKeys::StoreOfferRegisteredDate, storeId));
}
void StorePrefs::SetOfferRegisteredDate(std::string_view storeId) {
    // Uses the clock's Now, whereas the reward tiers further down use UtcNow. Comparing this date
    // with a universal one would be off by the local offset. A repeated call replaces the earlier
    // date and so restarts whatever is measured from it.
    Prefs::SetDateTime(Key(PlayerPrefsKeys::StoreOfferRegisteredDate, storeId), engine::Time().Now());
}
// The default comes from the caller on each call and is not written back, so two callers passing
// different defaults can get different answers until SetOfferAvailable is called.
bool StorePrefs::IsOfferAvailable(std::string_view storeId, bool defaultAvailability) const {
    return Prefs::GetBool(Key(PlayerPrefsKeys::StoreOfferAvailable, storeId), defaultAvailability);
}
void StorePrefs::SetOfferAvailable(std::string_view storeId, bool value) {
    Prefs::SetBool(Key(PlayerPrefsKeys::StoreOfferAvailable, storeId), value);
}
bool StorePrefs::IsOfferActive(std::string_view storeId) const {
    return Prefs::GetBool(Key(PlayerPrefsKeys::StoreOfferActive, storeId));
}
bool StorePrefs::HasOfferBeenActivated(std::string_view storeId) const {
    // Tests for the key, not the value: after SetOfferActive(id, false), IsOfferActive is false
    // while this is true. Deactivating by deleting the key would erase that history.
    return Prefs::HasKey(Key(PlayerPrefsKeys::StoreOfferActive, storeId));
}
void StorePrefs::SetOfferActive(std::string_view storeId, bool value) {
    Prefs::SetBool(Key(PlayerPrefsKeys::StoreOfferActive, storeId), value);
}
int StorePrefs::GetOfferDeactivateSession(std::string_view storeId) const {
    return Prefs::GetInt(Key(PlayerPrefsKeys::StoreOfferDeactivateSession, storeId));
}
void StorePrefs::SetOfferDeactivateSession(std::string_view storeId, int session) {
    Prefs::SetInt(Key(PlayerPrefsKeys::StoreOfferDeactivateSession, storeId), session);
}

engine::DateTime StorePrefs::GetDailyDealsRegisteredDate() const {
    return Prefs::GetDateTime(Key(PlayerPrefsKeys::StoreDailyDealsRegisteredDate));
}
void StorePrefs::SetDailyDealsRegisteredDate() {
    Prefs::SetDateTime(Key(PlayerPrefsKeys::StoreDailyDealsRegisteredDate), engine::Time().Now());
}
// The list is stored as one value, so each call replaces the previous selection as a whole.
void StorePrefs::SetLastSelectedDailyItems(
    const std::vector<content::DailyStoreSettings>& settingsCollection) {
    Prefs::SetObjectValue(Key(PlayerPrefsKeys::StoreLastSelectedDailyItems), settingsCollection);
}
std::optional<std::vector<content::DailyStoreSettings>> StorePrefs::GetLastSelectedDailyItems() const {
    // Asking for an optional vector lets the result keep "nothing selected yet" apart from an
    // empty selection.
    return Prefs::GetObjectValue<std::optional<std::vector<content::DailyStoreSettings>>>(
        Key(PlayerPrefsKeys::StoreLastSelectedDailyItems));
}

std::optional<engine::DateTime> StorePrefs::GetLastCooldownUsageDate(std::string_view storeId) const {
    return GetOptionalDate(Key(PlayerPrefsKeys::StoreLastCooldownUsageDate, storeId));
}
// An empty optional removes the date. The usage count has a separate key and is not changed here.
void StorePrefs::SetLastCooldownUsageDate(std::string_view storeId,
                                          std::optional<engine::DateTime> dateTime) {
    SetOptionalDate(Key(PlayerPrefsKeys::StoreLastCooldownUsageDate, storeId), dateTime);
}
int StorePrefs::GetCooldownUsagesPerDay(std::string_view storeId) const {
    return Prefs::GetInt(Key(PlayerPrefsKeys::StoreCooldownUsagesPerDay, storeId));
}
// Stores the bare number without a day beside it; nothing here returns it to 0 when a new day
// begins.
void StorePrefs::SetCooldownUsagesPerDay(std::string_view storeId, int count) {
    Prefs::SetInt(Key(PlayerPrefsKeys::StoreCooldownUsagesPerDay, storeId), count);
}

engine::DateTime AdsPopupPrefs::LastRewardsRefreshDate() const {
    return Prefs::GetDateTime(Key(PlayerPrefsKeys::LastRewardsRefreshDate));
}
void AdsPopupPrefs::SetLastRewardsRefreshDate(engine::DateTime value) {
    Prefs::SetDateTime(Key(PlayerPrefsKeys::LastRewardsRefreshDate), value);
}
std::optional<engine::DateTime> AdsPopupPrefs::LastAllRewardsTakenDate() const {
    return GetOptionalDate(Key(PlayerPrefsKeys::LastAllRewardsTakenDate));
}
void AdsPopupPrefs::SetLastAllRewardsTakenDate(std::optional<engine::DateTime> value) {
    SetOptionalDate(Key(PlayerPrefsKeys::LastAllRewardsTakenDate), value);
}
int AdsPopupPrefs::ReceivedRewardsCount() const {
    return Prefs::GetInt(Key(PlayerPrefsKeys::ReceivedRewardsCount));
}
void AdsPopupPrefs::SetReceivedRewardsCount(int value) {
    Prefs::SetInt(Key(PlayerPrefsKeys::ReceivedRewardsCount), value);
}
int AdsPopupPrefs::LastRewardsRefreshPlayerRank() const {
    // INT_MIN lies below any ordinary rank, so before the first write a check for a rank higher
    // than the stored one succeeds, even for rank 0.
    return Prefs::GetInt(Key(PlayerPrefsKeys::LastRewardsRefreshPlayerRank), INT_MIN);
}
void AdsPopupPrefs::SetLastRewardsRefreshPlayerRank(int value) {
    Prefs::SetInt(Key(PlayerPrefsKeys::LastRewardsRefreshPlayerRank), value);
}
engine::DateTime AdsPopupPrefs::LastDateTimerSkipped() const {
    return Prefs::GetDateTime(Key(PlayerPrefsKeys::LastDateTimerSkipped));
}
void AdsPopupPrefs::SetLastDateTimerSkipped(engine::DateTime value) {
    Prefs::SetDateTime(Key(PlayerPrefsKeys::LastDateTimerSkipped), value);
}

void AdsPrefs::SetRewardWatcher() {
    // Only true is ever written, so within this class the flag goes one way and repeated calls
    // change nothing.
    Prefs::SetBool(Key(PlayerPrefsKeys::RvWatcher), true);
}
bool AdsPrefs::IsRewardWatcher() const {
    return Prefs::GetBool(Key(PlayerPrefsKeys::RvWatcher));
}

int AdChestPrefs::RegisteredAdViews() const {
    return Prefs::GetInt(Key(PlayerPrefsKeys::ChestRegisteredAdViews));
}
void AdChestPrefs::SetRegisteredAdViews(int value) {
    Prefs::SetInt(Key(PlayerPrefsKeys::ChestRegisteredAdViews), value);
}
int AdChestPrefs::AdViewsGivenRewardsCount() const {
    return Prefs::GetInt(Key(PlayerPrefsKeys::AdViewsChestGivenRewardsCount));
}
void AdChestPrefs::SetAdViewsGivenRewardsCount(int value) {
    Prefs::SetInt(Key(PlayerPrefsKeys::AdViewsChestGivenRewardsCount), value);
}
int AdChestPrefs::AdChestGivenRewardsCount() const {
    return Prefs::GetInt(Key(PlayerPrefsKeys::AdChestGivenRewardsCount));
}
void AdChestPrefs::SetAdChestGivenRewardsCount(int value) {
    Prefs::SetInt(Key(PlayerPrefsKeys::AdChestGivenRewardsCount), value);
}

int ResultScreenPrefs::RvWatchesCount() const {
    return Prefs::GetInt(Key(PlayerPrefsKeys::RvWatchesCount));
}
// The count and its expiration date are independent entries; passing that date does not clear the
// count by itself.
void ResultScreenPrefs::SetRvWatchesCount(int value) {
    Prefs::SetInt(Key(PlayerPrefsKeys::RvWatchesCount), value);
}
engine::DateTime ResultScreenPrefs::LastRvWatchesExpirationDate() const {
    return Prefs::GetDateTime(Key(PlayerPrefsKeys::LastRvWatchesExpirationDate));
}
void ResultScreenPrefs::SetLastRvWatchesExpirationDate(engine::DateTime value) {
    Prefs::SetDateTime(Key(PlayerPrefsKeys::LastRvWatchesExpirationDate), value);
}
int ResultScreenPrefs::ChestRvWatchesCount() const {
    return Prefs::GetInt(Key(PlayerPrefsKeys::ChestRvWatchesCount));
}
void ResultScreenPrefs::SetChestRvWatchesCount(int value) {
    Prefs::SetInt(Key(PlayerPrefsKeys::ChestRvWatchesCount), value);
}
engine::DateTime ResultScreenPrefs::LastChestRvWatchesExpirationDate() const {
    return Prefs::GetDateTime(Key(PlayerPrefsKeys::LastChestRvWatchesExpirationDate));
}
void ResultScreenPrefs::SetLastChestRvWatchesExpirationDate(engine::DateTime value) {
    Prefs::SetDateTime(Key(PlayerPrefsKeys::LastChestRvWatchesExpirationDate), value);
}
int ResultScreenPrefs::WinCount() const {
    return Prefs::GetInt(Key(PlayerPrefsKeys::WinCount));
}
void ResultScreenPrefs::SetWinCount(int value) {
    Prefs::SetInt(Key(PlayerPrefsKeys::WinCount), value);
}
bool ResultScreenPrefs::FreeChestActive() const {
    return Prefs::GetBool(Key(PlayerPrefsKeys::FreeChestActive));
}
void ResultScreenPrefs::SetFreeChestActive(bool value) {
    Prefs::SetBool(Key(PlayerPrefsKeys::FreeChestActive), value);
}

int RewardPoolPrefs::GetProbability(std::string_view rewardId, int defaultValue) const {
    return GetFromMap(Key(PlayerPrefsKeys::RewardProbabilities), rewardId, defaultValue);
}
void RewardPoolPrefs::SetProbability(std::string_view rewardId, int newValue) {
    SetInMap(Key(PlayerPrefsKeys::RewardProbabilities), rewardId, newValue);
}
// Amounts and probabilities live in separate maps, so an id may have a stored value in one and
// still use the default in the other.
int RewardPoolPrefs::GetAvailableAmount(std::string_view rewardId, int defaultValue) const {
    return GetFromMap(Key(PlayerPrefsKeys::RewardAvailableAmount), rewardId, defaultValue);
}
void RewardPoolPrefs::SetAvailableAmount(std::string_view rewardId, int newValue) {
    SetInMap(Key(PlayerPrefsKeys::RewardAvailableAmount), rewardId, newValue);
}

// The mode name becomes part of each key, which keeps the modes' tiers apart; two objects made for
// the same mode share the same stored state.
LevelResultRewardPrefs::LevelResultRewardPrefs(GameMode gameMode, float tierCooldownMinutes, int tiersCount)
    : modeName(engine::EnumName(gameMode)), tierCooldownMinutes(tierCooldownMinutes), tiersCount(tiersCount) {
    // Both keys are assigned in the body because they are declared before modeName: in the
    // initializer list they would be built first and read a string not yet constructed.
    tierKey = engine::Format("{0}_{1}", Key(PlayerPrefsKeys::LevelResultRewardTier), modeName);
    idKey = engine::Format("{0}_{1}", Key(PlayerPrefsKeys::LevelResultRewardId), modeName);
}

// The mode and tier index follow the root, so tier 2 ends in "_tier2" after the mode name.
// Changing the format would orphan stored dates, and those tiers would then count as available.
std::string LevelResultRewardPrefs::TierKey(int tier) const {
    return engine::Format("{0}_{1}_tier{2}", Key(PlayerPrefsKeys::LevelResultRewardTierAvailableDate),
                          modeName, tier);
}

int LevelResultRewardPrefs::GetRewardTier() const {
    return Prefs::GetInt(tierKey);
}
void LevelResultRewardPrefs::SetRewardTier(int tier) {
    Prefs::SetInt(tierKey, tier);
}
std::string LevelResultRewardPrefs::GetRewardId() const {
    return Prefs::GetString(idKey);
}
void LevelResultRewardPrefs::SetRewardId(std::string_view id) {
    Prefs::SetString(idKey, id);
}

// A tier never collected has no date and is available at once. The bound is inclusive: a tier
// stored for 12:30 is closed at 12:29 and open at exactly 12:30. The index is not checked against
// tiersCount.
bool LevelResultRewardPrefs::IsTierAvailable(int tier) const {
    const auto date = GetOptionalDate(TierKey(tier));
    return !date || engine::Time().UtcNow() >= *date;
}

// Stores the end of the cooldown, not the time of collection: with 30 minutes, collecting at 12:00
// stores 12:30. A later change of the cooldown length therefore doesn't move dates already stored.
// Availability isn't checked, so collecting a waiting tier restarts its cooldown from now.
void LevelResultRewardPrefs::CollectTier(int tier) {
    Prefs::SetDateTime(TierKey(tier), engine::Time().UtcNow().AddMinutes(tierCooldownMinutes));
}

int LevelResultRewardPrefs::GetAvailableTiersCount() const {
    int count = 0;
    for (int tier = 0; tier < tiersCount; ++tier) {
        count += IsTierAvailable(tier) ? 1 : 0;
    }
    return count;
}

engine::DateTime LevelResultRewardPrefs::GetNearestTierAvailableDate() const {
    // One reading of the clock serves the whole loop, so the tiers are all judged against the same
    // instant.
    const engine::DateTime now = engine::Time().UtcNow();
    engine::DateTime nearest = engine::DateTime::MaxValue();
    for (int tier = 0; tier < tiersCount; ++tier) {
        const auto date = GetOptionalDate(TierKey(tier));
        // Skips tiers without a date and those already open, then keeps the earliest. At 12:00,
        // with dates 11:50, 12:20 and 12:05, the first is passed over, 12:20 is taken, and 12:05
        // replaces it.
        if (date && *date >= now && *date < nearest) {
            nearest = *date;
        }
    }
    return nearest;
}

// Opens the tiers by storing the current instant, which passes the inclusive test in
// IsTierAvailable straight away. The reward tier and reward id are left as they are.
void LevelResultRewardPrefs::ResetTiersAvailability() {
    const engine::DateTime now = engine::Time().UtcNow();
    for (int tier = 0; tier < tiersCount; ++tier) {
        Prefs::SetDateTime(TierKey(tier), now);
    }
}

int DummyLevelResultRewardPrefs::GetRewardTier() const {
    throw framework::NotImplementedError();
}
void DummyLevelResultRewardPrefs::SetRewardTier(int) {
    throw framework::NotImplementedError();
}
std::string DummyLevelResultRewardPrefs::GetRewardId() const {
    throw framework::NotImplementedError();
}
void DummyLevelResultRewardPrefs::SetRewardId(std::string_view) {
    throw framework::NotImplementedError();
}
bool DummyLevelResultRewardPrefs::IsTierAvailable(int) const {
    throw framework::NotImplementedError();
}
void DummyLevelResultRewardPrefs::CollectTier(int) {
    throw framework::NotImplementedError();
}
// Throwing avoids a misleading answer: a returned 0 would look like a mode whose tiers are all on
// cooldown.
int DummyLevelResultRewardPrefs::GetAvailableTiersCount() const {
    throw framework::NotImplementedError();
}
engine::DateTime DummyLevelResultRewardPrefs::GetNearestTierAvailableDate() const {
    throw framework::NotImplementedError();
}
void DummyLevelResultRewardPrefs::ResetTiersAvailability() {
    throw framework::NotImplementedError();
}

}  // namespace game::meta
