#include "gui/helpers/store_helper.h"

#include <string>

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

namespace game::flow {

using services::CachedServices;

void StoreHelper::PurchaseItem(const content::BaseStoreSettings& settings,
                               engine::Action<bool> purchaseCallback) {
    // The entry lives in the store's settings, which outlive any purchase.
    const content::BaseStoreSettings* entry = &settings;
    CachedServices::StoreService()->TryPurchaseItem(settings, [entry, purchaseCallback](bool success) {
        if (success && !entry->Consumable()) {
            meta::StorePrefs& prefs = CachedServices::PlayerPrefs()->Store();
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

bool StoreHelper::IsNeedConfirmationPopup(const content::BaseStoreSettings& settings) {
    const auto isCurrency = [](const content::PriceSettings& price) {
        return price.paymentType == StorePaymentType::Soft || price.paymentType == StorePaymentType::Hard;
    };
    if (const auto* chest = dynamic_cast<const content::ChestStoreSettings*>(&settings)) {
        for (const content::PriceSettings& price : chest->Prices()) {
            if (isCurrency(price)) {
                return true;
            }
        }
        return false;
    }
    const std::optional<content::PriceSettings> price = settings.GetPriceSettings();
    return price && isCurrency(*price);
}

void StoreHelper::ShowConfirmationPopup(const content::BaseStoreSettings& settings,
                                        const gui::menus::BaseStoreCard& card,
                                        engine::Action<bool> onConfirm) {
    using services::UiItemType;
    auto popupSettings = std::make_shared<gui::popups::StoreConfirmationPopupSettings>();
    popupSettings->priceSettings = CachedServices::StoreService()->GetAppropriatePriceSettings(settings);
    popupSettings->rewardItemsData = card.RewardItemsData();
    popupSettings->onCloseRequested = [] {
        CachedServices::UiManager()->Hide(UiItemType::StoreConfirmationPopup);
    };
    const content::BaseStoreSettings* entry = &settings;
    popupSettings->onConfirmClicked = [entry, onConfirm] {
        if (onConfirm) {
            onConfirm(IsPurchaseAvailable(*entry));
        }
        CachedServices::UiManager()->Hide(UiItemType::StoreConfirmationPopup);
    };
    CachedServices::UiManager()->Show<gui::popups::StoreConfirmationPopup>(UiItemType::StoreConfirmationPopup,
                                                                           popupSettings);
}

bool StoreHelper::IsPurchaseAvailable(const content::BaseStoreSettings& settings) {
    return CachedServices::StoreService()->IsPurchaseAvailable(settings);
}

bool StoreHelper::TryShowNoInternetPopup() {
    if (platform::http::IsInternetReachable()) {
        return false;
    }
    GuiHelper::ShowNoInternetPopup();
    return true;
}

void StoreHelper::ShowOfferPopup(const meta::OfferPopupData& offerPopupData,
                                 engine::Action<const meta::OfferPopupData&> onClose) {
    using gui::popups::OfferPopup;
    const std::string alias = offerPopupData.offerPopupSettings.PopupTemplateId();
    // Closing hears the caller first, then hides the popup by its alias.
    const auto close = [alias, onClose](const meta::OfferPopupData& data) {
        if (onClose) {
            onClose(data);
        }
        CachedServices::UiManager()->Hide(alias);
    };
    auto settings = std::make_shared<gui::popups::OfferPopupSettings>();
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
    settings->onCloseRequested = [close](const meta::OfferPopupData& data, bool isLastChanceActive) {
        if (!isLastChanceActive) {
            close(data);
            return;
        }
        // The popup keeps the offer while the warning is up, and is gone once it is hidden.
        ShowOfferWarningPopup([close, data] { close(data); });
    };
    settings->onPurchaseRequested = [alias](const meta::OfferPopupData& data, OfferPopup& popup) {
        if (!IsPurchaseAvailable(data.offerStoreSettings)) {
            GuiHelper::ShowMessagePopup("Not enough currency");
            return;
        }
        engine::Ref<OfferPopup> shown = &popup;
        shown->LockTouches();
        // The entry is the popup's copy; the callback keeps its own until it has run.
        auto entry = std::make_shared<content::OffersStoreSettings>(data.offerStoreSettings);
        PurchaseItem(*entry, [alias, shown, entry](bool success) {
            if (success) {
                CachedServices::UiManager()->Hide(alias);
            }
            if (shown) {
                shown->UnlockTouches();
            }
        });
    };
    settings->updaterService = CachedServices::Updater();
    settings->storePrefs = &CachedServices::PlayerPrefs()->Store();
    settings->offerPopupData = offerPopupData;
    settings->rewardedVideoButtonSettings =
        GuiHelper::GetRewardedVideoButtonSettings(ads::AdPlacementType::Store, {});
    CachedServices::UiManager()->Show<OfferPopup>(alias, settings);
}

void StoreHelper::ShowOfferWarningPopup(engine::Action<> onConfirmedExit) {
    using services::UiItemType;
    auto settings = std::make_shared<gui::popups::OfferWarningPopupSettings>();
    settings->onCloseRequested = [] { CachedServices::UiManager()->Hide(UiItemType::OfferWarningPopup); };
    settings->onConfirmedCallback = [onConfirmedExit] {
        CachedServices::UiManager()->Hide(UiItemType::OfferWarningPopup);
        if (onConfirmedExit) {
            onConfirmedExit();
        }
    };
    CachedServices::UiManager()->Show<gui::popups::OfferWarningPopup>(UiItemType::OfferWarningPopup,
                                                                      settings);
}

}  // namespace game::flow
