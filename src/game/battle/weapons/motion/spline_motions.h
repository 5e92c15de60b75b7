#pragma once

#include <vector>

#include "game/battle/arena/smooth_translation.h"
#include "game/battle/weapons/motion/motion.h"

namespace game::weapons {

// The base of motions that roll along the ground line, by arc length, facing the way they go.
class GroundMotion : public AbstractMotion {
public:
    // With the object's ground point, after each move.
    engine::Event<engine::Vec2> OnSplineMoved;

    static void Describe(engine::Schema<GroundMotion>& schema);

    TrajectoryViewType GetTrajectoryViewType() const override { return TrajectoryViewType::Side; }
    void QueueVelocityChange(engine::Vec2) override {}
    void CorrectTranslation(engine::Vec2) override {}
    float SplinePosition() const { return splinePosition; }

protected:
    void OnInitialize() override;
    // Both are +1 or -1.
    void StartRolling(float side);
    void PlaceOnGround(float heightOffset);
    void UpdateTranslationInternal(float deltaTime) override;
    void UpdatePositionInternal(float deltaTime) override { splinePosition += directionalSpeed * deltaTime; }
    void UpdateRotationInternal(float deltaTime) override;
    virtual void AfterPlacing() {}

    float speed = 12;            // Units of ground a second.
    float splinePosition = 0;    // World units along the ground line.
    float directionalSpeed = 0;  // The speed, signed for the way it goes.

private:
    arena::SmoothTranslationConfig rotationConfig;
    float currentAngularSpeed = 0;
};

// Rolls one way for a distance, then keeps reporting that it has got there until something stops it.
class SplineMotion final : public GroundMotion {
public:
    ContactEvent OnDistanceReached;

    static void Describe(engine::Schema<SplineMotion>& schema);

    void Launch(engine::Vec2 direction) override;
    bool IsRequireAiming() const override { return false; }
    AimSolution TryGetAimVector(const AimQuery& query) const override;

protected:
    void OnInitialize() override;
    void UpdateTranslationInternal(float deltaTime) override;
    void UpdatePositionInternal(float deltaTime) override;

private:
    bool isNeedInverseDirection = false;
    float distance = 10;        // Along the ground.
    float positionYOffset = 0;  // World units above the ground, where it starts.

    float currentDistance = 0;
};

// Rolls back and forth: each distance of its list in turn, then on in the last direction.
class CyclicSplineMotion final : public GroundMotion {
public:
    engine::Event<> OnMotionCompleted;

    static void Describe(engine::Schema<CyclicSplineMotion>& schema);

    void Launch(engine::Vec2 direction) override;
    TrajectoryViewType GetTrajectoryViewType() const override;

protected:
    void OnInitialize() override;
    void AfterPlacing() override;

private:
    bool followWeaponTrajectoryFirst = true;
    std::vector<float> iterationDistances;

    float startSplinePosition = 0;
    int currentMoveIteration = 0;
};

// A motion that never travels: it raises its two events around the launch and refuses every step of
// translation, which the stage has turned off.
class InstantMotion : public AbstractMotion {
public:
    engine::Event<> OnPreLaunch;
    engine::Event<> OnLaunch;

    TrajectoryViewType GetTrajectoryViewType() const override { return TrajectoryViewType::Linear; }
    engine::Vec2 PredictTrajectoryAtTime(float, engine::Vec2) const override { return engine::Vec2(0); }
    engine::Vec2 CalculateTranslation(engine::Vec2) const override;

protected:
    void OnInitialize() override;
    void UpdateTranslationInternal(float) override;
    void UpdatePositionInternal(float) override;
};

// Appears at a contact: the one it was given, else where it was launched.
class TeleportMotion final : public InstantMotion {
public:
    static void Describe(engine::Schema<TeleportMotion>& schema);

    void Launch(engine::Vec2 direction) override;
    void SetContactTarget(const ContactData& contact) { targetSpawnPosition = contact.point; }
    AimSolution TryGetAimVector(const AimQuery& query) const override;

protected:
    void OnInitialize() override;

private:
    engine::Vec2 targetSpawnPosition{0};
};

// Does not move at all: for stages that act where they are created.
class DummyMotion final : public InstantMotion {
public:
    static void Describe(engine::Schema<DummyMotion>& schema);

    void Launch(engine::Vec2 direction) override;
    AimSolution TryGetAimVector(const AimQuery& query) const override;
};

}  // namespace game::weapons
