#pragma once

#include "engine/core/function.h"

namespace game::content {
class BaseStoreSettings;
}

namespace game::flow {

// How the flow and the store's screens buy a store entry.
class StoreHelper {
public:
    // Asks the store service to buy it; a bought entry that is not consumable is marked purchased together
    // with every entry it includes. The callback hears whether it was bought.
    static void PurchaseItem(const content::BaseStoreSettings& settings,
                             engine::Action<bool> purchaseCallback);
    // Whether it is paid in coins or gems; for one with several prices, whether any of them is.
    static bool IsNeedConfirmationPopup(const content::BaseStoreSettings& settings);
    // Enough currency for it.
    static bool IsPurchaseAvailable(const content::BaseStoreSettings& settings);
};

}  // namespace game::flow
