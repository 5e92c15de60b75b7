/*
 * Counts down the turns until a weapon may fire, and builds the inventory slots that carry such a
 * count. A slot starts without a count; EnableCooldown picks the start and shot values by game
 * mode, and every later reduction or reset goes through RequireCooldown, which throws if that step
 * was left out.
 */
#include "game/battle/vehicles/inventory/inventory_weapon.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "game/battle/vehicles/vehicle_errors.h"
#include "game/battle/weapons/weapon_data.h"

namespace game::vehicles {

void CooldownController::TryReduce() {
    if (currentCooldown != 0) {
        --currentCooldown;
    }
}

void CooldownController::Reduce(int turns) {
    // Zero or negative turns change nothing, and a count of 0 stays put, as with TryReduce. With 5
    // left, 3 turns give 2; with 2 left, they stop at 0.
    if (turns <= 0 || currentCooldown == 0) {
        return;
    }
    // A count above 0 stops at 0; one below it, which only a test can set, keeps falling, down to the least
    // that it can hold.
    currentCooldown =
        currentCooldown > 0
            ? std::max(currentCooldown - turns, 0)
            : static_cast<int>(std::max<std::int64_t>(std::int64_t{currentCooldown} - turns, INT_MIN));
}

void CooldownController::Reset() {
    if (currentCooldown > 0) {
        throw WeaponCooldownException("Cooldown is still in progress");
    }
    // The wait after a shot, not the start value, so the first wait may differ from the later
    // ones.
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
    const content::WeaponConfig& config = *weaponData->config;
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
