#include "game/battle/weapons/collision/collision_detection_filter.h"

#include <algorithm>

#include "engine/scene/schema.h"

namespace game::weapons {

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

void CollisionDetectionFilter::FilterCollisionResults(engine::Physics::Hits& hits, float deltaTime) {
    if (ignoreOtherOverlappingCollidersAtLaunch && !hasLaunched) {
        // Whatever the projectile touches on its first step is ignored.
        for (const engine::RaycastHit& hit : hits) {
            ignoreColliders.push_back(hit.collider);
        }
    }
    hasLaunched = true;
    if (!ignoreColliders.empty() && useResetTimeout) {
        currentResetTimeout -= deltaTime;
        if (currentResetTimeout <= 0) {
            ignoreColliders.clear();
        }
    }
    if (ignoreColliders.empty()) {
        return;
    }
    const auto removed =
        std::ranges::remove_if(hits, [this](const auto& hit) { return IsIgnored(hit.collider); });
    const bool leftOutAny = !removed.empty();
    hits.erase(removed.begin(), removed.end());
    if (!leftOutAny) {
        ignoreColliders.clear();
    }
}

void CollisionDetectionFilter::FilterCollisionResults(engine::Physics::Colliders& colliders) {
    if (ignoreColliders.empty()) {
        return;
    }
    const auto removed =
        std::ranges::remove_if(colliders, [this](const auto& collider) { return IsIgnored(collider); });
    const bool leftOutAny = !removed.empty();
    colliders.erase(removed.begin(), removed.end());
    if (!leftOutAny) {
        ignoreColliders.clear();
    }
}

}  // namespace game::weapons
