/*
 * Makes objects float on a WaterArea in two ways. FloatingObject keeps its own vertical velocity
 * and sets its position directly: it is either loose, accelerating towards the surface, or stuck
 * to it and following its height. FloatingDynamicObject leaves the motion to a rigid body and only
 * sets its drag and adds force and torque. Both ask the water for the columns under their collider
 * in each CustomUpdate, take the middle one as the height to aim for, and compare the first and
 * last for the tilt. Initialize must come first, as an update does nothing without it.
 */
#include "game/battle/terrain/water/floating_object.h"

#include "engine/core/clock.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/contact_filter_helper.h"
#include "game/battle/terrain/water/water_area.h"

namespace game::terrain {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float FollowRate = 5;  // The share of the gap that a settled object closes in a second.
constexpr float TiltSpeed = 20;  // Degrees a second.
constexpr float OverspeedDamping = 0.95f;
constexpr float CurrentForceScale = 3000;

}  // namespace

void FloatingObjectData::Describe(engine::Schema<FloatingObjectData>& schema) {
    schema.Field("acceleration", &FloatingObjectData::acceleration)
        .Field("extrusion", &FloatingObjectData::extrusion)
        .Field("airDamping", &FloatingObjectData::airDamping)
        .Field("waterDamping", &FloatingObjectData::waterDamping)
        .Field("airMaxVelocity", &FloatingObjectData::airMaxVelocity)
        .Field("waterMaxVelocity", &FloatingObjectData::waterMaxVelocity)
        .Field("stickBreakVelocity", &FloatingObjectData::stickBreakVelocity)
        .Field("needCheckTerrainCollisions", &FloatingObjectData::needCheckTerrainCollisions);
}

void FloatingObject::Describe(engine::Schema<FloatingObject>& schema) {
    schema.Field("floating", &FloatingObject::floating)
        .Field("colliderRadius", &FloatingObject::colliderRadius);
}

void FloatingObject::Initialize(WaterArea& water, engine::SceneObject& tilted, engine::Collider& collider) {
    waterArea = water;
    rotatedTransform = tilted;
    floatingCollider = collider;
    groundFilter = arena::ContactFilterHelper::GetContactFilterForLayer("Terrain");
}

// The old targetY stays, which does no harm: only a stuck object compares it with the next height,
// and the object is loose again from here on.
void FloatingObject::Deinitialize() {
    waterArea = nullptr;
    rotatedTransform = nullptr;
    floatingCollider = nullptr;
    velocity = 0;
    stickedToSurface = false;
    heldByGround = false;
}

// A stuck object ignores its velocity, so it has to come loose for the push to show.
void FloatingObject::Push(float verticalPushVelocity) {
    stickedToSurface = false;
    velocity += verticalPushVelocity;
}

void FloatingObject::CustomUpdate(float customDeltaTime) {
    if (!floatingCollider) {
        return;
    }
    const std::vector<int> columns = waterArea->FindCollidedSprings(*floatingCollider);
    // With no water under the collider the object stays where it is and keeps its velocity.
    if (!columns.empty()) {
        FollowWavePosition(columns);
        FollowWaveRotation(columns.front(), columns.back(), customDeltaTime);
    }
}

void FloatingObject::CalculateTargetPositions(const std::vector<int>& columns) {
    prevTargetY = targetY;
    targetY = waterArea->WorldHeightOfColumn(columns[columns.size() / 2]);
}

void FloatingObject::FollowWavePosition(const std::vector<int>& columns) {
    CalculateTargetPositions(columns);
    // Only a rise breaks the hold; falling water is followed. At the default of 0.16, a rise from
    // 3 to 3.2 in one update sets the object loose, and it starts from rest in MoveTowardsWave
    // below.
    if (stickedToSurface && targetY - prevTargetY > floating.stickBreakVelocity) {
        stickedToSurface = false;
        velocity = 0;
    }
    if (stickedToSurface) {
        const Vec3 position = Object().Position();
        TryMoveTo(engine::Lerp(position.y, targetY, engine::Time().Delta() * FollowRate), position.z);
    } else {
        MoveTowardsWave();
    }
}

// The gap is negative above the water and positive below it, and velocity is the distance moved in
// one update. A velocity whose sign differs from the gap's points away from the surface and is
// damped.
void FloatingObject::MoveTowardsWave() {
    const Vec3 position = Object().Position();
    const float gap = targetY - position.y;
    const bool isInAir = gap < 0;
    if (gap != 0) {
        velocity += isInAir ? -floating.acceleration : floating.extrusion;
    }
    if (velocity * gap < 0) {
        velocity *= isInAir ? floating.airDamping : floating.waterDamping;
    }
    // The limits are compared with the squared speed, so 1.8 allows about 1.34. Above the limit
    // the speed fades by a twentieth per update instead of being cut off.
    if (velocity * velocity > (isInAir ? floating.airMaxVelocity : floating.waterMaxVelocity)) {
        velocity *= OverspeedDamping;
    }
    // The gap left after the move has the opposite sign if the object passes through the surface.
    // With a gap of 0.1 and a velocity of 0.3, what is left is -0.2, and 0.09 is within the
    // default 0.16, so it settles. At 0.5 the square is 0.25, and it goes on through.
    const bool crossesSurface = gap * (gap - velocity) < 0;
    if (crossesSurface && velocity * velocity <= floating.stickBreakVelocity) {
        // Settled: it rides the surface from now on, and keeps none of the speed it came with.
        stickedToSurface = true;
        velocity = 0;
        TryMoveTo(targetY, position.z);
    } else {
        TryMoveTo(position.y + velocity, 0);
    }
}

