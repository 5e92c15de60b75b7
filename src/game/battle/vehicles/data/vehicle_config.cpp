#include "game/battle/vehicles/data/vehicle_config.h"

#include <algorithm>

#include "engine/scene/schema.h"
#include "game/battle/vehicles/ai/ai_behaviour.h"
#include "game/battle/vehicles/inventory/weapons_inventory.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/vehicles/vehicle_errors.h"
#include "game/content/external_game_settings_service.h"
#include "game/content/settings/vehicle_settings.h"
#include "game/meta/garage/power_service.h"
#include "game/overrides/override_dev_content_properties.h"
#include "game/services/cached_services.h"

namespace game::vehicles {

namespace {

// The configured type, unless the developer override fits this vehicle.
InventoryType ResolveInventoryType(const VehicleConfig& config, InventoryType configured) {
    if (config.IsWrongInventoryType(configured)) {
        throw VehicleDataException("Wrong inventory type was set");
    }
    const InventoryType overridden = overrides::DevOverrides().currentInventoryType;
    return config.IsWrongInventoryType(overridden) ? configured : overridden;
}

}  // namespace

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

int VehicleConfig::GetHealthPoints(const meta::VehicleUpgradeData& upgradeData) const {
    return meta::CalculateHealth(upgradeData);
}

bool VehicleConfig::IsWrongInventoryType(game::InventoryType type) const {
    return type == game::InventoryType::None ||
           (type == game::InventoryType::Cooldown &&
            static_cast<int>(weapons.size()) > InventoryConstants::CooldownInventoryDefaultCount);
}

template <class Base>
const content::ExternalVehicleConfig& TankConfigBase<Base>::ExternalConfig() const {
    return ExternalTankConfig();
}

template <class Base>
float TankConfigBase<Base>::Speed() const {
    return ExternalTankConfig().Speed();
}

template <class Base>
float TankConfigBase<Base>::MaxFuelAmount() const {
    return ExternalTankConfig().MaxFuelAmount();
}

template <class Base>
float TankConfigBase<Base>::FuelReductionRatio() const {
    return ExternalTankConfig().FuelReductionRatio();
}

template <class Base>
TankType TankConfigBase<Base>::GetTankType() const {
    return ExternalTankConfig().GetTankType();
}

template <class Base>
TankRarity TankConfigBase<Base>::Rarity() const {
    return ExternalTankConfig().Rarity();
}

template <class Base>
int TankConfigBase<Base>::MaxLevel() const {
    return ExternalTankConfig().MaxLevel();
}

template <class Base>
float TankConfigBase<Base>::ArmorMultiplier() const {
    return ExternalTankConfig().ArmorMultiplier();
}

template <class Base>
std::vector<int> TankConfigBase<Base>::Health() const {
    return ExternalTankConfig().HealthPoints();
}

template <class Base>
int TankConfigBase<Base>::GetHealthForLevel(int level) const {
    const std::vector<int> health = Health();
    if (health.empty()) {
        throw VehicleDataException("The vehicle has no health by level");
    }
    return health[std::clamp(level - 1, 0, static_cast<int>(health.size()) - 1)];
}

template <class Base>
game::InventoryType TankConfigBase<Base>::GetInventoryType() const {
    return ResolveInventoryType(*this, inventoryType);
}

template <class Base>
std::shared_ptr<IAiBehaviour> TankConfigBase<Base>::GetAiBehaviour(
    const AiBehaviourParameters& parameters) const {
    return CreateTankAiBehaviour(parameters);
}

template class TankConfigBase<VehicleConfig>;
template class TankConfigBase<CustomVehicleConfig>;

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

const TankWeaponInfo* TankConfig::GetWeaponInfoById(const std::string& weaponId) const {
    const auto found = std::ranges::find(weapons, weaponId, &TankWeaponInfo::id);
    return found == weapons.end() ? nullptr : &*found;
}

void CustomVehicleConfig::Describe(engine::Schema<CustomVehicleConfig>& schema) {
    schema.Base<VehicleConfig>()
        .Field("controllerTemplate", &CustomVehicleConfig::controllerTemplate)
        .Field("cardAssetLink", &CustomVehicleConfig::cardAssetLink);
}

void CustomTankConfig::Describe(engine::Schema<CustomTankConfig>& schema) {
    schema.Base<CustomVehicleConfig>()
        .Field("tankGraveAssetLink", &CustomTankConfig::tankGraveAssetLink)
        .Field("uiTankSkinAssetLink", &CustomTankConfig::uiTankSkinAssetLink)
        .Field("inventoryType", &CustomTankConfig::inventoryType);
}

const content::ExternalTankConfig& CustomTankConfig::ExternalTankConfig() const {
    return services::CachedServices::ExternalGameSettingsService()
        ->GetVehicleConfig<content::ExternalTankConfig>(VehicleType::Tank, id, useDevSettings);
}

}  // namespace game::vehicles
