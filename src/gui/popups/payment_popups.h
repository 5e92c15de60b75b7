#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "game/services/ui/ui_item.h"
#include "game/services/updater_service.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game::media {
class ILocalizationService;
}

namespace game::meta {
class CurrencyPrefs;
class ITanksService;
}  // namespace game::meta

namespace game::services {
class FormattedTextField;
}

namespace gui::popups {

// What every payment popup asks for and whom it tells.
struct CommonPaymentPopupSettings {
    engine::Action<> onCloseRequested;
    engine::Action<> onConfirmClicked;
    int currencyCount = 0;                               // The amount to pay.
    game::meta::CurrencyPrefs* currencyPrefs = nullptr;  // The balance it is paid from; outlives the popup.
};

// Asks the player to pay an amount of one currency. Its confirm buttons are enabled only while the validated
// balance covers the amount, and follow the balance while the popup is initialized; it takes nothing itself:
// the owner of the confirm callback does. Buttons are wired from initialization to deinitialization.
template <class Settings>
class CommonPaymentPopup : public game::services::UiItem<Settings> {
public:
    static void Describe(engine::Schema<CommonPaymentPopup>& schema);

    void Initialize(const std::string& itemAlias, const std::shared_ptr<Settings>& settings) override;
    void Deinitialize() override;

protected:
    void CheckAvailability();

private:
    void ConfirmButton_OnClicked();
    void CloseButton_OnClicked();

    engine::Ref<game::services::FormattedTextField> priceLabel;  // One parameter: the amount.
    std::vector<engine::Ref<engine::Button>> closeButtons;
    std::vector<engine::Ref<engine::Button>> confirmButtons;
};

// The payment and the ships that it unlocks.
struct UnlockVehiclePopupSettings : CommonPaymentPopupSettings {
    game::meta::ITanksService* tanksService = nullptr;  // Services, which outlive the popup.
    game::media::ILocalizationService* localizationService = nullptr;
    std::vector<std::string> vehiclesToUnlock;  // Ship ids, one per presenter.
};

// Where one ship to unlock is shown: its card icon and its name.
struct VehiclePresenter {
    static void Describe(engine::Schema<VehiclePresenter>& schema);

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> nameLabel;
};

// "Unlock_Vehicle_Popup" and "Unlock_Two_Vehicles_Popup": the payment, with the ships that it would unlock,
// one per presenter; presenters beyond the list keep their template's content.
class UnlockVehiclePopup final : public CommonPaymentPopup<UnlockVehiclePopupSettings> {
public:
    static void Describe(engine::Schema<UnlockVehiclePopup>& schema);

    void Initialize(const std::string& itemAlias,
                    const std::shared_ptr<UnlockVehiclePopupSettings>& settings) override;

protected:
    void OnHidden() override;

private:
    std::vector<VehiclePresenter> vehiclePresenters;
    std::vector<std::string> loadedCardAssets;  // The ships whose card assets are held until hidden.
};

// The payment and how long it stands.
struct RepairVehicleSettings : CommonPaymentPopupSettings {
    engine::Ref<game::services::IUpdaterService> updaterService;
    float appearSeconds = 0;  // The time limit, in seconds.
};

// "Heal_Vehicle_Popup": the payment against a time limit. Once the time is up it asks to be closed on every
// frame until it is deinitialized, so its owner must start the hide once and ignore the repeats.
class RepairVehiclePopup final : public CommonPaymentPopup<RepairVehicleSettings>,
                                 public game::services::IUpdatable {
public:
    static void Describe(engine::Schema<RepairVehiclePopup>& schema);

    void Initialize(const std::string& itemAlias,
                    const std::shared_ptr<RepairVehicleSettings>& settings) override;
    void Deinitialize() override;
    void CustomUpdate(float deltaTime) override;

private:
    engine::Ref<engine::Image> timerProgress;
    engine::Ref<engine::Text> timerLabel;
    float remainingTime = 0;  // Seconds.
};

}  // namespace gui::popups
