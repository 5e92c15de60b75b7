#pragma once

#include <limits>
#include <optional>
#include <stdexcept>

#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "framework/startup/initializable_service.h"
#include "game/meta/meta_errors.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/services/updater_service.h"

namespace game::meta {

// A battle costs a play charge. Charges regenerate one by one up to a maximum, also while the game is
// closed; for a while they can be infinite. A charge is taken only when a battle is lost or left.
class IChargesService {
public:
    virtual ~IChargesService() = default;

    virtual engine::Event<>& OnInfiniteModeStarted() = 0;
    virtual engine::Event<>& OnInfiniteModeStopped() = 0;
    virtual engine::Event<>& OnChargesCountChanged() = 0;
    virtual bool IsInfiniteModeActive() const = 0;
    virtual bool HasCharges() const = 0;
    virtual bool FullCharge() const = 0;
    virtual int ChargesCount() const = 0;
    // Until the next charge, or the end of the infinite period; none when full.
    virtual std::optional<engine::TimeSpan> RemainingTime() const = 0;
    virtual const CurrencyPrice& FullChargesPrice() const = 0;
    virtual int MaxChargesCount() const = 0;
    virtual void ActivateInfiniteMode() = 0;
    // Throws ChargeException when there is none.
    virtual void TakeCharge() = 0;
    virtual void AddCharge() = 0;
    // Up to the maximum unless forced; a count already above it adds nothing.
    virtual void AddCharges(int count, bool forced) = 0;
    virtual void AddMaxCharges() = 0;
};

// What both kinds of charges answer.
class IChargesController {
public:
    virtual ~IChargesController() = default;
    virtual bool HasCharges() const = 0;
    virtual int ChargesCount() const = 0;
    virtual std::optional<engine::TimeSpan> RemainingTime() const = 0;
    virtual void TakeCharge() = 0;
};

// Real charges, which regenerate one per cooldown up to the maximum. What passed while the game was closed is
// caught up at creation; while it runs, one charge a frame, and the next period starts from then.
class FiniteChargesController final : public engine::Owner,
                                      public IChargesController,
                                      public services::IUpdatable {
public:
    engine::Event<> OnChargesCountChanged;

    FiniteChargesController(ChargesPrefs& prefs, int maxChargesCount, int rechargeCooldownSeconds);

    bool HasCharges() const override { return ChargesCount() > 0; }
    int ChargesCount() const override { return prefs.CurrencyCount(); }
    std::optional<engine::TimeSpan> RemainingTime() const override;
    void TakeCharge() override;
    void CustomUpdate(float deltaTime) override;

    int MaxChargesCount() const { return maxChargesCount; }
    bool HasMaxCharges() const { return ChargesCount() >= maxChargesCount; }
    engine::DateTime RechargeDate() const;
    void AddCharges(int count, bool forced);
    void AddMaxCharges() { AddCharges(maxChargesCount, false); }

private:
    engine::TimeSpan Cooldown() const { return engine::TimeSpan::FromSeconds(rechargeCooldownSeconds); }

    ChargesPrefs& prefs;
    int maxChargesCount;
    int rechargeCooldownSeconds;
};

// Charges without a count, until the stored expiration date.
class InfiniteChargesController final : public engine::Owner,
                                        public IChargesController,
                                        public services::IUpdatable {
public:
    engine::Event<> OnActivationExpired;

    InfiniteChargesController(ChargesPrefs& prefs, int durationSeconds);

    bool HasCharges() const override;
    int ChargesCount() const override { return std::numeric_limits<int>::max(); }
    std::optional<engine::TimeSpan> RemainingTime() const override;
    void TakeCharge() override;
    void CustomUpdate(float deltaTime) override;

    bool IsActive() const { return isActive; }
    bool IsExpired() const;
    // Restarts the period from now.
    void Activate();

private:
    ChargesPrefs& prefs;
    int durationSeconds;
    bool isActive = false;
};

// The play charges as the start-up queue builds them from their template: limits and prices are content, the
// counts are in ChargesPrefs. The service container owns it.
class ChargesService final : public engine::Component,
                             public IChargesService,
                             public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<IChargesService> InitQueue{5000};

    static void Describe(engine::Schema<ChargesService>& schema);

    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;

    engine::Event<>& OnInfiniteModeStarted() override { return onInfiniteModeStarted; }
    engine::Event<>& OnInfiniteModeStopped() override { return onInfiniteModeStopped; }
    engine::Event<>& OnChargesCountChanged() override { return onChargesCountChanged; }
    bool IsInfiniteModeActive() const override { return active == infinite.get(); }
    bool HasCharges() const override { return Active().HasCharges(); }
    bool FullCharge() const override { return Active().ChargesCount() >= maxChargesCount; }
    int ChargesCount() const override { return Active().ChargesCount(); }
    std::optional<engine::TimeSpan> RemainingTime() const override { return Active().RemainingTime(); }
    const CurrencyPrice& FullChargesPrice() const override { return fullChargesPrice; }
    int MaxChargesCount() const override { return maxChargesCount; }
    void ActivateInfiniteMode() override;
    void TakeCharge() override { Active().TakeCharge(); }
    void AddCharge() override { AddCharges(1, false); }
    void AddCharges(int count, bool forced) override;
    void AddMaxCharges() override;
    // For the developer tools: takes a charge, or only says that there is none.
    void TakeChargeIfAny();

private:
    IChargesController& Active() const;
    void FinishInfiniteMode();

    int maxChargesCount = 5;
    int rechargeCooldownSeconds = 15;
    int infiniteModeDurationSeconds = 300;
    CurrencyPrice fullChargesPrice;

    engine::Event<> onInfiniteModeStarted;
    engine::Event<> onInfiniteModeStopped;
    engine::Event<> onChargesCountChanged;
    // Shared with the updater, which keeps each registered controller alive while it ticks.
    std::shared_ptr<FiniteChargesController> finite;
    std::shared_ptr<InfiniteChargesController> infinite;
    IChargesController* active = nullptr;
};

}  // namespace game::meta
