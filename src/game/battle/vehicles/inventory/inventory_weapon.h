#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/enums.h"

namespace game::weapons {
struct WeaponData;
}

namespace game::vehicles {

// Counts the turns of its team until a weapon may fire.
class CooldownController {
public:
    CooldownController(int startCooldown, int shotCooldown)
        : currentCooldown(startCooldown), startCooldown(startCooldown), shotCooldown(shotCooldown) {}

    int CurrentCooldown() const { return currentCooldown; }
    int StartCooldown() const { return startCooldown; }
    int ShotCooldown() const { return shotCooldown; }
    bool CooldownExpired() const { return currentCooldown < 1; }

    void TryReduce();
    // As `turns` calls of TryReduce, in one step.
    void Reduce(int turns);
    // Throws WeaponCooldownException while the last one is still running.
    void Reset();

private:
    int currentCooldown;
    int startCooldown;
    int shotCooldown;
};

// One slot of one vehicle's inventory. Slots of different vehicles stand for each other when they have the
// same weapon at the same index.
class InventoryWeapon {
public:
    InventoryWeapon(std::shared_ptr<weapons::WeaponData> weaponData, bool isBoxWeapon, GameMode gameMode);

    // Without the index and the cooldown.
    std::shared_ptr<InventoryWeapon> Clone() const;

    const std::shared_ptr<weapons::WeaponData>& Data() const { return weaponData; }
    const std::string& Id() const;
    // From a supply box, and good for one shot.
    bool IsBox() const { return isBoxWeapon; }
    std::optional<int> CachedIndex() const { return cachedIndex; }
    void CacheIndex(int index) { cachedIndex = index; }

    // Only the common weapons of a cooldown inventory have one.
    const std::optional<CooldownController>& Cooldown() const { return cooldownController; }
    int CurrentCooldown() const { return cooldownController ? cooldownController->CurrentCooldown() : 0; }
    bool IsAvailableToUse() const { return !cooldownController || cooldownController->CooldownExpired(); }
    void EnableCooldown();
    // Both throw WeaponCooldownException before EnableCooldown.
    void TryReduceCooldown() { RequireCooldown().TryReduce(); }
    void ReduceCooldown(int turns) { RequireCooldown().Reduce(turns); }
    void ResetCooldown() { RequireCooldown().Reset(); }

    std::string ToString() const { return "weapon - id: " + Id(); }

private:
    CooldownController& RequireCooldown();

    std::shared_ptr<weapons::WeaponData> weaponData;  // Shared with every slot and supply box of its id.
    bool isBoxWeapon;
    GameMode gameMode;  // Chooses the pair of cooldowns.
    std::optional<int> cachedIndex;
    std::optional<CooldownController> cooldownController;
};

}  // namespace game::vehicles
