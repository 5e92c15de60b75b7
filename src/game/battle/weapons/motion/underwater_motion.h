#pragma once

#include "game/battle/weapons/motion/motion.h"

namespace game::weapons {

// Decides how an underwater weapon's velocity changes, when it stops and where it is predicted to go.
class BasicHydroVelocityRegulator : public engine::Component {
public:
    static void Describe(engine::Schema<BasicHydroVelocityRegulator>& schema) {}

    virtual engine::Vec2 CalculateVelocity(engine::Vec2 currentVelocity, float deltaTime) = 0;
    virtual engine::Vec2 PredictTrajectoryAtTime(float time, engine::Vec2 aimVector,
                                                 float maxSpeed) const = 0;
    virtual bool ShouldSleep(engine::Vec2 currentVelocity) const { return false; }
};

// A constant push or drag along the direction of travel, and lift or sinking. Rightwards at exactly 0.
class ArcHydroVelocityRegulator final : public BasicHydroVelocityRegulator {
public:
    static void Describe(engine::Schema<ArcHydroVelocityRegulator>& schema);

    // One axis of a step, the step's length already folded into the resistance.
    static float GetModifiedX(float currentX, float resistanceX) {
        return currentX >= 0 ? currentX + resistanceX : currentX - resistanceX;
    }
    static float GetModifiedY(float currentY, float resistanceY) { return currentY + resistanceY; }
    engine::Vec2 CalculateVelocity(engine::Vec2 currentVelocity, float deltaTime) override;
    // Mirrors the push for a leftward aim, as the flight does.
    engine::Vec2 PredictTrajectoryAtTime(float time, engine::Vec2 aimVector, float maxSpeed) const override;

private:
    engine::Vec2 resistance{0};  // Units a second, each second.
};

// Brakes smoothly to a stop, and then the motion sleeps.
class ResistanceHydroVelocityRegulator final : public BasicHydroVelocityRegulator {
public:
    static void Describe(engine::Schema<ResistanceHydroVelocityRegulator>& schema);

    engine::Vec2 CalculateVelocity(engine::Vec2 currentVelocity, float deltaTime) override;
    engine::Vec2 PredictTrajectoryAtTime(float time, engine::Vec2 aimVector, float maxSpeed) const override {
        return aimVector * maxSpeed * time;
    }
    bool ShouldSleep(engine::Vec2 currentVelocity) const override {
        return engine::Length(currentVelocity) <= sleepThreshold;
    }

private:
    float maxSmoothSpeed = 10;        // The most it brakes by, in units a second, each second.
    float sleepThreshold = 0.5f;      // Units a second.
    engine::Vec2 angularVelocity{0};  // The smoothing's state.
};

// Speeds up along the direction of travel to a limit; the vertical speed stays.
class TorpedoHydroVelocityRegulator final : public BasicHydroVelocityRegulator {
public:
    static void Describe(engine::Schema<TorpedoHydroVelocityRegulator>& schema);

    engine::Vec2 CalculateVelocity(engine::Vec2 currentVelocity, float deltaTime) override;
    // At the top speed, whatever the motion's own.
    engine::Vec2 PredictTrajectoryAtTime(float time, engine::Vec2 aimVector, float) const override {
        return aimVector * maxVelocityX * time;
    }

private:
    float maxVelocityX = 10;  // Units a second.
    float speedImpact = 5;    // Units a second, each second.
};

// Travels through the water, its velocity in the hands of a regulator on the same template.
class WaterMotion final : public AbstractMotion, public IExternalSettingsReceiver {
public:
    engine::Event<> OnLaunch;

    static void Describe(engine::Schema<WaterMotion>& schema);

    void SetExternalSettings(const content::ExternalWeaponSettings& settings) override;
    void Launch(engine::Vec2 direction) override;
    float InitialSpeed() const override { return speed; }
    bool IsRequireAiming() const override { return isRequireAiming; }
    TrajectoryViewType GetTrajectoryViewType() const override { return TrajectoryViewType::Underwater; }
    engine::Vec2 PredictTrajectoryAtTime(float time, engine::Vec2 aimVector) const override;
    bool IsRegulatorEmpty() const { return !regulator; }

protected:
    void UpdateVelocityInternal(float deltaTime) override;
    void UpdateRotationInternal(float deltaTime) override;

private:
    engine::Ref<BasicHydroVelocityRegulator> regulator;
    bool isRequireAiming = true;
    float speed = 0;  // Units a second, at full power.
};

}  // namespace game::weapons
