#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/meta/equipment_data.h"
#include "game/services/asset_link.h"
#include "game/services/ui/ui_item.h"
#include "gui/menus/upgrade/equipment_panels.h"

namespace engine {
class Animator;
class Button;
class Text;
}  // namespace engine

namespace game::content {
class IExternalGameSettingsService;
}

namespace game::tutorials {
class IUiTutorialController;
}

namespace game::media {
class ILocalizationService;
}

namespace game::meta {
class IArtifactsService;
class IEquipmentService;
class IPlayerPrefsService;
class IWeaponsService;
class IWeaponsUpgradeService;
}  // namespace game::meta

namespace game::services {
class FormattedTextField;
}

namespace gui::popups {

using game::meta::ArtifactEquipmentData;
using game::meta::WeaponEquipmentData;

// clang-format off
// The failure of the upgrade and merge popups.
struct UpgradePopupException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

// What the weapon panel shows, asked afresh at each refresh. The weapon popup's settings make it and are read
// by its functions, so it must not outlive them.
struct UpgradeWeaponInfoSettings {
    // The popup's own copy, shared with the popup's settings so that a level-up shows here.
    std::shared_ptr<WeaponEquipmentData> targetWeapon;
    engine::Function<std::string()> getLocalizedName;
    engine::Function<int()> getMaxLevel;  // Of the weapon's rarity.
    engine::Function<std::string()> getWeaponType;
    engine::Function<int()> getDamage;
    engine::Function<std::optional<int>()> getUpgradeLevelDamage;  // None while no level-up is possible.
    // The weapon's activation distance and splash radius. The panel shows neither, and the weapon popup
    // leaves them unset.
    engine::Function<float()> getRange;
    engine::Function<float()> getRadius;
    engine::Function<int()> getCooldown;  // Turns.
    engine::Function<bool()> hasAvailableUpgrade;
    engine::Function<game::services::AssetLink()> getWeaponAssetsLink;
};

// The weapon's rarity and the bonus that each rarity would give it, from the weapon popup's settings.
struct RarityBonusPresenterSettings {
    game::WeaponRarity currentRarity = game::WeaponRarity::None;
    engine::Function<float(game::WeaponRarity)> getBonus;  // Percent.
};

// What the weapon popup asks and how it reports. Every question is answered afresh from the garage services;
// the target copy is shared with the caller, and a level-up raises its level in place.
class UpgradeWeaponPopupSettings {
public:
    static constexpr float MultiplierToPercent = 100.0f;

    engine::Action<> onCloseRequested;
    engine::Action<const WeaponEquipmentData&> onEquipRequested;
    engine::Action<const WeaponEquipmentData&> onUpgraded;
    std::shared_ptr<WeaponEquipmentData> targetWeapon;  // Shared with the info panel's settings.
    engine::Function<std::optional<WeaponEquipmentData>()> getSelectedWeapon;
    std::string notValidatedShipId;
    engine::Ref<game::meta::IWeaponsService> weaponsService;
    engine::Ref<game::meta::IWeaponsUpgradeService> weaponsUpgradeService;
    engine::Ref<game::media::ILocalizationService> localizationService;
    engine::Ref<game::content::IExternalGameSettingsService> externalGameSettingsService;
    engine::Ref<game::meta::IEquipmentService> equipmentService;
    engine::Ref<game::meta::IPlayerPrefsService> playerPrefsService;
    // The upgrade screen's, which shares it: it hears the popup's uses.
    std::shared_ptr<game::tutorials::IUiTutorialController> tutorialController;

    bool IsUpgradeAvailable() const;
    bool IsMaxLevelReached() const;
    // Throws UpgradePopupException "Can not get upgrade cost" at the maximum level.
    int GetUpgradeCost() const;
    int GetCurrencyCount() const;  // Validated and waiting coins.
    bool TryUpgrade();
    bool IsEquipAvailable() const;
    // Whether this very copy is on the ship; another copy of the same gun is not.
    bool IsTargetEquipped() const;
    const UpgradeWeaponInfoSettings& GetUpgradeWeaponInfoSettings();
    const RarityBonusPresenterSettings& GetRarityBonusPresenterSettings();

