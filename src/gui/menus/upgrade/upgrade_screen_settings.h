#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "game/meta/equipment_data.h"
#include "game/services/asset_link.h"
#include "gui/menus/ship_selection_screen.h"

namespace game::tutorials {
struct TutorialSettings;
}

namespace game::media {
class ILocalizationService;
class IParticleSystemsManager;
}  // namespace game::media

namespace game::meta {
class IArtifactsService;
class IChargesService;
class CurrencyPrefs;
class IEquipmentService;
class IPowerService;
class ITanksService;
class ITanksUpgradeService;
class IWeaponsService;
class IWeaponsUpgradeService;
}  // namespace game::meta

namespace game::meta {
class TankConfig;
}

namespace gui::menus {

using game::meta::ArtifactEquipmentData;
using game::meta::SkinEquipmentData;
using game::meta::WeaponEquipmentData;

// What the equipment panel reads and writes, for one ship.
struct EquipmentPanelSettings {
    std::string notValidatedShipId;
    engine::Function<int()> getShipLevel;
    engine::Function<std::vector<WeaponEquipmentData>()> getEquippedWeapons;
    engine::Action<const std::vector<WeaponEquipmentData>&> equipWeapons;
    engine::Function<std::vector<ArtifactEquipmentData>()> getEquippedArtifacts;
    engine::Action<const std::vector<ArtifactEquipmentData>&> equipArtifacts;
    engine::Function<std::optional<SkinEquipmentData>()> getEquippedSkin;
    engine::Action<const SkinEquipmentData&> equipSkin;
    engine::Function<bool(const WeaponEquipmentData&)> hasAvailableWeaponUpgrade;
    // Links to a weapon's `WeaponGuiAssets`, an artifact's `ArtifactGuiAssets` and the ship's
    // `TankUpgradeAssets`.
    engine::Function<game::services::AssetLink(const std::string&)> getWeaponAssetLink;
    engine::Function<game::services::AssetLink(const std::string&)> getArtifactAssetLink;
    engine::Function<game::services::AssetLink()> getTankUpgradeAssetLink;
};

// What the upgrade panel lists, for one ship.
struct UpgradePanelSettings {
    std::string notValidatedShipId;
    engine::Function<std::vector<WeaponEquipmentData>()> getAllWeapons;
    engine::Function<std::vector<WeaponEquipmentData>()> getAllWeaponsShip;
    engine::Function<std::vector<ArtifactEquipmentData>()> getAllArtifacts;
    engine::Function<std::vector<SkinEquipmentData>()> getAllSkins;
    engine::Function<bool(const WeaponEquipmentData&)> hasAvailableWeaponUpgrade;
    engine::Function<game::services::AssetLink(const std::string&)> getWeaponAssetLink;
    engine::Function<game::services::AssetLink(const std::string&)> getArtifactAssetLink;
    engine::Function<game::services::AssetLink()> getTankUpgradeAssetLink;
    engine::Function<std::string(const std::string&)> getWeaponLocalizedText;
    engine::Function<std::string(const std::string&)> getArtifactLocalizedText;
    engine::Function<std::string()> getTankLocalizedText;
    engine::Function<std::string(const std::string&)> getLocalizedTextByKey;
};

// What the equipment panel's selected slot holds, for the popups opened from the upgrade panel.
struct UpgradePanelStateSettings {
    engine::Function<std::optional<WeaponEquipmentData>()> getCurrentSelectedWeapon;
    engine::Function<std::optional<ArtifactEquipmentData>()> getCurrentSelectedArtifact;
};

// What the ship's info panel reads: its health, its power and its progress.
struct ShipInfoPanelSettings {
    engine::Function<int()> getShipHealth;
    engine::Function<int()> getShipPower;
    ShipProgressPanelSettings progressPanelSettings;
};

// The ship side of the screen. The id is handed on unvalidated: the services validate it.
class UpgradeShipSettings {
public:
    engine::Ref<game::meta::ITanksService> tanksService;
    engine::Ref<game::meta::ITanksUpgradeService> tanksUpgradeService;
    engine::Ref<game::meta::IWeaponsService> weaponsService;
    engine::Ref<game::meta::IPowerService> powerService;
    engine::Ref<game::media::ILocalizationService> localizationService;
    engine::Ref<game::meta::IEquipmentService> equipmentService;
    engine::Ref<game::media::IParticleSystemsManager> particleSystemsManager;
    std::string notValidatedShipId;

