/*
 * Binds the JSON names of the store's documents to their members and looks up special offers by
 * store id. The derived entry types bind the shared members through their base schema and then add
 * their own. Members held as optionals throw StoreSettingsException when their accessor finds them
 * unset, while plain ones such as a discount fall back to their initial values. Amounts paid or
 * granted are bound together with AmountLimits.
 */
#include "game/content/settings/store_settings.h"

#include <algorithm>

#include "engine/core/describe.h"

namespace game::content {
namespace {

// Payment is only of the kinds that the store knows.
constexpr engine::Limits Known{};

}  // namespace

void PriceSettings::Describe(engine::Schema<PriceSettings>& schema) {
    schema.Field("PaymentType", &PriceSettings::paymentType, Known)
        .Field("Price", &PriceSettings::price, AmountLimits);
}

void StoreItem::Describe(engine::Schema<StoreItem>& schema) {
    schema.Field("Field", &StoreItem::field).Field("Count", &StoreItem::count, AmountLimits);
}

// StoreId and HasCooldown are the two members here whose accessors throw when unset. An entry
// without StoreItems simply grants an empty list, and one without a price costs 0 of payment type
// None.
void BaseStoreSettings::Describe(engine::Schema<BaseStoreSettings>& schema) {
    schema.Field("StoreId", &BaseStoreSettings::storeId)
        .Field("StoreItems", &BaseStoreSettings::storeItems)
        .Field("PaymentType", &BaseStoreSettings::paymentType, Known)
        .Field("Price", &BaseStoreSettings::price, AmountLimits)
        .Field("Discount", &BaseStoreSettings::discount)
        .Field("IsDiscountVisible", &BaseStoreSettings::isDiscountVisible)
        .Field("Consumable", &BaseStoreSettings::consumable)
        .Field("IncludedIds", &BaseStoreSettings::includedIds)
        .Field("HasCooldown", &BaseStoreSettings::hasCooldown);
}

// A chest still binds the single PaymentType and Price of its base, but its price accessors read
// only this list.
void ChestStoreSettings::Describe(engine::Schema<ChestStoreSettings>& schema) {
    schema.Base<BaseStoreSettings>().Field("Prices", &ChestStoreSettings::prices);
}

// The order of the list matters: with prices of 50 and then 200, this gives 50. An empty list
// gives no price at all, so callers must test the result before using it.
std::optional<PriceSettings> ChestStoreSettings::GetPriceSettings() const {
    return prices.empty() ? std::nullopt : std::optional(prices.front());
}

void DailyStoreSettings::Describe(engine::Schema<DailyStoreSettings>& schema) {
    schema.Base<BaseStoreSettings>()
        .Field("RankMin", &DailyStoreSettings::rankMin)
        .Field("RankMax", &DailyStoreSettings::rankMax);
}

void OffersStoreSettings::Describe(engine::Schema<OffersStoreSettings>& schema) {
    schema.Base<BaseStoreSettings>()
        .Field("Duration", &OffersStoreSettings::duration)
        .Field("IsFullPriceVisible", &OffersStoreSettings::isFullPriceVisible)
        .Field("IsAvailableByDefault", &OffersStoreSettings::isAvailableByDefault);
}

void DailyStoreSettingsContainer::Describe(engine::Schema<DailyStoreSettingsContainer>& schema) {
    schema.Base<BaseStoreSettingsContainer<DailyStoreSettings>>()
        .Field("Duration", &DailyStoreSettingsContainer::duration)
        .Field("ItemsCount", &DailyStoreSettingsContainer::itemsCount);
}

// Scans in document order, so the first of two offers with the same id wins. The scan reads
// StoreId of each offer up to the match, and one without an id throws before a later match is
// reached. The pointer refers into this container's own list and lasts no longer than it.
const OffersStoreSettings* OffersStoreSettingsContainer::Find(std::string_view storeId) const {
    const auto found = std::ranges::find(Settings(), storeId, &OffersStoreSettings::StoreId);
    return found == Settings().end() ? nullptr : &*found;
}

// Unlike Find, this throws for an unknown id, so Contains is the way to ask first.
const OffersStoreSettings& OffersStoreSettingsContainer::TryGetSettings(std::string_view storeId) const {
    if (const OffersStoreSettings* offer = Find(storeId)) {
        return *offer;
    }
    throw StoreSettingsException("Setting not found by id " + std::string(storeId));
}

// The two "PrefabId" names in the document fill the members called template ids here. StoreId ties
// the popup to its offer.
void OfferPopupSettings::Describe(engine::Schema<OfferPopupSettings>& schema) {
    schema.Field("StoreId", &OfferPopupSettings::storeId)
        .Field("PopupPrefabId", &OfferPopupSettings::popupTemplateId)
        .Field("HasLastChance", &OfferPopupSettings::hasLastChance)
        .Field("HasButton", &OfferPopupSettings::hasButton)
        .Field("ButtonPrefabId", &OfferPopupSettings::buttonTemplateId)
        .Field("InRotation", &OfferPopupSettings::inRotation)
        .Field("ExcludesStoreIds", &OfferPopupSettings::excludesStoreIds)
        .Field("AvailabilityType", &OfferPopupSettings::availabilityType)
        .Field("AvailabilityParameter", &OfferPopupSettings::availabilityParameter);
}

void OfferPopupSettingsContainer::Describe(engine::Schema<OfferPopupSettingsContainer>& schema) {
    schema.Base<BaseExternalSettingsContainer>().Field("Settings", &OfferPopupSettingsContainer::settings);
}

}  // namespace game::content