    int CalculateWeaponDamage(int level) const;
    std::optional<int> GetUpgradeLevelDamage() const;
    float GetWeaponRarityBonus(game::WeaponRarity rarity) const;

private:
    std::optional<UpgradeWeaponInfoSettings> infoSettings;
    std::optional<RarityBonusPresenterSettings> bonusSettings;
};

// What the artifact panel shows. The artifact popup's settings make it and are read by its functions, so it
// must not outlive them.
struct UpgradeArtifactInfoSettings {
    ArtifactEquipmentData targetArtifact;
    engine::Function<std::string()> getLocalizedName;
    engine::Function<std::string()> getArtifactType;
    engine::Function<float()> getArtifactEffect;  // Percent.
    engine::Function<game::services::AssetLink()> getArtifactAssetsLink;
};

// What the artifact popup asks and how it reports. The questions are answered afresh from the garage
// services; the artifact is the popup's own copy.
class UpgradeArtifactPopupSettings {
public:
    static constexpr float MultiplierToPercent = 100.0f;

    engine::Action<> onCloseRequested;
    engine::Action<const ArtifactEquipmentData&> onEquipRequested;
    ArtifactEquipmentData targetArtifact;
    engine::Function<std::optional<ArtifactEquipmentData>()> getSelectedArtifact;
    std::string notValidatedShipId;
    engine::Ref<game::media::ILocalizationService> localizationService;
    engine::Ref<game::content::IExternalGameSettingsService> externalGameSettingsService;
    engine::Ref<game::meta::IEquipmentService> equipmentService;
    engine::Ref<game::meta::IArtifactsService> artifactsService;

    bool IsEquipAvailable() const;
    // Whether this very copy is on the ship; another copy of the same relic is not.
    bool IsTargetEquipped() const;
    const UpgradeArtifactInfoSettings& GetUpgradeArtifactInfoSettings();
    float GetArtifactRarityBonus() const;

private:
    std::optional<UpgradeArtifactInfoSettings> infoSettings;
};

// One weapon copy: its slot, name, rarity, type, level of the maximum, damage with the next level's gain,
// and its cooldown. It owns its slot and icon link until the popup is hidden.
class UpgradeWeaponInfo final : public engine::Component, public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<UpgradeWeaponInfo>& schema);

    void Initialize(const UpgradeWeaponInfoSettings& infoSettings);
    void Refresh();
    void OnHidden() override;

private:
    engine::Ref<engine::SceneObject> weaponCellRoot;
    engine::Ref<engine::Text> weaponNameLabel;
    engine::Ref<game::services::FormattedTextField> levelLabel;  // {0} the level, {1} the maximum.
    menus::EquipmentSlotTemplatesContainer slotTemplatesContainer;
    menus::WeaponRarityItemsContainer rarityItemsContainer;
    engine::Ref<engine::Text> typeLabel;
    engine::Ref<engine::Text> damageLabel;
    engine::Ref<engine::SceneObject> nextLevelDamageObject;
    engine::Ref<engine::Text> nextLevelDamageLabel;
    engine::Ref<engine::Text> featureLabel;
    engine::Ref<engine::Text> featureValue;
    std::optional<UpgradeWeaponInfoSettings> settings;
    engine::Ref<menus::EquipmentSlot> createdSlot;
    game::services::AssetLink weaponAssetsLink;
};

// One slot of the bonus row. Its animator's "Opened", "Locked" and "Empty" mark reached, next and further.
class RarityBonusItem final : public engine::Component {
public:
    static void Describe(engine::Schema<RarityBonusItem>& schema);

    game::WeaponRarity Rarity() const { return rarity; }
    void Configure(float value);
    void SetLocked(bool value);
    void SetEmpty(bool value);
    void SetOpened(bool value);

private:
    game::WeaponRarity rarity = game::WeaponRarity::None;
    engine::Ref<engine::Text> bonusValue;
    engine::Ref<engine::Animator> animator;
};

// The bonus that each rarity gives the weapon, one slot per rarity.
class RarityBonusPresenter final : public engine::Component, public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<RarityBonusPresenter>& schema);

    void Initialize(const RarityBonusPresenterSettings& presenterSettings);
    void OnHidden() override { settings.reset(); }

