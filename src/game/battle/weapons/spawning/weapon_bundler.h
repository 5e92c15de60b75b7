#pragma once

#include <vector>

#include "engine/physics/collider.h"
#include "game/battle/weapons/weapon_component.h"

namespace game::weapons {

class AbstractMotion;
class AbstractShipOrderModificator;
class TimerActivator;

// Makes the live weapon objects that carry one act as a group. Every bundler in use is listed in one registry
// of the engine's, from its Initialize to its Deinitialize.
class WeaponBundler : public WeaponComponent {
public:
    static const std::vector<WeaponBundler*>& BundledWeapons();

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;
};

// The group's shared aim point: the mean of the ground points straight below its members. The first asker
// works it out and gets it moved by its own offset; later askers get the stored mean, without their offset,
// until a member ends its use.
class MedianPositionWeaponBundler final : public WeaponBundler {
public:
    static void Describe(engine::Schema<MedianPositionWeaponBundler>& schema);

    // `forced` works it out afresh. (0, 0), keeping what was stored, when a member of the group is of another
    // kind.
    engine::Vec2 GetMedianPosition(bool forced);
    // The ground straight below; (0, 0) when there is none.
    engine::Vec2 GetProjectedPosition() const;

protected:
    void OnDeinitialize() override;

private:
    engine::ContactFilter contactFilter;  // What counts as the ground.
    engine::Vec2 offset{0};
};

// Staggers the shots of a column by the firing ship's place in it, when the template's wiring calls
// "Activate".
class BasicShipOrderActivator : public WeaponComponent {
public:
    static void Describe(engine::Schema<BasicShipOrderActivator>& schema);

    virtual void Activate() {}
    int IterationNumber() const { return iterationNumber; }

protected:
    void OnInitialize() override;

    int iterationNumber = 0;  // The shot's place in its column.
};

// Ship n of a column flies with gravity × (1 + gravity multiplier × n) and speed × (1 + speed multiplier ×
// n).
class GravityShipOrderActivator final : public BasicShipOrderActivator {
public:
    static void Describe(engine::Schema<GravityShipOrderActivator>& schema);

    void Activate() override;

private:
    engine::Ref<AbstractMotion> motion;
    float additionalGravityMultiplier = 0;
    float additionalSpeedMultiplier = 0;
};

// Starts a timer that runs `delayForIteration` seconds longer for each ship before the firing one.
class TimerShipOrderActivator final : public BasicShipOrderActivator {
public:
    static void Describe(engine::Schema<TimerShipOrderActivator>& schema);

    void Activate() override;

private:
    engine::Ref<AbstractShipOrderModificator> modificator;
    float delayForIteration = 0;  // Seconds.
    engine::Ref<TimerActivator> timerActivator;
};

// Reshapes a ship-order figure.
class AbstractShipOrderModificator : public engine::Component {
public:
    virtual float Modify(float inputNumber) const = 0;
};

// Scales the figure by how closely the object points along `referenceDirection`: twice the multiplier when
// along it, the multiplier when across, nothing when against it.
class DirectionShipOrderModificator final : public AbstractShipOrderModificator {
public:
    static void Describe(engine::Schema<DirectionShipOrderModificator>& schema);

    float Modify(float inputNumber) const override;

private:
    engine::Vec2 referenceDirection{0, 1};
    float directionMultiplier = 1;
};

}  // namespace game::weapons
