#pragma once

#include <string>
#include <vector>

#include "engine/core/function.h"
#include "game/enums.h"
#include "game/meta/equipment_data.h"
#include "game/services/ui/ui_item.h"

namespace engine {
class Button;
}

namespace game::media {
class IParticleSystemsManager;
}

namespace game::meta {
class IArtifactsService;
class IEquipmentMergeService;
class IEquipmentService;
class IWeaponsService;
}  // namespace game::meta

namespace gui::popups {

// What "Upgrade_Merge_Popup" merges and whom it tells: the upgrade screen fills it for the kind of equipment
// its panel lists, weapons or artifacts.
class UpgradeMergePopupSettings {
public:
    game::EquipmentType targetEquipmentType = game::EquipmentType::None;
    std::string notValidatedShipId;
    engine::Action<> onCloseRequested;
    engine::Action<const game::meta::WeaponEquipmentData&,
                   const std::vector<game::meta::WeaponEquipmentData>&>
        onWeaponsMerged;  // The result, then the merged copies.
    engine::Action<const game::meta::ArtifactEquipmentData&,
                   const std::vector<game::meta::ArtifactEquipmentData>&>
        onArtifactsMerged;
    engine::Ref<game::meta::IWeaponsService> weaponsService;
    engine::Ref<game::meta::IEquipmentService> equipmentService;
    engine::Ref<game::meta::IArtifactsService> artifactsService;
    engine::Ref<game::meta::IEquipmentMergeService> equipmentMergeService;
    engine::Ref<game::media::IParticleSystemsManager> particleSystemsManager;
};

class EquipmentSlotCreator;
class MergePresenterPanel;
class MergeSelectPanel;

// "Upgrade_Merge_Popup": three equal copies of a weapon or an artifact become one of the next rarity. The
// player picks them from the list; the merge service merges them, the caller hears of it within the click,
// and then the popup plays its effects, shows the result and, 1.5 s later, updates the list. Hiding the
// popup ends that presentation wherever it is.
class UpgradeMergePopup final : public game::services::UiItem<UpgradeMergePopupSettings> {
public:
    static constexpr float ResultShowSeconds = 1.5f;

    static void Describe(engine::Schema<UpgradeMergePopup>& schema);

    // Throws UpgradePopupException for a kind other than weapons or artifacts.
    void Initialize(const std::string& itemAlias,
                    const std::shared_ptr<UpgradeMergePopupSettings>& settings) override;
    int RequiredMergeEquipmentCount() const;
    void SetMergeButtonAvailable(bool value);
    void SetCancelButtonAvailable(bool value);

protected:
    void OnShow() override;
    void OnHidden() override;

private:
    void MergeSelectPanel_OnWeaponSlotClicked(const game::meta::WeaponEquipmentData& weapon);
    void MergeSelectPanel_OnArtifactSlotClicked(const game::meta::ArtifactEquipmentData& artifact);
    void CancelButton_OnClicked();
    void CloseButton_OnClicked();
    // Throws UpgradePopupException when the selection cannot be merged.
    void MergeButton_OnClicked();
    template <class Item>
    void Present(const Item& result, const std::vector<Item>& merged);

    std::vector<engine::Ref<engine::Button>> closeButton;
    engine::Ref<engine::Button> mergeButton;
    engine::Ref<engine::Button> cancelButton;
    engine::Ref<EquipmentSlotCreator> slotCreator;
    engine::Ref<MergeSelectPanel> mergeSelectPanel;
    engine::Ref<MergePresenterPanel> mergePresenterPanel;
    engine::Ref<engine::SceneObject> mergeMessageLabel;
};

}  // namespace gui::popups
