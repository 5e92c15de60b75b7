#pragma once

#include <vector>

#include "game/battle/weapons/ai_hints.h"
#include "game/battle/weapons/weapon_component.h"
#include "game/services/updater_service.h"
#include "game/services/util/min_max.h"

namespace game::weapons {

class AbstractMotion;

// Fires once the weapon has flown a distance. Static ones of all live weapons fire together, once, when the
// first of them gets there, so that a salvo splits at one moment; any other fires in every step from then on.
class DistanceActivator final : public ActivatableComponent,
                                public services::IFixedUpdatable,
                                public IExternalSettingsReceiver {
public:
    engine::Event<> OnActivated;
    ContactEvent OnActivatedWithContactData;

    static void Describe(engine::Schema<DistanceActivator>& schema);

    void SetExternalSettings(const content::ExternalWeaponSettings& settings) override;
    void CustomFixedUpdate(float fixedDeltaTime) override;
    float ActivationDistance() const { return activationDistance; }

private:
    void OnInitialize() override;
    void OnDeinitialize() override;

    engine::Ref<AbstractMotion> motion;
    // World units of flight, drawn from the range or else taken from the settings.
    bool useRandomDistance = false;
    services::MinMaxFloat activationDistanceRange;
    bool isStatic = true;

    float activationDistance = 0;
    float settingsDistance = 0;
    float distanceCovered = 0;  // World units, along the flight.
};

// Fires when the weapon comes within a distance of an opponent, measured one of three ways.
class DistanceToPlayerActivator final : public ActivatableComponent,
                                        public services::IFixedUpdatable,
                                        public IExternalSettingsReceiver {
public:
    enum class CalculationType { Normal, Horizontal, Vertical };
    BOOST_DESCRIBE_NESTED_ENUM(CalculationType, Normal, Horizontal, Vertical)

    engine::Event<> OnActivated;
    ContactEvent OnActivatedWithContactData;

    static void Describe(engine::Schema<DistanceToPlayerActivator>& schema);

    void SetExternalSettings(const content::ExternalWeaponSettings& settings) override;
    void CustomFixedUpdate(float fixedDeltaTime) override;

private:
    void OnInitialize() override;
    void OnDeinitialize() override;
    float DistanceTo(engine::Vec2 opponent) const;

    engine::Ref<AbstractMotion> motion;
    // World units, drawn from the range or else taken from the settings.
    bool useRandomDistance = false;
    services::MinMaxFloat activationDistanceRange;
    CalculationType calculationType = CalculationType::Normal;
    bool isStatic = true;

    float activationDistance = 0;
    float settingsDistance = 0;
};

// Fires in every step in which the flight points within a cone around a direction.
class DirectionActivator final : public ActivatableComponent, public services::IFixedUpdatable {
public:
    engine::Event<> OnActivated;

    static void Describe(engine::Schema<DirectionActivator>& schema);

    void CustomFixedUpdate(float fixedDeltaTime) override;

private:
    engine::Ref<AbstractMotion> motion;
    engine::Vec2 direction{0, -1};
    bool xAxisSideRelatedCheck = false;  // Mirrors the direction for a leftward flight.
    float precision = 0.1f;              // 1 minus the cosine of the cone's half angle.
};

// Fires in every step in which the velocity passes a threshold on either axis.
class VelocityActivator final : public ActivatableComponent, public services::IFixedUpdatable {
public:
    enum class CheckMode { None, Greater, Less };
    BOOST_DESCRIBE_NESTED_ENUM(CheckMode, None, Greater, Less)

    ContactEvent OnActivated;

    static void Describe(engine::Schema<VelocityActivator>& schema);

    void CustomFixedUpdate(float fixedDeltaTime) override;

private:
    engine::Ref<AbstractMotion> motion;
    // Thresholds in units a second.
    CheckMode xAxisCheckMode = CheckMode::None;
    float xAxisTargetValue = 0;
    bool xAxisSideRelatedCheck = true;
    CheckMode yAxisCheckMode = CheckMode::None;
    float yAxisTargetValue = 0;
};

// Waits for the player to lift a finger; the computer sets it off through EnableAutoActivate.
class ScreenTouchActivator final : public ActivatableComponent {
public:
    engine::Event<> OnActivated;
    ContactEvent OnActivatedWithContactData;
    engine::Event<> OnAutoActivate;

    static void Describe(engine::Schema<ScreenTouchActivator>& schema);

    bool CanEnableAutoActivate() const { return canEnableAutoActivate; }
    void EnableAutoActivate();

private:
    void OnInitialize() override;
    void OnDeinitialize() override;
    void OnTouchEnded();

    bool canEnableAutoActivate = true;
    bool isSubscribed = false;
};

}  // namespace game::weapons
