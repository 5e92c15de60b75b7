/*
 * Keeps the growing list of stages in a shot and remembers which one could first deal damage.
 * ChildOf builds the next stage from its parent, and AddIteration appends it, making it the
 * current one.
 */
#include "game/battle/weapons/shot_data.h"

#include "game/battle/weapons/weapon.h"
#include "game/battle/weapons/weapon_errors.h"

namespace game::weapons {

const std::vector<ShotIterationData>& ShotData::Iterations() const {
    // CurrentIteration takes the last element through here, so this check also keeps it from
    // calling back() on an empty vector.
    if (iterations.empty()) {
        throw WeaponDataException(origin.weaponId + " shot data has no iterations");
    }
    return iterations;
}

bool ShotData::IsCurrentIterationFirstDamaging() const {
    const int current = CurrentIteration().iterationNumber;
    return firstDamagingShotIteration && *firstDamagingShotIteration == current;
}

void ShotData::AddIteration(ShotIterationData iteration) {
    // Read before the move below, which may empty the template.
    const bool canDealDamage =
        iteration.weaponTemplate && iteration.weaponTemplate.Prototype().CanDealDamage();
    const int number = iteration.iterationNumber;
    iterations.push_back(std::move(iteration));
    // Set once and copied by Clone: if stage 1 is harmless and stages 2 and 3 can hurt, it stays
    // 2.
    if (!firstDamagingShotIteration && canDealDamage) {
        firstDamagingShotIteration = number;
    }
}

ShotIterationData ShotIterationData::ChildOf(const ShotIterationData& previous,
                                             engine::Template<Weapon> weaponTemplate,
                                             engine::Vec2 spawnPosition, engine::Vec2 aimVector,
                                             Payload payload, int inheritedDamage) {
    return {.weaponTemplate = std::move(weaponTemplate),
            .spawnPosition = spawnPosition,
            .aimVector = aimVector,
            .iterationNumber = previous.iterationNumber + 1,
            .cameraPriority = previous.cameraPriority,
            .payload = std::move(payload),
            .inheritedDamage = inheritedDamage};
}

}  // namespace game::weapons
