/*
 * Counts watched rewarded videos towards a free chest and limits how many chests are given before
 * a cooldown. A successful video reaches RegisterAdView through the advertising event, and
 * CanGiveReward opens the chest once enough views are stored. After granting it, the caller
 * reports to RegisterRewardGiven, which clears the views and may start the timer. The store's ad
 * chest follows the same quota and cooldown pattern without counting views, and both keep their
 * counts in AdChestPrefs under separate values.
 */
#include "game/meta/rewards/ad_views_chest_service.h"

#include "engine/core/log.h"
#include "engine/scene/schema.h"
#include "framework/contracts/advertising.h"
#include "framework/services.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/store_prefs.h"
#include "game/meta/rewards/content_service.h"
#include "game/services/cached_services.h"

namespace game::meta {
namespace {

namespace CachedServices = services::CachedServices;

AdChestPrefs& Prefs() {
    return CachedServices::PlayerPrefs()->GetAdChestPrefs();
}

constexpr auto CooldownRefusal = "Reward cannot be given while cooldown";

}  // namespace

// The timer is left out of the schema because Initialize creates it at run time.
void AdChestModule::Describe(engine::Schema<AdChestModule>& schema) {
    schema.Field("chestContentItemId", &AdChestModule::chestContentItemId)
        .Field("maxRewardsCount", &AdChestModule::maxRewardsCount)
        .Field("cooldownHours", &AdChestModule::cooldownHours);
}

void AdChestModule::Initialize() {
    timer = std::make_unique<UpdatableTimer>("ad_chest_cooldown");
}

// False before Initialize, when there is no timer yet, and also while the timer is not valid.
bool AdChestModule::IsCooldownActive() const {
    return timer && timer->IsValid() && !timer->IsTimeExpired();
}

engine::TimeSpan AdChestModule::CooldownRemainingTime() const {
    return timer ? timer->RemainingTime() : engine::TimeSpan::Zero();
}

// Asking for the reward uses up none of the quota; the count moves in RegisterRewardAchieved,
// which the caller runs once the reward is achieved.
std::shared_ptr<Reward> AdChestModule::GetReward() const {
    return CachedServices::Content()->GenerateReward(chestContentItemId, 1);
}

// Initialize must have run, because reaching the quota starts the timer. With the default quota of
// 5, rewards one to four store their count, and the fifth starts the cooldown and puts the count
// back to 0.
void AdChestModule::RegisterRewardAchieved() {
    if (IsCooldownActive()) {
        engine::LogError(CooldownRefusal);
        return;
    }
    const int given = Prefs().AdChestGivenRewardsCount() + 1;
    if (given >= maxRewardsCount) {
        timer->StartHours(cooldownHours);
        Prefs().SetAdChestGivenRewardsCount(0);
    } else {
        Prefs().SetAdChestGivenRewardsCount(given);
    }
}

void AdViewsChestService::Describe(engine::Schema<AdViewsChestService>& schema) {
    schema.Field("requiredViews", &AdViewsChestService::requiredViews)
        .Field("rewardsCountUntilCooldown", &AdViewsChestService::rewardsCountUntilCooldown)
        .Field("cooldownHours", &AdViewsChestService::cooldownHours)
        .Field("adChestModule", &AdViewsChestService::adChestModule);
}

void AdViewsChestService::InitializeService(framework::IServiceContainer& /*container*/,
                                            OnComplete onComplete, OnError /*onError*/) {
    // Without an advertising manager no views arrive from ads, but start-up still completes.
    if (const auto ads = framework::Services::AdvertisingManager()) {
        ads->OnAdHide.Add(this, [this](framework::AdModule module, framework::AdActionResultType result) {
            // Other ad kinds, and videos that did not end in success, earn no view.
            if (module == framework::AdModule::RewardedVideo &&
                result == framework::AdActionResultType::Success) {
                RegisterAdView();
            }
        });
    }
    timer = std::make_unique<UpdatableTimer>("ad_views_chest_cooldown");
    adChestModule.Initialize();
    onComplete();
}

int AdViewsChestService::RegisteredAdViews() const {
    return Prefs().RegisteredAdViews();
}

bool AdViewsChestService::IsCooldownActive() const {
    return timer && timer->IsValid() && !timer->IsTimeExpired();
}

engine::TimeSpan AdViewsChestService::CooldownRemainingTime() const {
    return timer ? timer->RemainingTime() : engine::TimeSpan::Zero();
}

// Both conditions are needed: enough stored views do not open the chest while the cooldown runs.
bool AdViewsChestService::CanGiveReward() const {
    return RegisteredAdViews() >= requiredViews && !IsCooldownActive();
}

// A view during the cooldown is dropped: it is neither stored for later nor announced.
void AdViewsChestService::RegisterAdView() {
    if (IsCooldownActive()) {
        return;
    }
    // The count stops at the goal, so with 10 required an eleventh view leaves it at 10. The event
    // is raised all the same.
    Prefs().SetRegisteredAdViews(std::clamp(RegisteredAdViews() + 1, 0, requiredViews));
    onAdViewRegistered.Raise();
}

void AdViewsChestService::RegisterRewardGiven() {
    if (IsCooldownActive()) {
        engine::LogError(CooldownRefusal);
        return;
    }
    const int given = Prefs().AdViewsGivenRewardsCount() + 1;
    // Views are cleared for each chest, whether or not a cooldown follows, so the next chest
    // starts from 0.
    Prefs().SetRegisteredAdViews(0);
    // With the default of 2, the first chest stores a count of 1, and the second starts the
    // cooldown and resets the count for the next round.
    if (given >= rewardsCountUntilCooldown) {
        timer->StartHours(cooldownHours);
        Prefs().SetAdViewsGivenRewardsCount(0);
    } else {
        Prefs().SetAdViewsGivenRewardsCount(given);
    }
}

}  // namespace game::meta
