/*
 * Keeps a list of colliders to ignore and removes them from the results of casts and overlaps.
 * Initialize fills the list with the shooters' colliders, and the first cast may add all that it
 * touches. After that cast nothing is added until the next Initialize.
 */
#include "game/battle/weapons/collision/collision_detection_filter.h"

#include <algorithm>

#include "engine/scene/schema.h"

namespace game::weapons {
namespace {

const engine::Ref<engine::Collider>& ColliderOf(const engine::RaycastHit& hit) {
    return hit.collider;
}

const engine::Ref<engine::Collider>& ColliderOf(const engine::Ref<engine::Collider>& collider) {
    return collider;
}

}  // namespace

void CollisionDetectionFilter::Describe(engine::Schema<CollisionDetectionFilter>& schema) {
    schema.Field("ignoreShooterCollider", &CollisionDetectionFilter::ignoreShooterCollider)
        .Field("ignoreOtherOverlappingCollidersAtLaunch",
               &CollisionDetectionFilter::ignoreOtherOverlappingCollidersAtLaunch)
        .Field("useResetTimeout", &CollisionDetectionFilter::useResetTimeout)
        .Field("resetTimeout", &CollisionDetectionFilter::resetTimeout);
}

void CollisionDetectionFilter::Initialize(const engine::Physics::Colliders& shooterColliders) {
    ignoreColliders.clear();
    if (ignoreShooterCollider) {
        ignoreColliders = shooterColliders;
    }
    hasLaunched = false;
    currentResetTimeout = resetTimeout;
}

bool CollisionDetectionFilter::IsIgnored(const engine::Ref<engine::Collider>& collider) const {
    return std::ranges::find(ignoreColliders, collider) != ignoreColliders.end();
}

template <class Results>
void CollisionDetectionFilter::LeaveOutIgnored(Results& results) {
    if (ignoreColliders.empty()) {
        return;
    }
    // An empty query removes nothing, so it ends ignoring as well. While A is ignored, hits on A
    // and B leave B; a later query that meets only B clears the list.
    if (std::erase_if(results, [this](const auto& result) { return IsIgnored(ColliderOf(result)); }) == 0) {
        ignoreColliders.clear();
    }
}

void CollisionDetectionFilter::FilterCollisionResults(engine::Physics::Hits& hits, float deltaTime) {
    // These are added before the filtering below, so the same cast already drops them, unless the
    // timeout runs out in this very step.
    if (ignoreOtherOverlappingCollidersAtLaunch && !hasLaunched) {
        // Whatever the projectile touches on its first step is ignored.
        for (const engine::RaycastHit& hit : hits) {
            ignoreColliders.push_back(hit.collider);
        }
    }
    hasLaunched = true;
    if (!ignoreColliders.empty() && useResetTimeout) {
        currentResetTimeout -= deltaTime;
        // With a timeout of 0.1 and steps of 0.04, the third cast brings it below zero and is
        // filtered against an empty list.
        if (currentResetTimeout <= 0) {
            ignoreColliders.clear();
        }
    }
    LeaveOutIgnored(hits);
}

void CollisionDetectionFilter::FilterCollisionResults(engine::Physics::Colliders& colliders) {
    LeaveOutIgnored(colliders);
}

}  // namespace game::weapons
