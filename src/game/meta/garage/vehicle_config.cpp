/*
 * Carries out the shared part of a vehicle model and the garage ship built on it: it lists their
 * fields for the schema, checks the inventory type against the weapon list, and answers lookups
 * over the weapons. Numbers that the model does not author come from the settings service, asked
 * by id on each call. The computer's behaviour comes from a maker held in an engine global, which
 * must be filled before GetAiBehaviour is called.
 */
#include "game/meta/garage/vehicle_config.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/global.h"
#include "engine/scene/schema.h"
#include "game/content/external_game_settings_service.h"
#include "game/content/settings/vehicle_settings.h"
#include "game/meta/garage/tank_config_base.h"
#include "game/meta/meta_errors.h"
#include "game/overrides/override_dev_content_properties.h"
#include "game/services/cached_services.h"

namespace game::meta {

// The configured type is checked first, so a bad one throws even when the override would fit. With
// six weapons, a configured Cooldown throws; with five it passes, and an override of None then
// fails the same check and leaves Cooldown in force.
InventoryType ResolveInventoryType(const VehicleConfig& config, InventoryType configured) {
    if (config.IsWrongInventoryType(configured)) {
        throw VehicleDataException("Wrong inventory type was set");
    }
    const InventoryType overridden = overrides::DevOverrides().currentInventoryType;
    return config.IsWrongInventoryType(overridden) ? configured : overridden;
}

void VehicleWeaponInfo::Describe(engine::Schema<VehicleWeaponInfo>& schema) {
    schema.Field("id", &VehicleWeaponInfo::id);
}

void TankWeaponInfo::Describe(engine::Schema<TankWeaponInfo>& schema) {
    schema.Base<VehicleWeaponInfo>()
        .Field("tankLevelForUpgrade", &TankWeaponInfo::tankLevelForUpgrade)
        .Field("tankCrownForUpgrade", &TankWeaponInfo::tankCrownForUpgrade)
        .Field("cardsForUpgrade", &TankWeaponInfo::cardsForUpgrade)
        .Field("weaponCardType", &TankWeaponInfo::weaponCardType)
        .Field("coinsCountToWeaponUpgrade", &TankWeaponInfo::coinsCountToWeaponUpgrade)
        .Field("useWhenUnlock", &TankWeaponInfo::useWhenUnlock);
}

void VehicleConfig::Describe(engine::Schema<VehicleConfig>& schema) {
    schema.Field("id", &VehicleConfig::id)
        .Field("nameLocalizationKey", &VehicleConfig::nameLocalizationKey)
        .Field("availableSkinIds", &VehicleConfig::availableSkinIds)
        .Field("weapons", &VehicleConfig::weapons)
        .Field("artifacts", &VehicleConfig::artifacts)
        .Field("useDevSettings", &VehicleConfig::useDevSettings);
}

std::vector<std::string> VehicleConfig::WeaponIds() const {
    std::vector<std::string> ids;
    for (const TankWeaponInfo& weapon : weapons) {
        ids.push_back(weapon.id);
    }
    return ids;
}

int VehicleConfig::GetHealthPoints(const VehicleUpgradeData& upgradeData) const {
    return CalculateHealth(upgradeData);
}

// None never fits. Cooldown fits up to five weapons, as many as the battle screen has cells; other
// types are not limited by the count.
bool VehicleConfig::IsWrongInventoryType(game::InventoryType type) const {
    return type == game::InventoryType::None ||
           (type == game::InventoryType::Cooldown &&
            static_cast<int>(weapons.size()) > InventoryConstants::CooldownInventoryDefaultCount);
}

// The instantiation that matches the extern template declaration in the header. Other units rely
// on it at link time, so it must stay in a single source file.
template class TankConfigBase<VehicleConfig>;

void TankConfig::Describe(engine::Schema<TankConfig>& schema) {
    schema.Base<VehicleConfig>()
        .Field("shipDamageStatesAssetLink", &TankConfig::shipDamageStatesAssetLink)
        .Field("shipCardAssetLink", &TankConfig::shipCardAssetLink)
        .Field("shipSelectionIconAssetLink", &TankConfig::shipSelectionIconAssetLink)
        .Field("shipUpgradeAssetLink", &TankConfig::shipUpgradeAssetLink)
        .Field("shipGraveAssetLink", &TankConfig::shipGraveAssetLink)
        .Field("captainIconAssetLink", &TankConfig::captainIconAssetLink)
        .Field("inventoryType", &TankConfig::inventoryType);
}

const content::ExternalTankConfig& TankConfig::ExternalTankConfig() const {
    return services::CachedServices::ExternalGameSettingsService()->GetTankConfig(id, useDevSettings);
}

int TankConfig::MinRankForAvailability() const {
    return ExternalTankConfig().MinRankForAvailability();
}

std::vector<std::string> TankConfig::DefaultWeaponIds() const {
    std::vector<std::string> ids;
    for (const TankWeaponInfo& weapon : weapons) {
        if (weapon.useWhenUnlock) {
            ids.push_back(weapon.id);
        }
    }
    return ids;
}

// Returns the first weapon with the id, or null. The pointer leads into the weapons vector, so it
// is valid only as long as this config lives and its list is unchanged.
const TankWeaponInfo* TankConfig::GetWeaponInfoById(const std::string& weaponId) const {
    const auto found = std::ranges::find(weapons, weaponId, &TankWeaponInfo::id);
    return found == weapons.end() ? nullptr : &*found;
}

std::shared_ptr<vehicles::IAiBehaviour> TankConfig::GetAiBehaviour(
    const vehicles::AiBehaviourParameters& parameters) const {
    // Looked up on each call, so a maker set after this config was created is still found.
    const auto& make = TankAiBehaviours().make;
    if (!make) {
        throw std::logic_error("No maker of the ships' computer behaviours is set");
    }
    return make(parameters);
}

TankAiBehaviourMaker& TankAiBehaviours() {
    return engine::Global<TankAiBehaviourMaker>();
}

}  // namespace game::meta
