/*
 * Turns the hits of a sweep into a stop, a bounce or a mere report. The basic and bounce resolvers
 * take the front hit and correct the motion's translation before they raise their events. The
 * shooter and mine resolvers leave the motion alone and search the hits for a target of their
 * kind. Only the bounce resolver keeps state between hits, and it clears that state on
 * deinitialization.
 */
#include "game/battle/weapons/collision/collision_resolvers.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/collision_reporter.h"
#include "game/battle/weapons/combatants.h"
#include "game/battle/weapons/motion/motion.h"

namespace game::weapons {

namespace {

// Keeps the projectile from passing through what it hit within the step.
void ClampTranslation(AbstractMotion& motion, const engine::RaycastHit& hit) {
    // A hit can shorten the step but not lengthen it: with a translation of 5, a hit at 3 gives 3
    // and a hit at 7 still gives 5.
    const float length = std::min(hit.distance, engine::Length(motion.Translation()));
    motion.CorrectTranslation(engine::Normalized(motion.Velocity()) * length);
}

template <class Target>
const engine::RaycastHit* FirstHitOn(const CollisionData& data, Target*& target) {
    // Hits without a fitting target are passed over, even if they are nearer. The target is
    // written only on a match, and the result points into the caller's list.
    for (const engine::RaycastHit& hit : data.collisionResults) {
        const auto* reporter =
            hit.collider ? hit.collider->GetComponent<arena::CollisionReporter2D>() : nullptr;
        if (Target* found = reporter ? reporter->TargetAs<Target>() : nullptr) {
            target = found;
            return &hit;
        }
    }
    return nullptr;
}

}  // namespace

void BasicCollisionResolver::Describe(engine::Schema<BasicCollisionResolver>& schema) {
    schema.Base<ActivatableComponent>()
        .Field("activeMotion", &BasicCollisionResolver::activeMotion)
        .Field("onCollided", &BasicCollisionResolver::OnCollided)
        .Action("ResolveCollisions", &BasicCollisionResolver::ResolveCollisions);
}

void BasicCollisionResolver::ResolveCollisions(const CollisionData& data) {
    if (!IsActive() || data.collisionResults.empty()) {
        return;
    }
    const engine::RaycastHit hit = data.collisionResults.front();
    ClampTranslation(*activeMotion, hit);
    OnCollided.Raise({hit.point, ColliderPayload{hit.collider}});
}

void BounceSettings::Describe(engine::Schema<BounceSettings>& schema) {
    schema.Field("bounceMode", &BounceSettings::bounceMode)
        .Field("overrideNormal", &BounceSettings::overrideNormal)
        .Field("bounceDamping", &BounceSettings::bounceDamping)
        .Field("useMinVerticalBounceSpeed", &BounceSettings::useMinVerticalBounceSpeed)
        .Field("minVerticalBounceSpeed", &BounceSettings::minVerticalBounceSpeed);
}

engine::Vec2 BounceSettings::GetResultVector(engine::Vec2 currentVelocity, engine::Vec2 surfaceNormal,
                                             bool shouldOpposeDirection) const {
    engine::Vec2 result = currentVelocity;
    if (bounceMode != BounceMode::None) {
        const engine::Vec2 normal = bounceMode == BounceMode::Reflect ? surfaceNormal : overrideNormal;
        result = shouldOpposeDirection ? -currentVelocity : engine::Reflect(currentVelocity, normal);
        result *= bounceDamping;
    }
    // Comes after the damping, so that the damping can't take the speed below the minimum. It
    // lifts downward results too: with a minimum of 4, a y of -2 becomes 4.
    if (useMinVerticalBounceSpeed) {
        result.y = std::max(result.y, minVerticalBounceSpeed);
    }
    return result;
}

void BounceCollisionResolver::Describe(engine::Schema<BounceCollisionResolver>& schema) {
    schema.Base<ActivatableComponent>()
        .Field("activeMotion", &BounceCollisionResolver::activeMotion)
        .Field("activeCollider", &BounceCollisionResolver::activeCollider)
        .Field("unlimitedBounces", &BounceCollisionResolver::unlimitedBounces)
        .Field("targetBounces", &BounceCollisionResolver::targetBounces)
        .Field("bounceThreshold", &BounceCollisionResolver::bounceThreshold)
        .Field("bounceSettings", &BounceCollisionResolver::bounceSettings)
        .Field("onBounced", &BounceCollisionResolver::OnBounced)
        .Field("onTargetBouncesReached", &BounceCollisionResolver::OnTargetBouncesReached)
        .Field("onLanded", &BounceCollisionResolver::OnLanded)
        .Action("ResolveCollisions", &BounceCollisionResolver::ResolveCollisions)
        .Action("InitializeTargetDirection", &BounceCollisionResolver::InitializeTargetDirection);
}

void BounceCollisionResolver::OnDeinitialize() {
    currentBounces = 0;
    lastImpactPoint.reset();
    shouldOpposeDirection = false;
}

void BounceCollisionResolver::InitializeTargetDirection(const ContactData& contact) {
    // Only the sign of x counts, so a contact straight above or below leaves the flag false. Each
    // call overwrites the earlier answer.
    shouldOpposeDirection = engine::Normalized(contact.point - Position()).x < 0;
}

void BounceCollisionResolver::ResolveCollisions(const CollisionData& data) {
    if (!IsActive() || data.collisionResults.empty()) {
        return;
    }
    const engine::RaycastHit hit = data.collisionResults.front();
    ClampTranslation(*activeMotion, hit);
    // The order matters: Reflect still needs the previous impact point for a landing, and
    // CountBounce reads the new one without checking that it is set. A landing is counted too, so
    // one hit can raise both OnLanded and a bounce event.
    Reflect(hit);
    lastImpactPoint = hit.point;
    CountBounce();
}

void BounceCollisionResolver::Reflect(const engine::RaycastHit& hit) {
    const engine::Vec2 result =
        bounceSettings.GetResultVector(activeMotion->Velocity(), hit.normal, shouldOpposeDirection);
    // The damped result is tested, not the incoming velocity. As the length is squared, a
    // threshold of 10 lands anything up to about 3.16 units a second.
    if (engine::SqrLength(result) <= bounceThreshold) {
        activeMotion->Sleep();
        // The previous hit's point, as this one's is recorded only afterwards; else where the resolver is.
        OnLanded.Raise({lastImpactPoint.value_or(Position()), {}});
        return;
    }
    activeMotion->QueueVelocityChange(result);
    // The step is worked out from the new velocity, as the one that led to the hit no longer
    // applies.
    const engine::Vec2 step = activeMotion->CalculateTranslation(result);
    const engine::Vec2 from = activeCollider->ClosestPoint(hit.point) + step;
    activeMotion->CorrectTranslation(from - hit.point);
}

void BounceCollisionResolver::CountBounce() {
    // With a target of 3, the first two hits raise OnBounced and the third raises
    // OnTargetBouncesReached, or OnBounced again if bounces are unlimited. A fourth raises nothing
    // in either case, and a target of 0 reports no bounces at all.
    if (currentBounces >= targetBounces) {
        return;
    }
    ++currentBounces;
    const ContactData contact{*lastImpactPoint, {}};
    if (currentBounces == targetBounces && !unlimitedBounces) {
        OnTargetBouncesReached.Raise(contact);
    } else {
        OnBounced.Raise(contact);
    }
}

void ShooterCollisionResolver::Describe(engine::Schema<ShooterCollisionResolver>& schema) {
    schema.Base<ActivatableComponent>()
        .Field("onCollided", &ShooterCollisionResolver::OnCollided)
        .Action("ResolveCollisions", &ShooterCollisionResolver::ResolveCollisions);
}

void ShooterCollisionResolver::ResolveCollisions(const CollisionData& data) {
    if (!IsActive()) {
        return;
    }
    IShooter* shooter = nullptr;
    // An empty list needs no check of its own, as the search then returns null. The shooter is set
    // whenever a hit is returned.
    if (const engine::RaycastHit* hit = FirstHitOn(data, shooter)) {
        OnCollided.Raise({hit->point, ColliderPayload{shooter->GetCollider()}});
    }
}

void MineCollisionResolver::Describe(engine::Schema<MineCollisionResolver>& schema) {
    schema.Base<ActivatableComponent>()
        .Field("onCollided", &MineCollisionResolver::OnCollided)
        .Action("ResolveCollisions", &MineCollisionResolver::ResolveCollisions);
}

void MineCollisionResolver::ResolveCollisions(const CollisionData& data) {
    if (!IsActive()) {
        return;
    }
    IMineTrigger* trigger = nullptr;
    // The trigger only selects the kind of target to look for; listeners get the hit point and an
    // empty payload.
    if (const engine::RaycastHit* hit = FirstHitOn(data, trigger)) {
        OnCollided.Raise({hit->point, {}});
    }
}

}  // namespace game::weapons