void FloatingObject::FollowWaveRotation(int firstColumn, int lastColumn, float deltaTime) {
    const WaterColumn& first = waterArea->ColumnData()[firstColumn];
    const WaterColumn& last = waterArea->ColumnData()[lastColumn];
    const float slope = engine::SignedAngle(
        {1, 0}, {last.xPosition - first.xPosition, last.interpolatedHeight - first.interpolatedHeight});
    // The turn is limited by time: an update of 0.02 seconds turns the object by at most 0.4
    // degrees.
    rotatedTransform->SetRotation(
        engine::MoveTowardsAngle(rotatedTransform->Rotation(), slope, deltaTime * TiltSpeed));
}

bool FloatingObject::IsAbleToMoveTo(Vec2 point) {
    if (engine::GetPhysics().AnyOverlapCircle(point, colliderRadius, groundFilter)) {
        velocity = 0;
        return false;
    }
    return true;
}

// A refused move is dropped whole, not shortened, and IsAbleToMoveTo has then already zeroed the
// velocity.
void FloatingObject::TryMoveTo(float y, float depth) {
    const Vec2 destination(Object().Position2().x, y);
    heldByGround = !IsAbleToMoveTo(destination);
    if (!heldByGround) {
        Object().SetPosition(Vec3(destination, depth));
    }
}

void FloatingDynamicObject::Describe(engine::Schema<FloatingDynamicObject>& schema) {
    schema.Field("body", &FloatingDynamicObject::body)
        .Field("rotateAcceleration", &FloatingDynamicObject::rotateAcceleration)
        .Field("extrusion", &FloatingDynamicObject::extrusion)
        .Field("waterDamping", &FloatingDynamicObject::waterDamping)
        .Field("waterDrag", &FloatingDynamicObject::waterDrag)
        .Field("waterLevel", &FloatingDynamicObject::waterLevel)
        .Field("colliderRadius", &FloatingDynamicObject::colliderRadius)
        .Field("underwaterThreshold", &FloatingDynamicObject::underwaterThreshold);
}

void FloatingDynamicObject::Initialize(WaterArea& water, engine::Collider& collider) {
    waterArea = water;
    floatingCollider = collider;
    waterFilter = arena::ContactFilterHelper::GetContactFilterForLayer("Water");
    // Read before CustomUpdate begins to overwrite the body's drag.
    cachedDrag = body->Drag();
}

void FloatingDynamicObject::Deinitialize() {
    waterArea = nullptr;
    floatingCollider = nullptr;
}

bool FloatingDynamicObject::IsUnderwater() const {
    // CustomUpdate has already added waterLevel to targetY, so the threshold counts from the float
    // line. With water at 20, a level of 1 and a threshold of 15, the object is underwater at a Y
    // of 6 or less.
    return targetY >= Object().Position2().y + underwaterThreshold;
}

void FloatingDynamicObject::SetFloatingData(const FloatingObjectData& data) {
    rotateAcceleration = data.acceleration;
    extrusion = data.extrusion;
    waterDamping = data.waterDamping;
}

void FloatingDynamicObject::CustomUpdate(float) {
    if (!waterArea) {
        return;
    }
    const Vec2 position = Object().Position2();
    isFloating = engine::GetPhysics().AnyOverlapCircle(position, colliderRadius, waterFilter);
    // Set before the early return below, so a body that has left the water gets its own drag back.
    body->SetDrag(isFloating ? waterDrag : cachedDrag);
    const std::vector<int> indices =
        isFloating ? waterArea->FindCollidedSprings(*floatingCollider) : std::vector<int>();
    if (indices.empty()) {
        return;
    }
    const std::vector<WaterColumn>& columns = waterArea->ColumnData();
    float current = 0;
    for (const int index : indices) {
        // Adds up to the mean: velocities 2 and 4 contribute 1 and 2, which makes 3.
        current += columns[index].velocity / static_cast<float>(indices.size());
    }
    targetY = waterArea->WorldHeightOfColumn(indices[indices.size() / 2]) + waterLevel;
    // Lift grows with depth below the float line and is zero above it, never a downward pull. With
    // the line at 11, the body at 8 and an extrusion of 0.02, it is 0.06.
    body->AddForce(
        {waterDamping * current * CurrentForceScale, std::max(targetY - position.y, 0.f) * extrusion});
    body->AddTorque(rotateAcceleration * (columns[indices.back()].interpolatedHeight -
                                          columns[indices.front()].interpolatedHeight));
}

}  // namespace game::terrain
