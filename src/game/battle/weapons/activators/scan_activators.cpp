/*
 * Searches the physics world around a weapon and raises an event with a contact when the search
 * succeeds, or, for the overlap activator, when its collider touches nothing. The ray and overlap
 * tests run in CustomFixedUpdate; the circle scans run when called, and the homing one can also
 * repeat in every step. What to ignore is worked out from the shot in OnInitialize, so a scan
 * relies on that having run first, and OnDeinitialize drops it again. The result lists are members
 * that successive queries reuse.
 */
#include "game/battle/weapons/activators/scan_activators.h"

#include <algorithm>
#include <limits>

#include "engine/animation/tween.h"
#include "engine/physics/collider.h"
#include "engine/scene/schema.h"
#include "game/battle/weapons/combatants.h"
#include "game/battle/weapons/motion/motion.h"
#include "game/battle/weapons/shot_data.h"

namespace game::weapons {

namespace {

// Null when the shot has no shooter, which callers take as nothing to ignore.
engine::Collider* ShooterColliderOf(const ShotData& shot) {
    const IShooter* shooter = shot.Shooter();
    return shooter ? shooter->GetCollider() : nullptr;
}

// Nearest by the collider's object, the first found on a tie.
engine::Collider* Nearest(const engine::Physics::Colliders& colliders, engine::Vec2 from) {
    engine::Collider* nearest = nullptr;
    // Starting from infinity lets the first live collider win whatever its distance. A null result
    // means that the list held no live collider.
    float best = std::numeric_limits<float>::infinity();
    for (const auto& entry : colliders) {
        engine::Collider* collider = entry.Get();
        if (!collider) {
            continue;
        }
        // Measured to the object's position and not to the collider's edge, so a large collider
        // whose edge is close can lose to a small one whose centre is closer.
        const float distance = engine::Distance(collider->Object().Position2(), from);
        if (distance < best) {
            best = distance;
            nearest = collider;
        }
    }
    return nearest;
}

}  // namespace

void RaycastActivator::Describe(engine::Schema<RaycastActivator>& schema) {
    schema.Base<ActivatableComponent>()
        .Field("motion", &RaycastActivator::motion)
        .Field("activateOnce", &RaycastActivator::activateOnce)
        .Field("alignRayToVelocity", &RaycastActivator::alignRayToVelocity)
        .Field("rayDirection", &RaycastActivator::rayDirection)
        .Field("rayDistance", &RaycastActivator::rayDistance)
        .Field("contactFilter", &RaycastActivator::contactFilter)
        .Field("ignoreShootingTank", &RaycastActivator::ignoreShootingTank)
        .Field("useRaycastingDelay", &RaycastActivator::useRaycastingDelay)
        .Field("raycastingDelay", &RaycastActivator::raycastingDelay)
        .Field("onActivated", &RaycastActivator::OnActivated);
}

void RaycastActivator::OnInitialize() {
    ignoreCollider = ignoreShootingTank ? ShooterColliderOf(Shot()) : nullptr;
    // With a delay, the ray stays off from the start of the use until the delayed call turns it
    // on.
    enableActivation = !useRaycastingDelay;
    if (useRaycastingDelay) {
        // The id ties the call to this component, so that KillTweens in OnDeinitialize can cancel
        // it. A call left over from one use could otherwise switch the ray on too early in the
        // next.
        engine::DelayedCall(this, raycastingDelay, [this] { enableActivation = true; }).SetId(this);
    }
}

void RaycastActivator::OnDeinitialize() {
    ignoreCollider = nullptr;
    raycastResults.clear();
    // Makes activateOnce count per use, not over the whole life of the component.
    isAlreadyActivated = false;
    engine::KillTweens(this);
}

void RaycastActivator::CustomFixedUpdate(float) {
    if (!enableActivation || !IsActive() || (activateOnce && isAlreadyActivated)) {
        return;
    }
    // The velocity is reduced to a bare direction, so speed does not change the reach of the ray,
    // which is rayDistance. Without alignment the authored direction is used as it stands.
    const engine::Vec2 direction = alignRayToVelocity ? engine::Normalized(motion->Velocity()) : rayDirection;
    engine::GetPhysics().Raycast(Position(), direction, rayDistance, contactFilter, raycastResults);
    // The ray starts at the weapon, which may still be at or inside the shooter's collider.
    // Removing that hit lets the one behind it count. With nothing to ignore the comparison is
    // with null, and only hits without a collider are dropped.
    std::erase_if(raycastResults, [this](const auto& hit) { return hit.collider == ignoreCollider.Get(); });
    if (raycastResults.empty() || !raycastResults.front().collider) {
        return;
    }
    // Set before the event, so it already holds while the handlers run. It matters only with
    // activateOnce; without that, each step with a hit raises the event again.
    isAlreadyActivated = true;
    // The contact position is the weapon's own, not the point that the ray hit; what was hit
    // travels in the payload.
    OnActivated.Raise({Position(), ColliderPayload{raycastResults.front().collider}});
}

void HomingActivator::Describe(engine::Schema<HomingActivator>& schema) {
    // The action exposes the scan by name, so it can be started from outside when continuousScan
    // is off.
    schema.Field("continuousScan", &HomingActivator::continuousScan)
        .Field("activationRadius", &HomingActivator::activationRadius)
        .Field("contactFilter", &HomingActivator::contactFilter)
        .Field("ignoreColliders", &HomingActivator::ignoreColliders)
        .Field("ignoreShootingTank", &HomingActivator::ignoreShootingTank)
        .Field("onActivated", &HomingActivator::OnActivated)
        .Action("ScanForClosestShooter", &HomingActivator::ScanForClosestShooter);
}

void HomingActivator::OnInitialize() {
    // Every use starts from the authored list.
    ignoreColliders = initialIgnoreColliders;
    if (engine::Collider* shooter = ShooterColliderOf(Shot()); shooter && ignoreShootingTank) {
        // Added on top of the fresh copy, because the shooter may differ from one use to the next.
        ignoreColliders.emplace_back(shooter);
    }
}

void HomingActivator::OnDeinitialize() {
    overlapResults.clear();
    ignoreColliders.clear();
}

void HomingActivator::CustomFixedUpdate(float) {
    if (continuousScan) {
        ScanForClosestShooter();
    }
}

// Filters before choosing the nearest, since an ignored collider would otherwise hide a valid one
// further away. When nothing is left no event is raised, and a later scan may still succeed.
void HomingActivator::ScanForClosestShooter() {
    engine::GetPhysics().OverlapCircle(Position(), activationRadius, contactFilter, overlapResults);
    std::erase_if(overlapResults, [this](const auto& collider) {
        return std::ranges::find(ignoreColliders, collider) != ignoreColliders.end();
    });
    if (engine::Collider* nearest = Nearest(overlapResults, Position())) {
        OnActivated.Raise({Position(), CreatePayload(*nearest)});
    }
}

Payload HomingActivator::CreatePayload(engine::Collider& target) const {
    // Passes on the collider itself, so the receiver can go on following a target that moves.
    return ColliderPayload{&target};
}

void OffsetHomingActivator::Describe(engine::Schema<OffsetHomingActivator>& schema) {
    schema.Base<HomingActivator>()
        .Field("offset", &OffsetHomingActivator::offset)
        .Field("useDistanceToTargetAsOffset", &OffsetHomingActivator::useDistanceToTargetAsOffset)
        .Field("distanceToTargetWeights", &OffsetHomingActivator::distanceToTargetWeights);
}

Payload OffsetHomingActivator::CreatePayload(engine::Collider& target) const {
    // Starts from the nearest point of the target's outline, not from its centre.
    const engine::Vec2 closest = target.ClosestPoint(Position());
    engine::Vec2 point = closest + offset;
    if (useDistanceToTargetAsOffset) {
        // Shifts the point back towards the weapon in proportion to the gap. With the weapon at
        // (0, 10), the closest point at (4, 2), offset (0, 1) and weights of 0.5, the point is (4,
        // 3) plus half of (-4, 8), which gives (2, 7).
        point += distanceToTargetWeights * (Position() - closest);
    }
    // A fixed point taken at the time of the scan; it does not follow the target afterwards.
    return PositionPayload{point};
}

void ClosestShooterActivator::Describe(engine::Schema<ClosestShooterActivator>& schema) {
    schema.Field("activationRadius", &ClosestShooterActivator::activationRadius)
        .Field("contactFilter", &ClosestShooterActivator::contactFilter)
        .Field("ignoreShootingTank", &ClosestShooterActivator::ignoreShootingTank)
        .Field("ignoreTeamMates", &ClosestShooterActivator::ignoreTeamMates)
        .Field("onActivated", &ClosestShooterActivator::OnActivated)
        .Action("ScanForClosestShooter", &ClosestShooterActivator::ScanForClosestShooter);
}

void ClosestShooterActivator::OnInitialize() {
    ignoredColliders.clear();
    if (engine::Collider* shooter = ShooterColliderOf(Shot()); shooter && ignoreShootingTank) {
        ignoredColliders.emplace_back(shooter);
    }
    if (ignoreTeamMates) {
        // The list is taken once per use, so a mate who joins later is not ignored. Mates that are
        // gone or have no collider are skipped, and a collider listed twice does no harm, as the
        // list is only searched.
        for (const auto& mate : Data().teamShooters) {
            if (engine::Collider* collider = mate ? mate->GetCollider() : nullptr) {
                ignoredColliders.emplace_back(collider);
            }
        }
    }
}

void ClosestShooterActivator::OnDeinitialize() {
    overlappingResults.clear();
    ignoredColliders.clear();
}

void ClosestShooterActivator::ScanForClosestShooter() {
    engine::GetPhysics().OverlapCircle(Position(), activationRadius, contactFilter, overlappingResults);
    std::erase_if(overlappingResults, [this](const auto& collider) {
        return std::ranges::find(ignoredColliders, collider) != ignoredColliders.end();
    });
    if (engine::Collider* nearest = Nearest(overlappingResults, Position())) {
        // Reports the nearest point on the target as the contact position, where HomingActivator
        // reports the weapon's own, and leaves the payload empty.
        OnActivated.Raise({nearest->ClosestPoint(Position()), {}});
    }
}

void OverlapEndActivator::Describe(engine::Schema<OverlapEndActivator>& schema) {
    schema.Base<ActivatableComponent>()
        .Field("waitFirstContact", &OverlapEndActivator::waitFirstContact)
        .Field("targetCollider", &OverlapEndActivator::targetCollider)
        .Field("contactFilter", &OverlapEndActivator::contactFilter)
        .Field("onActivated", &OverlapEndActivator::OnActivated);
}

void OverlapEndActivator::CustomFixedUpdate(float) {
    if (!IsActive()) {
        return;
    }
    // Any overlap that passes the filter counts as contact, and a step with contact never fires.
    if (targetCollider->Overlap(contactFilter, overlapResults) > 0) {
        hasFirstContact = true;
    } else if (!waitFirstContact || hasFirstContact) {
        // With waitFirstContact, a weapon that has touched nothing yet stays quiet, and the event
        // comes in the first clear step after a contact. Without it, the first clear step is
        // enough. The event repeats in further clear steps for as long as the component stays
        // active.
        OnActivated.Raise(ContactHere());
    }
}

}  // namespace game::weapons
