#pragma once

#include <string>
#include <string_view>

#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/schema_fwd.h"
#include "game/analytics/analytics_ids.h"
#include "game/enums.h"

namespace engine {
class SceneObject;
}

namespace game::meta {

// A balance of coins, gems or play charges. An addition may wait in memory, not validated, until a battle's
// result either validates it (then it is stored) or drops it; spending uses only what is validated. Every
// change is reported to analytics as "values_receive" or "values_spend".
class CurrencyPrefs {
public:
    virtual ~CurrencyPrefs() = default;

    engine::Event<>& OnCurrencyCountChanged() { return onCurrencyCountChanged; }
    // Validated plus not validated.
    int CurrencyCount() const;
    int IncomeCurrencyCount() const { return ValidatedIncomeCurrency(); }
    // Throws std::invalid_argument for a negative amount, and then changes and sends nothing.
    void AddCurrency(int amount, analytics::EventSourceTypes eventSource, bool validated);
    // Throws std::invalid_argument for a negative amount or more than the validated balance.
    void TakeCurrency(int amount);
    void ValidateCurrency();
    void InvalidateCurrency();
    bool IsEnoughCurrency(int cost, bool considerInvalid) const;

    int NotValidatedCurrencyCount() const { return notValidatedCurrencyCount; }

protected:
    // The base keeps both in memory; the balances move them to keys.
    virtual int ValidatedCurrency() const { return validatedCurrency; }
    virtual void SetValidatedCurrency(int value) { validatedCurrency = value; }
    virtual int ValidatedIncomeCurrency() const { return validatedIncomeCurrency; }
    virtual void SetValidatedIncomeCurrency(int value) { validatedIncomeCurrency = value; }
    virtual std::string_view AnalyticsCurrencyId() const = 0;

private:
    void SendEvent(std::string_view eventId, analytics::EventSourceTypes eventSource, int amount) const;

    engine::Event<> onCurrencyCountChanged;
    int notValidatedCurrencyCount = 0;
    int validatedCurrency = 0;
    int validatedIncomeCurrency = 0;
};

// Coins; the player prefs service owns them.
class SoftCurrencyPrefs final : public CurrencyPrefs {
protected:
    int ValidatedCurrency() const override;
    void SetValidatedCurrency(int value) override;
    int ValidatedIncomeCurrency() const override;
    void SetValidatedIncomeCurrency(int value) override;
    std::string_view AnalyticsCurrencyId() const override { return analytics::UserCurrencyTypes::Soft; }
};

// Gems; the player prefs service owns them.
class HardCurrencyPrefs final : public CurrencyPrefs {
protected:
    int ValidatedCurrency() const override;
    void SetValidatedCurrency(int value) override;
    std::string_view AnalyticsCurrencyId() const override { return analytics::UserCurrencyTypes::Hard; }
};

// Play charges. The dates are local times.
class ChargesPrefs final : public CurrencyPrefs {
public:
    engine::DateTime LastTimeChargesChanged() const;
    void SetLastTimeChargesChanged(engine::DateTime value);
    engine::DateTime InfiniteChargesExpirationDate() const;
    void SetInfiniteChargesExpirationDate(engine::DateTime value);
    // When a rewarded video last refilled a charge.
    engine::DateTime LastTimeChargedForAds() const;
    void SetLastTimeChargedForAds(engine::DateTime value);

protected:
    int ValidatedCurrency() const override;
    void SetValidatedCurrency(int value) override;
    std::string_view AnalyticsCurrencyId() const override { return analytics::UserCurrencyTypes::Charges; }
};

// A price in coins or gems, paid from the player's balance.
struct CurrencyPrice {
    CurrencyType currencyType = CurrencyType::None;
    int currencyCount = 0;

    static void Describe(engine::Schema<CurrencyPrice>& schema);

    // These throw std::out_of_range for CurrencyType::None.
    bool IsEnoughCurrency() const;
    void TakeCurrency() const;
    bool TryTakeCurrency() const;

private:
    CurrencyPrefs& Balance() const;
};

// Which icon, authored with a screen, shows a currency.
class CurrencyIcon {
public:
    static void Describe(engine::Schema<CurrencyIcon>& schema);

    CurrencyType GetCurrencyType() const { return currencyType; }
    engine::SceneObject* IconRoot() const { return iconRoot.Get(); }

private:
    CurrencyType currencyType = CurrencyType::None;
    engine::Ref<engine::SceneObject> iconRoot;
};

}  // namespace game::meta
