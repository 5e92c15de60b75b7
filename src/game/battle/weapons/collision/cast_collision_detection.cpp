/*
 * Sweeps a projectile's circle or box over the path of the current step and raises an event with
 * the hits that survive filtering. The base class fixes the order of a step, which is cast,
 * filter, report, and the subclasses supply only the cast. Initialization gathers the colliders
 * that the filter may ignore, and deinitialization empties both the hit list and the filter.
 */
#include "game/battle/weapons/collision/cast_collision_detection.h"

#include "engine/physics/collider.h"
#include "engine/scene/schema.h"
#include "game/battle/weapons/combatants.h"
#include "game/battle/weapons/motion/motion.h"
#include "game/battle/weapons/shot_data.h"
#include "game/overrides/override_dev_content_properties.h"

namespace game::weapons {

void CastCollisionDetection::Describe(engine::Schema<CastCollisionDetection>& schema) {
    schema.Base<ActivatableComponent>()
        .Field("motion", &CastCollisionDetection::motion)
        .Field("contactFilter", &CastCollisionDetection::contactFilter)
        .Field("collisionDetectionFilter", &CastCollisionDetection::collisionDetectionFilter)
        .Field("onCollided", &CastCollisionDetection::OnCollided);
}

void CastCollisionDetection::OnInitialize() {
    engine::Physics::Colliders shooterColliders;
    auto addCollider = [&shooterColliders](const IShooter* shooter) {
        // A shooter that is missing or has no collider adds nothing, so the filter gets no null
        // entries from here.
        if (engine::Collider* collider = shooter ? shooter->GetCollider() : nullptr) {
            shooterColliders.emplace_back(collider);
        }
    };
    // With friendly fire on, only the shooter's own collider is handed over, so teammates can be
    // hit from the start.
    if (overrides::OverrideDevContentProperties::IsFriendlyFireEnabled()) {
        addCollider(Shot().Shooter());
    } else {
        for (const auto& shooter : Data().teamShooters) {
            addCollider(shooter.Get());
        }
    }
    collisionDetectionFilter.Initialize(shooterColliders);
}

void CastCollisionDetection::OnDeinitialize() {
    collisionResults.clear();
    collisionDetectionFilter.Deinitialize();
}

void CastCollisionDetection::CustomFixedUpdate(float fixedDeltaTime) {
    if (!IsActive()) {
        return;
    }
    CastTest(collisionResults);
    // Runs even when the cast found nothing, as an empty result also ends ignoring and the call
    // counts down the timeout.
    collisionDetectionFilter.FilterCollisionResults(collisionResults, fixedDeltaTime);
    if (!collisionResults.empty()) {
        OnCollided.Raise(CollisionData{collisionResults});
    }
}

void CircleCastCollisionDetection::Describe(engine::Schema<CircleCastCollisionDetection>& schema) {
    schema.Base<CastCollisionDetection>().Field("circleCollider",
                                                &CircleCastCollisionDetection::circleCollider);
}

void CircleCastCollisionDetection::CastTest(engine::Physics::Hits& results) const {
    const engine::Vec2 centre = Position() + circleCollider->Offset();
    // The velocity is passed for direction and the length of the translation for distance: a
    // translation of (3, 4) sweeps 5 units.
    engine::GetPhysics().CircleCast(centre, circleCollider->Radius(), Motion().Velocity(),
                                    engine::Length(Motion().Translation()), Filter(), results);
}

void BoxCastCollisionDetection::Describe(engine::Schema<BoxCastCollisionDetection>& schema) {
    schema.Base<CastCollisionDetection>().Field("boxCollider", &BoxCastCollisionDetection::boxCollider);
}

void BoxCastCollisionDetection::CastTest(engine::Physics::Hits& results) const {
    const engine::Vec2 centre = Position() + boxCollider->Offset();
    // The angle comes from the velocity, not from the object's own rotation, and the offset added
    // above is not turned with it.
    engine::GetPhysics().BoxCast(centre, boxCollider->Size(), Motion().VelocityAngle(), Motion().Velocity(),
                                 engine::Length(Motion().Translation()), Filter(), results);
}

}  // namespace game::weapons
