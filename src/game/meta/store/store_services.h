/*
 * Declares the service that owns the store's section modules, its offers popup and its payment
 * helper, and offers them through the store interface. The modules are empty pointers until
 * InitializeService has run, and the section accessors dereference them without a check, so
 * nothing may ask for a section earlier. Questions about the whole store go through a separate
 * list of module pointers.
 */
#pragma once

#include <memory>

#include "engine/assets/asset.h"
#include "engine/core/owner.h"
#include "framework/startup/initializable_service.h"
#include "game/meta/store/offers_popup_module.h"
#include "game/meta/store/store_card_cooldown.h"
#include "game/meta/store/store_modules.h"
#include "game/meta/store/store_service.h"

namespace game::meta {

// Declared only, so that users of this header don't depend on the payment code. The type is
// incomplete here, which is why the constructor and destructor are defined in the source file:
// deleting through a unique_ptr needs the full type.
class StorePurchasingHelper;

// The store's sections, payments and rewards; the service container owns it.
class StoreService final : public engine::Owner,
                           public IStoreService,
                           public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<IStoreService> InitQueue{4000};

    StoreService();
    ~StoreService() override;

    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;

    bool IsStoreAvailable() const override;
    bool IsNoAdsActive() const override { return false; }
    IStoreModuleOf<content::RewardShopStoreSettings>& RewardShop() override { return *rewardShop; }
    IStoreModuleOf<content::OffersStoreSettings>& Offers() override { return *offers; }
    IStoreModuleOf<content::DailyStoreSettings>& DailyDeals() override { return *dailyDeals; }
    IStoreModuleOf<content::ChestStoreSettings>& Chests() override { return *chests; }
    IStoreModuleOf<content::BaseStoreSettings>& Soft() override { return *soft; }
    IStoreModuleOf<content::BaseStoreSettings>& Hard() override { return *hard; }
    StoreOffersPopupModule& OffersPopup() override { return *offersPopup; }

    bool IsPurchaseAvailable(const content::BaseStoreSettings& settings) const override;
    void TryPurchaseItem(const content::BaseStoreSettings& settings,
                         engine::Action<bool> purchaseCallback) override;
    void ApplyRewards(const content::BaseStoreSettings& settings,
                      engine::Action<const std::string&> onCompleted) override;
    bool HasAnyNewItems() override;
    bool HasAnyFreeItems() override;
    content::PriceSettings GetAppropriatePriceSettings(
        const content::BaseStoreSettings& settings) const override;
    const content::BaseStoreSettings& FindStoreSettings(const std::string& storeId) const override;

private:
    // Members are destroyed in reverse order, so standing first makes this one go last, after the
    // modules that were handed a reference to its record.
    engine::Asset<StoreCardCooldownConfig> cardCooldown;  // The rest that the store's cards keep.
    std::unique_ptr<StoreRewardShopModule> rewardShop;
    std::unique_ptr<StoreOffersModule> offers;
    std::unique_ptr<StoreDailyDealsModule> dailyDeals;
    std::unique_ptr<StoreChestsModule> chests;
    std::unique_ptr<StoreDefaultModule> soft;
    std::unique_ptr<StoreDefaultModule> hard;
    std::unique_ptr<StoreOffersPopupModule> offersPopup;
    // Doesn't own the modules; the pointers stay valid because the unique_ptr members are not
    // replaced after setup.
    std::vector<IStoreModule*> storeModules;  // Offers, chests, soft, hard, reward shop.
    std::unique_ptr<StorePurchasingHelper> purchasing;
};

}  // namespace game::meta
