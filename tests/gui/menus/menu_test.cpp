/*
 * Fills in the settings for the upgrade and store screens from the services of the running game,
 * for tests to pass to ShowScreen. The header only forward-declares both settings types, so the
 * code that needs their full definitions is kept here. The services must already be up when either
 * method is called.
 */
#include "gui/menus/menu_test.h"

#include "framework/services.h"
#include "game/meta/player_prefs_service.h"
#include "gui/menus/store_screen.h"
#include "gui/menus/upgrade/upgrade_screen_settings.h"

namespace gui::menus {

// The same services go into both the ship's and the equipment's settings, so the two halves of the
// screen work on one state.
std::shared_ptr<UpgradeScreenSettings> MenuTest::UpgradeSettingsFor(const std::string& shipId) {
    auto settings = std::make_shared<UpgradeScreenSettings>();
    const auto prefs = Services::PlayerPrefs();
    // Borrowed from the preferences service, which must outlive the settings.
    settings->softCurrency = &prefs->SoftCurrency();
    settings->hardCurrency = &prefs->HardCurrency();
    settings->chargesService = Services::ChargesService();
    UpgradeShipSettings& ship = settings->shipSettings;
    ship.tanksService = Services::Tanks();
    ship.tanksUpgradeService = Services::TanksUpgrade();
    ship.weaponsService = Services::Weapons();
    ship.powerService = Services::PowerService();
    ship.localizationService = Services::Localization();
    ship.equipmentService = Services::EquipmentService();
    UpgradeEquipmentSettings& equipment = settings->equipmentSettings;
    equipment.tanksService = Services::Tanks();
    equipment.weaponsService = Services::Weapons();
    equipment.weaponsUpgradeService = Services::WeaponsUpgrade();
    equipment.equipmentService = Services::EquipmentService();
    equipment.artifactsService = Services::ArtifactsService();
    equipment.localizationService = Services::Localization();
    settings->SetShipId(shipId);
    return settings;
}

std::shared_ptr<StoreScreenSettings> MenuTest::StoreSettings() {
    auto settings = std::make_shared<StoreScreenSettings>();
    game::meta::IPlayerPrefsService& prefs = *Services::PlayerPrefs();
    settings->softCurrency = &prefs.SoftCurrency();
    settings->hardCurrency = &prefs.HardCurrency();
    settings->storePrefs = &prefs.Store();
    settings->localizationService = Services::Localization();
    settings->chargesService = Services::ChargesService();
    // The fixture's constructor does not wait for this service, so a test that shows the store
    // should wait for it first.
    settings->storeService = Services::StoreService();
    settings->contentService = Services::Content();
    settings->updaterService = Services::Updater();
    settings->externalGameSettingsService = Services::ExternalGameSettingsService();
    settings->adViewsChestService = Services::AdViewsChestService();
    // Written in full because plain Services is the header's alias for CachedServices.
    settings->advertisingManager = framework::Services::AdvertisingManager();
    return settings;
}

}  // namespace gui::menus