    // Made on first use, then kept.
    const ShipInfoPanelSettings& GetShipInfoPanelSettings();
    // Of the skin the ship wears. Throws UpgradeScreenException "There is no equipped skin".
    game::services::AssetLink GetTankUiSkinLink() const;
    game::services::AssetLink GetCaptainUiSkinLink() const;
    engine::Asset<game::meta::TankConfig> GetShipConfig() const;
    int GetShipLevel() const;
    int GetCurrentExperience() const;
    std::string GetLocalizedTextForKey(const std::string& key) const;
    int GetShipHealth() const;
    int GetShipPower() const;

private:
    ShipInfoPanelSettings CreateShipInfoPanelSettings() const;
    std::string EquippedSkinId() const;

    std::optional<ShipInfoPanelSettings> shipInfoPanelSettings;
};

// The equipment side of the screen: both panels' records, made on first use and then kept.
class UpgradeEquipmentSettings {
public:
    engine::Ref<game::meta::ITanksService> tanksService;
    engine::Ref<game::meta::IWeaponsService> weaponsService;
    engine::Ref<game::meta::IWeaponsUpgradeService> weaponsUpgradeService;
    engine::Ref<game::meta::IEquipmentService> equipmentService;
    engine::Ref<game::meta::IArtifactsService> artifactsService;
    engine::Ref<game::media::ILocalizationService> localizationService;
    std::string notValidatedShipId;

    const EquipmentPanelSettings& GetEquipmentPanelSettings();
    const UpgradePanelSettings& GetUpgradePanelSettings();

    int GetShipLevel() const;
    bool HasAvailableWeaponUpgrade(const WeaponEquipmentData& weapon) const;
    game::services::AssetLink GetWeaponAssetsLink(const std::string& weaponId) const;
    game::services::AssetLink GetArtifactAssetsLink(const std::string& artifactId) const;
    game::services::AssetLink GetTankUpgradeAssetsLink() const;
    std::string GetWeaponLocalizedText(const std::string& weaponId) const;
    std::string GetArtifactLocalizedText(const std::string& artifactId) const;
    std::string GetTankLocalizedText() const;
    std::string GetLocalizedTextByKey(const std::string& key) const;

private:
    EquipmentPanelSettings CreateEquipmentPanelSettings() const;
    UpgradePanelSettings CreateUpgradePanelSettings() const;

    std::optional<EquipmentPanelSettings> equipmentPanelSettings;
    std::optional<UpgradePanelSettings> upgradePanelSettings;
};

// What the upgrade screen reads and how it reports. The upgrade state fills it.
struct UpgradeScreenSettings {
    engine::Action<> onShow;
    engine::Action<> onHidden;
    engine::Action<> onCloseRequested;
    engine::Action<> onSelected;  // The pick button: play with this ship.
    engine::Action<> onSettingsRequested;
    engine::Action<> onStoreRequested;
    bool isStoreAvailable = false;
    game::meta::CurrencyPrefs* softCurrency = nullptr;  // Outlive every screen.
    game::meta::CurrencyPrefs* hardCurrency = nullptr;
    engine::Ref<game::meta::IChargesService> chargesService;
    UpgradeShipSettings shipSettings;
    UpgradeEquipmentSettings equipmentSettings;
    // The tutorial state's, shared with it; none without a tutorial.
    std::shared_ptr<game::tutorials::TutorialSettings> tutorialSettings;

    // Gives both sub-records the ship.
    void SetShipId(const std::string& notValidatedTankId);
};

}  // namespace gui::menus
