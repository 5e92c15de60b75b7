/*
 * Shows popups that ask the player to confirm a payment in currency, and reports the answer
 * through callbacks without spending anything itself. A shared template fills in the price,
 * connects the buttons and keeps the confirm buttons in step with the balance by listening for
 * currency changes. The unlock popup adds vehicle icons and names and gives back their card assets
 * when hidden; the repair popup adds a countdown that asks to be closed when it ends. Initialize
 * and Deinitialize must be paired, since the first subscribes and the second unsubscribes.
 */
#include "gui/popups/payment_popups.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/battle/vehicles/data/tank_assets.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/media/localization_service.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/services/ui/formatted_text_field.h"

namespace gui::popups {

template <class Settings>
void CommonPaymentPopup<Settings>::Describe(engine::Schema<CommonPaymentPopup>& schema) {
    schema.template Base<game::services::UiBaseItem>()
        .Field("priceLabel", &CommonPaymentPopup::priceLabel)
        .Field("closeButtons", &CommonPaymentPopup::closeButtons)
        .Field("confirmButtons", &CommonPaymentPopup::confirmButtons);
}

template <class Settings>
void CommonPaymentPopup<Settings>::Initialize(const std::string& itemAlias,
                                              const std::shared_ptr<Settings>& settings) {
    game::services::UiItem<Settings>::Initialize(itemAlias, settings);
    // The prefs can change while the popup is open, so each change runs the check again. The event
    // tells only of changes, which is why Initialize also ends with a direct call for the starting
    // balance.
    settings->currencyPrefs->OnCurrencyCountChanged().Add(this, &CommonPaymentPopup::CheckAvailability);
    priceLabel->SetText(settings->currencyCount);
    for (const auto& button : confirmButtons) {
        button->OnClick.Add(this, &CommonPaymentPopup::ConfirmButton_OnClicked);
    }
    for (const auto& button : closeButtons) {
        button->OnClick.Add(this, &CommonPaymentPopup::CloseButton_OnClicked);
    }
    CheckAvailability();
}

template <class Settings>
void CommonPaymentPopup<Settings>::Deinitialize() {
    // The prefs are reached through the settings, so this comes before the base Deinitialize. The
    // this-> is needed because the base class depends on the template parameter and its members
    // are not found by plain name.
    this->ItemSettings().currencyPrefs->OnCurrencyCountChanged().RemoveAll(this);
    for (const auto& button : confirmButtons) {
        button->OnClick.RemoveAll(this);
    }
    for (const auto& button : closeButtons) {
        button->OnClick.RemoveAll(this);
    }
    game::services::UiItem<Settings>::Deinitialize();
}

// A balance that reaches the amount only with what is not yet validated does not count.
template <class Settings>
void CommonPaymentPopup<Settings>::CheckAvailability() {
    const Settings& settings = this->ItemSettings();
    const bool canPay = settings.currencyPrefs->IsEnoughCurrency(settings.currencyCount, false);
    // The confirm buttons alone are switched; the close buttons keep working when the balance is
    // too low.
    for (const auto& button : confirmButtons) {
        button->SetInteractable(canPay);
    }
}

template <class Settings>
void CommonPaymentPopup<Settings>::ConfirmButton_OnClicked() {
    if (const auto& onConfirm = this->ItemSettings().onConfirmClicked) {
        onConfirm();
    }
}

template <class Settings>
void CommonPaymentPopup<Settings>::CloseButton_OnClicked() {
    if (const auto& onClose = this->ItemSettings().onCloseRequested) {
        onClose();
    }
}

// The template's member bodies are in a source file, so they are generated only for the settings
// types named here. A popup with another settings type needs its own line, placed after the
// definitions above.
template class CommonPaymentPopup<UnlockVehiclePopupSettings>;
template class CommonPaymentPopup<RepairVehicleSettings>;

void VehiclePresenter::Describe(engine::Schema<VehiclePresenter>& schema) {
    schema.Field("icon", &VehiclePresenter::icon).Field("nameLabel", &VehiclePresenter::nameLabel);
}

void UnlockVehiclePopup::Describe(engine::Schema<UnlockVehiclePopup>& schema) {
    schema.Base<CommonPaymentPopup<UnlockVehiclePopupSettings>>().Field(
        "vehiclePresenters", &UnlockVehiclePopup::vehiclePresenters);
}

void UnlockVehiclePopup::Initialize(const std::string& itemAlias,
                                    const std::shared_ptr<UnlockVehiclePopupSettings>& settings) {
    CommonPaymentPopup::Initialize(itemAlias, settings);
    // The shorter list sets the count: with two presenters and three vehicles, the first two
    // vehicles are shown and the third is left out.
    const std::size_t shown = std::min(vehiclePresenters.size(), settings->vehiclesToUnlock.size());
    for (std::size_t index = 0; index < shown; ++index) {
        const auto config = settings->tanksService->GetTankConfig(settings->vehiclesToUnlock[index]);
        const VehiclePresenter& presenter = vehiclePresenters[index];
        presenter.icon->SetSprite(
            config->ShipCardAssets().GetAsset<game::vehicles::TankCardAssets>()->tankIcon);
        // The id is noted so that OnHidden disposes only the assets fetched here, not those of
        // vehicles that found no presenter.
        loadedCardAssets.push_back(settings->vehiclesToUnlock[index]);
        presenter.nameLabel->SetText(
            settings->localizationService->GetTextForKey(config->NameLocalizationKey()));
    }
}

// The card assets are let go as the other popups let go of their links.
void UnlockVehiclePopup::OnHidden() {
    const UnlockVehiclePopupSettings& settings = ItemSettings();
    for (const std::string& id : loadedCardAssets) {
        settings.tanksService->GetTankConfig(id)->ShipCardAssets().Dispose();
    }
    // Clearing the list keeps a second hide from disposing the same assets again.
    loadedCardAssets.clear();
    CommonPaymentPopup::OnHidden();
}

void RepairVehiclePopup::Describe(engine::Schema<RepairVehiclePopup>& schema) {
    schema.Base<CommonPaymentPopup<RepairVehicleSettings>>()
        .Field("timerProgress", &RepairVehiclePopup::timerProgress)
        .Field("timerLabel", &RepairVehiclePopup::timerLabel);
}

void RepairVehiclePopup::Initialize(const std::string& itemAlias,
                                    const std::shared_ptr<RepairVehicleSettings>& settings) {
    CommonPaymentPopup::Initialize(itemAlias, settings);
    // The countdown starts from the full time at each Initialize, and it is set before registering
    // so that the first update has a valid value.
    remainingTime = settings->appearSeconds;
    settings->updaterService->Register(this);
}

void RepairVehiclePopup::Deinitialize() {
    // Unregistering comes before the base Deinitialize, as the updater is read from the settings
    // and no update should reach a popup that is being taken down.
    if (const auto& updater = ItemSettings().updaterService) {
        updater->Unregister(this);
    }
    CommonPaymentPopup::Deinitialize();
}

void RepairVehiclePopup::CustomUpdate(float deltaTime) {
    const RepairVehicleSettings& settings = ItemSettings();
    remainingTime -= deltaTime;
    // At or below zero, allowing for rounding.
    if (remainingTime < 0 || engine::Approximately(remainingTime, 0)) {
        // The callback may take the popup down, so the method returns straight after it without
        // touching the labels or the settings.
        if (settings.onCloseRequested) {
            settings.onCloseRequested();
        }
        return;
    }
    // Rounding up keeps the label at 1 or more until the time ends. With appearSeconds of 10 and
    // 7.5 seconds left, it shows 8 and the fill is 0.75; the check on appearSeconds avoids a
    // division by zero.
    timerLabel->SetText(std::to_string(engine::CeilToInt(remainingTime)));
    timerProgress->SetFillAmount(settings.appearSeconds > 0 ? remainingTime / settings.appearSeconds : 0);
}

}  // namespace gui::popups
