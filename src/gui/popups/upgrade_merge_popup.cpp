/*
 * Runs the merge of several copies of a weapon or an artifact into one. A click in the select
 * panel adds an item to the presenter panel, whose selection is the only record of what has been
 * picked; once it is large enough, the merge button is enabled. The merge click checks that
 * selection again, asks the merge service for a result, starts the presentation and tells the
 * caller. The delayed last step updates the list and then goes through the same reset as the
 * cancel button. Handlers live from OnShow to OnHidden, which also stops the pending delay.
 */
#include "gui/popups/upgrade_merge_popup.h"
#include "gui/popups/upgrade_popups.h"

#include "engine/animation/tween.h"
#include "engine/core/enum.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "game/content/configs/artifacts.h"
#include "game/content/configs/weapon_config.h"
#include "game/meta/garage/equipment_service.h"
#include "game/meta/garage/weapons_service.h"
#include "gui/popups/merge_panels.h"

namespace gui::popups {

using game::EquipmentType;
using game::meta::ArtifactEquipmentData;
using game::meta::WeaponEquipmentData;

void UpgradeMergePopup::Describe(engine::Schema<UpgradeMergePopup>& schema) {
    schema.Base<game::services::UiBaseItem>()
        .Field("closeButton", &UpgradeMergePopup::closeButton)
        .Field("mergeButton", &UpgradeMergePopup::mergeButton)
        .Field("cancelButton", &UpgradeMergePopup::cancelButton)
        .Field("slotCreator", &UpgradeMergePopup::slotCreator)
        .Field("mergeSelectPanel", &UpgradeMergePopup::mergeSelectPanel)
        .Field("mergePresenterPanel", &UpgradeMergePopup::mergePresenterPanel)
        .Field("mergeMessageLabel", &UpgradeMergePopup::mergeMessageLabel);
}

void UpgradeMergePopup::Initialize(const std::string& itemAlias,
                                   const std::shared_ptr<UpgradeMergePopupSettings>& settings) {
    UiItem::Initialize(itemAlias, settings);
    // The services are copied into locals so that the callbacks below hold their own references
    // and do not reach back through the popup or its settings.
    const engine::Ref<game::meta::IWeaponsService> weapons = settings->weaponsService;
    const engine::Ref<game::meta::IArtifactsService> artifacts = settings->artifactsService;
    const engine::Ref<game::meta::IEquipmentService> equipment = settings->equipmentService;
    // The slot creator must be set up before the two panels, because both are given it and rely on
    // its asset lookups to make slots.
    slotCreator->Initialize({
        .getWeaponAssetLink =
            [weapons](const std::string& id) { return weapons->GetConfig(id)->guiAssetsLink; },
        .getArtifactAssetLink =
            [artifacts](const std::string& id) { return artifacts->GetConfig(id)->guiAssetsLink; },
    });
    // The ship id is copied as well, so the weapon query keeps using the ship the popup was opened
    // for.
    const std::string shipId = settings->notValidatedShipId;
    mergeSelectPanel->Initialize(
        {
            .targetEquipmentType = settings->targetEquipmentType,
            .getAllWeaponsShip = [equipment, shipId] { return equipment->GetAllWeaponsShip(shipId); },
            .getAllArtifacts = [equipment] { return equipment->GetAllArtifacts(); },
            .isWeaponMaxRarityReached =
                [weapons](const WeaponEquipmentData& weapon) {
                    return weapons->IsMaxRarityReached(weapon.Id(), weapon.GetWeaponRarity());
                },
            .isArtifactMaxRarityReached =
                [artifacts](const ArtifactEquipmentData& artifact) {
                    return artifacts->IsMaxRarityReached(artifact.Id(), artifact.ArtifactRarity());
                },
        },
        *slotCreator);
    mergePresenterPanel->Initialize(settings->targetEquipmentType, *slotCreator,
                                    settings->particleSystemsManager);
    // Nothing is picked yet, so there is nothing to merge or cancel.
    SetMergeButtonAvailable(false);
    SetCancelButtonAvailable(false);
}

// The merge service owns this number; both the button check and the final check read it here, so
// they cannot disagree about it.
int UpgradeMergePopup::RequiredMergeEquipmentCount() const {
    return ItemSettings().equipmentMergeService->RequiredEquipmentCount();
}

void UpgradeMergePopup::SetMergeButtonAvailable(bool value) {
    mergeButton->SetInteractable(value);
}

void UpgradeMergePopup::SetCancelButtonAvailable(bool value) {
    cancelButton->SetInteractable(value);
}

void UpgradeMergePopup::OnShow() {
    UiItem::OnShow();
    for (const auto& button : closeButton) {
        button->OnClick.Add(this, &UpgradeMergePopup::CloseButton_OnClicked);
    }
    mergeButton->OnClick.Add(this, &UpgradeMergePopup::MergeButton_OnClicked);
    cancelButton->OnClick.Add(this, &UpgradeMergePopup::CancelButton_OnClicked);
    mergeSelectPanel->OnWeaponSlotClicked.Add(this, &UpgradeMergePopup::MergeSelectPanel_OnWeaponSlotClicked);
    mergeSelectPanel->OnArtifactSlotClicked.Add(this,
                                                &UpgradeMergePopup::MergeSelectPanel_OnArtifactSlotClicked);
}

// The pause before the list changes ends here too, so nothing runs against panels that have let go.
void UpgradeMergePopup::OnHidden() {
    // Matches the SetId(this) on the delay in Present. Without it the delayed step could still run
    // after the popup is hidden.
    engine::KillTweens(this);
    for (const auto& button : closeButton) {
        button->OnClick.RemoveAll(this);
    }
    mergeButton->OnClick.RemoveAll(this);
    cancelButton->OnClick.RemoveAll(this);
    mergeSelectPanel->OnWeaponSlotClicked.RemoveAll(this);
    mergeSelectPanel->OnArtifactSlotClicked.RemoveAll(this);
    UiItem::OnHidden();
}

void UpgradeMergePopup::MergeSelectPanel_OnWeaponSlotClicked(const WeaponEquipmentData& weapon) {
    // One pick is enough to have something to cancel, so this does not wait for a full selection.
    SetCancelButtonAvailable(true);
    mergePresenterPanel->CreateWeapon(weapon);
    // The selection is read back after the item is added, so the count includes this click. If
    // three are required, the first two picks leave the merge button as it was and the third
    // enables it.
    const auto selected = mergePresenterPanel->SelectedWeapons();
    if (selected && static_cast<int>(selected->size()) >= RequiredMergeEquipmentCount()) {
        SetMergeButtonAvailable(true);
    }
}

// The artifact twin of the weapon handler: the same steps on the presenter's artifact selection.
void UpgradeMergePopup::MergeSelectPanel_OnArtifactSlotClicked(const ArtifactEquipmentData& artifact) {
    SetCancelButtonAvailable(true);
    mergePresenterPanel->CreateArtifact(artifact);
    const auto selected = mergePresenterPanel->SelectedArtifacts();
    if (selected && static_cast<int>(selected->size()) >= RequiredMergeEquipmentCount()) {
        SetMergeButtonAvailable(true);
    }
}

// Puts both panels and both buttons back to their starting state. Present also calls it as its
// last step, so whatever is added here runs after a merge too.
void UpgradeMergePopup::CancelButton_OnClicked() {
    mergeSelectPanel->Cancel();
    mergePresenterPanel->Cancel();
    SetMergeButtonAvailable(false);
    SetCancelButtonAvailable(false);
}

void UpgradeMergePopup::CloseButton_OnClicked() {
    if (const auto& onClose = ItemSettings().onCloseRequested) {
        onClose();
    }
}

void UpgradeMergePopup::MergeButton_OnClicked() {
    // The message goes as soon as the button is pressed, whether or not the merge then succeeds.
    mergeMessageLabel->SetActive(false);
    const UpgradeMergePopupSettings& settings = ItemSettings();
    game::meta::IEquipmentMergeService& merge = *settings.equipmentMergeService;
    switch (settings.targetEquipmentType) {
        case EquipmentType::Artifacts: {
            const auto selected = mergePresenterPanel->SelectedArtifacts();
            // The button is enabled from the required count upwards, but the merge itself takes
            // exactly that count, and the service must accept these particular items. A missing
            // selection is refused as well.
            if (!selected || static_cast<int>(selected->size()) != RequiredMergeEquipmentCount() ||
                !merge.IsArtifactsMergeAvailable(*selected)) {
                throw UpgradePopupException("Can not merge artifacts");
            }
            std::optional<ArtifactEquipmentData> result;
            // A refused merge, or one without a result, ends quietly: no callback, no effects, and
            // the selection and buttons stay as they are, so the player can try again or cancel.
            if (!merge.TryMergeArtifacts(*selected, result) || !result) {
                return;
            }
            // Present only starts the effects and the delay. The callback below therefore runs
            // within the same click and does not wait for the result to be shown.
            Present(*result, *selected);
            if (settings.onArtifactsMerged) {
                settings.onArtifactsMerged(*result, *selected);
            }
            return;
        }
        case EquipmentType::Weapons: {
            const auto selected = mergePresenterPanel->SelectedWeapons();
            // The same check as for artifacts, made against the weapon selection.
            if (!selected || static_cast<int>(selected->size()) != RequiredMergeEquipmentCount() ||
                !merge.IsWeaponsMergeAvailable(*selected)) {
                throw UpgradePopupException("Can not merge weapons");
            }
            std::optional<WeaponEquipmentData> result;
            if (!merge.TryMergeWeapons(*selected, result) || !result) {
                return;
            }
            Present(*result, *selected);
            if (settings.onWeaponsMerged) {
                settings.onWeaponsMerged(*result, *selected);
            }
            return;
        }
        // Covers None and every other kind that has no case above.
        default:
            throw UpgradePopupException("Wrong equipment type " +
                                        engine::EnumName(settings.targetEquipmentType));
    }
}

// Effects, the result at the next anchor, a pause, then the list updated and everything cleared.
template <class Item>
void UpgradeMergePopup::Present(const Item& result, const std::vector<Item>& merged) {
    // Both buttons go off at once, so that this selection cannot be merged a second time or
    // cancelled while its result is being presented.
    SetMergeButtonAvailable(false);
    SetCancelButtonAvailable(false);
    // The result and the merged items are captured by value. The references passed in belong to
    // the click handler, which has returned by the time the delayed step runs.
    mergePresenterPanel->HandleMerge({this, [this, result, merged] {
                                          // The type is chosen at compile time, so each version of
                                          // the template contains only the calls that accept its
                                          // own item type.
                                          if constexpr (std::is_same_v<Item, WeaponEquipmentData>) {
                                              mergePresenterPanel->CreateWeapon(result);
                                          } else {
                                              mergePresenterPanel->CreateArtifact(result);
                                          }
                                          // The delay starts when the result is placed, not at the
                                          // click: if the effects end 2 s after the click, the
                                          // list changes at 3.5 s.
                                          engine::DelayedCall(
                                              this, ResultShowSeconds,
                                              {this,
                                               [this, result, merged] {
                                                   if constexpr (std::is_same_v<Item, WeaponEquipmentData>) {
                                                       mergeSelectPanel->HandleWeaponsMerge(result, merged);
                                                   } else {
                                                       mergeSelectPanel->HandleArtifactsMerge(result, merged);
                                                   }
                                                   // The reset comes after the list update, which still
                                                   // works from the merged items; it clears both panels
                                                   // and leaves the buttons off until the next pick.
                                                   CancelButton_OnClicked();
                                               }})
                                              .SetId(this);
                                      }});
}

}  // namespace gui::popups
