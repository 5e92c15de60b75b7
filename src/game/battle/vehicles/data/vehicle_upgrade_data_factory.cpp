/*
 * Works out the health and weapon damage a vehicle brings to battle from its creation record.
 * CreateUpgradeData picks the maker by the record's kind, and each maker looks up its definition
 * through the cached services. Ships get a single health figure for their level, while other
 * custom vehicles get the whole health table and their level.
 */
#include "game/battle/vehicles/data/vehicle_upgrade_data_factory.h"

#include <utility>

#include "game/battle/level/matchmaking/vehicle_creation_data.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/content/settings/vehicle_settings.h"
#include "game/meta/garage/custom_vehicles_service.h"
#include "game/meta/garage/tanks_service.h"
#include "game/services/cached_services.h"

namespace game::vehicles {

meta::VehicleUpgradeData VehicleUpgradeDataFactory::CreateUpgradeData(
    const level::VehicleCreationData& record) {
    // Computed before the kind is examined, so an exception here ends the call for each kind of
    // record.
    meta::WeaponsDamage weaponsDamage =
        services::CachedServices::Weapons()->ConstructWeaponsDamage(record.weapons);
    switch (record.RecordKind()) {
        case level::VehicleCreationData::Kind::CustomTank:
            return CreateCustomTankUpgradeData(record.id, record.level, std::move(weaponsDamage));
        case level::VehicleCreationData::Kind::GarageTank:
            return CreateTankUpgradeData(record.id, record.level, std::move(weaponsDamage));
        // Leaves the switch for the return below, which uses only the id and the level.
        case level::VehicleCreationData::Kind::Vehicle:
            break;
    }
    return CreateVehicleUpgradeData(record.id, record.level);
}

meta::TankUpgradeData VehicleUpgradeDataFactory::CreateTankUpgradeData(const std::string& tankId,
                                                                       int tankLevel,
                                                                       meta::WeaponsDamage weaponsDamage) {
    // The level is resolved to a number here, so the result does not follow a later change of
    // level.
    const int health = services::CachedServices::Tanks()->GetTankConfig(tankId)->GetHealthForLevel(tankLevel);
    // Designated initializers must keep the order in which the struct declares its fields.
    return {.tankId = tankId,
            .currentTankLevel = tankLevel,
            .baseHealth = health,
            .weaponsDamage = std::move(weaponsDamage)};
}

meta::TankUpgradeData VehicleUpgradeDataFactory::CreateCustomTankUpgradeData(
    const std::string& tankId, int tankLevel, meta::WeaponsDamage weaponsDamage) {
    const auto tank = services::CachedServices::CustomVehicles()->FindCustomTankConfig(tankId);
    // An empty result means that no custom ship was found under this id, and it has to be caught
    // before the definition is used for the health below.
    if (!tank) {
        throw meta::VehicleUpgradeException("Wrong vehicle config");
    }
    return {.tankId = tankId,
            .currentTankLevel = tankLevel,
            .baseHealth = tank->GetHealthForLevel(tankLevel),
            .weaponsDamage = std::move(weaponsDamage)};
}

// No health is chosen here: for level 3, say, the result holds the full table together with the
// number 3, and the reader of the data must pick the entry.
meta::CustomVehicleUpgradeData VehicleUpgradeDataFactory::CreateVehicleUpgradeData(const std::string& enemyId,
                                                                                   int enemyLevel) {
    const auto config = services::CachedServices::CustomVehicles()->GetCustomVehicleConfig(enemyId);
    return {.healthByLevel = config->ExternalConfig().HealthPoints(), .currentTankLevel = enemyLevel};
}

}  // namespace game::vehicles
