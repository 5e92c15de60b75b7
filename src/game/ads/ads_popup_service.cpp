/*
 * Runs the reward ladder from a few values in the player preferences, keeping no state of its own.
 * The number of rewards received is also the index of the current slot. GetReward draws without
 * advancing, MarkRewardReceived advances and starts the cooldown after the last slot, and
 * RefreshRewardsForced sets the ladder back to its start. A repeating check decides when that
 * reset is due.
 */
#include "game/ads/ads_popup_service.h"

#include "engine/animation/tween.h"
#include "engine/core/clock.h"
#include "engine/core/text.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/common_prefs.h"
#include "game/meta/prefs/store_prefs.h"
#include "game/meta/progression/progression_service.h"
#include "game/meta/rewards/content_service.h"
#include "game/services/cached_services.h"

namespace game::ads {
namespace {

namespace CachedServices = services::CachedServices;

// Compared with "greater than", so the popup opens after the third battle, not the second.
constexpr int BattlesBeforeAvailable = 2;

engine::DateTime Now() {
    return engine::Time().Now();
}

int CurrentRank() {
    const auto progression = CachedServices::ProgressionService();
    return progression ? progression->Rank() : 0;
}

}  // namespace

// Indexed by the number of claims, so it needs a name for each slot up to MaxSlotsCount.
const std::vector<std::string> AdsPopupService::RewardPoolNames{"RV_SLOT_1", "RV_SLOT_2", "RV_SLOT_3",
                                                                "RV_SLOT_4"};

meta::AdsPopupPrefs& AdsPopupService::Prefs() {
    return CachedServices::PlayerPrefs()->AdsPopup();
}

void AdsPopupService::InitializeService(framework::IServiceContainer&, OnComplete onComplete, OnError) {
    engine::DelayedCall(this, RewardsRefreshInterval, {this, &AdsPopupService::CheckRefresh})
        .SetLoops(engine::Tween::Endless);
    // Checks at once instead of waiting for the first tick, so the ladder is up to date before
    // completion is reported.
    CheckRefresh();
    onComplete();
}

void AdsPopupService::CheckRefresh() {
    const meta::AdsPopupPrefs& prefs = Prefs();
    const engine::DateTime now = Now();
    bool isDue = false;
    // A full ladder waits by the hour: finished at 10:00, it is due once 16:00 has passed. An
    // unfinished one goes by calendar date: refreshed at 23:59, it is due a minute later.
    if (const auto allTaken = prefs.LastAllRewardsTakenDate()) {
        isDue = (now - *allTaken).TotalHours() > CooldownHours;
    } else {
        isDue = (now.Date() - prefs.LastRewardsRefreshDate().Date()).TotalDays() > 0;
    }
    if (isDue) {
        RefreshRewardsForced();
    }
}

void AdsPopupService::RefreshRewardsForced() {
    meta::AdsPopupPrefs& prefs = Prefs();
    prefs.SetLastRewardsRefreshPlayerRank(CurrentRank());
    prefs.SetLastRewardsRefreshDate(Now());
    prefs.SetLastAllRewardsTakenDate(std::nullopt);
    prefs.SetReceivedRewardsCount(0);
    // Raised last, so that listeners already read slot 0 and no cooldown.
    OnRewardsRefreshed.Raise();
}

bool AdsPopupService::HasCooldown() const {
    return Prefs().LastAllRewardsTakenDate().has_value();
}

engine::TimeSpan AdsPopupService::CooldownRemainingTime() const {
    const auto allTaken = Prefs().LastAllRewardsTakenDate();
    if (!allTaken) {
        throw AdsPopupException("Cooldown timer is not available");
    }
    // Finished at 10:00 and read at 14:30, this gives 1:30. It drops below zero between the end of
    // the cooldown and the next check.
    return *allTaken + engine::TimeSpan::FromHours(CooldownHours) - Now();
}

int AdsPopupService::CurrentSlotIndex() const {
    return Prefs().ReceivedRewardsCount();
}

int AdsPopupService::MaxSlotsCount() const {
    return meta::AdsPopupPrefs::MaxSlotsCount;
}

bool AdsPopupService::IsAvailable() const {
    const auto prefs = CachedServices::PlayerPrefs();
    return prefs && prefs->Common().PlayedBattlesCount() > BattlesBeforeAvailable;
}

bool AdsPopupService::IsSkipTimerButtonAvailable() const {
    return HasCooldown() && (Now().Date() - Prefs().LastDateTimerSkipped().Date()).TotalDays() > 0;
}

// After the last claim the index equals MaxSlotsCount, so drawing and claiming both throw until a
// refresh.
void AdsPopupService::CheckSlotIndex() const {
    const int index = CurrentSlotIndex();
    if (index < 0 || index >= MaxSlotsCount()) {
        throw AdsPopupException(
            engine::Format("Incorrect current slot index (current: {0}, max: {1})", index, MaxSlotsCount()));
    }
}

std::shared_ptr<meta::Reward> AdsPopupService::GetReward() {
    CheckSlotIndex();
    return CachedServices::Content()->GetPoolReward(
        RewardPoolNames[static_cast<std::size_t>(CurrentSlotIndex())],
        CachedServices::Tanks()->GetAllUnlockedWeaponsIds());
}

void AdsPopupService::MarkRewardReceived() {
    CheckSlotIndex();
    meta::AdsPopupPrefs& prefs = Prefs();
    const int received = CurrentSlotIndex() + 1;
    prefs.SetReceivedRewardsCount(received);
    if (received >= MaxSlotsCount()) {
        prefs.SetLastAllRewardsTakenDate(Now());
    }
}

// Stores only the date, which hides the button until the next calendar day; the cooldown itself
// ends through RefreshRewardsForced.
void AdsPopupService::MarkSkipTimerButtonUsed() {
    Prefs().SetLastDateTimerSkipped(Now());
}

int AdsPopupService::LastRewardsRefreshPlayerRank() const {
    const int stored = Prefs().LastRewardsRefreshPlayerRank();
    return stored < 0 ? CurrentRank() : stored;
}

const std::vector<std::string>& AdsRewardPools::RewardPools() const {
    return services::CachedServices::AdsPopupService()->RewardPools();
}

}  // namespace game::ads
