#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "game/meta/meta_errors.h"

namespace game::content {
class BaseStoreSettings;
class ChestStoreSettings;
class DailyStoreSettings;
class OffersStoreSettings;
class RewardShopStoreSettings;
struct PriceSettings;
}  // namespace game::content

namespace game::meta {

class StoreOffersPopupModule;

// One section of the store.
class IStoreModule {
public:
    virtual ~IStoreModule() = default;
    virtual std::vector<const content::BaseStoreSettings*> Settings() const = 0;
    virtual bool ContainsNewStoreItems() = 0;
    virtual bool ContainsFreeStoreItems() = 0;
};

// A section of the store over one kind of entry.
template <class TSettings>
class IStoreModuleOf : public IStoreModule {
public:
    // What the section lists now.
    virtual std::vector<TSettings> GetAvailableItems() = 0;
    // The same, as records that live as long as the store, for cards and purchases to point at.
    virtual std::vector<const TSettings*> GetAvailableRecords() = 0;
};

// The model behind the store: its sections, payments, and the rewards of what is bought.
class IStoreService {
public:
    virtual ~IStoreService() = default;

    virtual bool IsStoreAvailable() const = 0;
    virtual bool IsNoAdsActive() const = 0;
    virtual IStoreModuleOf<content::RewardShopStoreSettings>& RewardShop() = 0;
    virtual IStoreModuleOf<content::OffersStoreSettings>& Offers() = 0;
    virtual IStoreModuleOf<content::DailyStoreSettings>& DailyDeals() = 0;
    virtual IStoreModuleOf<content::ChestStoreSettings>& Chests() = 0;
    virtual IStoreModuleOf<content::BaseStoreSettings>& Soft() = 0;
    virtual IStoreModuleOf<content::BaseStoreSettings>& Hard() = 0;
    virtual StoreOffersPopupModule& OffersPopup() = 0;

    virtual bool IsPurchaseAvailable(const content::BaseStoreSettings& settings) const = 0;
    // Builds the reward, then pays, then shows it; the callback hears whether the player got it. While the
    // reward is pending the store's commits are held, and a quit grants it.
    virtual void TryPurchaseItem(const content::BaseStoreSettings& settings,
                                 engine::Action<bool> purchaseCallback) = 0;
    virtual void ApplyRewards(const content::BaseStoreSettings& settings,
                              engine::Action<const std::string&> onCompleted) = 0;
    virtual bool HasAnyNewItems() = 0;
    virtual bool HasAnyFreeItems() = 0;
    virtual content::PriceSettings GetAppropriatePriceSettings(
        const content::BaseStoreSettings& settings) const = 0;
    // Throws StoreException.
    virtual const content::BaseStoreSettings& FindStoreSettings(const std::string& storeId) const = 0;
};

}  // namespace game::meta
