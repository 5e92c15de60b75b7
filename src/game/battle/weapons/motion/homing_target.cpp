/*
 * Tells where a homing weapon should steer, storing each centre it reads so that a lost collider
 * still leaves a point to aim at.
 */
#include "game/battle/weapons/motion/homing_target.h"

#include "engine/physics/collider.h"

namespace game::weapons {

HomingTarget::HomingTarget(engine::Collider& target) : collider(target) {
    // Reads the collider at once, so there is a real point to fall back on even if it goes before
    // the first query.
    point = Position();
}

engine::Vec2 HomingTarget::Position() const {
    if (const engine::Collider* target = collider.Get()) {
        point = engine::Vec2(target->GetBounds().center);
    }
    return point;
}

}  // namespace game::weapons
