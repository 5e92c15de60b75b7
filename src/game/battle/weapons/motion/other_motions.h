#pragma once

#include <optional>

#include "game/battle/arena/smooth_translation.h"
#include "game/battle/weapons/motion/arc_motion.h"
#include "game/battle/weapons/motion/homing_target.h"

namespace game::weapons {

// Flies straight at a constant speed, whatever the length of its aim vector.
class StraightMotion final : public AbstractMotion, public IExternalSettingsReceiver {
public:
    engine::Event<> OnStart;

    static void Describe(engine::Schema<StraightMotion>& schema);

    void SetExternalSettings(const content::ExternalWeaponSettings& settings) override;
    void Launch(engine::Vec2 direction) override;
    float InitialSpeed() const override { return speed; }
    TrajectoryViewType GetTrajectoryViewType() const override { return TrajectoryViewType::Linear; }
    engine::Vec2 PredictTrajectoryAtTime(float time, engine::Vec2 aimVector) const override;
    AimSolution TryGetAimVector(const AimQuery& query) const override;

private:
    float maxDistance = 0;  // How far the aim display reaches.
    float speed = 0;        // Units a second.
};

// An arc that wavers across its flight. Only the arc is predicted.
class SinMotion final : public AbstractMotion, public IExternalSettingsReceiver {
public:
    static void Describe(engine::Schema<SinMotion>& schema);

    void SetExternalSettings(const content::ExternalWeaponSettings& settings) override;
    void Launch(engine::Vec2 direction) override;
    void QueueVelocityChange(engine::Vec2 newVelocity) override { arcVelocity = newVelocity; }
    void Sleep() override;
    float InitialSpeed() const override { return maxSpeed; }
    TrajectoryViewType GetTrajectoryViewType() const override { return TrajectoryViewType::Dotty; }
    engine::Vec2 PredictTrajectoryAtTime(float time, engine::Vec2 aimVector) const override;
    AimSolution TryGetAimVector(const AimQuery& query) const override;

protected:
    void UpdateVelocityInternal(float deltaTime) override;
    void UpdateRotationInternal(float deltaTime) override { TurnWithVelocity(); }

private:
    void ComputeWave();

    float maxSpeed = 150;  // Units a second, at full power.
    engine::Vec2 sineAxisMultiplier{0.5f, 1};
    float sineAmplitude = 50;      // Units a second, across the arc.
    float sineTimeMultiplier = 5;  // Radians of the wave a second.
    engine::Vec2 arcVelocity{0};   // The arc's own, without the wave.
    float sineSeed = 0;            // Radians.
};

// Turns its heading towards a target, keeping the speed that gravity gives it. The target comes with the
// stage: a collider or a point.
class HomingMotion final : public AbstractMotion, public IExternalSettingsReceiver {
public:
    static void Describe(engine::Schema<HomingMotion>& schema);

    void SetExternalSettings(const content::ExternalWeaponSettings& settings) override;
    void Launch(engine::Vec2 direction) override;
    float InitialSpeed() const override { return maxSpeed; }
    TrajectoryViewType GetTrajectoryViewType() const override;
    engine::Vec2 PredictTrajectoryAtTime(float time, engine::Vec2 aimVector) const override;
    AimSolution TryGetAimVector(const AimQuery& query) const override;
    engine::Vec2 TargetPosition() const { return target.Position(); }

protected:
    void OnInitialize() override;
    void UpdateVelocityInternal(float deltaTime) override;
    void UpdateRotationInternal(float deltaTime) override { TurnWithVelocity(); }

private:
    arena::SmoothTranslationConfig rotationConfig;
    float maxSpeed = 0;  // Units a second, at full power.

    engine::Vec2 currentAngularVelocity{0};
    HomingTarget target;
};

// Loops once in the air, ahead of and above where it starts, then flies on as an arc.
class BackflipMotion final : public ArcMotion {
public:
    static void Describe(engine::Schema<BackflipMotion>& schema);

    void Launch(engine::Vec2 direction) override;
    // Leaves the reported velocity as it was.
    void Sleep() override;
    bool RotatesClockwise() const { return rotateClockwise; }
    engine::Vec2 Center() const { return center; }

protected:
    void UpdateVelocityInternal(float deltaTime) override;

private:
    float radius = 10;             // Of the loop, in world units.
    engine::Vec2 centerOffset{0};  // Moves the loop's centre, forwards and up.
    arena::SmoothTranslationConfig rotationConfig;

    engine::Vec2 center{0};
    bool rotateClockwise = false;
    engine::Vec2 currentAngularVelocity{0};
};

// Sticks to the object of the collider that its stage was given.
class FollowTransformMotion final : public AbstractMotion, public IExternalSettingsReceiver {
public:
    static void Describe(engine::Schema<FollowTransformMotion>& schema);

    void SetExternalSettings(const content::ExternalWeaponSettings& settings) override;
    void Launch(engine::Vec2 direction) override;
    float InitialSpeed() const override { return maxSpeed; }
    TrajectoryViewType GetTrajectoryViewType() const override;
    engine::Vec2 PredictTrajectoryAtTime(float time, engine::Vec2 aimVector) const override;
    AimSolution TryGetAimVector(const AimQuery& query) const override;
    void QueueVelocityChange(engine::Vec2 newVelocity) override;
    void CorrectTranslation(engine::Vec2 newTranslation) override;

protected:
    void OnInitialize() override;
    void UpdateVelocityInternal(float deltaTime) override;
    void UpdatePositionInternal(float deltaTime) override;

private:
    float maxSpeed = 0;  // Units a second, at full power.
    engine::Ref<engine::SceneObject> targetTransform;
    engine::Vec2 lastTargetTransformPosition{0};
};

}  // namespace game::weapons
