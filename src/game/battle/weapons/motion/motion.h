#pragma once

#include <optional>

#include "engine/core/enum.h"
#include "game/battle/weapons/weapon_component.h"

namespace game::terrain {
class TerrainSpline;
}

namespace game::weapons {

class ITeamMember;

// How the aim display draws a weapon's flight.
enum class TrajectoryViewType { None, Dotty, Linear, Side, DottyWithPoint, Underwater };
BOOST_DESCRIBE_ENUM(TrajectoryViewType, None, Dotty, Linear, Side, DottyWithPoint, Underwater)

// A motion that can tell ahead of the shot where it will carry its stage, for the aim display.
class ITrajectoryPredictable {
public:
    virtual ~ITrajectoryPredictable() = default;

    // The offset from the launch point after that many seconds.
    virtual engine::Vec2 PredictTrajectoryAtTime(float time, engine::Vec2 aimVector) const = 0;
};

// Which aim vector takes a shot from here to there?
struct AimQuery {
    const ITeamMember& shooter;
    engine::Vec2 tankNormal;
    engine::Vec2 startPosition;
    engine::Vec2 targetPosition;
    const terrain::TerrainSpline& terrainSpline;
    std::optional<float> minAngleOverride;
    // Asks an arc for the launch whose top lies above the target instead of one that comes down on it.
    bool strikesAtTopOfArc = false;
};

// After a failed search it holds the last thing tried.
struct AimSolution {
    bool isFound = false;
    engine::Vec2 aimVector{0};
    float trajectoryLength = 0;  // Of an arc, measured along the ground below it.

    explicit operator bool() const { return isFound; }
};

// Moves a weapon object. The velocity changes in physics steps, and the object moves by it late in every
// frame. A sleeping motion is not stepped, and only Launch wakes it.
class AbstractMotion : public ActivatableComponent, public ITrajectoryPredictable {
public:
    engine::Event<> OnSleep;  // Once a launch.

    static void Describe(engine::Schema<AbstractMotion>& schema);

    // The length of an aim vector is the share of full power.
    virtual void Launch(engine::Vec2 direction) = 0;
    virtual void Sleep();
    bool IsSleeping() const { return isSleeping; }
    void Deinitialize() override;

    // These three throw WeaponException for a motion that makes no sense as a first stage.
    virtual TrajectoryViewType GetTrajectoryViewType() const = 0;
    engine::Vec2 PredictTrajectoryAtTime(float time, engine::Vec2 aimVector) const override;
    virtual AimSolution TryGetAimVector(const AimQuery& query) const;
    virtual bool IsRequireAiming() const { return true; }
    float MaxAimAngleFromShipNormal() const { return maxAimAngleFromShipNormal; }

    virtual float InitialSpeed() const { return 0; }
    // Set just before the launch, so that a column's shells spread as its ships do.
    void SetSpeedMultiplier(float value) { speedMultiplier = value; }
    engine::Vec2 Gravity() const { return gravity; }
    void OverrideGravity(engine::Vec2 value) { gravity = value; }
    engine::Vec2 Velocity() const { return velocity; }
    float VelocityAngle() const { return engine::AngleOf(velocity); }
    // What the last frame moved the object by, and so how far ahead the detectors look.
    engine::Vec2 Translation() const { return translation; }

    // Both take effect at once.
    virtual void QueueVelocityChange(engine::Vec2 newVelocity) { velocity = newVelocity; }
    virtual void CorrectTranslation(engine::Vec2 newTranslation) { translation = newTranslation; }
    // What a velocity covers in one physics step.
    virtual engine::Vec2 CalculateTranslation(engine::Vec2 targetVelocity) const;

    // Without translation the velocity keeps changing, but the object stays where it is.
    bool EnableTranslation() const { return enableTranslation; }
    void SetEnableTranslation(bool value) { enableTranslation = value; }
    void ResetRotation() { Object().SetRotation(0); }

    void UpdateVelocity(float deltaTime);
    void UpdateTranslation(float deltaTime);
    void UpdatePosition(float deltaTime);
    void UpdateRotation(float deltaTime);

protected:
    void OnCreated() override;

    virtual void UpdateVelocityInternal(float deltaTime) {}
    virtual void UpdateTranslationInternal(float deltaTime) { translation = velocity * deltaTime; }
    virtual void UpdatePositionInternal(float deltaTime) { Object().SetPosition(Position() + translation); }
    virtual void UpdateRotationInternal(float deltaTime) {}

    // Wakes the motion, and turns the object to its velocity.
    void StartMoving(engine::Vec2 initialVelocity);
    // Points the object's up axis along the velocity, unless the template says not to.
    void TurnWithVelocity();
    void TurnTowards(engine::Vec2 direction);
    bool EnableVelocityRotation() const { return enableVelocityRotation; }

    float speedMultiplier = 1;
    engine::Vec2 gravity{0};      // World units a second squared.
    engine::Vec2 velocity{0};     // World units a second.
    engine::Vec2 translation{0};  // World units: this frame's move.

private:
    bool IsRunning() const { return IsActive() && !isSleeping; }

    bool enableTranslation = true;
    bool enableVelocityRotation = true;
    float maxAimAngleFromShipNormal = 135;  // Degrees either way.

    bool initialEnableTranslation = true;
    bool isSleeping = true;
};

}  // namespace game::weapons
