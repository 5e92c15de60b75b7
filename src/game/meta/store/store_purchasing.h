#pragma once

#include <string>

#include "game/content/settings/store_settings.h"

namespace game::meta {

class CurrencyPrefs;

// Picks the price of a store item that the player can pay, and takes it from one of the two currencies. The
// currencies belong to the player's preferences, which outlive the store service that owns this helper.
class StorePurchasingHelper {
public:
    StorePurchasingHelper(CurrencyPrefs& soft, CurrencyPrefs& hard) : soft(soft), hard(hard) {}

    bool IsPurchaseAvailable(const content::BaseStoreSettings& settings) const;
    // The first price that can be paid, else the item's own.
    content::PriceSettings GetAppropriatePriceSettings(const content::BaseStoreSettings& settings) const;
    // Takes the appropriate price. Throws StoreException for a price without a payment type.
    void ConductTransaction(const content::BaseStoreSettings& settings) const;

private:
    bool CanPay(const content::PriceSettings& price) const;
    CurrencyPrefs& soft;
    CurrencyPrefs& hard;
};

// The price texts of the store's cards and popups: an amount as a whole number, the free label's text for a
// free or watched item, and the full price that a discount is taken from.
namespace StorePriceHelper {
inline constexpr float FullPercentageValue = 100;

std::string GetPriceString(const content::PriceSettings& price, const std::string& freeLocalizationKey);
std::string GetFullPriceString(const content::BaseStoreSettings& settings);
}  // namespace StorePriceHelper

}  // namespace game::meta
