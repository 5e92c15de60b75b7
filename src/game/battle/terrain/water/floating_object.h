#pragma once

#include "engine/physics/collider.h"

namespace engine {
class RigidBody;
}

namespace game::terrain {

class WaterArea;

// How something floats. Speeds and accelerations are per update, not per second.
struct FloatingObjectData {
    float acceleration = 0.02f;  // Towards the surface, from above it.
    float extrusion = 0.02f;     // From below.
    float airDamping = 0.9f;     // Kept of the velocity while it points away from the surface.
    float waterDamping = 0.8f;
    float airMaxVelocity = 1;  // Both squared.
    float waterMaxVelocity = 1.8f;
    float stickBreakVelocity = 0.16f;  // A rise of the water that tears it off the surface.
    bool needCheckTerrainCollisions = false;

    static void Describe(engine::Schema<FloatingObjectData>& schema);
};

// Floats its object without a rigid body: it bobs towards the water under its collider, sticks to the
// surface once it has settled, and tilts a chosen object with the waves. It never moves into the ground.
// Its owner steps it.
class FloatingObject final : public engine::Component {
public:
    // "floating" (a FloatingObjectData) and "colliderRadius".
    static void Describe(engine::Schema<FloatingObject>& schema);

    void Initialize(WaterArea& water, engine::SceneObject& tilted, engine::Collider& collider);
    void Deinitialize();
    void CustomUpdate(float customDeltaTime);
    void Push(float verticalPushVelocity);

    // The world Y of the water under it at the last update.
    float TargetPosition() const { return targetY; }
    // Whether the ground refused its last move.
    bool IsHeldByGround() const { return heldByGround; }
    const FloatingObjectData& GetCurrentData() const { return floating; }
    void SetFloatingData(const FloatingObjectData& data) { floating = data; }

private:
    // The water's height under the middle of the columns it floats over, and the one before.
    void CalculateTargetPositions(const std::vector<int>& columns);
    void FollowWavePosition(const std::vector<int>& columns);
    void MoveTowardsWave();
    void FollowWaveRotation(int firstColumn, int lastColumn, float deltaTime);
    // False where the ground stands in the way, which also stops it.
    bool IsAbleToMoveTo(engine::Vec2 point);
    void TryMoveTo(float y, float depth);

    FloatingObjectData floating;
    float colliderRadius = 0;  // Of the test against the ground.

    engine::Ref<WaterArea> waterArea;
    engine::Ref<engine::SceneObject> rotatedTransform;
    engine::Ref<engine::Collider> floatingCollider;
    engine::ContactFilter groundFilter;
    float targetY = 0;  // World Y.
    float prevTargetY = 0;
    float velocity = 0;  // Upwards.
    bool stickedToSurface = false;
    bool heldByGround = false;
};

// Floats a rigid body with forces. Its owner steps it in every fixed update.
class FloatingDynamicObject final : public engine::Component {
public:
    static void Describe(engine::Schema<FloatingDynamicObject>& schema);

    void Initialize(WaterArea& water, engine::Collider& collider);
    void Deinitialize();
    void CustomUpdate(float customDeltaTime);

    bool IsFloating() const { return isFloating; }
    bool IsUnderwater() const;
    void SetFloatingData(const FloatingObjectData& data);

private:
    engine::Ref<engine::RigidBody> body;
    float rotateAcceleration = 0.02f;  // Torque for each unit by which one side's water is higher.
    float extrusion = 0.02f;           // Lift for each unit of depth below the float line.
    float waterDamping = 0.8f;         // How hard moving water shoves it sideways.
    float waterDrag = 2;               // The body's drag while it floats.
    float waterLevel = 1;              // The float line, above the surface.
    float colliderRadius = 0;          // Of the test against the water.
    float underwaterThreshold = 15;    // World units below the surface that count as sunk.

    engine::Ref<WaterArea> waterArea;
    engine::Ref<engine::Collider> floatingCollider;
    engine::ContactFilter waterFilter;
    float targetY = 0;     // The world Y of the water under it at the last update.
    float cachedDrag = 0;  // The body's own, for when it leaves the water.
    bool isFloating = false;
};

}  // namespace game::terrain
