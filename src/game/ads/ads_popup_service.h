#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/owner.h"
#include "framework/startup/initializable_service.h"
#include "game/meta/rewards/ads_reward_pools.h"

namespace game::meta {
class AdsPopupPrefs;
class Reward;
}  // namespace game::meta

namespace game::ads {

// clang-format off
struct AdsPopupException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

// The main screen's ladder of four rewards, one rewarded video each: which slot is current, what it draws
// from, and when the ladder starts again.
class IAdsPopupService {
public:
    engine::Event<> OnRewardsRefreshed;

    virtual ~IAdsPopupService() = default;
    virtual const std::vector<std::string>& RewardPools() const = 0;
    virtual bool HasCooldown() const = 0;
    // May be negative. Throws AdsPopupException without a cooldown.
    virtual engine::TimeSpan CooldownRemainingTime() const = 0;
    virtual int CurrentSlotIndex() const = 0;
    virtual int MaxSlotsCount() const = 0;
    virtual bool IsAvailable() const = 0;
    virtual bool IsSkipTimerButtonAvailable() const = 0;
    // Draws the current slot's reward anew; the caller applies it.
    virtual std::shared_ptr<meta::Reward> GetReward() = 0;
    virtual void MarkRewardReceived() = 0;
    virtual void MarkSkipTimerButtonUsed() = 0;
    virtual void RefreshRewardsForced() = 0;
};

// Refreshes the ladder once a calendar day, or 6 hours after the fourth claim; checks every second of game
// time, so not while the game is paused.
class AdsPopupService final : public engine::Owner,
                              public IAdsPopupService,
                              public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<IAdsPopupService> InitQueue{3005};
    static constexpr float RewardsRefreshInterval = 1;  // Seconds.
    static constexpr double CooldownHours = 6;
    static const std::vector<std::string> RewardPoolNames;

    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;

    const std::vector<std::string>& RewardPools() const override { return RewardPoolNames; }
    bool HasCooldown() const override;
    engine::TimeSpan CooldownRemainingTime() const override;
    int CurrentSlotIndex() const override;
    int MaxSlotsCount() const override;
    bool IsAvailable() const override;
    bool IsSkipTimerButtonAvailable() const override;
    std::shared_ptr<meta::Reward> GetReward() override;
    void MarkRewardReceived() override;
    void MarkSkipTimerButtonUsed() override;
    void RefreshRewardsForced() override;

    // The rank at the last refresh, or the current one before any.
    int LastRewardsRefreshPlayerRank() const;
    // Refreshes when one is due.
    void CheckRefresh();

private:
    static meta::AdsPopupPrefs& Prefs();
    void CheckSlotIndex() const;
};

// The ad popups' answer to the meta (meta::IAdsRewardPools), which the game binds in the service container as
// it configures its services.
class AdsRewardPools final : public engine::Owner, public meta::IAdsRewardPools {
public:
    const std::vector<std::string>& RewardPools() const override;
};

}  // namespace game::ads
