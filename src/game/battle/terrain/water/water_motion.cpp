/*
 * Moves a vehicle along X by its sailing speed plus a fading push, and tests each new place for
 * ground first. A free place goes to the path motion; a refused one leaves the vehicle where it is
 * and raises OnStuck once.
 */
#include "game/battle/terrain/water/water_motion.h"

#include "engine/physics/physics.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/contact_filter_helper.h"

namespace game::terrain {

using engine::Vec2;

void WaterMotion::Describe(engine::Schema<WaterMotion>& schema) {
    schema.Base<RampedMotion>()
        .Field("splinePathMotion", &WaterMotion::splinePathMotion)
        .Field("colliderRadius", &WaterMotion::colliderRadius)
        .Field("pushDamping", &WaterMotion::pushDamping);
}

void WaterMotion::Initialize(float topSpeed, Vec2 position) {
    InitializeSpeed(topSpeed);
    SetPosition(position);
    groundFilter = arena::ContactFilterHelper::GetContactFilterForLayer("Terrain");
}

void WaterMotion::SetPosition(Vec2 position) {
    splinePathMotion->SetPosition(position);
}

float WaterMotion::CurrentSpeed() const {
    constexpr float GlobalSpeedMultiply = 2;
    return RampedMotion::CurrentSpeed() * GlobalSpeedMultiply;
}

void WaterMotion::ApplyMovement(float deltaTime) {
    if (CurrentSpeed() == 0 && pushSpeed == 0 && !IsTowed()) {
        return;
    }
    // The push fades by call, not by time, and also while the vehicle is stuck: at 0.99 a push of
    // 10 becomes 9.9, then 9.801.
    pushSpeed *= pushDamping;
    const Vec2 position = Position();
    const float x = position.x + (pushSpeed + SpeedDirection() * CurrentSpeed()) * deltaTime;
    const float testedY = collidedTargetYPos.value_or(position.y);
    if (!engine::GetPhysics().AnyOverlapCircle({x, testedY}, colliderRadius, groundFilter)) {
        isStucked = false;
        SetPosition({x, position.y});
        return;
    }
    collidedTargetYPos = testedY;
    // The exchange hands back the old state, so a vehicle held against the shore does not raise
    // the event again until a move has succeeded or SetStucked has cleared it.
    if (!std::exchange(isStucked, true)) {
        OnStuck.Raise();
    }
}

}  // namespace game::terrain