private:
    std::vector<engine::Ref<RarityBonusItem>> bonuses;
    std::optional<RarityBonusPresenterSettings> settings;
};

// "Upgrade_Weapon_Popup": one owned weapon copy, with a level-up, a level-all and an equip button. It
// decides nothing itself: every question and action goes through its settings, and it never hides itself.
class UpgradeWeaponPopup final : public game::services::UiItem<UpgradeWeaponPopupSettings> {
public:
    static void Describe(engine::Schema<UpgradeWeaponPopup>& schema);

    void Initialize(const std::string& itemAlias,
                    const std::shared_ptr<UpgradeWeaponPopupSettings>& settings) override;
    bool WeaponLevelUp();

protected:
    void OnShow() override;
    void OnHidden() override;

private:
    void ConfigureHeader();
    void ConfigureUpgradeButton();
    void ConfigureEquipButton();
    void LevelUpButton_OnClicked();
    void LevelAllButton_OnClicked();
    void EquipButton_OnClicked();
    void CloseButton_OnClicked();

    engine::Ref<engine::SceneObject> headerObject;
    engine::Ref<engine::SceneObject> maxLevelHeader;
    engine::Ref<UpgradeWeaponInfo> upgradeWeaponInfo;
    engine::Ref<RarityBonusPresenter> bonusPresenter;
    std::vector<engine::Ref<engine::Button>> closeButtons;
    engine::Ref<engine::Button> equipButton;
    // The equip button's words: what it does while it can be pressed, and why not otherwise, as a gun that
    // may not be equipped is on the ship already. Both are text terms; empty leaves the label as it is.
    engine::Ref<engine::Text> equipLabel;
    std::string equipTerm;
    std::string equippedTerm;
    engine::Ref<engine::Button> levelUpButton;
    engine::Ref<engine::Button> levelAllButton;
    engine::Ref<engine::SceneObject> upgradeButtonCostObject;
    engine::Ref<game::services::FormattedTextField> levelUpCostLabel;  // {0} balance, {1} price, {2} colour.
    engine::Color colorNotEnoughCoins{0.93f, 0.28f, 0.28f, 1};
};

// One artifact copy: its slot, name, rarity, type and effect. It owns its slot and icon link until the
// popup is hidden.
class UpgradeArtifactInfo final : public engine::Component, public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<UpgradeArtifactInfo>& schema);

    void Initialize(const UpgradeArtifactInfoSettings& infoSettings);
    void OnHidden() override;

private:
    engine::Ref<engine::SceneObject> artifactCellRoot;
    engine::Ref<engine::Text> artifactNameLabel;
    menus::EquipmentSlotTemplatesContainer slotTemplatesContainer;
    menus::WeaponRarityItemsContainer rarityItemsContainer;
    engine::Ref<engine::Text> typeLabel;
    engine::Ref<engine::Text> effectLabel;
    std::optional<UpgradeArtifactInfoSettings> settings;
    engine::Ref<menus::EquipmentSlot> createdSlot;
    game::services::AssetLink artifactAssetsLink;
};

// "Upgrade_Artifact_Popup": one owned artifact copy and an equip button.
class UpgradeArtifactPopup final : public game::services::UiItem<UpgradeArtifactPopupSettings> {
public:
    static void Describe(engine::Schema<UpgradeArtifactPopup>& schema);

    void Initialize(const std::string& itemAlias,
                    const std::shared_ptr<UpgradeArtifactPopupSettings>& settings) override;

protected:
    void OnShow() override;
    void OnHidden() override;

private:
    void ConfigureEquipButton();
    void EquipButton_OnClicked();
    void CloseButton_OnClicked();

    engine::Ref<UpgradeArtifactInfo> upgradeArtifactInfo;
    std::vector<engine::Ref<engine::Button>> closeButtons;
    engine::Ref<engine::Button> equipButton;
    // The button's words: what it does while it can be pressed, and why not otherwise, as a relic that may
    // not be equipped is equipped already. Both are text terms; empty leaves the label as it is.
    engine::Ref<engine::Text> equipLabel;
    std::string equipTerm;
    std::string equippedTerm;
};

}  // namespace gui::popups
