/*
 * Starts a weapon's next stage. `WeaponSpawner` lends its algorithm the stage's data and camera
 * group for the length of one use, passes spawn calls on to it and re-raises its completion with
 * that data. For each child the algorithm calls `RequestChild`, which extends a copy of the shot's
 * record and hands it to the weapon events. `SpawnAngleSettings` supplies an aim vector whose
 * length matters as well as its direction. Initialization and teardown are ordered so that a
 * completion raised inside either one meets the right listeners.
 */
#include "game/battle/weapons/spawning/weapon_spawner.h"

#include "engine/animation/tween.h"
#include "engine/core/random.h"
#include "engine/scene/schema.h"
#include "game/battle/weapons/auxiliary/weapon_camera.h"
#include "game/battle/weapons/motion/motion.h"
#include "game/battle/weapons/shot_data.h"
#include "game/battle/weapons/weapon.h"
#include "game/battle/weapons/weapon_events.h"

namespace game::weapons {

void BaseSpawnAlgorithm::Describe(engine::Schema<BaseSpawnAlgorithm>& schema) {
    schema.Field("onCompleted", &BaseSpawnAlgorithm::OnCompleted);
}

void BaseSpawnAlgorithm::Deinitialize() {
    // Tweens are completed while the settings are still in place, so whatever they run on
    // completion can still reach `Data()`. After the reset below, `Data()` throws.
    engine::CompleteTweens(this);
    spawnSettings = {};
}

const WeaponComponentData& BaseSpawnAlgorithm::Data() const {
    // The pointer is borrowed from the spawner and set only between `Initialize` and
    // `Deinitialize`.
    if (!spawnSettings.weaponComponentData) {
        throw WeaponException(Object().Name() + ": a spawn algorithm is used outside a weapon's use");
    }
    return *spawnSettings.weaponComponentData;
}

const ShotIterationData& BaseSpawnAlgorithm::CurrentIteration() const {
    return Shot().CurrentIteration();
}

void BaseSpawnAlgorithm::RequestChild(const engine::Template<Weapon>& weaponTemplate, engine::Vec2 position,
                                      engine::Vec2 aimVector, const Payload& payload,
                                      int inheritedDamage) const {
    // Each child gets its own branch of the record; the ancestors' iterations stay shared.
    std::shared_ptr<ShotData> branch = Shot().Clone();
    // The new iteration goes on the clone alone, so `CurrentIteration()` remains the parent and
    // the next child of the same spawn becomes a sibling, not a grandchild. The branch must be
    // complete before the request, which creates the child at once.
    branch->AddIteration(ShotIterationData::ChildOf(CurrentIteration(), weaponTemplate, position, aimVector,
                                                    payload, inheritedDamage));
    Data().weaponEvents->RequestWeaponCreation(branch);
}

void BaseSpawnAlgorithm::ActivateGroupCamera() const {
    // The group camera is optional; without one nothing happens.
    if (WeaponGroupCameraWrapper* wrapper = spawnSettings.groupCameraWrapper.Get()) {
        wrapper->ActivateCamera();
    }
}

void WeaponSpawner::Describe(engine::Schema<WeaponSpawner>& schema) {
    schema.Field("isNeedSpawnOnInit", &WeaponSpawner::isNeedSpawnOnInit)
        .Field("groupCameraWrapper", &WeaponSpawner::groupCameraWrapper)
        .Field("spawnAlgorithm", &WeaponSpawner::spawnAlgorithm)
        .Field("onCompleted", &WeaponSpawner::onCompleted)
        .Action("Spawn", InPlace(&WeaponSpawner::Spawn))
        .Action("SpawnAt", AtContact(&WeaponSpawner::SpawnAt));
}

// The spawner reaches its algorithm through here, so a template lacking one throws as soon as
// settings are handed over or the spawner initializes, even if it never spawns.
BaseSpawnAlgorithm& WeaponSpawner::Algorithm() const {
    if (IsSpawnAlgorithmReferenceIsNull()) {
        throw WeaponException(Object().Name() + ": WeaponSpawner has no spawn algorithm");
    }
    return *spawnAlgorithm;
}

void WeaponSpawner::SetExternalSettings(const content::ExternalWeaponSettings& settings) {
    Algorithm().SetExternalSettings(settings);
}

void WeaponSpawner::OnInitialize() {
    Algorithm().Initialize({&Data(), groupCameraWrapper});
    // Subscribed after the algorithm has its data but before the spawn on init, which may complete
    // within the call and would otherwise go unheard.
    Algorithm().OnCompleted.Add(this, &WeaponSpawner::OnAlgorithmCompleted);
    if (isNeedSpawnOnInit) {
        Algorithm().Spawn();
    }
}

void WeaponSpawner::OnAlgorithmCompleted() {
    // A completion outside a use is dropped, as there is no stage data to send with it.
    if (IsInUse()) {
        onCompleted.Raise(Data());
    }
}

void WeaponSpawner::OnDeinitialize() {
    // Unsubscribes first because `Deinitialize` completes tweens: a spawn finished that way does
    // not raise this spawner's `onCompleted`. It also balances the `Add` in `OnInitialize`, so a
    // later use is not notified twice.
    Algorithm().OnCompleted.Remove(this, &WeaponSpawner::OnAlgorithmCompleted);
    Algorithm().Deinitialize();
}

void SpawnAngleSettings::Describe(engine::Schema<SpawnAngleSettings>& schema) {
    schema.Field("angleMode", &SpawnAngleSettings::angleMode)
        .Field("motion", &SpawnAngleSettings::motion)
        .Field("absoluteDirection", &SpawnAngleSettings::absoluteDirection)
        .Field("sideRelatedAbsoluteDirection", &SpawnAngleSettings::sideRelatedAbsoluteDirection)
        .Field("inheritCurrentVelocityMultiplier", &SpawnAngleSettings::inheritCurrentVelocityMultiplier)
        .Field("transformToCopyRotation", &SpawnAngleSettings::transformToCopyRotation);
}

engine::Vec2 SpawnAngleSettings::GetAngleVector(engine::Vec2 previousAngle) const {
    switch (angleMode) {
        case AngleMode::SetCurrentVelocityDirection: {
            const engine::Vec2 velocity = motion->Velocity();
            const float initialSpeed = motion->InitialSpeed();
            // Dividing by the initial speed keeps the power share in the vector's length: velocity
            // (6, 8) at an initial speed of 20 gives (0.3, 0.4), length 0.5. Switched off, or with
            // no positive initial speed to divide by, the result is the plain direction (0.6,
            // 0.8). This mode requires `motion`.
            if (inheritCurrentVelocityMultiplier && initialSpeed > 0) {
                return velocity / initialSpeed;
            }
            return engine::Normalized(velocity);
        }
        case AngleMode::SetAbsoluteAngle: {
            engine::Vec2 direction = absoluteDirection;
            // Here `motion` is optional: without one, or when it is not flying left, the direction
            // stays as configured. Flying left turns (1, 2) into (-1, 2). The length is not
            // normalized and passes on to the child.
            if (sideRelatedAbsoluteDirection && motion && motion->Velocity().x < 0) {
                direction.x = -direction.x;
            }
            return direction;
        }
        case AngleMode::CopyTransformAngle:
            return transformToCopyRotation->Up();
        case AngleMode::RandomAngle:
            return engine::Normalized(engine::Vec2(engine::Random().Value(), engine::Random().Value()));
        // Both modes keep the parent's aim, and so would a value outside the enumerators, since
        // the switch has no default.
        case AngleMode::None:
        case AngleMode::PreservePrevious:
            break;
    }
    return previousAngle;
}

}  // namespace game::weapons
