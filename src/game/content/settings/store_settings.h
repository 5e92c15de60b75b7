#pragma once

#include <span>
#include <string>
#include <vector>

#include "game/content/content_errors.h"
#include "game/content/settings/settings_container.h"
#include "game/enums.h"

// Everything that the store sells.
namespace game::content {

template <class T>
const T& RequiredStoreMember(const std::optional<T>& value, std::string_view member,
                             std::string_view className) {
    return RequiredMember<StoreSettingsException>(value, member, className);
}

enum class OfferAvailabilityType {
    None,
    FromStart,
    OnNewSessionAfterOfferDeactivated,
    Always,
    InterstitialViewedOnceAfterTutorialCompleted
};
BOOST_DESCRIBE_ENUM(OfferAvailabilityType, None, FromStart, OnNewSessionAfterOfferDeactivated, Always,
                    InterstitialViewedOnceAfterTutorialCompleted)

// What one purchase costs, and in what.
struct PriceSettings {
    static void Describe(engine::Schema<PriceSettings>& schema);

    StorePaymentType paymentType = StorePaymentType::None;
    int price = 0;

    bool operator==(const PriceSettings&) const = default;
};

// One thing that a purchase grants.
class StoreItem {
public:
    static void Describe(engine::Schema<StoreItem>& schema);

    // A content item's id.
    const std::string& Field() const { return RequiredStoreMember(field, "FieldJson", "StoreItem"); }
    int Count() const { return RequiredStoreMember(count, "CountJson", "StoreItem"); }

private:
    std::optional<std::string> field;
    std::optional<int> count;
};

// One thing on sale.
class BaseStoreSettings {
public:
    static void Describe(engine::Schema<BaseStoreSettings>& schema);

    virtual ~BaseStoreSettings() = default;

    const std::string& StoreId() const {
        return RequiredStoreMember(storeId, "StoreIdJson", "BaseStoreSettings");
    }
    const std::vector<StoreItem>& StoreItems() const { return storeItems; }
    // Only a chest can be without one.
    virtual std::optional<PriceSettings> GetPriceSettings() const {
        return PriceSettings{paymentType, price};
    }
    // The prices a buyer chooses among, in order: a chest is paid with the first the player can afford.
    // Empty for an entry of one price.
    virtual std::span<const PriceSettings> PriceChoices() const { return {}; }
    float Discount() const { return discount; }  // In percent.
    bool IsDiscountVisible() const { return isDiscountVisible; }
    // Buying what is not consumable marks it as purchased, and its included ids too.
    bool Consumable() const { return consumable; }
    const std::vector<std::string>& IncludedIds() const { return includedIds; }
    bool HasCooldown() const {
        return RequiredStoreMember(hasCooldown, "HasCooldownJson", "BaseStoreSettings");
    }

private:
    std::optional<std::string> storeId;
    std::vector<StoreItem> storeItems;
    StorePaymentType paymentType = StorePaymentType::None;
    int price = 0;
    float discount = 0;
    bool isDiscountVisible = false;
    bool consumable = false;
    std::vector<std::string> includedIds;
    std::optional<bool> hasCooldown;
};

// A chest on sale, which may be paid for in several ways.
class ChestStoreSettings : public BaseStoreSettings {
public:
    static void Describe(engine::Schema<ChestStoreSettings>& schema);

    const std::vector<PriceSettings>& Prices() const { return prices; }
    std::optional<PriceSettings> GetPriceSettings() const override;  // The first of them.
    std::span<const PriceSettings> PriceChoices() const override { return prices; }

private:
    std::vector<PriceSettings> prices;
};

// One of the daily deals, offered to the ranks in its range.
class DailyStoreSettings : public BaseStoreSettings {
public:
    static void Describe(engine::Schema<DailyStoreSettings>& schema);

    // The ranks to which the deal may be offered, both included.
    int RankMin() const { return rankMin; }
    int RankMax() const { return rankMax; }

private:
    int rankMin = 0;
    int rankMax = 0;
};

// A special offer, on sale for a while from when the player first sees it.
class OffersStoreSettings : public BaseStoreSettings {
public:
    static void Describe(engine::Schema<OffersStoreSettings>& schema);

