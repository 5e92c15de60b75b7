#include "gui/popups/charges_store_popup.h"

#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/meta/charges_service.h"
#include "game/meta/prefs/currency_prefs.h"

namespace gui::popups {

void ChargesStorePopup::Describe(engine::Schema<ChargesStorePopup>& schema) {
    schema.Base<game::services::UiBaseItem>()
        .Field("closeButtons", &ChargesStorePopup::closeButtons)
        .Field("buyForCurrencyButton", &ChargesStorePopup::buyForCurrencyButton)
        .Field("buyForCurrencyText", &ChargesStorePopup::buyForCurrencyText);
}

void ChargesStorePopup::Initialize(const std::string& itemAlias,
                                   const std::shared_ptr<ChargesStorePopupSettings>& settings) {
    UiItem::Initialize(itemAlias, settings);
    Refresh();
}

void ChargesStorePopup::Refresh() {
    const ChargesStorePopupSettings& settings = ItemSettings();
    const bool isFull = !settings.chargesService || settings.chargesService->FullCharge();
    const bool canPay =
        settings.hardCurrencyPref && settings.hardCurrencyPref->IsEnoughCurrency(CostOfThreeCharges, false);
    buyForCurrencyButton->SetInteractable(canPay && !isFull);
    buyForCurrencyText->SetText(std::to_string(CostOfThreeCharges));
}

// Listeners go when hiding starts, so nothing is bought during the hide animation.
void ChargesStorePopup::OnEnabled() {
    UiItem::OnEnabled();
    buyForCurrencyButton->OnClick.Add(this, &ChargesStorePopup::BuyForCurrencyButton_OnClicked);
    for (const auto& button : closeButtons) {
        button->OnClick.Add(this, &ChargesStorePopup::CloseButton_OnClicked);
    }
}

void ChargesStorePopup::OnDisabled() {
    buyForCurrencyButton->OnClick.RemoveAll(this);
    for (const auto& button : closeButtons) {
        button->OnClick.RemoveAll(this);
    }
    UiItem::OnDisabled();
}

void ChargesStorePopup::BuyForCurrencyButton_OnClicked() {
    const ChargesStorePopupSettings& settings = ItemSettings();
    if (!settings.hardCurrencyPref || !settings.chargesService ||
        !settings.hardCurrencyPref->IsEnoughCurrency(CostOfThreeCharges, false)) {
        return;
    }
    settings.hardCurrencyPref->TakeCurrency(CostOfThreeCharges);
    settings.chargesService->AddCharges(3, true);
    Refresh();
}

void ChargesStorePopup::CloseButton_OnClicked() {
    if (const auto& onClose = ItemSettings().onCloseButtonClicked) {
        onClose();
    }
}

}  // namespace gui::popups
