/*
 * Sells charges for hard currency or for a rewarded video, and passes close taps on through the
 * settings. Initialize sets up the video button and calls Refresh, which derives the state of both
 * buy buttons from the charges service and the currency. The currency and close listeners live
 * from OnShow to OnHide. Both buys add their charges through the service, then play the effect and
 * run Refresh again, since nothing else here updates the buttons.
 */
#include "gui/popups/charges_store_popup.h"

#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/battle/arena/effects/effect_helpers.h"
#include "game/media/sound_players.h"
#include "game/meta/charges_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/services/ui/ui_item_type.h"
#include "gui/helpers/gui_helper.h"
#include "gui/menus/rewarded_video_button.h"

namespace gui::popups {

void ChargesStorePopup::Describe(engine::Schema<ChargesStorePopup>& schema) {
    schema.Base<game::services::UiBaseItem>()
        .Field("closeButtons", &ChargesStorePopup::closeButtons)
        .Field("buyForCurrencyButton", &ChargesStorePopup::buyForCurrencyButton)
        .Field("buyForCurrencyText", &ChargesStorePopup::buyForCurrencyText)
        .Field("buyForAdsButton", &ChargesStorePopup::buyForAdsButton)
        .Field("vfxSpawner", &ChargesStorePopup::vfxSpawner)
        .Field("soundPlayer", &ChargesStorePopup::soundPlayer);
}

void ChargesStorePopup::Initialize(const std::string& itemAlias,
                                   const std::shared_ptr<ChargesStorePopupSettings>& settings) {
    UiItem::Initialize(itemAlias, settings);
    // The button takes the prefs by reference, so it can be set up only when they are present.
    if (settings->chargesPrefs) {
        buyForAdsButton->Initialize(gui::helpers::GuiHelper::GetRewardedVideoButtonSettings(
                                        game::services::UiItemType::ChargesStorePopup,
                                        [self = engine::Ref<ChargesStorePopup>(*this)] {
                                            // The video can end after the popup has gone; the Ref
                                            // is then empty and the callback does nothing.
                                            if (self) {
                                                self->RewardedVideoButton_OnRewardAchieved();
                                            }
                                        }),
                                    *settings->chargesPrefs);
    }
    Refresh();
}

void ChargesStorePopup::Deinitialize() {
    UiItem::Deinitialize();
    if (buyForAdsButton) {
        buyForAdsButton->Deinitialize();
    }
}

void ChargesStorePopup::Refresh() {
    const ChargesStorePopupSettings& settings = ItemSettings();
    // A missing service counts as full, which turns both buttons off. With 40 gems and room for
    // charges, the currency button is off and the video button on.
    const bool isFull = !settings.chargesService || settings.chargesService->FullCharge();
    buyForCurrencyButton->SetInteractable(CanPayForThreeCharges() && !isFull);
    buyForAdsButton->SetInteractable(!isFull);
    buyForCurrencyText->SetText(std::to_string(CostOfThreeCharges));
}

// Listeners go when hiding starts, so nothing is bought during the hide animation.
void ChargesStorePopup::OnShow() {
    UiItem::OnShow();
    buyForCurrencyButton->OnClick.Add(this, &ChargesStorePopup::BuyForCurrencyButton_OnClicked);
    for (const auto& button : closeButtons) {
        button->OnClick.Add(this, &ChargesStorePopup::CloseButton_OnClicked);
    }
}

void ChargesStorePopup::OnHide() {
    buyForCurrencyButton->OnClick.RemoveAll(this);
    for (const auto& button : closeButtons) {
        button->OnClick.RemoveAll(this);
    }
    UiItem::OnHide();
}

void ChargesStorePopup::BuyForCurrencyButton_OnClicked() {
    const ChargesStorePopupSettings& settings = ItemSettings();
    // Payment is tested again at the click. The test also covers a missing currency pref, so the
    // pointer can be used below, and nothing is taken without a service to add the charges to.
    if (!settings.chargesService || !CanPayForThreeCharges()) {
        return;
    }
    settings.hardCurrencyPref->TakeCurrency(CostOfThreeCharges);
    settings.chargesService->AddCharges(ChargesBoughtForCurrency, true);
    PlayVfx(buyForCurrencyButton->Object());
    // The balance has changed: from 150 gems one buy leaves 50, and the currency button goes off.
    Refresh();
}

// The button stores the time of this charge right after, which starts its cooldown.
void ChargesStorePopup::RewardedVideoButton_OnRewardAchieved() {
    if (const auto charges = ItemSettings().chargesService) {
        charges->AddCharge();
    }
    PlayVfx(buyForAdsButton->Object());
    Refresh();
}

bool ChargesStorePopup::CanPayForThreeCharges() const {
    const game::meta::CurrencyPrefs* gems = ItemSettings().hardCurrencyPref;
    return gems && gems->IsEnoughCurrency(CostOfThreeCharges, false);
}

void ChargesStorePopup::PlayVfx(engine::SceneObject& at) {
    if (vfxSpawner) {
        vfxSpawner->SpawnFX(0, &at);
    }
    if (soundPlayer) {
        soundPlayer->PlaySound();
    }
}

void ChargesStorePopup::CloseButton_OnClicked() {
    // The popup does not hide itself here; whoever set the callback decides what a close tap does.
    if (const auto& onClose = ItemSettings().onCloseButtonClicked) {
        onClose();
    }
}

}  // namespace gui::popups
