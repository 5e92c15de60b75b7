/*
 * Implements three popups over the shared UI item base: a message with one button, a plain popup
 * that asks its owner to close it, and one that offers a video or a purchase when charges run out.
 * Each gets its texts and callbacks from a settings object given to Initialize, and ties its
 * button handlers to a pair of lifecycle calls, so each handler added has a matching removal.
 */
#include "gui/popups/message_popups.h"

#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/meta/charges_service.h"
#include "game/services/ui/ui_manager.h"

namespace gui::popups {

void MessagePopup::Describe(engine::Schema<MessagePopup>& schema) {
    schema.Base<game::services::UiBaseItem>()
        .Field("continueButton", &MessagePopup::continueButton)
        .Field("messageLabel", &MessagePopup::messageLabel);
}

// Subscribing here and removing in OnDisabled keeps one handler per button however often the popup
// is switched on and off.
void MessagePopup::OnEnabled() {
    UiItem::OnEnabled();
    continueButton->OnClick.Add(this, &MessagePopup::ContinueButton_OnClick);
}

void MessagePopup::OnDisabled() {
    UiItem::OnDisabled();
    continueButton->OnClick.RemoveAll(this);
}

void MessagePopup::Initialize(const std::string& itemAlias,
                              const std::shared_ptr<MessagePopupSettings>& settings) {
    UiItem::Initialize(itemAlias, settings);
    const MessagePopupSettings& popupSettings = ItemSettings();
    // Copied into the popup, so Hide does not need the settings once the manager has hidden it.
    onHideCallback = popupSettings.hideCallback;
    // The default stands in only for an absent message; an empty string that was set is shown as
    // it is.
    messageLabel->SetText(popupSettings.message.value_or(DefaultMessage));
}

void MessagePopup::ContinueButton_OnClick() {
    Hide();
}

// The callback comes second, once the manager's Hide call has returned, so it can act on a UI in
// which the hiding has been requested.
void MessagePopup::Hide() {
    GetUiManager().Hide(Alias());
    if (onHideCallback) {
        onHideCallback();
    }
}

void CommonPopup::Describe(engine::Schema<CommonPopup>& schema) {
    schema.Base<game::services::UiBaseItem>().Field("closeButtons", &CommonPopup::closeButtons);
}

void CommonPopup::Initialize(const std::string& itemAlias,
                             const std::shared_ptr<CommonPopupSettings>& settings) {
    UiItem::Initialize(itemAlias, settings);
    // Null settings are accepted and give buttons that do nothing. The action is captured by
    // value, so the handlers do not depend on the settings.
    const engine::Action<> onCloseRequested = settings ? settings->onCloseRequested : engine::Action<>{};
    for (const auto& button : closeButtons) {
        button->OnClick.Add(this, [onCloseRequested] {
            if (onCloseRequested) {
                onCloseRequested();
            }
        });
    }
}

void CommonPopup::Deinitialize() {
    // Without this removal a second Initialize would add another handler, and one tap would ask to
    // close twice.
    for (const auto& button : closeButtons) {
        button->OnClick.RemoveAll(this);
    }
    UiItem::Deinitialize();
}

// The price is read once, here, so a later change in the service does not reach this popup. The
// service is kept as a plain pointer and must outlive the settings. Inside the initializers the
// names mean the parameters, which is why the price is read through a reference.
NoChargesPopupSettings::NoChargesPopupSettings(game::meta::IChargesService& chargesService,
                                               engine::Action<> onShow, engine::Action<> onHidden,
                                               engine::Action<> onExitClicked,
                                               menus::RewardedVideoButtonSettings rewardedVideoButtonSettings,
                                               engine::Action<const game::meta::CurrencyPrice&> onPurchase)
    : chargesService(&chargesService),
      onShow(std::move(onShow)),
      onHidden(std::move(onHidden)),
      onExitClicked(std::move(onExitClicked)),
      rewardedVideoButtonSettings(std::move(rewardedVideoButtonSettings)),
      currencyPurchaseButtonSettings{.price = chargesService.FullChargesPrice(),
                                     .onPurchaseRequested = std::move(onPurchase)} {}

void NoChargesPopup::Describe(engine::Schema<NoChargesPopup>& schema) {
    schema.Base<game::services::UiBaseItem>()
        .Field("closeButtons", &NoChargesPopup::closeButtons)
        .Field("rvButton", &NoChargesPopup::rvButton)
        .Field("purchaseButton", &NoChargesPopup::purchaseButton);
}

// Settings are required here: the button settings are read without a null check.
void NoChargesPopup::Initialize(const std::string& itemAlias,
                                const std::shared_ptr<NoChargesPopupSettings>& settings) {
    UiItem::Initialize(itemAlias, settings);
    rvButton->Initialize(settings->rewardedVideoButtonSettings);
    purchaseButton->Initialize(settings->currencyPurchaseButtonSettings);
}

void NoChargesPopup::Deinitialize() {
    rvButton->Deinitialize();
    purchaseButton->Deinitialize();
    UiItem::Deinitialize();
}

void NoChargesPopup::OnShow() {
    UiItem::OnShow();
    const NoChargesPopupSettings& settings = ItemSettings();
    if (settings.onShow) {
        settings.onShow();
    }
    for (const auto& button : closeButtons) {
        button->OnClick.Add(this, [this] {
            // Looked up at the tap and not captured, so the handler follows the item's current
            // settings.
            if (const auto& onExit = ItemSettings().onExitClicked) {
                onExit();
            }
        });
    }
}

// The exit handlers go first, then the owner's callback runs, and the base finishes last, so the
// settings are read before its own cleanup.
void NoChargesPopup::OnHidden() {
    for (const auto& button : closeButtons) {
        button->OnClick.RemoveAll(this);
    }
    if (const auto& onHidden = ItemSettings().onHidden) {
        onHidden();
    }
    UiItem::OnHidden();
}

}  // namespace gui::popups
