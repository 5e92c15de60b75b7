/*
 * Moves a vehicle along the ground line and over the water, and turns a blast into a push and a
 * shot into recoil. The base motion controller forwards questions of place to the path motion and
 * listens for terrain refreshes; the tank variant adds a water motion, which supplies its
 * position, speed and direction. Start, brake and direction commands go to both motions, while the
 * per-frame step advances the water motion alone. Push and recoil stand apart from this: a push is
 * worked out first and applied by a second call, and recoil swaps the floating data and later puts
 * it back.
 */
#include "game/battle/vehicles/motion/vehicle_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/schema.h"
#include "game/battle/terrain/motion/motion_resolver.h"
#include "game/battle/terrain/motion/path_motion.h"
#include "game/battle/terrain/terrain_events.h"
#include "game/battle/terrain/water/water_motion.h"
#include "game/battle/vehicles/aim/aim.h"
#include "game/battle/vehicles/sound/vehicle_sound.h"

namespace game::vehicles {

using engine::Vec2;
using engine::Vec3;

float VehicleMotionController::SplinePosition() const {
    return splinePathMotion->SplinePosition();
}

// Without a chunk motion the vehicle's own x and y stand in, taken from the virtual Position, so a
// tank answers with its place on the water.
Vec2 VehicleMotionController::ChunkPosition() const {
    return chunkPathMotion ? chunkPathMotion->ChunkPosition() : Vec2(Position());
}

float VehicleMotionController::GetDistanceOnChunk() const {
    return chunkPathMotion ? chunkPathMotion->GetDistanceOnChunk() : 0.f;
}

void VehicleMotionController::SetNearestSplinePosition() {
    splinePathMotion->SetNearestSplinePosition();
}

const terrain::TerrainSmoothSettings& VehicleMotionController::TerrainSmoothSettings() const {
    return splinePathMotion->GetTerrainSmoothSettings();
}

void VehicleMotionController::Initialize(float speed, float startPosition,
                                         terrain::MotionResolver& motionResolver,
                                         arena::AnchorType anchorType, terrain::TerrainEvents& events,
                                         VehicleSoundPlayer&, AimHandlerGetter newGetCurrentAimHandler) {
    splinePathMotion->Initialize(speed, startPosition, arena::AnchorsContainer::GetPositionZ(anchorType),
                                 motionResolver, events);
    terrainEvents = events;
    // Subscribed only after the path motion is initialized, because the handler adjusts that
    // motion's position. Deinitialize removes the same pair of object and method.
    terrainEvents->OnTerrainRefreshed.Add(this, &VehicleMotionController::HandleTerrainRefreshed);
    getCurrentAimHandler = std::move(newGetCurrentAimHandler);
}

void VehicleMotionController::Deinitialize() {
    // The check lets a controller that never got its terrain events be deinitialized too.
    if (terrainEvents) {
        terrainEvents->OnTerrainRefreshed.Remove(this, &VehicleMotionController::HandleTerrainRefreshed);
    }
    getCurrentAimHandler = nullptr;
}

void VehicleMotionController::StartForcedMove(engine::SceneObject& target) {
    isForcedMovement = true;
    forcedMoveTarget = target;
    // Turns at once rather than waiting for the next update. Only the direction is set here; Move
    // is not called.
    TurnTowardForcedTarget();
}

// The last direction set toward the target stays in force, since nothing here turns the vehicle
// back.
void VehicleMotionController::StopForcedMove() {
    isForcedMovement = false;
    forcedMoveTarget = nullptr;
}

Vec3 VehicleMotionController::CalculateMaxPosition(float availableDistance,
                                                   terrain::MovementDirection movementDirection) const {
    // The distance is expected to be positive, as the sign comes from the direction: from 40 on
    // the line, 15 to the left asks for the point at 25, and to the right for 55.
    const float sign = movementDirection == terrain::MovementDirection::Left ? -1.f : 1.f;
    return splinePathMotion->GetMaxPosition(SplinePosition() + sign * availableDistance);
}

void VehicleMotionController::TurnTowardForcedTarget() {
    if (!forcedMoveTarget) {
        return;  // A target that is gone leaves the last direction.
    }
    // A target at exactly the same x counts as being on the left.
    SetSpeedDirection(forcedMoveTarget->Position().x > Position().x ? 1.f : -1.f);
}

void VehicleMotionController::CorrectAimWhileMoving() {
    // The absolute value lets leftward travel count as movement, and the small threshold ignores a
    // speed that is zero but for rounding. The handler is asked for on every call instead of being
    // kept, so a change of handler takes effect at the next update, and a null one is skipped.
    if (std::abs(Speed()) > 1e-5f && getCurrentAimHandler) {
        if (BaseAimHandler* handler = getCurrentAimHandler()) {
            handler->CorrectAim();
        }
    }
}

void VehicleMotionController::HandleTerrainRefreshed(const terrain::TerrainRefreshData&) {
    if (isAdjustmentAllowed) {
        splinePathMotion->AutoAdjustPosition();
    }
}

void TankMotionController::Describe(engine::Schema<TankMotionController>& schema) {
    // The two path motions are protected members of the base, so they have to be named through the
    // derived class here.
    schema.Field("chunkPathMotion", &TankMotionController::chunkPathMotion)
        .Field("splinePathMotion", &TankMotionController::splinePathMotion)
        .Field("waterMotion", &TankMotionController::waterMotion)
        .Field("soundPlayer", &TankMotionController::soundPlayer);
}

terrain::MovementDirection TankMotionController::MovementDirection() const {
    // A direction of exactly zero reads as right.
    return waterMotion->SpeedDirection() < 0 ? terrain::MovementDirection::Left
                                             : terrain::MovementDirection::Right;
}

float TankMotionController::Speed() const {
    return waterMotion->CurrentSpeed();
}

float TankMotionController::TopSpeed() const {
    return waterMotion->TopSpeed();
}

float TankMotionController::DynamicSpeedMultiplier() const {
    return waterMotion->DynamicSpeedMultiplier();
}

void TankMotionController::SetDynamicSpeedMultiplier(float value) {
    waterMotion->SetDynamicSpeedMultiplier(value);
}

void TankMotionController::SetTowed(bool value) {
    VehicleMotionController::SetTowed(value);
    // The water motion keeps its own towed state, so both have to change together.
    waterMotion->SetTowed(value);
}

bool TankMotionController::IsStucked() const {
    return waterMotion->IsStucked();
}

Vec3 TankMotionController::Position() const {
    return waterMotion->Position();
}

void TankMotionController::Initialize(float speed, float startPosition,
                                      terrain::MotionResolver& motionResolver, arena::AnchorType anchorType,
                                      terrain::TerrainEvents& events, VehicleSoundPlayer& newSoundPlayer,
                                      AimHandlerGetter newGetCurrentAimHandler) {
    VehicleMotionController::Initialize(speed, startPosition, motionResolver, anchorType, events,
                                        newSoundPlayer, std::move(newGetCurrentAimHandler));
    // The base call must come first: the water motion starts from the position that the path
    // motion has just been given.
    waterMotion->Initialize(speed, Vec2(splinePathMotion->Position()));
    waterMotion->OnStuck.Add(this, &TankMotionController::HandleStuck);
    soundPlayer = newSoundPlayer;
}

void TankMotionController::Deinitialize() {
    if (waterMotion) {
        waterMotion->OnStuck.Remove(this, &TankMotionController::HandleStuck);
    }
    VehicleMotionController::Deinitialize();
}

void TankMotionController::Move() {
    splinePathMotion->Move();
    waterMotion->Move();
}

void TankMotionController::Brake() {
    splinePathMotion->Brake();
    waterMotion->Brake();
}

void TankMotionController::SetSpeedDirection(float direction) {
    splinePathMotion->SetSpeedDirection(direction);
    waterMotion->SetSpeedDirection(direction);
}

void TankMotionController::CustomUpdate(float deltaTime) {
    // While adjustment is off the whole step is skipped: the ship neither sails, turns toward a
    // forced target nor corrects its aim.
    if (!isAdjustmentAllowed) {
        return;
    }
    if (isForcedMovement) {
        // Repeated every frame, so a ship that passes its target, or whose target crosses to the
        // other side, turns round. It precedes the water step so that the step already uses the
        // new direction.
        TurnTowardForcedTarget();
    }
    waterMotion->CustomUpdate(deltaTime);
    // Comes after the water step, so the aim is corrected from the ship's new position.
    CorrectAimWhileMoving();
}

void TankMotionController::HandleStuck() {
    if (soundPlayer) {
        soundPlayer->PlaySound(VehicleSoundIds::TerrainCollision);
    }
}

void VehiclePushReceiver::Describe(engine::Schema<VehiclePushReceiver>& schema) {
    schema.Action("RequestPush", &VehiclePushReceiver::RequestPush);
}

void VehiclePushReceiver::RequestPush(float pushForce, Vec2 hitPoint, float) {
    OnPushRequested.Raise(pushForce, hitPoint);
}

void VehiclePushController::Describe(engine::Schema<VehiclePushController>& schema) {
    schema.Field("pushForceCoeff", &VehiclePushController::pushForceCoeff)
        .Field("verticalPushForceCoeff", &VehiclePushController::verticalPushForceCoeff)
        .Field("pushMaxRadius", &VehiclePushController::pushMaxRadius)
        .Field("waterMotion", &VehiclePushController::waterMotion)
        .Field("floatingObject", &VehiclePushController::floatingObject)
        .Field("pushForceClamp", &VehiclePushController::pushForceClamp);
}

void VehiclePushController::Initialize() {
    registration.Register(*this);
}

void VehiclePushController::Deinitialize() {
    registration.Unregister(*this);
}

void VehiclePushController::ApplyConfiguration(float, Vec2 hitPoint) {
    const Vec2 position = Object().Position2();
    const Vec2 delta = position - hitPoint;
    const float distance = engine::Length(delta);
    const float sideSign = position.x > hitPoint.x ? 1.f : -1.f;
    const float upSign = position.y > hitPoint.y ? 1.f : -1.f;
    // Testing the distance first also keeps a radius of zero from being divided by. With the
    // default values a hit 9 units away gives 0.1, a sideways force of 1; at 8 units or nearer the
    // force reaches the clamp of 2.
    const float falloff = distance < pushMaxRadius ? (pushMaxRadius - distance) / pushMaxRadius : 0.f;
    verticalPushForce = 0;
    // The vertical part has no falloff, so it applies even beyond the radius. A hit above the
    // vehicle makes it negative. On a tie, including a hit exactly at the vehicle's position, it
    // stays zero.
    if (std::abs(delta.y) > std::abs(delta.x)) {
        verticalPushForce = std::clamp(upSign * verticalPushForceCoeff, -pushForceClamp, pushForceClamp);
    }
    // The clamp setting must not be negative, since std::clamp needs its lower bound to be no
    // greater than its upper one.
    horizontalPushForce = std::clamp(sideSign * pushForceCoeff * falloff, -pushForceClamp, pushForceClamp);
}

// Uses the forces left by the last ApplyConfiguration, which therefore has to run first. They are
// not cleared, so a second call pushes with the same strength again.
void VehiclePushController::Push() {
    waterMotion->Push(horizontalPushForce);
    floatingObject->Push(verticalPushForce);
}

// The floating data is copied once, here, and is what every later restore returns to; changes made
// to the object's data after this point are not picked up.
RecoilProcessor::RecoilProcessor(terrain::FloatingObject& floatingObject)
    : floatingObjectController(floatingObject), cachedData(floatingObject.GetCurrentData()) {}

void RecoilProcessor::PrepareToShoot() {
    floatingObjectController->SetFloatingData(GetNewData());
}

terrain::FloatingObjectData RecoilProcessor::GetNewData() const {
    // Starts from the cached copy, not from the object's current data, so preparing twice in a row
    // gives the same result.
    terrain::FloatingObjectData recoil = cachedData;
    recoil.extrusion = 0.2f;
    recoil.airDamping = 0;
    recoil.waterDamping = 0;
    return recoil;
}

void RecoilProcessor::RestoreStateAfterShoot() {
    floatingObjectController->SetFloatingData(cachedData);
}

void BounceSettings::Bounces::Describe(engine::Schema<Bounces>& schema) {
    schema.Field("targetScaleY", &Bounces::targetScaleY).Field("duration", &Bounces::duration);
}

void BounceSettings::Describe(engine::Schema<BounceSettings>& schema) {
    schema.Field("settings", &BounceSettings::settings);
}

}  // namespace game::vehicles
