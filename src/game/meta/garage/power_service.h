#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/enums.h"
#include "game/meta/garage/weapons_service.h"
#include "game/meta/meta_errors.h"

namespace game::level {
struct VehicleCreationData;
}

namespace game::meta {

// Turns a ship's level and weapons into its health, its damage and the one "power" number by which
// matchmaking compares ships. Arithmetic is single precision, rounding up at each step.
class IPowerService {
public:
    virtual ~IPowerService() = default;

    // round(sqrt(health / (1 - armour) * damage) * the power multiplier), halves to even.
    virtual int CalculatePower(int baseHealth, int tankLevel, const WeaponsDamage& weaponsDamage,
                               float armorMultiplier) const = 0;
    virtual int CalculateHealth(int baseHealth, int tankLevel, const WeaponsDamage& weaponsDamage) const = 0;
    virtual int CalculateDamage(const WeaponsDamage& weaponsDamage) const = 0;
    virtual int CalculateDamage(int baseDamage, const WeaponEquipmentData& weapon) const = 0;
    virtual int CalculateDamage(int baseDamage, const std::string& weaponId, int weaponLevel,
                                WeaponRarity weaponRarity) const = 0;
};

// The record from which a vehicle's battle health is taken.
class IVehicleUpgradeData {
public:
    virtual ~IVehicleUpgradeData() = default;
    virtual int CalculateHealth() const = 0;
    virtual int CurrentTankLevel() const = 0;
};

class TankUpgradeData final : public IVehicleUpgradeData {
public:
    TankUpgradeData(std::string tankId, int currentTankLevel, int baseHealth, WeaponsDamage weaponsDamage)
        : tankId(std::move(tankId)),
          currentTankLevel(currentTankLevel),
          baseHealth(baseHealth),
          weaponsDamage(std::move(weaponsDamage)) {}

    int CalculateHealth() const override { return baseHealth; }
    int CurrentTankLevel() const override { return currentTankLevel; }
    const std::string& TankId() const { return tankId; }
    int BaseHealth() const { return baseHealth; }
    const WeaponsDamage& GetWeaponsDamage() const { return weaponsDamage; }

private:
    std::string tankId;
    int currentTankLevel;
    int baseHealth;
    WeaponsDamage weaponsDamage;
};

// The health list is indexed by the level itself, not the level minus one.
class CustomVehicleUpgradeData final : public IVehicleUpgradeData {
public:
    CustomVehicleUpgradeData(std::vector<int> healthByLevel, int currentTankLevel)
        : healthByLevel(std::move(healthByLevel)), currentTankLevel(currentTankLevel) {}

    int CalculateHealth() const override;
    int CurrentTankLevel() const override { return currentTankLevel; }

private:
    std::vector<int> healthByLevel;
    int currentTankLevel;
};

// Throw VehicleUpgradeException for a record of an unexpected class or a definition of the wrong kind.
struct VehicleUpgradeDataFactory {
    static std::shared_ptr<IVehicleUpgradeData> CreateUpgradeData(
        const level::VehicleCreationData& vehicleCreationData);
    static std::shared_ptr<TankUpgradeData> CreateTankUpgradeData(const std::string& tankId, int tankLevel,
                                                                  WeaponsDamage weaponsDamage);
    static std::shared_ptr<TankUpgradeData> CreateCustomTankUpgradeData(const std::string& tankId,
                                                                        int tankLevel,
                                                                        WeaponsDamage weaponsDamage);
    static std::shared_ptr<IVehicleUpgradeData> CreateVehicleUpgradeData(const std::string& enemyId,
                                                                         int enemyLevel);
};

}  // namespace game::meta
