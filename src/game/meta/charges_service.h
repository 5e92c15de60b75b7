#pragma once

#include <optional>
#include <stdexcept>

#include "engine/core/date_time.h"
#include "engine/core/event.h"

namespace game::meta {

struct CurrencyPrice;

class ChargeException : public std::runtime_error {
public:
    ChargeException() : runtime_error("Charge failure") {}
    using runtime_error::runtime_error;
};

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

}  // namespace game::meta
