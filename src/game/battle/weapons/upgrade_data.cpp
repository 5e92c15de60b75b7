/*
 * Takes a snapshot of how far a shot's weapon is upgraded, then uses it to read tables that list
 * only some levels. The snapshot joins the shot's own id, level and rarity with the limits that
 * the weapons service gives for that rarity. The lookup needs nothing but the snapshot and a
 * table, and throws instead of falling back to a default.
 */
#include "game/battle/weapons/upgrade_data.h"

#include "engine/core/text.h"

#include "game/battle/weapons/shot_data.h"
#include "game/battle/weapons/weapon_errors.h"
#include "game/meta/garage/weapons_service.h"
#include "game/services/cached_services.h"

namespace game::weapons {

UpgradeData UpgradeData::GetWeaponUpgradeData(const ShotData& shot) {
    const meta::IWeaponsService& weaponsService = *services::CachedServices::Weapons();
    // Runs before the two lookups by rarity, so that an unknown weapon fails on its id.
    weaponsService.ValidateWeaponId(shot.WeaponId());
    return {.id = shot.WeaponId(),
            .currentLevel = shot.WeaponLevel(),
            .maxLevel = weaponsService.GetMaxLevel(shot.GetWeaponRarity()),
            .minLevel = 1,
            .baseDamage = weaponsService.GetWeaponBaseDamage(shot.GetWeaponRarity()),
            .currentRarity = shot.GetWeaponRarity()};
}

// Walks down to the nearest listed level. With entries at 1, 4 and 7, a weapon of level 5 gets the
// value of 4, and one of level 9 that of 7.
template <class T>
T GetValueByLevel(const ValueByLevel<T>& values, const UpgradeData& data) {
    const std::string& id = data.id;
    if (values.empty()) {
        throw UpgradeValueException("Upgrade dictionary is empty (id: " + id + ").");
    }
    // Guarantees an entry at or below each valid level; without it a weapon under the first listed
    // level would find nothing.
    if (!values.contains(data.minLevel)) {
        throw UpgradeValueException(
            engine::Format("Upgrade dictionary must contain min level = {0} (id: {1}).", data.minLevel, id));
    }
    if (data.currentLevel < data.minLevel || data.currentLevel > data.maxLevel) {
        throw UpgradeValueException(engine::Format("Incorrect level (level: {0}, maxLevel: {1}, id: {2}).",
                                                   data.currentLevel, data.maxLevel, id));
    }
    // Starts below the real levels, so the first entry that fits replaces it.
    int suitableLevel = -1;
    for (const auto& [level, value] : values) {
        if (level > suitableLevel && level <= data.currentLevel) {
            suitableLevel = level;
        }
    }
    if (suitableLevel < data.minLevel || suitableLevel > data.maxLevel) {
        throw UpgradeValueException(
            engine::Format("Incorrect max suitable level (found level: {0}, id: {1}).", suitableLevel, id));
    }
    return values.at(suitableLevel);
}

// The template's body is visible only here, so a table of another type needs its own line or it
// will not link.
template int GetValueByLevel(const ValueByLevel<int>&, const UpgradeData&);
template float GetValueByLevel(const ValueByLevel<float>&, const UpgradeData&);

}  // namespace game::weapons
