/*
 * Rewrites a hit's damage record for a tutorial battle from the receiver's current health and the
 * config, so that one side keeps a minimum health and the other is hurt by a single hit.
 */
#include "game/flow/tutorials/tutorial_damage_modifiers.h"

#include <algorithm>

#include "game/battle/weapons/damage/damage.h"
#include "game/tutorials/tutorial_configs.h"

namespace game::tutorials {

weapons::DamageData BaseTutorialDamageModifier::WithDamage(const weapons::DamageData& damageData,
                                                           int damage) {
    weapons::DamageData modified = damageData;
    modified.clampedDamage = damage;
    modified.fullDamage = damage;
    return modified;
}

// With 30 health and a minimum of 20, a hit of 25 would leave 5, so it becomes 10; a hit of 10
// leaves exactly 20 and passes unchanged.
weapons::DamageData TutorialLeftTeamDamageModifier::ModifyDamage(const weapons::DamageData& damageData) {
    const int health = damageReceiver.CurrentHealthPoints();
    const int minimum = tutorialGameConfig.minPlayerHealthPoints;
    // A hull already below the minimum takes nothing, rather than being healed up to it.
    return health - damageData.clampedDamage < minimum ? WithDamage(damageData, std::max(0, health - minimum))
                                                       : damageData;
}

weapons::DamageData TutorialRightTeamDamageModifier::ModifyDamage(const weapons::DamageData& damageData) {
    if (isDamageModifiedOnce) {
        return WithDamage(damageData, 0);
    }
    // The first call uses up the flag whatever amount it was given. Converting the product to int
    // drops any fraction.
    isDamageModifiedOnce = true;
    return WithDamage(damageData,
                      damageReceiver.CurrentHealthPoints() * tutorialGameConfig.firstDamageOverridePercent);
}

}  // namespace game::tutorials
