/*
 * Builds a confirmation popup from a settings object and, separately, a small card for a single
 * prize. The popup does its building in Initialize: prize views first, then the price, then the
 * layouts, because the width fitted last depends on what the earlier steps put in. Click handlers
 * are attached in OnShow and removed in OnHidden, which also destroys the prize views, so showing
 * prizes again takes another Initialize. The card shares no state with the popup and keeps its own
 * copy of its settings from Initialize until OnHidden.
 */
#include "gui/popups/store_popups.h"

#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/media/localization_service.h"
#include "game/services/cached_services.h"
#include "game/services/object_creator.h"
#include "game/services/ui/layout_components.h"

namespace gui::popups {

using game::services::ObjectCreator;

// createdRewardItems is left out on purpose of the field list's role: it is run-time state that
// CreateRewardItems fills and DestroyRewardItems empties.
void StoreConfirmationPopup::Describe(engine::Schema<StoreConfirmationPopup>& schema) {
    schema.Base<game::services::UiBaseItem>()
        .Field("closeButtons", &StoreConfirmationPopup::closeButtons)
        .Field("confirmButton", &StoreConfirmationPopup::confirmButton)
        .Field("rewardItemsRoot", &StoreConfirmationPopup::rewardItemsRoot)
        .Field("rewardItemTemplate", &StoreConfirmationPopup::rewardItemTemplate)
        .Field("priceLabel", &StoreConfirmationPopup::priceLabel)
        .Field("coinIcon", &StoreConfirmationPopup::coinIcon)
        .Field("gemIcon", &StoreConfirmationPopup::gemIcon)
        .Field("coinTextIcon", &StoreConfirmationPopup::coinTextIcon)
        .Field("gemTextIcon", &StoreConfirmationPopup::gemTextIcon)
        .Field("priceSeparatorTerm", &StoreConfirmationPopup::priceSeparatorTerm)
        .Field("contentSizeFitter", &StoreConfirmationPopup::contentSizeFitter)
        .Field("layoutsToRebuild", &StoreConfirmationPopup::layoutsToRebuild);
}

void StoreConfirmationPopup::Initialize(const std::string& itemAlias,
                                        const std::shared_ptr<StoreConfirmationPopupSettings>& settings) {
    // The base gets the settings first, since the steps below read them through ItemSettings.
    UiItem::Initialize(itemAlias, settings);
    CreateRewardItems();
    ConfigurePrice();
    RebuildLayouts();
    // The fitter is optional; without one the popup keeps the width it has after the rebuild.
    if (contentSizeFitter) {
        contentSizeFitter->FitHorizontal();
    }
}

void StoreConfirmationPopup::CreateRewardItems() {
    for (const menus::RewardItemData& data : ItemSettings().rewardItemsData) {
        engine::Ref<menus::RewardItem> view =
            ObjectCreator::CreateObject(rewardItemTemplate, rewardItemsRoot.Get());
        // The view is recorded before it gets its data, so that if SetData throws,
        // DestroyRewardItems can still find the view and destroy it.
        createdRewardItems.push_back(view);
        view->SetData(data);
    }
}

// An entry sold at several prices shows them all on the label, each with its coin or gem, in its own order:
// "(gem) 40 or (coin) 2500", as its card does.
void StoreConfirmationPopup::ConfigurePrice() {
    const StoreConfirmationPopupSettings& settings = ItemSettings();
    // A list of one choice is treated like an empty one: the label then shows priceSettings, not
    // the single choice.
    if (settings.priceChoices.size() > 1) {
        const std::string separator =
            priceSeparatorTerm.empty()
                ? std::string()
                : game::services::CachedServices::Localization()->GetTextForKey(priceSeparatorTerm);
        std::string text;
        for (const game::content::PriceSettings& choice : settings.priceChoices) {
            // The text is empty only before the first price, so the separator goes between prices
            // and not in front. With the word "or", prices 40 and 2500 are joined as "40 or 2500";
            // with no word, a single space parts them.
            if (!text.empty()) {
                text += separator.empty() ? " " : " " + separator + " ";
            }
            // A price whose tag is empty, or whose payment type is neither of these two, is
            // written as a bare number.
            if (choice.paymentType == game::StorePaymentType::Soft && !coinTextIcon.empty()) {
                text += coinTextIcon + " ";
            } else if (choice.paymentType == game::StorePaymentType::Hard && !gemTextIcon.empty()) {
                text += gemTextIcon + " ";
            }
            text += std::to_string(choice.price);
        }
        priceLabel->SetText(text);
        // The icon objects can mark only one price, so they are hidden here and the tags inside
        // the text do that work.
        coinIcon->SetActive(false);
        gemIcon->SetActive(false);
        return;
    }
    const game::content::PriceSettings& price = settings.priceSettings;
    priceLabel->SetText(std::to_string(price.price));
    // Both icons are set either way, so at most one shows, and a payment type other than these two
    // hides both.
    coinIcon->SetActive(price.paymentType == game::StorePaymentType::Soft);
    gemIcon->SetActive(price.paymentType == game::StorePaymentType::Hard);
}

// The width is measured next, so it must already be the new one.
void StoreConfirmationPopup::RebuildLayouts() {
    // The order of the list matters: an outer layout can only be sized correctly once the ones
    // inside it have their new size.
    for (const auto& layout : layoutsToRebuild) {
        layout->RebuildLayout();
    }
}

void StoreConfirmationPopup::DestroyRewardItems() {
    for (const auto& view : createdRewardItems) {
        // An empty reference is skipped, and the list is cleared afterwards so that no view is
        // destroyed twice.
        if (view) {
            ObjectCreator::DestroyObject(view->Object());
        }
    }
    createdRewardItems.clear();
}

void StoreConfirmationPopup::OnShow() {
    UiItem::OnShow();
    confirmButton->OnClick.Add(this, &StoreConfirmationPopup::ConfirmButton_OnClicked);
    for (const auto& button : closeButtons) {
        button->OnClick.Add(this, &StoreConfirmationPopup::CloseButton_OnClicked);
    }
}

// Undoes OnShow and CreateRewardItems in turn: handlers go first, then the prize views, and the
// base is told last.
void StoreConfirmationPopup::OnHidden() {
    confirmButton->OnClick.RemoveAll(this);
    for (const auto& button : closeButtons) {
        button->OnClick.RemoveAll(this);
    }
    DestroyRewardItems();
    UiItem::OnHidden();
}

void StoreConfirmationPopup::ConfirmButton_OnClicked() {
    // With no callback set the click does nothing. The popup does not hide itself here; that is
    // left to whoever set the callback.
    if (const auto& onConfirm = ItemSettings().onConfirmClicked) {
        onConfirm();
    }
}

void StoreConfirmationPopup::CloseButton_OnClicked() {
    if (const auto& onClose = ItemSettings().onCloseRequested) {
        onClose();
    }
}

void StorePopupCard::Describe(engine::Schema<StorePopupCard>& schema) {
    schema.Field("rewardIconObject", &StorePopupCard::rewardIconObject)
        .Field("rewardIcon", &StorePopupCard::rewardIcon)
        .Field("rewardCountObject", &StorePopupCard::rewardCountObject)
        .Field("rewardCountLabel", &StorePopupCard::rewardCountLabel)
        .Field("rewardNameObject", &StorePopupCard::rewardNameObject)
        .Field("rewardNameLabel", &StorePopupCard::rewardNameLabel);
}

// Each line's visibility is set both on and off, so nothing is left over from earlier settings
// when a card is filled again.
void StorePopupCard::Initialize(const StorePopupCardSettings& cardSettings) {
    settings = cardSettings;
    rewardIconObject->SetActive(static_cast<bool>(settings->icon));
    rewardIcon->SetSprite(settings->icon);
    // A count of 1 hides the number and a count of 5 shows "5". The label's text is set even while
    // its object is hidden.
    rewardCountObject->SetActive(settings->count > 1);
    rewardCountLabel->SetText(std::to_string(settings->count));
    rewardNameObject->SetActive(!settings->rewardName.empty());
    rewardNameLabel->SetText(settings->rewardName);
}

// Drops the card's copy of the settings, and with it the card's own handle on the icon asset.
void StorePopupCard::OnHidden() {
    settings.reset();
}

}  // namespace gui::popups
