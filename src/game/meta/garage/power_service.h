#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "game/enums.h"
#include "game/meta/garage/weapons_service.h"
#include "game/meta/meta_errors.h"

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

// A ship of the garage or a custom ship: the health of its level is taken when the record is made.
struct TankUpgradeData {
    std::string tankId;
    int currentTankLevel = 0;
    int baseHealth = 0;
    WeaponsDamage weaponsDamage;

    int CalculateHealth() const { return baseHealth; }
};

// Any other vehicle. The health list is indexed by the level itself, not the level minus one.
struct CustomVehicleUpgradeData {
    std::vector<int> healthByLevel;
    int currentTankLevel = 0;

    // Throws VehicleUpgradeException for an empty list.
    int CalculateHealth() const;
};

// The record from which a vehicle's battle health is taken.
using VehicleUpgradeData = std::variant<TankUpgradeData, CustomVehicleUpgradeData>;

int CalculateHealth(const VehicleUpgradeData& upgradeData);
int CurrentTankLevel(const VehicleUpgradeData& upgradeData);

}  // namespace game::meta
