/*
 * Computes health, damage and power from base numbers, the multipliers in the settings and the
 * weapons carried. Power is built from the results of the health and damage methods, so their
 * rounding carries into it. The upgrade records answer for health and level through one pair of
 * free functions, whichever kind of vehicle they hold.
 */
#include "game/meta/garage/power_services.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/scene/schema.h"
#include "game/content/external_game_settings_service.h"
#include "game/content/settings/vehicle_settings.h"
#include "game/content/settings/weapon_settings.h"
#include "game/content/settings/weapon_upgrade_settings.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/upgrade_services.h"
#include "game/services/cached_services.h"

namespace game::meta {
namespace {

namespace CachedServices = services::CachedServices;

// The settings service has to be present before health or damage is computed.
const content::IExternalGameSettingsService& Settings() {
    return *CachedServices::ExternalGameSettingsService();
}

// Single precision, rounding up, as the balance was tuned.
int Ceil(float value) {
    return engine::CeilToInt(value);
}

// Gives the increase over the base, not the new total. With a multiplier of 1.5 and a base of 101
// it is 50.5, rounded up to 51.
int TankLevelBonus(int base, int tankLevel) {
    const float multiplier =
        Settings().TankLevelMultiplierContainer().GetConfigByKey(tankLevel).UpgradeMultiplier();
    return Ceil((multiplier - 1.0f) * static_cast<float>(base));
}

}  // namespace

void PowerService::Describe(engine::Schema<PowerService>& schema) {
    schema.Field("powerMultiplier", &PowerService::powerMultiplier);
}

// The bonus is already whole when it is added: a base of 101 with a bonus of 51 gives 152. The
// weapons play no part.
int PowerService::CalculateHealth(int baseHealth, int tankLevel,
                                  const WeaponsDamage& /*weaponsDamage*/) const {
    return Ceil(static_cast<float>(baseHealth) + static_cast<float>(TankLevelBonus(baseHealth, tankLevel)));
}

// Weapons are rounded one by one before they are added. No weapons give 0, and with it a power of
// 0.
int PowerService::CalculateDamage(const WeaponsDamage& weaponsDamage) const {
    int total = 0;
    for (const auto& [baseDamage, weapon] : weaponsDamage) {
        total += CalculateDamage(baseDamage, weapon);
    }
    return total;
}

int PowerService::CalculateDamage(int baseDamage, const WeaponEquipmentData& weapon) const {
    return CalculateDamage(baseDamage, weapon.Id(), weapon.WeaponLevel(), weapon.GetWeaponRarity());
}

// The rarity bonus is rounded before the level multiplier is applied, and the order matters. Base
// 10, bonus 0.25 and multiplier 1.5 give 3, then 13 * 1.5 = 19.5, so 20; rounding once at the end
// would give 19.
int PowerService::CalculateDamage(int baseDamage, const std::string& weaponId, int weaponLevel,
                                  WeaponRarity weaponRarity) const {
    const float bonus =
        Settings().GetWeaponRarityBonusContainer().GetBonusConfig(weaponId).GetBonusByRarity(weaponRarity);
    const int rarityBonus = Ceil(bonus * static_cast<float>(baseDamage));
    const float multiplier =
        Settings().WeaponLevelMultiplierContainer().GetConfigByKey(weaponLevel).UpgradeMultiplier();
    return Ceil(multiplier * static_cast<float>(baseDamage + rarityBonus));
}

// The armour share must be below 1, as the health is divided by what remains. Health 200, armour
// 0.5 and damage 100 give sqrt(400 * 100) = 200, and with the multiplier 2.371 a power of 474.
int PowerService::CalculatePower(int baseHealth, int tankLevel, const WeaponsDamage& weaponsDamage,
                                 float armorMultiplier) const {
    const int health = CalculateHealth(baseHealth, tankLevel, weaponsDamage);
    const int damage = CalculateDamage(weaponsDamage);
    const float value =
        std::sqrt(static_cast<float>(health) / (1.0f - armorMultiplier) * static_cast<float>(damage)) *
        powerMultiplier;
    return engine::RoundToInt(value);
}

int CustomVehicleUpgradeData::CalculateHealth() const {
    if (healthByLevel.empty()) {
        throw VehicleUpgradeException("The vehicle has no health by level");
    }
    // Levels outside the list take its nearest end: of 100, 120, 150, level 0 gives 100, level 1
    // gives 120 and level 5 gives 150. The check for an empty list must come first, since the
    // upper bound would be -1.
    const int index = std::clamp(currentTankLevel, 0, static_cast<int>(healthByLevel.size()) - 1);
    return healthByLevel[index];
}

// Works for any record type with a method of this name; a type added to the variant without one
// does not compile.
int CalculateHealth(const VehicleUpgradeData& upgradeData) {
    return std::visit([](const auto& data) { return data.CalculateHealth(); }, upgradeData);
}

int CurrentTankLevel(const VehicleUpgradeData& upgradeData) {
    return std::visit([](const auto& data) { return data.currentTankLevel; }, upgradeData);
}

}  // namespace game::meta
