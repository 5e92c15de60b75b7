#pragma once

#include <string>
#include <vector>

#include "engine/core/function.h"
#include "game/enums.h"
#include "game/meta/equipment_data.h"
#include "game/services/ui/ui_item_settings.h"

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
class UpgradeMergePopupSettings : public game::services::IUiItemSettings {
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

}  // namespace gui::popups