    double Duration() const { return duration; }  // Minutes from when it is first shown.
    bool IsFullPriceVisible() const { return isFullPriceVisible; }
    bool IsAvailableByDefault() const { return isAvailableByDefault; }

private:
    double duration = 0;
    bool isFullPriceVisible = false;
    bool isAvailableByDefault = true;
};

class RewardShopStoreSettings : public BaseStoreSettings {};

// One section of the store.
template <class T>
class BaseStoreSettingsContainer : public BaseExternalSettingsContainer {
public:
    static void Describe(engine::Schema<BaseStoreSettingsContainer>& schema) {
        schema.template Base<BaseExternalSettingsContainer>().Field("Settings",
                                                                    &BaseStoreSettingsContainer::settings);
    }

    const std::vector<T>& Settings() const {
        return RequiredStoreMember(settings, "SettingsJson", ClassName);
    }

protected:
    static constexpr auto ClassName = "BaseStoreSettingsContainer";

private:
    std::optional<std::vector<T>> settings;
};

// The sections, each named for what it sells.
class DefaultStoreSettingsContainer : public BaseStoreSettingsContainer<BaseStoreSettings> {};
class ChestStoreSettingsContainer : public BaseStoreSettingsContainer<ChestStoreSettings> {};
class RewardShopStoreSettingsContainer : public BaseStoreSettingsContainer<RewardShopStoreSettings> {};

// The daily deals, with how long a selection of them lasts and how many it holds.
class DailyStoreSettingsContainer : public BaseStoreSettingsContainer<DailyStoreSettings> {
public:
    static void Describe(engine::Schema<DailyStoreSettingsContainer>& schema);

    // How many minutes a selection lasts, and how many deals it holds.
    double Duration() const { return RequiredStoreMember(duration, "DurationJson", ClassName); }
    int ItemsCount() const { return RequiredStoreMember(itemsCount, "ItemsCountJson", ClassName); }

private:
    std::optional<double> duration;
    std::optional<int> itemsCount;
};

// The special offers, by store id.
class OffersStoreSettingsContainer : public BaseStoreSettingsContainer<OffersStoreSettings> {
public:
    bool Contains(std::string_view storeId) const { return Find(storeId) != nullptr; }
    // Throws StoreSettingsException for an unknown id.
    const OffersStoreSettings& TryGetSettings(std::string_view storeId) const;

private:
    const OffersStoreSettings* Find(std::string_view storeId) const;
};

// When and how the offer with the same store id pops up.
class OfferPopupSettings {
public:
    static void Describe(engine::Schema<OfferPopupSettings>& schema);

    const std::string& StoreId() const { return RequiredStoreMember(storeId, "StoreIdJson", ClassName); }
    // The popup's alias.
    const std::string& PopupTemplateId() const {
        return RequiredStoreMember(popupTemplateId, "PopupPrefabIdJson", ClassName);
    }
    bool HasLastChance() const { return hasLastChance; }
    bool HasButton() const { return hasButton; }
    const std::string& ButtonTemplateId() const { return buttonTemplateId; }  // May be empty.
    bool InRotation() const { return inRotation; }
    // The offers that are switched off while this one is active.
    const std::vector<std::string>& ExcludesStoreIds() const {
        return RequiredStoreMember(excludesStoreIds, "ExcludesStoreIdsJson", ClassName);
    }
    OfferAvailabilityType AvailabilityType() const {
        return RequiredStoreMember(availabilityType, "AvailabilityTypeJson", ClassName);
    }
    const std::string& AvailabilityParameter() const { return availabilityParameter; }  // May be empty.

private:
    static constexpr auto ClassName = "OfferPopupSettings";

    std::optional<std::string> storeId;
    std::optional<std::string> popupTemplateId;
    bool hasLastChance = false;
    bool hasButton = false;
    std::string buttonTemplateId;
    bool inRotation = false;
    std::optional<std::vector<std::string>> excludesStoreIds;
    std::optional<OfferAvailabilityType> availabilityType;
    std::string availabilityParameter;
};

// The offer popups, in document order.
class OfferPopupSettingsContainer : public BaseExternalSettingsContainer {
public:
    static void Describe(engine::Schema<OfferPopupSettingsContainer>& schema);

    const std::vector<OfferPopupSettings>& Settings() const {
        return RequiredStoreMember(settings, "SettingsJson", "OfferPopupSettingsContainer");
    }

private:
    std::optional<std::vector<OfferPopupSettings>> settings;
};

}  // namespace game::content
