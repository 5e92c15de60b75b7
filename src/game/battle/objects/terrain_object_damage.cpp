/*
 * Finds the colliders round a point, filters them, and follows each one's collision reporter to a
 * target, which is pushed first and damaged after. Both effects depend on the distance to the
 * collider's nearest point, but they fall off by separate rules. The owner's colliders must be
 * handed to Initialize before the blast if they are to be spared.
 */
#include "game/battle/objects/terrain_object_damage.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/schema.h"
#include "game/battle/arena/collision_reporter.h"

namespace game::objects {

void MineTerrainObjectShooter::Describe(engine::Schema<MineTerrainObjectShooter>& schema) {
    schema.Field("collider", &MineTerrainObjectShooter::collider);
}

weapons::DamageData MineTerrainObjectDamageDataFactory::CreateDamageData(int clampedDamage,
                                                                         int fullDamage) const {
    return weapons::BasicDamageDataFactory(MineDamageDealerName, shooter.Get())
        .CreateDamageData(clampedDamage, fullDamage);
}

void TerrainObjectDamageDealer::Describe(engine::Schema<TerrainObjectDamageDealer>& schema) {
    schema.Field("damage", &TerrainObjectDamageDealer::damage)
        .Field("radius", &TerrainObjectDamageDealer::radius)
        .Field("borderPercent", &TerrainObjectDamageDealer::borderPercent)
        .Field("powerFactor", &TerrainObjectDamageDealer::powerFactor)
        .Field("damageMultiplier", &TerrainObjectDamageDealer::damageMultiplier)
        .Field("pushForce", &TerrainObjectDamageDealer::pushForce)
        .Field("isActive", &TerrainObjectDamageDealer::isActive)
        .Field("contactFilter", &TerrainObjectDamageDealer::contactFilter)
        .Field("collisionDetectionFilter", &TerrainObjectDamageDealer::collisionDetectionFilter)
        .Field("shooter", &TerrainObjectDamageDealer::shooter);
}

void TerrainObjectDamageDealer::ApplyDamage(engine::Vec2 centre) {
    if (!isActive) {
        return;
    }
    engine::Physics::Colliders found;
    engine::GetPhysics().OverlapCircle(centre, radius, contactFilter, found);
    // Must come before the filtering, which works on the found list in place.
    collisionDetectionFilter.Initialize(colliders);
    collisionDetectionFilter.FilterCollisionResults(found);
    for (const engine::Ref<engine::Collider>& collider : found) {
        // A blast may end objects before the walk reaches them.
        if (!collider) {
            continue;
        }
        const engine::Vec2 nearest = collider->ClosestPoint(centre);
        // Runs from 0 at the centre to 1 at the edge. A radius of 0 or less gives 0 instead of a
        // division by zero.
        const float f = radius > 0 ? std::clamp(engine::Length(nearest - centre) / radius, 0.f, 1.f) : 0.f;
        const float distanceFraction = 1 - f;
        // With the default settings a hit 5 units away has f 0.5, so lerp gives 0.65 and the
        // damage is 65. At the edge the damage is still 30, while the share of the push has fallen
        // to 0.
        const int amount = engine::RoundToInt(std::lerp(1.f, borderPercent, std::pow(f, powerFactor)) *
                                              damageMultiplier * static_cast<float>(damage));
        const auto* reporter = collider->GetComponent<arena::CollisionReporter2D>();
        engine::SceneObject* target = reporter ? reporter->Target() : nullptr;
        if (!target) {
            continue;
        }
        // The push may end the target, so a reference that can notice this is taken beforehand;
        // the damage step must not touch a dead object.
        engine::Ref<engine::SceneObject> alive = target;
        if (auto* push = target->GetComponent<weapons::IPushReceiver>()) {
            push->RequestPush(pushForce, nearest, distanceFraction);
        }
        if (!alive) {
            continue;
        }
        if (auto* receiver = target->GetComponent<weapons::IDamageReceiver>()) {
            BasicDamageDealer::ApplyDamage(amount, *receiver, MineTerrainObjectDamageDataFactory(shooter));
        }
    }
}

}  // namespace game::objects
