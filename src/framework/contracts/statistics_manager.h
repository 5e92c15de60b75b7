/*
 * Lets callers read and change a player's settings, progress counters and country through one
 * abstract interface. Every accessor is pure virtual, so storage and limits are left to the
 * implementation. The event is the one data member, and it reports level changes only.
 */
#pragma once

#include <string>

#include "engine/core/event.h"

namespace framework {

// The kit's own copy of the player's switches and counters.
class IStatisticsManager {
public:
    engine::Event<int> OnCurrentLevelChanged;

    virtual ~IStatisticsManager() = default;
    virtual bool IsVibrationEnabled() const = 0;
    virtual void SetIsVibrationEnabled(bool value) = 0;
    virtual bool IsMusicEnabled() const = 0;
    virtual void SetIsMusicEnabled(bool value) = 0;
    virtual bool IsSoundEnabled() const = 0;
    virtual void SetIsSoundEnabled(bool value) = 0;
    virtual int CurrentLevelNumber() const = 0;
    virtual void SetCurrentLevelNumber(int value) = 0;
    virtual int CurrentKeysCount() const = 0;
    virtual void SetCurrentKeysCount(int value) = 0;
    virtual int CurrentStarsCount() const = 0;
    virtual void SetCurrentStarsCount(int value) = 0;
    virtual int SoftCurrency() const = 0;
    virtual void SetSoftCurrency(int value) = 0;
    virtual std::string CountryCode() const = 0;
    virtual void SetCountryCode(const std::string& value) = 0;
    // Read-only here: unlike the country code, it has no setter in this contract.
    virtual bool IsLocatedInChina() const = 0;
};

}  // namespace framework
