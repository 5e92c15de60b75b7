/*
 * Counts play charges, regenerates them by date and switches to an uncounted mode for a limited
 * period. InitializeService builds a finite and an infinite controller over the same ChargesPrefs,
 * registers both with the updater and points active at the one that answers queries. Spending goes
 * to the active controller, while additions go to the finite one in either mode. Stored dates, not
 * frame time, decide when a charge is due or the infinite period ends. InitializeService has to
 * run before charges are read or spent, because Active throws until then.
 */
#include "game/meta/charges_service.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/schema.h"
#include "framework/custom_debug.h"
#include "game/analytics/analytics_ids.h"
#include "game/meta/player_prefs_service.h"
#include "game/services/cached_services.h"

namespace game::meta {
namespace {

engine::DateTime Now() {
    return engine::Time().Now();
}

}  // namespace

FiniteChargesController::FiniteChargesController(ChargesPrefs& prefs, int maxChargesCount,
                                                 int rechargeCooldownSeconds)
    : prefs(prefs), maxChargesCount(maxChargesCount), rechargeCooldownSeconds(rechargeCooldownSeconds) {
    // MinValue marks prefs whose charge date has not been set: the count is filled to the maximum,
    // and storing a date keeps later starts out of this branch.
    if (prefs.LastTimeChargesChanged() == engine::DateTime::MinValue()) {
        AddCharges(maxChargesCount, false);
        prefs.SetLastTimeChargesChanged(Now());
    }
    if (ChargesCount() < maxChargesCount && rechargeCooldownSeconds > 0) {
        const double elapsed = (Now() - prefs.LastTimeChargesChanged()).TotalSeconds();
        // Only whole periods count. Clamping before the cast keeps a long absence from overflowing
        // int and turns a clock that was set back into 0. With a cooldown of 15 and 1 of 5
        // charges, 50 seconds give 3.33, so 3 periods and 4 charges.
        const int periods = static_cast<int>(
            std::clamp(elapsed / rechargeCooldownSeconds, 0.0, static_cast<double>(maxChargesCount)));
        for (int i = 0; i < periods; ++i) {
            // Stepping the date by one cooldown, not to now, keeps the unfinished part: of those
            // 50 seconds, 5 already count towards the next charge.
            prefs.SetLastTimeChargesChanged(prefs.LastTimeChargesChanged() + Cooldown());
            AddCharges(1, false);
        }
    }
    prefs.OnCurrencyCountChanged().Add(this, [this] { OnChargesCountChanged.Raise(); });
}

std::optional<engine::TimeSpan> FiniteChargesController::RemainingTime() const {
    if (HasMaxCharges()) {
        return std::nullopt;
    }
    return RechargeDate() - Now();
}

engine::DateTime FiniteChargesController::RechargeDate() const {
    return prefs.LastTimeChargesChanged() + Cooldown();
}

void FiniteChargesController::TakeCharge() {
    if (ChargesCount() <= 0) {
        throw ChargeException("Not enough charges");
    }
    // Tested before the charge is taken, since afterwards 5 of 5 would read as 4. Below the
    // maximum the date stays, so spending at 3 of 5 does not restart the countdown in progress.
    if (HasMaxCharges()) {
        prefs.SetLastTimeChargesChanged(Now());  // Regeneration starts with this spending.
    }
    prefs.TakeCurrency(1);
}

void FiniteChargesController::CustomUpdate(float /*deltaTime*/) {
    if (!HasMaxCharges() && RechargeDate() <= Now()) {
        AddCharges(1, false);
        prefs.SetLastTimeChargesChanged(Now());
    }
}

// With a maximum of 5, adding 3 to 4 charges stores 1. The inner max keeps the upper bound of
// std::clamp from dropping below 0, which would be undefined behaviour. A forced count passes
// unchanged and can exceed the maximum.
void FiniteChargesController::AddCharges(int count, bool forced) {
    if (!forced) {
        // Above the maximum (after a bought refill) there is no room, not a negative one.
        count = std::clamp(count, 0, std::max(0, maxChargesCount - ChargesCount()));
    }
    prefs.AddCurrency(count, analytics::EventSourceTypes::Controller, true);
}

// A period still running in the prefs starts as active, so CustomUpdate can announce its end after
// a restart; one that ended earlier raises nothing.
InfiniteChargesController::InfiniteChargesController(ChargesPrefs& prefs, int durationSeconds)
    : prefs(prefs), durationSeconds(durationSeconds), isActive(!IsExpired()) {}

bool InfiniteChargesController::IsExpired() const {
    return prefs.InfiniteChargesExpirationDate() < Now();
}
bool InfiniteChargesController::HasCharges() const {
    return !IsExpired();
}

std::optional<engine::TimeSpan> InfiniteChargesController::RemainingTime() const {
    if (IsExpired()) {
        return std::nullopt;
    }
    return prefs.InfiniteChargesExpirationDate() - Now();
}

void InfiniteChargesController::TakeCharge() {
    if (!HasCharges()) {
        throw ChargeException("Infinite charges is expired");
    }
}

void InfiniteChargesController::Activate() {
    prefs.SetInfiniteChargesExpirationDate(Now() + engine::TimeSpan::FromSeconds(durationSeconds));
    isActive = true;
}

void InfiniteChargesController::CustomUpdate(float /*deltaTime*/) {
    if (isActive && Now() > prefs.InfiniteChargesExpirationDate()) {
        // Cleared before the event, so that a handler calling Activate again does not have its new
        // flag overwritten.
        isActive = false;
        OnActivationExpired.Raise();
    }
}

void ChargesService::Describe(engine::Schema<ChargesService>& schema) {
    schema.Field("maxChargesCount", &ChargesService::maxChargesCount)
        .Field("rechargeCooldownSeconds", &ChargesService::rechargeCooldownSeconds)
        .Field("infiniteModeDurationSeconds", &ChargesService::infiniteModeDurationSeconds)
        .Field("fullChargesPrice", &ChargesService::fullChargesPrice);
}

void ChargesService::InitializeService(framework::IServiceContainer& /*container*/, OnComplete onComplete,
                                       OnError /*onError*/) {
    ChargesPrefs& prefs = services::CachedServices::PlayerPrefs()->GetChargesPrefs();
    finite = std::make_shared<FiniteChargesController>(prefs, maxChargesCount, rechargeCooldownSeconds);
    infinite = std::make_shared<InfiniteChargesController>(prefs, infiniteModeDurationSeconds);
    const auto updater = services::CachedServices::Updater();
    updater->Register(finite);
    updater->Register(infinite);
    finite->OnChargesCountChanged.Add(this, [this] { onChargesCountChanged.Raise(); });
    if (infinite->IsExpired()) {
        active = finite.get();
    } else {
        active = infinite.get();
        infinite->OnActivationExpired.Add(this, &ChargesService::FinishInfiniteMode);
    }
    onComplete();
}

IChargesController& ChargesService::Active() const {
    if (!active) {
        throw ChargeException("The charges service has not started");
    }
    return *active;
}

void ChargesService::ActivateInfiniteMode() {
    // Read before the switch: a renewal only moves the expiration date, without a second
    // subscription or another started event.
    const bool wasActive = IsInfiniteModeActive();
    infinite->Activate();
    if (wasActive) {
        return;
    }
    active = infinite.get();
    infinite->OnActivationExpired.Add(this, &ChargesService::FinishInfiniteMode);
    onInfiniteModeStarted.Raise();
}

void ChargesService::FinishInfiniteMode() {
    // Dropped here because ActivateInfiniteMode subscribes anew for each period. The finite
    // controller becomes active before the event, so listeners already read real counts.
    infinite->OnActivationExpired.RemoveAll(this);
    active = finite.get();
    onInfiniteModeStopped.Raise();
}

void ChargesService::AddCharges(int count, bool forced) {
    finite->AddCharges(count, forced);
}
void ChargesService::TakeChargeIfAny() {
    if (HasCharges()) {
        TakeCharge();
    } else {
        framework::CustomDebug::LogWarning("No charges");
    }
}

void ChargesService::AddMaxCharges() {
    finite->AddMaxCharges();
}

}  // namespace game::meta
