#pragma once

#include "game/battle/weapons/motion/motion.h"

namespace game::weapons {

// A ballistic flight: launched at the aim vector times full speed, then pulled by a constant gravity.
class ArcMotion : public AbstractMotion, public IExternalSettingsReceiver {
public:
    engine::Event<> OnLaunch;

    static void Describe(engine::Schema<ArcMotion>& schema);

    void SetExternalSettings(const content::ExternalWeaponSettings& settings) override;
    void Launch(engine::Vec2 direction) override;

    float InitialSpeed() const override { return maxSpeed; }
    float MaxSpeed() const { return maxSpeed; }
    void SetMaxSpeed(float value) { maxSpeed = value; }
    TrajectoryViewType GetTrajectoryViewType() const override {
        return pointedEnd ? TrajectoryViewType::DottyWithPoint : TrajectoryViewType::Dotty;
    }
    // Ignores the ship-order multiplier.
    engine::Vec2 PredictTrajectoryAtTime(float time, engine::Vec2 aimVector) const override;
    AimSolution TryGetAimVector(const AimQuery& query) const override;

protected:
    void UpdateVelocityInternal(float deltaTime) override { velocity += gravity * deltaTime; }
    void UpdateRotationInternal(float deltaTime) override;

private:
    bool pointedEnd = false;
    bool useShipOrderMultiplier = true;
    float maxSpeed = 0;  // Units a second, at full power.
};

// An arc whose object slides sideways off it, across the flight, by the amount that its shift payload asks.
class ShiftedArcMotion final : public ArcMotion {
public:
    static void Describe(engine::Schema<ShiftedArcMotion>& schema);

    // Eases the sideways offset to that many units in that many seconds.
    void TweenShift(float maxShift, float time);
    float Shift() const { return shift; }

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;
    void UpdatePositionInternal(float deltaTime) override;

private:
    float shift = 0;           // World units across the flight.
    engine::Vec2 position{0};  // On the arc itself.
};

}  // namespace game::weapons
