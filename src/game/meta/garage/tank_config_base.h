#pragma once

#include <algorithm>

#include "game/content/settings/vehicle_settings.h"
#include "game/meta/garage/vehicle_config.h"
#include "game/meta/meta_errors.h"

// The members of TankConfigBase, for the two files that instantiate it: the garage's ships here in the meta,
// the custom ships in the battle.
namespace game::meta {

// The configured type, unless the developer override fits this vehicle. Throws VehicleDataException for a
// configured type that does not fit.
InventoryType ResolveInventoryType(const VehicleConfig& config, InventoryType configured);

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

}  // namespace game::meta
