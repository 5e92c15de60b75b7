/*
 * Guards a vehicle's definition and works out its health for battle. SetConfig lets in only what
 * the concrete class Accepts, and the typed getters rely on that check when they downcast.
 * MaxHealthPoints needs both the definition and the upgrade data, so it can be called only after
 * both are set.
 */
#include "game/battle/vehicles/data/vehicle_data.h"

#include "engine/core/math.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/battle/vehicles/vehicle_errors.h"
#include "game/meta/garage/power_service.h"

namespace game::vehicles {

const meta::VehicleConfig& VehicleData::Config() const {
    if (!config) {
        throw VehicleDataException("Vehicle " + id + " has no config");
    }
    return *config;
}

void VehicleData::SetConfig(std::shared_ptr<const meta::VehicleConfig> value) {
    if (!value || !Accepts(*value)) {
        throw VehicleDataException("Invalid config");
    }
    config = std::move(value);
}

// The preset multiplier scales the upgraded health and the result is rounded: 1000 with 1.5 gives
// 1500, and without a multiplier it stays 1000. The product is taken in double, which holds every
// int exactly.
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

// Replaces both values at once, so an empty argument clears an earlier multiplier; an empty armor
// one then reads as 0.
void VehicleData::SetMultipliers(std::optional<float> healthMultiplier,
                                 std::optional<float> armorMultiplier) {
    presetHealthMultiplier = healthMultiplier;
    presetArmorMultiplier = armorMultiplier;
}

const meta::TankConfig& TankData::TankConfig() const {
    // SetConfig let nothing else in.
    return static_cast<const meta::TankConfig&>(Config());
}

const CustomTankConfig& CustomTankData::CustomTankConfig() const {
    // The namespace is spelled out because the method's name hides the class of the same name.
    return static_cast<const vehicles::CustomTankConfig&>(Config());
}

bool TankData::Accepts(const meta::VehicleConfig& candidate) const {
    return dynamic_cast<const meta::TankConfig*>(&candidate) != nullptr;
}

bool CustomTankData::Accepts(const meta::VehicleConfig& candidate) const {
    return dynamic_cast<const vehicles::CustomTankConfig*>(&candidate) != nullptr;
}

}  // namespace game::vehicles
