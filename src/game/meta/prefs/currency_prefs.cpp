/*
 * Keeps the currency balances and pays prices from them. CurrencyPrefs holds the shared rules and
 * reaches the numbers through virtual getters and setters, which the concrete balances redirect to
 * stored keys. An addition first enters an in-memory pending count; ValidateCurrency() moves that
 * count into the validated balance and InvalidateCurrency() discards it. Spending checks and
 * lowers the validated balance alone. CurrencyPrice selects a balance by its currency type and
 * hands the check and the payment over to it.
 */
#include "game/meta/prefs/currency_prefs.h"

#include <stdexcept>

#include "engine/core/describe.h"
#include "engine/core/enum.h"
#include "engine/core/math.h"
#include "engine/scene/schema.h"
#include "framework/custom_player_prefs.h"
#include "game/analytics/analytics_ids.h"
#include "game/analytics/custom_analytics_service.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/player_prefs_keys.h"
#include "game/services/cached_services.h"

namespace game::meta {
namespace {

using Prefs = framework::CustomPlayerPrefs;

std::string Key(std::string_view root) {
    return PlayerPrefsHelper::GetFinalKey(root);
}

}  // namespace

int CurrencyPrefs::CurrencyCount() const {
    // Saturates because two valid parts can together pass the largest int, although each fits by
    // itself.
    return engine::SaturatingAdd(ValidatedCurrency(), notValidatedCurrencyCount);
}

void CurrencyPrefs::AddCurrency(int amount, analytics::EventSourceTypes eventSource, bool validated) {
    // A negative amount would be a spending that nobody checked.
    if (amount < 0) {
        throw std::invalid_argument("Argument cannot be less than zero.");
    }
    // A balance that would pass the largest int stays there: a wrapped one would turn negative.
    notValidatedCurrencyCount = engine::SaturatingAdd(notValidatedCurrencyCount, amount);
    // Income rises at the moment of the addition, whether or not the amount is validated, and
    // neither spending nor InvalidateCurrency() lowers it.
    SetValidatedIncomeCurrency(engine::SaturatingAdd(ValidatedIncomeCurrency(), amount));
    SendEvent(analytics::AnalyticsEvents::ValuesReceive, eventSource, amount);
    if (validated) {
        // Moves the entire pending count, not just this amount: with 30 pending, adding 20 as
        // validated stores all 50. ValidateCurrency() raises the change event itself, so the other
        // branch raises it separately and listeners hear of one addition once.
        ValidateCurrency();
    } else {
        onCurrencyCountChanged.Raise();
    }
}

void CurrencyPrefs::TakeCurrency(int amount) {
    if (amount < 0) {
        throw std::invalid_argument("Argument cannot be less than zero.");
    }
    // Pending currency does not count here. With 50 validated and 30 pending, CurrencyCount()
    // shows 80, yet taking 60 throws; taking exactly 50 leaves 0.
    if (ValidatedCurrency() < amount) {
        throw std::invalid_argument("Not enough currency.");
    }
    SetValidatedCurrency(ValidatedCurrency() - amount);
    SendEvent(analytics::AnalyticsEvents::ValuesSpend, analytics::EventSourceTypes::None, amount);
    // Raised after the new balance is stored, so listeners that read the count get the lowered
    // value.
    onCurrencyCountChanged.Raise();
}

void CurrencyPrefs::ValidateCurrency() {
    // The sum has to be stored before the pending count is cleared, or the pending amount would be
    // lost. A sum past the largest int stays at that limit.
    SetValidatedCurrency(engine::SaturatingAdd(ValidatedCurrency(), notValidatedCurrencyCount));
    notValidatedCurrencyCount = 0;
    onCurrencyCountChanged.Raise();
}

void CurrencyPrefs::InvalidateCurrency() {
    // The stored balance is untouched: 50 validated and 30 pending become 50 and 0.
    notValidatedCurrencyCount = 0;
    onCurrencyCountChanged.Raise();
}

bool CurrencyPrefs::IsEnoughCurrency(int cost, bool considerInvalid) const {
    // With 50 validated and 30 pending, a cost of 60 is covered when considerInvalid is true and
    // not covered when it is false. Only the false form matches what TakeCurrency() accepts.
    const int available =
        engine::SaturatingAdd(ValidatedCurrency(), considerInvalid ? notValidatedCurrencyCount : 0);
    return available >= cost;
}

void CurrencyPrefs::SendEvent(std::string_view eventId, analytics::EventSourceTypes eventSource,
                              int amount) const {
    analytics::DataObject data;
    data.Add(analytics::EventParamIds::ValuesSource, std::string(analytics::EventSourceText(eventSource)));
    // The concrete balance supplies its own currency id, so one method serves all of them.
    data.Add(analytics::EventParamIds::ValuesType, std::string(AnalyticsCurrencyId()));
    data.Add(analytics::EventParamIds::ValuesCount, amount);
    analytics::SendAnalyticsEvent(std::string(eventId), data);
}

int SoftCurrencyPrefs::ValidatedCurrency() const {
    return Prefs::GetInt(Key(PlayerPrefsKeys::SoftCurrencyCount));
}
void SoftCurrencyPrefs::SetValidatedCurrency(int value) {
    Prefs::SetInt(Key(PlayerPrefsKeys::SoftCurrencyCount), value);
}
// Coins also keep their income under a key, so the total lives on between runs.
int SoftCurrencyPrefs::ValidatedIncomeCurrency() const {
    return Prefs::GetInt(Key(PlayerPrefsKeys::IncomeSoftCurrencyCount));
}
void SoftCurrencyPrefs::SetValidatedIncomeCurrency(int value) {
    Prefs::SetInt(Key(PlayerPrefsKeys::IncomeSoftCurrencyCount), value);
}

// Gems redirect only the balance to a key. Their income count stays in the base class's field and
// starts at 0 with each new object.
int HardCurrencyPrefs::ValidatedCurrency() const {
    return Prefs::GetInt(Key(PlayerPrefsKeys::HardCurrencyCount));
}
void HardCurrencyPrefs::SetValidatedCurrency(int value) {
    Prefs::SetInt(Key(PlayerPrefsKeys::HardCurrencyCount), value);
}

int ChargesPrefs::ValidatedCurrency() const {
    return Prefs::GetInt(Key(PlayerPrefsKeys::ChargesCount));
}
void ChargesPrefs::SetValidatedCurrency(int value) {
    Prefs::SetInt(Key(PlayerPrefsKeys::ChargesCount), value);
}

// The dates are stored apart from the number of charges. Changing the balance does not move any of
// them, so the code that changes charges has to set the matching date too.
engine::DateTime ChargesPrefs::LastTimeChargesChanged() const {
    return Prefs::GetDateTime(Key(PlayerPrefsKeys::LastTimeChargesChanged));
}
void ChargesPrefs::SetLastTimeChargesChanged(engine::DateTime value) {
    Prefs::SetDateTime(Key(PlayerPrefsKeys::LastTimeChargesChanged), value);
}
engine::DateTime ChargesPrefs::InfiniteChargesExpirationDate() const {
    return Prefs::GetDateTime(Key(PlayerPrefsKeys::InfiniteChargesExpirationDate));
}
void ChargesPrefs::SetInfiniteChargesExpirationDate(engine::DateTime value) {
    Prefs::SetDateTime(Key(PlayerPrefsKeys::InfiniteChargesExpirationDate), value);
}
engine::DateTime ChargesPrefs::LastTimeChargedForAds() const {
    return Prefs::GetDateTime(Key(PlayerPrefsKeys::LastTimeChargedForAds));
}
void ChargesPrefs::SetLastTimeChargedForAds(engine::DateTime value) {
    Prefs::SetDateTime(Key(PlayerPrefsKeys::LastTimeChargedForAds), value);
}

void CurrencyPrice::Describe(engine::Schema<CurrencyPrice>& schema) {
    // The quoted names identify the fields in the schema and are independent of the C++ member
    // names; authored data relies on them.
    schema.Field("currencyType", &CurrencyPrice::currencyType)
        .Field("currencyCount", &CurrencyPrice::currencyCount);
}

void CurrencyIcon::Describe(engine::Schema<CurrencyIcon>& schema) {
    schema.Field("currencyType", &CurrencyIcon::currencyType).Field("iconRoot", &CurrencyIcon::iconRoot);
}

// Returns a reference to the balance that the player preferences service owns, so payments change
// the player's real balance and not a copy.
CurrencyPrefs& CurrencyPrice::Balance() const {
    auto prefs = services::CachedServices::PlayerPrefs();
    switch (currencyType) {
        case CurrencyType::Soft:
            return prefs->SoftCurrency();
        case CurrencyType::Hard:
            return prefs->HardCurrency();
        // Covers CurrencyType::None and any other type without a case above, so a price with an
        // unset type fails loudly instead of being free.
        default:
            throw std::out_of_range("There is no balance of the currency " + engine::EnumName(currencyType));
    }
}

bool CurrencyPrice::IsEnoughCurrency() const {
    // Passes false so that the answer follows the same rule as TakeCurrency(), which spends
    // validated currency alone.
    return Balance().IsEnoughCurrency(currencyCount, false);
}
void CurrencyPrice::TakeCurrency() const {
    Balance().TakeCurrency(currencyCount);
}

bool CurrencyPrice::TryTakeCurrency() const {
    // The check comes first so that a lack of currency gives false instead of the exception from
    // TakeCurrency().
    if (!IsEnoughCurrency()) {
        return false;
    }
    TakeCurrency();
    return true;
}

}  // namespace game::meta
