#pragma once

#include <vector>

#include "engine/physics/physics.h"
#include "game/battle/weapons/weapon_component.h"
#include "game/services/updater_service.h"

namespace game::weapons {

class AbstractMotion;

// Looks along a ray, once or in every step, and fires at what it sees there, with that collider as payload.
class RaycastActivator final : public ActivatableComponent, public services::IFixedUpdatable {
public:
    ContactEvent OnActivated;

    static void Describe(engine::Schema<RaycastActivator>& schema);

    void CustomFixedUpdate(float fixedDeltaTime) override;

private:
    void OnInitialize() override;
    void OnDeinitialize() override;

    engine::Ref<AbstractMotion> motion;
    bool activateOnce = true;
    bool alignRayToVelocity = false;
    engine::Vec2 rayDirection{0, -1};
    float rayDistance = 100;  // World units.
    engine::ContactFilter contactFilter;
    bool ignoreShootingTank = false;
    bool useRaycastingDelay = false;
    float raycastingDelay = 0;  // Seconds.

    engine::Physics::Hits raycastResults;
    engine::Ref<engine::Collider> ignoreCollider;
    bool isAlreadyActivated = false;
    bool enableActivation = false;
};

// Scans a circle, in every step or when asked, for the nearest collider.
class HomingActivator : public WeaponComponent, public services::IFixedUpdatable {
public:
    ContactEvent OnActivated;

    static void Describe(engine::Schema<HomingActivator>& schema);

    void CustomFixedUpdate(float fixedDeltaTime) override;
    // Fires at itself, with the nearest collider in range as payload.
    void ScanForClosestShooter();

protected:
    virtual Payload CreatePayload(engine::Collider& target) const;

private:
    void OnCreated() override { initialIgnoreColliders = ignoreColliders; }
    void OnInitialize() override;
    void OnDeinitialize() override;

    bool continuousScan = true;
    float activationRadius = 100;  // World units.
    engine::ContactFilter contactFilter;
    std::vector<engine::Ref<engine::Collider>> ignoreColliders;
    bool ignoreShootingTank = true;

    std::vector<engine::Ref<engine::Collider>> initialIgnoreColliders;
    engine::Physics::Colliders overlapResults;
};

// Steers homing stages at a fixed point beside the nearest target instead of the target itself.
class OffsetHomingActivator final : public HomingActivator {
public:
    static void Describe(engine::Schema<OffsetHomingActivator>& schema);

private:
    Payload CreatePayload(engine::Collider& target) const override;

    engine::Vec2 offset{0};  // World units from the target's nearest point.
    bool useDistanceToTargetAsOffset = false;
    engine::Vec2 distanceToTargetWeights{0};  // Shares of the way back from the target to the activator.
};

// Fires, when asked, at the point of the nearest collider in range that is nearest to it.
class ClosestShooterActivator final : public WeaponComponent {
public:
    ContactEvent OnActivated;

    static void Describe(engine::Schema<ClosestShooterActivator>& schema);

    void ScanForClosestShooter();

private:
    void OnInitialize() override;
    void OnDeinitialize() override;

    float activationRadius = 100;  // World units.
    engine::ContactFilter contactFilter;
    bool ignoreShootingTank = false;
    // The shooter's own column too: a jump that lands on the nearest ship must not pick a team-mate.
    bool ignoreTeamMates = false;

    engine::Physics::Colliders overlappingResults;
    std::vector<engine::Ref<engine::Collider>> ignoredColliders;
};

// Fires in every step in which its collider overlaps nothing: once it is out from behind cover.
class OverlapEndActivator final : public ActivatableComponent, public services::IFixedUpdatable {
public:
    ContactEvent OnActivated;

    static void Describe(engine::Schema<OverlapEndActivator>& schema);

    void CustomFixedUpdate(float fixedDeltaTime) override;

private:
    void OnInitialize() override { hasFirstContact = false; }
    void OnDeinitialize() override { overlapResults.clear(); }

    bool waitFirstContact = false;
    engine::Ref<engine::Collider> targetCollider;
    engine::ContactFilter contactFilter;

    engine::Physics::Colliders overlapResults;
    bool hasFirstContact = false;
};

}  // namespace game::weapons
