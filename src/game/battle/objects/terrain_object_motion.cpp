/*
 * Moves and seats terrain objects by handing the work on: to path motion and rotation for walkers,
 * to a resolver for things that stand, to a tween for hops and to a rigid body for pushes. The two
 * ground controllers share a life cycle, in which Initialize sets up the parts and listens for
 * terrain refreshes, and Deinitialize stops listening. Hop and push share a scale: the fraction of
 * the blast that arrives is clamped to a range, multiplied by the push force and added to a base
 * power.
 */
#include "game/battle/objects/terrain_object_motion.h"

#include <cmath>

#include "engine/animation/tween.h"
#include "engine/core/text.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/schema.h"
#include "framework/custom_debug.h"
#include "game/battle/terrain/motion/motion_interpreter.h"
#include "game/battle/terrain/motion/path_motion.h"
#include "game/battle/terrain/motion/path_rotation.h"
#include "game/battle/terrain/terrain_events.h"
#include "game/services/cached_services.h"

namespace game::objects {

void TerrainObjectMotionController::Describe(engine::Schema<TerrainObjectMotionController>& schema) {
    schema.Field("chunkPathMotion", &TerrainObjectMotionController::chunkPathMotion)
        .Field("chunkPathRotation", &TerrainObjectMotionController::chunkPathRotation)
        .Field("speed", &TerrainObjectMotionController::speed)
        .Field("runSpeed", &TerrainObjectMotionController::runSpeed)
        .Field("rotationConfig", &TerrainObjectMotionController::rotationConfig);
}

void TerrainObjectMotionController::Initialize(terrain::TerrainEvents& events, engine::Vec2 chunkPosition,
                                               float worldPositionZ,
                                               terrain::MotionInterpreter& motionInterpreter) {
    terrainEvents = events;
    chunkPathMotion->Initialize(speed, chunkPosition, worldPositionZ, motionInterpreter, events);
    chunkPathRotation->Initialize(motionInterpreter, rotationConfig, worldPositionZ);
    // Added once the path motion is set up, because the handler calls it.
    events.OnTerrainRefreshed.Add(this, &TerrainObjectMotionController::CommonEvents_OnTerrainRefreshed);
    // Comes last, since CustomUpdate drives both of the parts set up above.
    registration.Register(*this);
}

void TerrainObjectMotionController::Deinitialize() {
    // Tested so that a second Deinitialize, or one without an Initialize, finds nothing to remove.
    if (terrainEvents) {
        terrainEvents->OnTerrainRefreshed.Remove(
            this, &TerrainObjectMotionController::CommonEvents_OnTerrainRefreshed);
    }
    terrainEvents = nullptr;
    registration.Unregister(*this);
}

void TerrainObjectMotionController::CustomUpdate(float deltaTime) {
    // Without a registration the parts may not be set up, so the update is dropped.
    if (!registration) {
        return;
    }
    chunkPathMotion->CustomUpdate(deltaTime);
    chunkPathRotation->CustomUpdate(deltaTime);
}

engine::Vec2 TerrainObjectMotionController::ChunkPosition() const {
    return chunkPathMotion->ChunkPosition();
}

// The pace that the path motion reports now, not the configured field.
float TerrainObjectMotionController::Speed() const {
    return chunkPathMotion->CurrentSpeed();
}

float TerrainObjectMotionController::GetDistanceOnChunk() const {
    return chunkPathMotion->GetDistanceOnChunk();
}

float TerrainObjectMotionController::SpeedDirection() const {
    return chunkPathMotion->SpeedDirection();
}

void TerrainObjectMotionController::SetSpeedDirection(float direction) {
    chunkPathMotion->SetSpeedDirection(direction);
}

void TerrainObjectMotionController::Move() {
    chunkPathMotion->Move();
}

void TerrainObjectMotionController::Brake() {
    chunkPathMotion->Brake();
}

// Changes the pace alone; direction goes through SetSpeedDirection.
void TerrainObjectMotionController::ChangeRunState(bool run) {
    chunkPathMotion->SetSpeed(run ? runSpeed : speed);
}

void TerrainObjectMotionController::CommonEvents_OnTerrainRefreshed(
    const terrain::TerrainRefreshData& refreshData) {
    // A refresh from another source leaves the walker where it is.
    if (refreshData.Source() == terrain::TerrainRefreshData::SourceType::Indent) {
        chunkPathMotion->AutoAdjustPosition();
    }
}

void TerrainObjectStaticMotionController::Describe(
    engine::Schema<TerrainObjectStaticMotionController>& schema) {
    schema.Field("resolver", &TerrainObjectStaticMotionController::resolver);
}

void TerrainObjectStaticMotionController::Initialize(terrain::TerrainEvents& events,
                                                     engine::Vec2 chunkPosition, float worldPositionZ,
                                                     terrain::MotionInterpreter& interpreter) {
    motionInterpreter = interpreter;
    terrainEvents = events;
    isRotationEnabled = true;
    resolver->Initialize(chunkPosition, worldPositionZ, interpreter);
    // Listening starts after the resolver is set up, because the handler reads its position at
    // once.
    events.OnTerrainRefreshed.Add(this, &TerrainObjectStaticMotionController::TryAutoAdjustPosition);
}

void TerrainObjectStaticMotionController::Deinitialize() {
    motionInterpreter = nullptr;
    if (terrainEvents) {
        terrainEvents->OnTerrainRefreshed.Remove(this,
                                                 &TerrainObjectStaticMotionController::TryAutoAdjustPosition);
    }
    terrainEvents = nullptr;
}

bool TerrainObjectStaticMotionController::IsValidAngle(float maxSlopeAngle) const {
    // The sign is dropped so that slopes to either side count alike: with a limit of 30, -29
    // passes while 30 and -30 fail.
    return std::abs(GetCurrentResolvedAngle()) < maxSlopeAngle;
}

// Asks the interpreter for the angle at the resolver's place, so an angle given to SetRotation is
// not what comes back. It needs motionInterpreter, which is set between Initialize and
// Deinitialize.
float TerrainObjectStaticMotionController::GetCurrentResolvedAngle() const {
    return motionInterpreter->ResolveRotation(resolver->ChunkPosition());
}

void TerrainObjectStaticMotionController::SetRotation(float angle) {
    resolver->SetRotation(angle);
}

bool TerrainObjectStaticMotionController::AutoRotate() const {
    return resolver->AutoRotate();
}

void TerrainObjectStaticMotionController::SetAutoRotate(bool value) {
    resolver->SetAutoRotate(value);
}

engine::Vec2 TerrainObjectStaticMotionController::ChunkPosition() const {
    return resolver->ChunkPosition();
}

void TerrainObjectStaticMotionController::TryAutoAdjustPosition(
    const terrain::TerrainRefreshData& refreshData) {
    const engine::Bounds changed = refreshData.DeltaBounds();
    const float x = resolver->TargetTransformPosition().x;
    // Only the horizontal span counts, ends included. For a change from x 10 to 14, an object at
    // 14 is seated again whatever its height, and one at 14.1 is left alone.
    if (x >= changed.Min().x && x <= changed.Max().x) {
        resolver->AutoAdjustPosition();
        // Raised after the move, so that a listener calling IsValidAngle gets the slope of the new
        // seat.
        OnPositionAutoAdjusted.Raise();
    }
}

void TerrainObjectJumpController::Describe(engine::Schema<TerrainObjectJumpController>& schema) {
    schema.Field("targetTransform", &TerrainObjectJumpController::targetTransform)
        .Field("pushForceFractionLimit", &TerrainObjectJumpController::pushForceFractionLimit)
        .Field("jumpPowerBase", &TerrainObjectJumpController::jumpPowerBase)
        .Field("jumpPowerMultiplier", &TerrainObjectJumpController::jumpPowerMultiplier)
        .Field("jumpDurationBase", &TerrainObjectJumpController::jumpDurationBase)
        .Field("jumpDurationMultiplier", &TerrainObjectJumpController::jumpDurationMultiplier)
        .Field("jumpMaxDelay", &TerrainObjectJumpController::jumpMaxDelay);
}

void TerrainObjectJumpController::Initialize() {
    // The place where hops end and which StopJumping(true) restores. Take it while the object is
    // at rest: taken in mid-hop, it would make the raised place the new ground.
    originalPosition = targetTransform->LocalPosition();
}

void TerrainObjectJumpController::StopJumping(bool resetPosition) {
    // Finds the hop by the id that Jump gives it, which is this controller.
    engine::KillTweens(this);
    if (resetPosition && targetTransform) {
        targetTransform->SetLocalPosition(originalPosition);
    }
}

void TerrainObjectJumpController::Jump(float pushForce, float pushForceFraction,
                                       engine::Action<> onComplete) {
    const float f =
        std::clamp(pushForceFraction, pushForceFractionLimit.MinValue(), pushForceFractionLimit.MaxValue());
    // Ends a hop still under way without putting the object back, so that the new one starts from
    // where it is and two tweens never pull at it together.
    StopJumping(false);
    // With the defaults, a force of 40 and f 0.5 give a height of 10 + 0.5 * 0.5 * 40 = 20, a
    // duration of 0.85 seconds and a delay of 0.05 seconds.
    const float height = jumpPowerBase + f * jumpPowerMultiplier * pushForce;
    const float duration = jumpDurationBase + f * jumpDurationMultiplier;
    engine::TweenLocalJump(this, *targetTransform, engine::Vec2(originalPosition), height, duration)
        .SetDelay(jumpMaxDelay - f * jumpMaxDelay)
        .SetId(this)
        .OnComplete([this, onComplete = std::move(onComplete)] {
            // Set before the callback runs, so that the owner finds the object exactly at its rest
            // position.
            targetTransform->SetLocalPosition(originalPosition);
            if (onComplete) {
                onComplete();
            }
        });
}

void TerrainObjectDynamicPushController::Describe(
    engine::Schema<TerrainObjectDynamicPushController>& schema) {
    schema.Field("targetRigidbody", &TerrainObjectDynamicPushController::targetRigidbody)
        .Field("pushForceFractionLimit", &TerrainObjectDynamicPushController::pushForceFractionLimit)
        .Field("pushPowerBase", &TerrainObjectDynamicPushController::pushPowerBase)
        .Field("pushPowerMultiplier", &TerrainObjectDynamicPushController::pushPowerMultiplier);
}

void TerrainObjectDynamicPushController::Push(float pushForce, engine::Vec2 hitPoint,
                                              float pushForceFraction) {
    // The default range lifts a fraction of 0, from the edge of a blast, to 0.2 and lowers a 1 to
    // 0.8. With a force of 40 the impulse then runs from 14 to 26.
    const float f =
        std::clamp(pushForceFraction, pushForceFractionLimit.MinValue(), pushForceFractionLimit.MaxValue());
    // Points from the hit to the body, so that it is thrown away from the blast. The length is
    // dropped, as distance already counts through the fraction.
    const engine::Vec2 direction = engine::Normalized(targetRigidbody->Position() - hitPoint);
    const float magnitude = pushPowerBase + f * pushPowerMultiplier * pushForce;
    const engine::Vec2 force = direction * magnitude;
    targetRigidbody->AddForce(force, engine::ForceMode::Impulse);
    // The message is built only when logging is on, which spares the string work otherwise.
    if (framework::CustomDebug::Enable()) {
        framework::CustomDebug::Log("Pushed " + targetRigidbody->Object().Name() + " with force " +
                                    engine::Format("({0}, {1})", force.x, force.y));
    }
}

}  // namespace game::objects
