#include "game/battle/vehicles/inventory/inventory_weapon.h"

#include "game/battle/vehicles/vehicle_errors.h"
#include "game/battle/weapons/weapon_config.h"

namespace game::vehicles {

void CooldownController::TryReduce() {
    if (currentCooldown != 0) {
        --currentCooldown;
    }
}

void CooldownController::Reset() {
    if (currentCooldown > 0) {
        throw WeaponCooldownException("Cooldown is still in progress");
    }
    currentCooldown = shotCooldown;
}

InventoryWeapon::InventoryWeapon(std::shared_ptr<weapons::WeaponData> weaponData, bool isBoxWeapon,
                                 GameMode gameMode)
    : weaponData(std::move(weaponData)), isBoxWeapon(isBoxWeapon), gameMode(gameMode) {}

std::shared_ptr<InventoryWeapon> InventoryWeapon::Clone() const {
    return std::make_shared<InventoryWeapon>(weaponData, isBoxWeapon, gameMode);
}

const std::string& InventoryWeapon::Id() const {
    return weaponData->config->id;
}

void InventoryWeapon::EnableCooldown() {
    const weapons::WeaponConfig& config = *weaponData->config;
    if (gameMode == GameMode::RandomInsanity) {
        cooldownController.emplace(config.RandomInsanityStartCooldown(), config.RandomInsanityShotCooldown());
    } else {
        cooldownController.emplace(config.CommonStartCooldown(), config.CommonShotCooldown());
    }
}

CooldownController& InventoryWeapon::RequireCooldown() {
    if (!cooldownController) {
        throw WeaponCooldownException("Cooldown is not prepared");
    }
    return *cooldownController;
}

}  // namespace game::vehicles
