/*
 * Moves loose pieces of debris with the physics body and removes sticks after a while. The base
 * class sets up the body, joins the registration and turns push events into impulses; Stick adds a
 * fade that starts at launch and a chance to break when damaged. Initialize must come before
 * Launch, since it stores the lifespan that the fade reads.
 */
#include "game/battle/objects/debris.h"

#include "engine/animation/tween.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/schema.h"
#include "game/battle/objects/terrain_object_receivers.h"

namespace game::objects {

void BaseRigidBodyDebris::Describe(engine::Schema<BaseRigidBodyDebris>& schema) {
    schema.Base<terrain::IDebris>()
        .Field("body", &BaseRigidBodyDebris::body)
        .Field("pushReceiver", &BaseRigidBodyDebris::pushReceiver)
        .Field("pushMultiplier", &BaseRigidBodyDebris::pushMultiplier)
        .Field("torqueMultiplier", &BaseRigidBodyDebris::torqueMultiplier)
        .Field("gravityMultiplier", &BaseRigidBodyDebris::gravityMultiplier);
}

void BaseRigidBodyDebris::Initialize(const engine::Bounds& bounds, engine::Vec3 position, float angle) {
    terrain::IDebris::Initialize(bounds, position, angle);
    body->SetGravityScale(gravityMultiplier);
    // Spin left from earlier motion is cleared, so a piece that is initialized again starts
    // without turning.
    body->SetAngularVelocity(0);
    registration.Register(*this);
    pushReceiver->OnPushRequested.Add(this, &BaseRigidBodyDebris::Push);
}

void BaseRigidBodyDebris::Deinitialize() {
    registration.Unregister(*this);
    pushReceiver->OnPushRequested.RemoveAll(this);
    terrain::IDebris::Deinitialize();
}

void BaseRigidBodyDebris::Launch(engine::Vec2 velocity) {
    body->SetVelocity(velocity);
}

void BaseRigidBodyDebris::Push(float pushForce, engine::Vec2 hitPoint, float pushForceFraction) {
    const float force = pushForce * pushForceFraction;
    // The piece is thrown up and away from the hit. With the body at x 3, the hit at x 1, a force
    // of 10 and a fraction of 0.5, the direction is about (0.71, 0.71) and the strength 5 before
    // the multipliers. The fixed y of 1 keeps the vector from being zero.
    const engine::Vec2 direction =
        glm::normalize(engine::Vec2(engine::Sign(Object().Position2().x - hitPoint.x), 1));
    body->AddForce(direction * pushMultiplier * force, engine::ForceMode::Impulse);
    body->AddTorque(engine::Sign(direction.x) * force * torqueMultiplier, engine::ForceMode::Impulse);
}

void Stick::Describe(engine::Schema<Stick>& schema) {
    schema.Base<BaseRigidBodyDebris>().Field("damageReceiver", &Stick::damageReceiver);
}

void Stick::Initialize(const engine::Bounds& bounds, engine::Vec3 position, float angle, Lifespan span) {
    BaseRigidBodyDebris::Initialize(bounds, position, angle);
    damageReceiver->OnDamaged.Add(this, &Stick::RiskBreaking);
    lifespan = span;
    sprite->SetAlpha(InitialAlpha);
}

void Stick::Deinitialize() {
    BaseRigidBodyDebris::Deinitialize();
    // The fade's completion calls back into this object, so it must not outlive the stick's use.
    engine::KillTweens(this);
    damageReceiver->OnDamaged.RemoveAll(this);
}

void Stick::Launch(engine::Vec2 velocity) {
    BaseRigidBodyDebris::Launch(velocity);
    engine::TweenFade(this, *sprite, FadeOutAlpha, lifespan.fadeOutDuration)
        .SetDelay(lifespan.fadeOutDelay)
        .SetId(this)
        .OnComplete([this] { RequestDestroy(); });
}

void Stick::RiskBreaking() {
    // Drawn afresh for each damage event: against a chance of 0.25, a draw of 0.2 destroys the
    // stick and one of 0.6 leaves it.
    if (engine::Random().Value() <= lifespan.destroyChanceOnHitByExplosion) {
        RequestDestroy();
    }
}

}  // namespace game::objects
