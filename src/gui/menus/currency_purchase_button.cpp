/*
 * Shows a price on a button and reports presses on it, first to the callback in its settings and
 * then to its own event; no currency is taken here.
 */
#include "gui/menus/currency_purchase_button.h"

#include "engine/core/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"

namespace gui::menus {

void CurrencyPurchaseButton::Describe(engine::Schema<CurrencyPurchaseButton>& schema) {
    schema.Field("purchaseButton", &CurrencyPurchaseButton::purchaseButton)
        .Field("currencyIcons", &CurrencyPurchaseButton::currencyIcons)
        .Field("priceLabel", &CurrencyPurchaseButton::priceLabel);
}

void CurrencyPurchaseButton::Initialize(CurrencyPurchaseButtonSettings buttonSettings) {
    settings = std::move(buttonSettings);
    // Icons of other currencies are switched off as well as the right one on, so the button can be
    // initialized again with another price. For 250 gems the gem icon stays and the label reads
    // "250".
    for (const game::meta::CurrencyIcon& icon : currencyIcons) {
        if (engine::SceneObject* root = icon.IconRoot()) {
            root->SetActive(icon.GetCurrencyType() == settings.price.currencyType);
        }
    }
    priceLabel->SetText(engine::Format("{0}", settings.price.currencyCount));
    purchaseButton->SetInteractable(settings.price.IsEnoughCurrency());
    // Removing the old handler first keeps a repeated Initialize from reporting one press twice.
    purchaseButton->OnClick.RemoveAll(this);
    purchaseButton->OnClick.Add(this, &CurrencyPurchaseButton::HandlePress);
}

void CurrencyPurchaseButton::Deinitialize() {
    if (purchaseButton) {
        purchaseButton->OnClick.RemoveAll(this);
    }
}

void CurrencyPurchaseButton::HandlePress() {
    if (settings.onPurchaseRequested) {
        settings.onPurchaseRequested(settings.price);
    }
    OnPurchaseRequested.Raise(settings.price);
}

}  // namespace gui::menus
