#pragma once

#include "engine/core/math.h"
#include "engine/core/owner.h"

namespace engine {
class Collider;
}

namespace game::weapons {

// What a homing weapon steers at: a collider, followed as it moves, or a fixed point.
class HomingTarget {
public:
    HomingTarget() = default;
    explicit HomingTarget(engine::Collider& collider);
    explicit HomingTarget(engine::Vec2 point) : point(point) {}

    // The centre of the collider's bounds; where it was last seen once it is gone.
    engine::Vec2 Position() const;
    void Dispose() { collider = nullptr; }

private:
    engine::Ref<engine::Collider> collider;
    mutable engine::Vec2 point{0};
};

}  // namespace game::weapons
