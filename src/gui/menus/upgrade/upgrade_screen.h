#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "game/services/ui/ui_item.h"
#include "gui/menus/upgrade/equipment_panels.h"
#include "gui/menus/upgrade/upgrade_screen_settings.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace gui::menus {

class CurrenciesPresenter;
class HangarCaptainLoader;
class HangarTankLoader;

// The ship's level, experience and health beside its showcase.
class ShipInfoPanel final : public engine::Component, public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<ShipInfoPanel>& schema);

    void Initialize(const ShipInfoPanelSettings& panelSettings);
    void Refresh() { ConfigureHealth(); }
    void OnHidden() override { settings.reset(); }

private:
    void ConfigureHealth();

    engine::Ref<BaseShipProgressPanel> shipProgressPanel;
    engine::Ref<engine::Text> healthLabel;
    std::optional<ShipInfoPanelSettings> settings;
};

// Opens the popups of the upgrade screen by alias. The weapon, artifact and merge popups are hidden again by
// their own close request.
namespace UpgradeScreenHelper {
inline constexpr auto MergeHintPopupAlias = "Tutorial_Merge_Popup";

void ShowUpgradeWeaponPopup(const WeaponEquipmentData& target,
                            engine::Function<std::optional<WeaponEquipmentData>()> getSelectedWeapon,
                            const std::string& shipId, TutorialController tutorialController,
                            engine::Action<const WeaponEquipmentData&> onEquipRequested,
                            engine::Action<const WeaponEquipmentData&> onUpgradeCallback);
void ShowUpgradeArtifactPopup(const ArtifactEquipmentData& target,
                              engine::Function<std::optional<ArtifactEquipmentData>()> getSelectedArtifact,
                              const std::string& shipId,
                              engine::Action<const ArtifactEquipmentData&> onEquipRequested);
void ShowUpgradeMergePopup(
    game::EquipmentType targetType, const std::string& shipId,
    engine::Action<const WeaponEquipmentData&, const std::vector<WeaponEquipmentData>&> onWeaponsMerged,
    engine::Action<const ArtifactEquipmentData&, const std::vector<ArtifactEquipmentData>&>
        onArtifactsMerged);
void ShowMergePopupHint(const std::string& message, engine::Action<> hiddenCallback);

// Stored in the tutorial prefs, so the hint comes once per player.
bool WasMergePopupHintShown();
void SetMergePopupHintShown(bool value);
}  // namespace UpgradeScreenHelper

// "Upgrade_Screen": one ship with everything the player has for it: its showcase and captain, level and
// health, its equipment and the owned items that fit the selected kind of slot. What happens in one panel is
// mirrored in the other and in the info panel; the screen only reports through its settings.
class UpgradeScreen final : public game::services::UiItem<UpgradeScreenSettings> {
public:
    static void Describe(engine::Schema<UpgradeScreen>& schema);

    void Initialize(const std::string& itemAlias,
                    const std::shared_ptr<UpgradeScreenSettings>& settings) override;
    // Throws UpgradeScreenException "Equipment panel not prepared yet" before the equipment panel is.
    UpgradePanelStateSettings CreateUpgradePanelStateSettings();

protected:
    void OnShow() override;
    void OnHidden() override;

private:
    void HandleStoreRequest();
    void HandleWeaponEquipRequest(const WeaponEquipmentData& weapon);
    void Unsubscribe();

    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<CurrenciesPresenter> currenciesPresenter;
    engine::Ref<HangarTankLoader> hangarTankLoader;
    engine::Ref<HangarCaptainLoader> hangarCaptainLoader;
    engine::Ref<ShipInfoPanel> shipInfoPanel;
    engine::Ref<EquipmentPanel> equipmentPanel;
    engine::Ref<UpgradePanel> upgradePanel;
    TutorialController tutorialController;  // From initialization to the hidden step.
};

}  // namespace gui::menus
