/*
 * Handles buying a store entry and the popup that can ask for confirmation first. The steps are
 * separate: a caller asks whether confirmation is needed, shows the popup and starts the purchase
 * itself, as confirming does not buy anything here. Outcomes come back through callbacks, and the
 * services are fetched from CachedServices at each use.
 */
#include "game/flow/helpers/store_helper.h"

#include <string>

#include "game/content/settings/store_settings.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/store_prefs.h"
#include "game/meta/store/store_service.h"
#include "game/services/cached_services.h"
#include "game/services/ui/ui_item_type.h"
#include "game/services/ui/ui_manager.h"
#include "gui/menus/store_screen.h"
#include "gui/popups/store_popups.h"

namespace game::flow {

using services::CachedServices;

void StoreHelper::PurchaseItem(const content::BaseStoreSettings& settings,
                               engine::Action<bool> purchaseCallback) {
    // The entry lives in the store's settings, which outlive any purchase.
    const content::BaseStoreSettings* entry = &settings;
    CachedServices::StoreService()->TryPurchaseItem(settings, [entry, purchaseCallback](bool success) {
        // Only a successful purchase of a non-consumable entry is recorded. The ids it includes
        // are marked too, so buying a bundle also counts its parts as bought.
        if (success && !entry->Consumable()) {
            meta::StorePrefs& prefs = CachedServices::PlayerPrefs()->Store();
            prefs.SetStoreItemAsPurchased(entry->StoreId());
            for (const std::string& included : entry->IncludedIds()) {
                prefs.SetStoreItemAsPurchased(included);
            }
        }
        // Called after the records are written, so on success the caller already sees them; a
        // failure is reported as false.
        if (purchaseCallback) {
            purchaseCallback(success);
        }
    });
}

bool StoreHelper::IsNeedConfirmationPopup(const content::BaseStoreSettings& settings) {
    const auto isCurrency = [](const content::PriceSettings& price) {
        return price.paymentType == StorePaymentType::Soft || price.paymentType == StorePaymentType::Hard;
    };
    // A chest can have several prices, and one in soft or hard currency is enough to need
    // confirmation.
    if (const auto* chest = dynamic_cast<const content::ChestStoreSettings*>(&settings)) {
        for (const content::PriceSettings& price : chest->Prices()) {
            if (isCurrency(price)) {
                return true;
            }
        }
        return false;
    }
    // Other entries have at most one price; without one, no confirmation is needed.
    const std::optional<content::PriceSettings> price = settings.GetPriceSettings();
    return price && isCurrency(*price);
}

void StoreHelper::ShowConfirmationPopup(const content::BaseStoreSettings& settings,
                                        const gui::menus::StoreCard& card, engine::Action<bool> onConfirm) {
    using services::UiItemType;
    auto popupSettings = std::make_shared<gui::popups::StoreConfirmationPopupSettings>();
    popupSettings->priceSettings = CachedServices::StoreService()->GetAppropriatePriceSettings(settings);
    popupSettings->rewardItemsData = card.RewardItemsData();
    popupSettings->onCloseRequested = [] {
        CachedServices::UiManager()->Hide(UiItemType::StoreConfirmationPopup);
    };
    // The popup's callback keeps this pointer, so the settings must outlive the popup.
    const content::BaseStoreSettings* entry = &settings;
    popupSettings->onConfirmClicked = [entry, onConfirm] {
        if (onConfirm) {
            // The flag tells whether the purchase is available at the moment of the click. The
            // popup then closes either way.
            onConfirm(IsPurchaseAvailable(*entry));
        }
        CachedServices::UiManager()->Hide(UiItemType::StoreConfirmationPopup);
    };
    CachedServices::UiManager()->Show(UiItemType::StoreConfirmationPopup, popupSettings);
}

bool StoreHelper::IsPurchaseAvailable(const content::BaseStoreSettings& settings) {
    return CachedServices::StoreService()->IsPurchaseAvailable(settings);
}

}  // namespace game::flow
