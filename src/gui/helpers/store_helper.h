#pragma once

#include "engine/core/function.h"

namespace game::content {
class BaseStoreSettings;
}

namespace game::meta {
struct OfferPopupData;
}

namespace gui::menus {
class BaseStoreCard;
}

namespace gui::helpers {

// How the flow and the store's screens buy a store entry.
namespace StoreHelper {
// Asks the store service to buy it; a bought entry that is not consumable is marked purchased together
// with every entry it includes. The callback hears whether it was bought.
void PurchaseItem(const game::content::BaseStoreSettings& settings, engine::Action<bool> purchaseCallback);
// Whether it is paid in coins or gems; for one with several prices, whether any of them is.
bool IsNeedConfirmationPopup(const game::content::BaseStoreSettings& settings);
// "Store_Confirmation_Popup" with the player's price and the card's prizes. Confirming hears whether the
// player can pay, then the popup hides; closing only hides it. The entry must outlive the popup.
void ShowConfirmationPopup(const game::content::BaseStoreSettings& settings,
                           const gui::menus::BaseStoreCard& card, engine::Action<bool> onConfirm);
// Enough currency for it.
bool IsPurchaseAvailable(const game::content::BaseStoreSettings& settings);
// Offline: shows the no-internet popup, and says so.
bool TryShowNoInternetPopup();
// Nothing in the game opens an offer yet. It shows under the alias its display settings name, with a
// video button for the store's placement. Closing it once its last chance has come asks first; closing
// it hears onClose with the offer, then hides it. Buying says "Not enough currency" when the player
// cannot pay; otherwise the popup takes no taps while the store grants the offer, and hides when it was
// bought.
void ShowOfferPopup(const game::meta::OfferPopupData& offerPopupData,
                    engine::Action<const game::meta::OfferPopupData&> onClose);
// "Offer_Warning_Popup": confirming hides it, then runs onConfirmedExit; cancelling only hides it.
void ShowOfferWarningPopup(engine::Action<> onConfirmedExit);
}  // namespace StoreHelper

}  // namespace gui::helpers
