#pragma once

#include <string>

#include "game/meta/garage/power_service.h"

namespace game::level {
struct VehicleCreationData;
}

namespace game::vehicles {

// Throw VehicleUpgradeException for a record of an unexpected class or a definition of the wrong kind.
namespace VehicleUpgradeDataFactory {
meta::VehicleUpgradeData CreateUpgradeData(const level::VehicleCreationData& vehicleCreationData);
meta::TankUpgradeData CreateTankUpgradeData(const std::string& tankId, int tankLevel,
                                            meta::WeaponsDamage weaponsDamage);
meta::TankUpgradeData CreateCustomTankUpgradeData(const std::string& tankId, int tankLevel,
                                                  meta::WeaponsDamage weaponsDamage);
meta::CustomVehicleUpgradeData CreateVehicleUpgradeData(const std::string& enemyId, int enemyLevel);
}  // namespace VehicleUpgradeDataFactory

}  // namespace game::vehicles
