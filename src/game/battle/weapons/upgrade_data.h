#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/enums.h"

namespace game::weapons {

class ShotData;

// How far the weapon of one shot has been upgraded.
struct UpgradeData {
    std::string id;
    int currentLevel = 1;
    int maxLevel = 1;  // Of its rarity.
    int minLevel = 1;
    int baseDamage = 0;  // Of its rarity.
    WeaponRarity currentRarity = WeaponRarity::None;

    // Throws for a weapon that the catalogue does not hold.
    static UpgradeData GetWeaponUpgradeData(const ShotData& shot);
};

// Lists only the levels at which the value changes, and always the lowest.
template <class T>
using ValueByLevel = std::map<int, T>;

// The value of the highest listed level that is not above the weapon's. For int and float. Throws
// UpgradeValueException for a malformed table and for a level outside the weapon's range.
template <class T>
T GetValueByLevel(const ValueByLevel<T>& values, const UpgradeData& data);

}  // namespace game::weapons
