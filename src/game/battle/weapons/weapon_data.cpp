/*
 * Binds the template of a weapon's first stage to the field name used in its assets.
 */
#include "game/battle/weapons/weapon_data.h"

#include "engine/scene/schema.h"
#include "game/battle/weapons/weapon.h"

namespace game::weapons {

void WeaponAssets::Describe(engine::Schema<WeaponAssets>& schema) {
    schema.Field("gameplayWeaponTemplate", &WeaponAssets::gameplayWeaponTemplate);
}

}  // namespace game::weapons
