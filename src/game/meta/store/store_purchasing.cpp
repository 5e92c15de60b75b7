/*
 * Chooses which of an entry's prices the player pays, takes the currency for it, and turns prices
 * into text. CanPay is the basis for both the availability check and the choice of price, so the
 * two agree as long as the balances do not change in between. Callers should ask
 * IsPurchaseAvailable before ConductTransaction, which does not repeat that check.
 */
#include "game/meta/store/store_purchasing.h"

#include <cmath>
#include <cstdint>

#include "engine/core/enum.h"
#include "engine/core/text.h"
#include "game/media/localization_service.h"
#include "game/meta/meta_errors.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/services/cached_services.h"

namespace game::meta {
namespace {

using content::BaseStoreSettings;
using content::PriceSettings;
namespace CachedServices = services::CachedServices;

// A list of choices takes precedence over the single price, which is read only when there are no
// choices. An entry with neither gives an empty list.
std::vector<PriceSettings> PricesOf(const BaseStoreSettings& settings) {
    if (const auto choices = settings.PriceChoices(); !choices.empty()) {
        return {choices.begin(), choices.end()};
    }
    if (const auto price = settings.GetPriceSettings()) {
        return {*price};
    }
    return {};
}

}  // namespace

bool StorePurchasingHelper::CanPay(const PriceSettings& price) const {
    switch (price.paymentType) {
        case StorePaymentType::None:
            throw StoreException(
                engine::Format("Incorrect payment type {0}", engine::EnumName(price.paymentType)));
        case StorePaymentType::Soft:
            return soft.IsEnoughCurrency(price.price, false);
        case StorePaymentType::Hard:
            return hard.IsEnoughCurrency(price.price, false);
        // Other payment types, such as free or ads, need no balance and can always be paid.
        default:
            return true;
    }
}

// An entry without a price is not available, as there is nothing to test.
bool StorePurchasingHelper::IsPurchaseAvailable(const BaseStoreSettings& settings) const {
    const auto prices = PricesOf(settings);
    return std::ranges::any_of(prices, [this](const PriceSettings& price) { return CanPay(price); });
}

// Order decides, not value: the first affordable choice wins. With choices of 500 soft and 20
// hard, a player holding 300 soft and 25 hard gets the hard price; with only 10 hard nothing is
// affordable, and the first price, 500 soft, is returned so that there is still one to show.
PriceSettings StorePurchasingHelper::GetAppropriatePriceSettings(const BaseStoreSettings& settings) const {
    for (const PriceSettings& price : settings.PriceChoices()) {
        if (CanPay(price)) {
            return price;
        }
    }
    const auto prices = PricesOf(settings);
    if (prices.empty()) {
        throw StoreException("Incorrect payment type None");
    }
    return prices.front();
}

void StorePurchasingHelper::ConductTransaction(const BaseStoreSettings& settings) const {
    // The price is chosen again at this moment, so the balances now, not those when the card was
    // drawn, decide which currency is taken.
    const PriceSettings price = GetAppropriatePriceSettings(settings);
    switch (price.paymentType) {
        case StorePaymentType::None:
            throw StoreException(
                engine::Format("Incorrect payment type {0}", engine::EnumName(price.paymentType)));
        case StorePaymentType::Soft:
            soft.TakeCurrency(price.price);
            break;
        case StorePaymentType::Hard:
            hard.TakeCurrency(price.price);
            break;
        default:
            break;
    }
}

std::string StorePriceHelper::GetPriceString(const PriceSettings& price,
                                             const std::string& freeLocalizationKey) {
    switch (price.paymentType) {
        case StorePaymentType::Soft:
        case StorePaymentType::Hard:
            return engine::FormatInteger(price.price);
        case StorePaymentType::Free:
        case StorePaymentType::Ads:
            return CachedServices::Localization()->GetTextForKey(freeLocalizationKey);
        default:
            throw StoreException("Incorrect payment type");
    }
}

// Works back from the discounted price to the one before the discount. If FullPercentageValue is
// 100, a price of 75 at a discount of 30 gives 75 * 100 / 70, about 107.14, shown as 107. Free and
// ad prices have no amount to work from and throw.
std::string StorePriceHelper::GetFullPriceString(const BaseStoreSettings& settings) {
    const auto price = settings.GetPriceSettings();
    if (!price ||
        (price->paymentType != StorePaymentType::Soft && price->paymentType != StorePaymentType::Hard)) {
        throw StoreException("Incorrect payment type");
    }
    const float full =
        static_cast<float>(price->price) * FullPercentageValue / (FullPercentageValue - settings.Discount());
    // Coins and gems come whole: a crossed-out price reads as the nearest whole amount, like every price.
    return engine::FormatInteger(static_cast<std::int64_t>(std::lround(full)));
}

}  // namespace game::meta
