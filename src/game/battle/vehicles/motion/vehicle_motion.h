#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/function.h"
#include "engine/scene/component.h"
#include "game/battle/arena/anchors_container.h"
#include "game/battle/arena/updater_registration.h"
#include "game/battle/terrain/motion/terrain_motion.h"
#include "game/battle/terrain/water/floating_object.h"
#include "game/battle/weapons/combatants.h"
#include "game/services/updater_service.h"

namespace game::terrain {
class ChunkPathMotion;
class MotionResolver;
class SplinePathMotion;
class TerrainEvents;
class WaterMotion;
class TerrainRefreshData;
struct TerrainSmoothSettings;
}  // namespace game::terrain

namespace game::vehicles {

class BaseAimHandler;
class VehicleSoundPlayer;

// How a vehicle sails along the ground line and across the water. The vehicle controller initializes it while
// the vehicle is prepared and steps it every frame; the flow starts and brakes it. Speeds are world units a
// second. The base keeps the vehicle's place on the ground line; each kind adds what carries it.
class VehicleMotionController : public engine::Component,
                                public weapons::IVehicleMotion,
                                public services::IUpdatable {
public:
    using AimHandlerGetter = engine::Function<BaseAimHandler*()>;

    virtual terrain::MovementDirection MovementDirection() const = 0;
    float SplinePosition() const override;
    engine::Vec2 ChunkPosition() const override;
    float GetDistanceOnChunk() const override;
    void SetNearestSplinePosition() override;
    bool IsAdjustmentAllowed() const { return isAdjustmentAllowed; }
    void SetAdjustmentAllowed(bool value) { isAdjustmentAllowed = value; }
    bool IsForcedMovement() const { return isForcedMovement; }
    const terrain::TerrainSmoothSettings& TerrainSmoothSettings() const;
    virtual float TopSpeed() const = 0;
    float DynamicSpeedMultiplier() const override = 0;
    void SetDynamicSpeedMultiplier(float value) override = 0;
    bool IsTowed() const { return isTowed; }
    void SetTowed(bool value) override { isTowed = value; }
    virtual bool IsStucked() const { return isStucked; }
    virtual engine::Vec3 Position() const = 0;

    // The start position is a share of the ground line's length. Each kind starts its own motions after the
    // path motion.
    virtual void Initialize(float speed, float startPosition, terrain::MotionResolver& motionResolver,
                            arena::AnchorType anchorType, terrain::TerrainEvents& terrainEvents,
                            VehicleSoundPlayer& soundPlayer, AimHandlerGetter getCurrentAimHandler);
    virtual void Move() = 0;
    virtual void Brake() = 0;
    // Drives toward the target, whatever the fuel or the input.
    void StartForcedMove(engine::SceneObject& target);
    void StopForcedMove();
    // Negative is left.
    virtual void SetSpeedDirection(float direction) = 0;
    // The farthest point along the ground within that distance.
    engine::Vec3 CalculateMaxPosition(float availableDistance,
                                      terrain::MovementDirection movementDirection) const;
    virtual void Deinitialize();

protected:
    void TurnTowardForcedTarget();
    // Keeps the aim on its target while the vehicle moves under it.
    void CorrectAimWhileMoving();

    engine::Ref<terrain::SplinePathMotion> splinePathMotion;
    engine::Ref<terrain::ChunkPathMotion> chunkPathMotion;  // May be absent: ships sail on water.
    bool isAdjustmentAllowed = true;
    bool isForcedMovement = false;
    bool isTowed = false;
    bool isStucked = false;

private:
    void HandleTerrainRefreshed(const terrain::TerrainRefreshData& data);

    engine::Ref<terrain::TerrainEvents> terrainEvents;
    engine::Ref<engine::SceneObject> forcedMoveTarget;
    AimHandlerGetter getCurrentAimHandler;
};

// A ship's motion: the path motion keeps its place on the ground line, the water motion sails and carries
// the push, the chunk motion follows the chunk outlines for the weapons that read them.
class TankMotionController final : public VehicleMotionController {
public:
    static void Describe(engine::Schema<TankMotionController>& schema);

    terrain::MovementDirection MovementDirection() const override;
    float Speed() const override;
    float TopSpeed() const override;
    float DynamicSpeedMultiplier() const override;
    void SetDynamicSpeedMultiplier(float value) override;
    void SetTowed(bool value) override;
    bool IsStucked() const override;
    engine::Vec3 Position() const override;

    void Initialize(float speed, float startPosition, terrain::MotionResolver& motionResolver,
                    arena::AnchorType anchorType, terrain::TerrainEvents& terrainEvents,
                    VehicleSoundPlayer& soundPlayer, AimHandlerGetter getCurrentAimHandler) override;
    void Move() override;
    void Brake() override;
    void SetSpeedDirection(float direction) override;
    void Deinitialize() override;
    void CustomUpdate(float deltaTime) override;

private:
    void HandleStuck();

    engine::Ref<terrain::WaterMotion> waterMotion;
    engine::Ref<VehicleSoundPlayer> soundPlayer;
};

// Where weapons push a vehicle. The force is passed on; the fraction is not.
class VehiclePushReceiver final : public engine::Component, public weapons::IPushReceiver {
public:
    static void Describe(engine::Schema<VehiclePushReceiver>& schema);

    engine::Event<float, engine::Vec2> OnPushRequested;

    void RequestPush(float pushForce, engine::Vec2 hitPoint, float pushForceFraction) override;
};

// Works out a push away from a blast: sideways by the coefficient, weakening to nothing at the radius, and
// upwards, at full strength, only when the blast is more below than beside. Forces are speeds, clamped to
// plus or minus the clamp.
class VehiclePushController final : public engine::Component, public services::IUpdatable {
public:
    static void Describe(engine::Schema<VehiclePushController>& schema);

    void Initialize();
    void Deinitialize();
    void CustomUpdate(float) override {}

    // The requested force does not enter the result; the strengths come from the coefficients.
    void ApplyConfiguration(float pushForce, engine::Vec2 hitPoint);
    void Push();

private:
    float pushForceCoeff = 10;
    float verticalPushForceCoeff = 1;
    float pushMaxRadius = 10;  // World units.
    engine::Ref<terrain::WaterMotion> waterMotion;
    engine::Ref<terrain::FloatingObject> floatingObject;
    float pushForceClamp = 2;
    // What ApplyConfiguration worked out, for Push.
    float horizontalPushForce = 0;
    float verticalPushForce = 0;
    arena::UpdaterRegistration registration;
};

// Stiffens a ship's floating while shots fly, so that it rocks back from its own and others' fire.
class RecoilProcessor {
public:
    explicit RecoilProcessor(terrain::FloatingObject& floatingObject);

    void PrepareToShoot();
    void RestoreStateAfterShoot();

private:
    // The hull's own floating, but lifted hard and undamped, so that the shot's kick shows.
    terrain::FloatingObjectData GetNewData() const;

    engine::Ref<terrain::FloatingObject> floatingObjectController;
    terrain::FloatingObjectData cachedData;
};

// The squash and stretch of a skin: each entry scales its height to the target and back, in turn.
struct BounceSettings {
    // One squash or stretch.
    struct Bounces {
        float targetScaleY = 1;
        float duration = 0.1f;  // Seconds, each way.

        static void Describe(engine::Schema<Bounces>& schema);
    };

    std::vector<Bounces> settings;

    static void Describe(engine::Schema<BounceSettings>& schema);
};

}  // namespace game::vehicles
