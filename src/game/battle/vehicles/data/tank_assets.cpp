/*
 * Ties the fields of the ship picture records to their keys in content, and looks up single icons
 * in the two records that hold lists. Each Describe pairs a key with a member, so renaming a key
 * here means renaming it in the content too. The lookups scan their list in order and throw
 * TankDataException rather than hand back an empty picture.
 */
#include "game/battle/vehicles/data/tank_assets.h"

#include "engine/core/enum.h"
#include "engine/core/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/schema.h"
#include "game/battle/vehicles/vehicle_errors.h"

namespace game::vehicles {

void CaptainIconAssets::Describe(engine::Schema<CaptainIconAssets>& schema) {
    schema.Field("captainIcon", &CaptainIconAssets::captainIcon);
}

void TankCardAssets::Describe(engine::Schema<TankCardAssets>& schema) {
    schema.Field("tankIcon", &TankCardAssets::tankIcon)
        .Field("opponentTankIcon", &TankCardAssets::opponentTankIcon);
}

void ShipSelectionIconAssets::Describe(engine::Schema<ShipSelectionIconAssets>& schema) {
    schema.Field("selectionIcon", &ShipSelectionIconAssets::selectionIcon);
}

void VehicleGraveAssets::Describe(engine::Schema<VehicleGraveAssets>& schema) {
    schema.Field("tankGraveIcon", &VehicleGraveAssets::tankGraveIcon);
}

void TankUpgradeAssets::SkinIcon::Describe(engine::Schema<SkinIcon>& schema) {
    schema.Field("skinId", &SkinIcon::skinId).Field("skinIcon", &SkinIcon::skinIcon);
}

void TankUpgradeAssets::Describe(engine::Schema<TankUpgradeAssets>& schema) {
    schema.Field("fullTankCard", &TankUpgradeAssets::fullTankCard)
        .Field("skinIcons", &TankUpgradeAssets::skinIcons);
}

// The first entry with the id wins, so a later duplicate is never reached. The returned reference
// points into skinIcons and holds only while this record lives and the list is unchanged.
const engine::Asset<engine::Sprite>& TankUpgradeAssets::GetSkinIconById(std::string_view skinId) const {
    for (const SkinIcon& icon : skinIcons) {
        if (icon.skinId == skinId) {
            return icon.skinIcon;
        }
    }
    // The view is copied into a string because it cannot be joined to a literal directly.
    throw TankDataException("Skin icon by id " + std::string(skinId) + " not found");
}

void TankDamageStatesAssets::SkinIcon::Describe(engine::Schema<SkinIcon>& schema) {
    schema.Field("damageState", &SkinIcon::damageState).Field("skinIcon", &SkinIcon::skinIcon);
}

void TankDamageStatesAssets::Describe(engine::Schema<TankDamageStatesAssets>& schema) {
    schema.Field("skinIcons", &TankDamageStatesAssets::skinIcons);
}

// Only an exact match counts: a state with no entry of its own throws, and no neighbouring state's
// overlay stands in for it.
const engine::Asset<engine::Sprite>& TankDamageStatesAssets::GetSkinIconByType(SkinDamageState state) const {
    for (const SkinIcon& icon : skinIcons) {
        if (icon.damageState == state) {
            return icon.skinIcon;
        }
    }
    throw TankDataException(engine::Format("Skin icon by type {0} not found", engine::EnumName(state)));
}

}  // namespace game::vehicles
