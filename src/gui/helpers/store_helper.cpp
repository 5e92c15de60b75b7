/*
 * Runs the store's purchases and the popups around them. Purchase requests go through the store
 * service, whose result comes back in a callback that first records the bought entries in the
 * player's prefs and then tells the caller. The popups are built from settings objects full of
 * callbacks: a popup reports a tap, and the callback decides what to buy, whom to tell and which
 * alias to hide. Those callbacks run after the function that made them has returned, so they hold
 * copies or pointers to entries that must still exist by then.
 */
#include "gui/helpers/store_helper.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "game/ads/ad_placement_type.h"
#include "game/content/settings/store_settings.h"
#include "game/media/music_manager.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/store_prefs.h"
#include "game/meta/store/store_service.h"
#include "game/services/cached_services.h"
#include "game/services/ui/ui_item_type.h"
#include "game/services/ui/ui_manager.h"
#include "gui/helpers/gui_helper.h"
#include "gui/menus/rewarded_video_button.h"
#include "gui/menus/store_card.h"
#include "gui/popups/offer_popups.h"
#include "gui/popups/store_popups.h"
#include "platform/http/http_policies.h"

namespace gui::helpers {

namespace CachedServices = game::services::CachedServices;
namespace UiItemType = game::services::UiItemType;

void StoreHelper::PurchaseItem(const game::content::BaseStoreSettings& settings,
                               engine::Action<bool> purchaseCallback) {
    // The entry lives in the store's settings, which outlive any purchase.
    const game::content::BaseStoreSettings* entry = &settings;
    // The marks are written before the caller's callback runs, so a callback that redraws the
    // store already finds the entry purchased. A bundle that is not consumable and includes two
    // entries leaves three marks; a consumable one, or a failed purchase, leaves none, and the
    // callback still hears the result.
    CachedServices::StoreService()->TryPurchaseItem(
        settings, [entry, purchaseCallback = std::move(purchaseCallback)](bool success) {
            if (success && !entry->Consumable()) {
                game::meta::StorePrefs& prefs = CachedServices::PlayerPrefs()->Store();
                prefs.SetStoreItemAsPurchased(entry->StoreId());
                for (const std::string& included : entry->IncludedIds()) {
                    prefs.SetStoreItemAsPurchased(included);
                }
            }
            if (purchaseCallback) {
                purchaseCallback(success);
            }
        });
}

bool StoreHelper::IsNeedConfirmationPopup(const game::content::BaseStoreSettings& settings) {
    const auto isCurrency = [](const game::content::PriceSettings& price) {
        return price.paymentType == game::StorePaymentType::Soft ||
               price.paymentType == game::StorePaymentType::Hard;
    };
    // When there are price choices they decide alone, and the single price is not looked at. One
    // choice in Soft or Hard is enough: a list of another payment type and Hard gives true. With
    // no choices and no single price the answer is false.
    if (const auto choices = settings.PriceChoices(); !choices.empty()) {
        return std::ranges::any_of(choices, isCurrency);
    }
    const std::optional<game::content::PriceSettings> price = settings.GetPriceSettings();
    return price && isCurrency(*price);
}

void StoreHelper::ShowConfirmationPopup(const game::content::BaseStoreSettings& settings,
                                        const gui::menus::BaseStoreCard& card,
                                        engine::Action<bool> onConfirm) {
    auto popupSettings = std::make_shared<gui::popups::StoreConfirmationPopupSettings>();
    popupSettings->priceSettings = CachedServices::StoreService()->GetAppropriatePriceSettings(settings);
    popupSettings->rewardItemsData = card.RewardItemsData();
    // A lone prize that the look leaves unnamed (a chest) is what the card's title names.
    if (popupSettings->rewardItemsData.size() == 1 && !popupSettings->rewardItemsData.front().name) {
        popupSettings->rewardItemsData.front().name = card.CardName();
    }
    const auto choices = settings.PriceChoices();
    // One choice is no choice: with a single entry the list stays empty and the popup has just
    // priceSettings to show, while with two or more all of them are passed on.
    if (choices.size() > 1) {
        popupSettings->priceChoices.assign(choices.begin(), choices.end());
    }
    popupSettings->onCloseRequested = [] {
        CachedServices::UiManager()->Hide(UiItemType::StoreConfirmationPopup);
    };
    const game::content::BaseStoreSettings* entry = &settings;
    // Whether the player can pay is asked at the click, not when the popup opens, because the
    // balance may change in between. The popup hides whatever the answer was, so a caller that
    // hears false has to tell the player itself.
    popupSettings->onConfirmClicked = [entry, onConfirm = std::move(onConfirm)] {
        if (onConfirm) {
            onConfirm(IsPurchaseAvailable(*entry));
        }
        CachedServices::UiManager()->Hide(UiItemType::StoreConfirmationPopup);
    };
    CachedServices::UiManager()->Show<gui::popups::StoreConfirmationPopup>(UiItemType::StoreConfirmationPopup,
                                                                           popupSettings);
}

bool StoreHelper::IsPurchaseAvailable(const game::content::BaseStoreSettings& settings) {
    return CachedServices::StoreService()->IsPurchaseAvailable(settings);
}

// The result reads as "stop here": true means that the player is offline and has been told, so a
// caller can return at once.
bool StoreHelper::TryShowNoInternetPopup() {
    if (platform::http::IsInternetReachable()) {
        return false;
    }
    GuiHelper::ShowNoInternetPopup();
    return true;
}

void StoreHelper::ShowOfferPopup(const game::meta::OfferPopupData& offerPopupData,
                                 engine::Action<const game::meta::OfferPopupData&> onClose) {
    using gui::popups::OfferPopup;
    // The alias is copied because the callbacks below outlive this call, while offerPopupData is
    // just a reference to the caller's data.
    const std::string alias = offerPopupData.offerPopupSettings.PopupTemplateId();
    // Closing hears the caller first, then hides the popup by its alias.
    const auto close = [alias, onClose = std::move(onClose)](const game::meta::OfferPopupData& data) {
        if (onClose) {
            onClose(data);
        }
        CachedServices::UiManager()->Hide(alias);
    };
    auto settings = std::make_shared<gui::popups::OfferPopupSettings>();
    // The music follows the popup's visibility, not the way it was left, so it returns to normal
    // after a purchase as well as after a close. Without a music manager both steps do nothing.
    settings->onShow = [] {
        if (const auto music = CachedServices::MusicManager()) {
            music->SwitchToRadioVersion();
        }
    };
    settings->onHidden = [] {
        if (const auto music = CachedServices::MusicManager()) {
            music->SwitchToNormalVersion();
        }
    };
    // During the last chance nothing is closed yet: the offer is copied into the warning's
    // callback, and close runs if the player confirms. Cancelling the warning leaves the offer
    // popup as it was.
    settings->onCloseRequested = [close](const game::meta::OfferPopupData& data, bool isLastChanceActive) {
        if (!isLastChanceActive) {
            close(data);
            return;
        }
        // The popup keeps the offer while the warning is up, and is gone once it is hidden.
        ShowOfferWarningPopup([close, data] { close(data); });
    };
    settings->onPurchaseRequested = [alias](const game::meta::OfferPopupData& data, OfferPopup& popup) {
        if (!IsPurchaseAvailable(data.offerStoreSettings)) {
            GuiHelper::ShowMessagePopup("Not enough currency");
            return;
        }
        engine::Ref<OfferPopup> shown = &popup;
        // Touches are locked before the purchase is requested, so a second tap cannot start
        // another one, and a result that arrives before PurchaseItem returns still finds the lock
        // to undo.
        shown->LockTouches();
        // The entry is the popup's copy; the callback keeps its own until it has run.
        auto entry = std::make_shared<game::content::OffersStoreSettings>(data.offerStoreSettings);
        // PurchaseItem keeps a bare pointer to the entry, so this callback shares its ownership
        // until the result is handled. A bought offer is hidden directly and not through close, so
        // onClose is not called on this path.
        PurchaseItem(*entry, [alias, shown, entry](bool success) {
            if (success) {
                CachedServices::UiManager()->Hide(alias);
            }
            // Hiding may already have destroyed the popup, hence the test before unlocking. After
            // a failed purchase it is still up and must take taps again.
            if (shown) {
                shown->UnlockTouches();
            }
        });
    };
    settings->updaterService = CachedServices::Updater();
    settings->storePrefs = &CachedServices::PlayerPrefs()->Store();
    settings->offerPopupData = offerPopupData;
    settings->rewardedVideoButtonSettings =
        GuiHelper::GetRewardedVideoButtonSettings(game::ads::AdPlacementType::Store, {});
    CachedServices::UiManager()->Show<OfferPopup>(alias, settings);
}

void StoreHelper::ShowOfferWarningPopup(engine::Action<> onConfirmedExit) {
    auto settings = std::make_shared<gui::popups::OfferWarningPopupSettings>();
    settings->onCloseRequested = [] { CachedServices::UiManager()->Hide(UiItemType::OfferWarningPopup); };
    settings->onConfirmedCallback = [onConfirmedExit = std::move(onConfirmedExit)] {
        // The warning goes first, so that the exit callback, which may hide the offer beneath or
        // show something else, runs with the warning already dismissed.
        CachedServices::UiManager()->Hide(UiItemType::OfferWarningPopup);
        if (onConfirmedExit) {
            onConfirmedExit();
        }
    };
    CachedServices::UiManager()->Show<gui::popups::OfferWarningPopup>(UiItemType::OfferWarningPopup,
                                                                      settings);
}

}  // namespace gui::helpers
