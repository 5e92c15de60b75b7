#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/function.h"
#include "engine/scene/component.h"
#include "game/meta/store/offers_popup_module.h"
#include "game/services/ui/ui_item.h"
#include "game/services/updater_service.h"
#include "gui/menus/rewarded_video_button.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game::meta {
class Reward;
class StorePrefs;
class TankUnlockItem;
}  // namespace game::meta

namespace game::services {
class FormattedTextField;
class TouchBlockerController;
}  // namespace game::services

namespace gui::menus {
class HangarCaptainLoader;
class HangarTankLoader;
class StoreCardPaymentIcon;
}  // namespace gui::menus

namespace gui::popups {

// clang-format off
struct OfferPopupException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

class OfferPopup;

// What an offer popup shows and how it reports; the store helper fills it.
struct OfferPopupSettings {
    engine::Action<> onShow;
    engine::Action<> onHidden;
    // The offer, and whether its time has run out with a last chance left.
    engine::Action<const game::meta::OfferPopupData&, bool> onCloseRequested;
    engine::Action<const game::meta::OfferPopupData&, OfferPopup&> onPurchaseRequested;
    engine::Ref<game::services::IUpdaterService> updaterService;
    game::meta::StorePrefs* storePrefs = nullptr;  // Keeps each offer's first-show date; outlives the popup.
    game::meta::OfferPopupData offerPopupData;
    menus::RewardedVideoButtonSettings rewardedVideoButtonSettings;
};

// One timed store offer: what it grants, its price with the full price and the discount, a countdown from
// the first time it was shown, and a buy button, or a video button for an offer paid by a video. It grants
// nothing: its caller hears the player's choice. Closing once the time is up carries the last-chance flag.
class OfferPopup : public game::services::UiItem<OfferPopupSettings>, public game::services::IUpdatable {
public:
    static constexpr auto TimerViewPattern = "hh\\:mm\\:ss";  // Whole days are left out.

    static void Describe(engine::Schema<OfferPopup>& schema);

    // Throws OfferPopupException when the count labels do not match the offer's items.
    void Initialize(const std::string& itemAlias,
                    const std::shared_ptr<OfferPopupSettings>& settings) override;
    void CustomUpdate(float deltaTime) override;
    void LockTouches();
    void UnlockTouches();

    bool HasTimer() const;
    bool IsTimerExpired() const;
    bool IsLastChanceAvailable() const;  // Whether the offer's look has a last chance at all.
    bool IsLastChanceActive() const;
    engine::DateTime TimerExpiredDate() const { return timerExpiredDate; }

protected:
    void OnShow() override;
    void OnHidden() override;
    virtual void ConfigureCounters();
    const game::content::OffersStoreSettings& OfferStoreSettings() const {
        return ItemSettings().offerPopupData.offerStoreSettings;
    }

private:
    void ConfigureTimer();
    void ConfigureDiscount();
    void ConfigurePrice();
    void ConfigureFullPrice();
    void ShowPrice(bool value);
    void CloseButton_OnClicked();
    void PurchaseButton_OnClicked();

    engine::Ref<engine::Text> timerLabel;
    engine::Ref<engine::SceneObject> timerObject;
    std::vector<engine::Ref<engine::Button>> closeButtons;
    engine::Ref<engine::Button> purchaseButton;
    engine::Ref<menus::RewardedVideoButton> rewardedVideoButton;
    engine::Ref<engine::SceneObject> priceObject;
    engine::Ref<engine::Text> priceLabel;
    engine::Ref<engine::SceneObject> fullPriceObject;
    engine::Ref<engine::Text> fullPriceLabel;
    std::vector<engine::Ref<menus::StoreCardPaymentIcon>> paymentIcons;
    engine::Ref<engine::SceneObject> priceLoadingIndicator;  // May be absent.
    engine::Ref<engine::SceneObject> discountObject;
    engine::Ref<game::services::FormattedTextField> discountLabel;
    std::vector<engine::Ref<engine::Text>> countLabels;
    std::string freeLabelLocalizationKey = "Menus/Free";
    engine::Ref<game::services::TouchBlockerController> touchBlocker;
    engine::DateTime timerExpiredDate;  // Local time.
    bool isTimerExpiredOnce = false;    // The running out has been shown and reported; it is told only once.
};

// The offer popup of an offer that unlocks a ship: the ship, its captain and its name in place of counts.
class TankOfferPopup final : public OfferPopup {
public:
    static void Describe(engine::Schema<TankOfferPopup>& schema);

protected:
    // Throws OfferPopupException unless the offer's first item is a ship's unlock.
    void ConfigureCounters() override;
    void OnHidden() override;

private:
    // Throws OfferPopupException when the item yields no reward or no ship's unlock.
    const game::meta::TankUnlockItem& GetTankItem(const std::string& storeItemId);

    engine::Ref<menus::HangarTankLoader> tankLoader;
    engine::Ref<menus::HangarCaptainLoader> commanderLoader;
    engine::Ref<engine::Text> tankNameText;
    std::shared_ptr<game::meta::Reward> tankReward;  // Holds the unlock shown.
};

// Who hears the warning's two answers.
struct OfferWarningPopupSettings {
    engine::Action<> onCloseRequested;
    engine::Action<> onConfirmedCallback;
};

// "Offer_Warning_Popup": asked when the player closes an offer whose time is up: confirming gives it up for
// good, cancelling returns to it.
class OfferWarningPopup final : public game::services::UiItem<OfferWarningPopupSettings> {
public:
    static void Describe(engine::Schema<OfferWarningPopup>& schema);

protected:
    void OnShow() override;
    void OnHidden() override;

private:
    std::vector<engine::Ref<engine::Button>> closeButtons;
    engine::Ref<engine::Button> confirmButton;
};

// An offer on a screen: a button with its own copy of the offer's countdown, which ends with the popup's
// since both read the stored first-show date. It reports a tap, and the end of the time once.
class OfferButton final : public engine::Component, public game::services::IUpdatable {
public:
    engine::Event<OfferButton&> OnClicked;
    engine::Event<OfferButton&> OnTimerExpired;

    static void Describe(engine::Schema<OfferButton>& schema);

    void Initialize(const game::meta::OfferPopupData& offer, game::meta::StorePrefs& prefs,
                    game::services::IUpdaterService& updater);
    void OnHidden();
    void CustomUpdate(float deltaTime) override;
    bool HasTimer() const;
    engine::DateTime TimerExpiredDate() const { return timerExpiredDate; }

private:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::SceneObject> timerObject;
    engine::Ref<engine::Text> timerLabel;
    std::optional<game::meta::OfferPopupData> data;
    game::meta::StorePrefs* storePrefs = nullptr;               // The player's, which outlive the popup.
    game::services::IUpdaterService* updaterService = nullptr;  // A service.
    engine::DateTime timerExpiredDate;
    bool isTimerExpiredOnce = false;  // The running out has been shown and reported; it is told only once.
};

}  // namespace gui::popups
