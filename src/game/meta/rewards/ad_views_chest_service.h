/*
 * Declares two chest offers that each pair a quota of rewards with a cooldown timer.
 * AdViewsChestService owns the store's module by value and initializes it during its own start-up,
 * so callers reach the module through the service. The initial field values stand wherever the
 * authored data sets nothing else.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "framework/startup/initializable_service.h"
#include "game/meta/rewards/chest_service.h"
#include "game/meta/timers/timer.h"

namespace game::meta {

// The store's ad chest with a cooldown of its own.
class AdChestModule final : public IAdChestModule {
public:
    static void Describe(engine::Schema<AdChestModule>& schema);

    // Creates the timer; must run before the quota is reached. AdViewsChestService calls it while
    // it initializes.
    void Initialize();
    bool IsCooldownActive() const override;
    engine::TimeSpan CooldownRemainingTime() const override;
    std::shared_ptr<Reward> GetReward() const override;
    void RegisterRewardAchieved() override;

private:
    std::string chestContentItemId;
    // Rewards in one round; the one that reaches this number starts the cooldown.
    int maxRewardsCount = 5;
    int cooldownHours = 6;
    // Null until Initialize; the cooldown queries then answer false and zero.
    std::unique_ptr<UpdatableTimer> timer;
};

// The free chest for watched videos, with the store's ad chest; the service container owns it.
class AdViewsChestService final : public engine::Component,
                                  public IAdViewsChestService,
                                  public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<IAdViewsChestService> InitQueue{3000};

    static void Describe(engine::Schema<AdViewsChestService>& schema);

    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;

    engine::Event<>& OnAdViewRegistered() override { return onAdViewRegistered; }
    int RequiredAdViews() const override { return requiredViews; }
    int RegisteredAdViews() const override;
    bool CanGiveReward() const override;
    bool IsCooldownActive() const override;
    engine::TimeSpan CooldownRemainingTime() const override;
    // The returned module lives inside this service and must not outlive it.
    IAdChestModule& AdChestModule() override { return adChestModule; }
    void RegisterRewardGiven() override;

    // One rewarded video watched to the end.
    void RegisterAdView();

private:
    engine::Event<> onAdViewRegistered;
    // Also the ceiling of the stored view count.
    int requiredViews = 10;
    // Counts chests, not views: with the defaults, two chests of 10 views each come before a
    // cooldown.
    int rewardsCountUntilCooldown = 2;
    int cooldownHours = 6;
    // Qualified with meta because the accessor of the same name hides the type inside this class.
    meta::AdChestModule adChestModule;
    std::unique_ptr<UpdatableTimer> timer;
};

}  // namespace game::meta
