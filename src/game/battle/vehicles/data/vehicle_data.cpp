#include "game/battle/vehicles/data/vehicle_data.h"

#include "engine/core/enum.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/schema.h"
#include "game/battle/terrain/explosion.h"
#include "game/battle/vehicles/data/tank_assets.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/battle/vehicles/skin/vehicle_death_config.h"
#include "game/battle/vehicles/vehicle_errors.h"
#include "game/meta/garage/power_service.h"

namespace game::vehicles {

const VehicleConfig& VehicleData::Config() const {
    if (!config) {
        throw VehicleDataException("Vehicle " + id + " has no config");
    }
    return *config;
}

void VehicleData::SetConfig(std::shared_ptr<const VehicleConfig> value) {
    if (!value || !Accepts(*value)) {
        throw VehicleDataException("Invalid config");
    }
    config = std::move(value);
}

int VehicleData::MaxHealthPoints() const {
    if (!upgradeData) {
        throw VehicleDataException("Vehicle " + id + " has no upgrade data");
    }
    const int health = Config().GetHealthPoints(*upgradeData);
    if (presetHealthMultiplier) {
        return engine::RoundToInt(static_cast<double>(health) * *presetHealthMultiplier);
    }
    return health;
}

void VehicleData::SetMultipliers(std::optional<float> healthMultiplier,
                                 std::optional<float> armorMultiplier) {
    presetHealthMultiplier = healthMultiplier;
    presetArmorMultiplier = armorMultiplier;
}

bool TankData::Accepts(const VehicleConfig& candidate) const {
    return dynamic_cast<const TankConfig*>(&candidate) != nullptr;
}

bool CustomTankData::Accepts(const VehicleConfig& candidate) const {
    return dynamic_cast<const CustomTankConfig*>(&candidate) != nullptr;
}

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

const engine::Asset<engine::Sprite>& TankUpgradeAssets::GetSkinIconById(std::string_view skinId) const {
    for (const SkinIcon& icon : skinIcons) {
        if (icon.skinId == skinId) {
            return icon.skinIcon;
        }
    }
    throw TankDataException("Skin icon by id " + std::string(skinId) + " not found");
}

void TankDamageStatesAssets::SkinIcon::Describe(engine::Schema<SkinIcon>& schema) {
    schema.Field("damageState", &SkinIcon::damageState).Field("skinIcon", &SkinIcon::skinIcon);
}

void TankDamageStatesAssets::Describe(engine::Schema<TankDamageStatesAssets>& schema) {
    schema.Field("skinIcons", &TankDamageStatesAssets::skinIcons);
}

const engine::Asset<engine::Sprite>& TankDamageStatesAssets::GetSkinIconByType(SkinDamageState state) const {
    for (const SkinIcon& icon : skinIcons) {
        if (icon.damageState == state) {
            return icon.skinIcon;
        }
    }
    throw TankDataException("Skin icon by type " + engine::EnumName(state) + " not found");
}

void VehicleDeathConfig::Describe(engine::Schema<VehicleDeathConfig>& schema) {
    using C = VehicleDeathConfig;
    schema.Field("hasGrave", &C::hasGrave)
        .Field("graveTemplate", &C::graveTemplate)
        .Field("graveExplosionTemplate", &C::graveExplosionTemplate)
        .Field("deadTankExplosionDelay", &C::deadTankExplosionDelay)
        .Field("fatalityAnimationStartDelayAfterExplosion", &C::fatalityAnimationStartDelayAfterExplosion)
        .Field("fatalityCameraZoomDelayAfterExplosion", &C::fatalityCameraZoomDelayAfterExplosion)
        .Field("beforeCompleteDelay", &C::beforeCompleteDelay)
        .Field("graveExplosionOffset", &C::graveExplosionOffset);
}

void VehicleDeathConfig::Initialize(const engine::SceneObject& deathExplosionAnchor) {
    const engine::Vec3 local = deathExplosionAnchor.LocalPosition();
    explosionOffset = engine::Vec2(local.x, local.y);
}

}  // namespace game::vehicles
