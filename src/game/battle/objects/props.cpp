/*
 * Runs two kinds of breakable prop: one with a physics body, and one that sits on the ground. For
 * the first, a collision becomes an impulse, the impulse becomes damage by its place between two
 * bounds, and the damage either wears down the prop's durability or hurts the ship it struck. The
 * second has no durability here: a hit, too steep a slope or a contact breaks it, with a speed
 * check and a chance when something moving touches it. Initialize connects the handlers and
 * Deinitialize removes them; in between, a breaking prop throws debris and then announces that it
 * is ready to be destroyed.
 */
#include "game/battle/objects/props.h"

#include "engine/core/random.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/layer.h"
#include "engine/scene/schema.h"
#include "framework/custom_debug.h"
#include "game/battle/arena/anchors_container.h"
#include "game/battle/arena/collision_reporter.h"
#include "game/battle/arena/terrain_objects_events.h"
#include "game/battle/objects/level_objects_controller.h"
#include "game/battle/objects/terrain_object_motion.h"
#include "game/battle/objects/terrain_object_receivers.h"
#include "game/battle/terrain/marks/debris.h"
#include "game/battle/terrain/motion/terrain_motion.h"
#include "game/battle/terrain/terrain_events.h"
#include "game/battle/terrain/water/floating_object.h"
#include "game/battle/terrain/water/water_area.h"
#include "game/services/cached_services.h"
#include "game/services/util/scene_layer.h"

namespace game::objects {

namespace {

// Where an impulse lies between two bounds, as a share.
float Between(float impulse, float low, float high) {
    // Equal bounds give 0, which avoids a division by zero. With bounds 200 and 2000, an impulse
    // of 1400 gives 1200 / 1800, about 0.67, and anything from 2000 up gives 1.
    return high == low ? 0.f : std::clamp((impulse - low) / (high - low), 0.f, 1.f);
}

}  // namespace

void DynamicTerrainObjectDamageReceiver::Describe(
    engine::Schema<DynamicTerrainObjectDamageReceiver>& schema) {
    schema.Field("durability", &DynamicTerrainObjectDamageReceiver::durability)
        .Field("minimalImpulseToReceiveDamage",
               &DynamicTerrainObjectDamageReceiver::minimalImpulseToReceiveDamage)
        .Field("maximalImpulseToReceiveDamage",
               &DynamicTerrainObjectDamageReceiver::maximalImpulseToReceiveDamage)
        .Field("maximalDamage", &DynamicTerrainObjectDamageReceiver::maximalDamage);
}

// Only the clamped amount counts, not the full one. Durability stops at 0, the value that
// IsEmptyHealthPoints tests for.
void DynamicTerrainObjectDamageReceiver::ApplyDamage(const weapons::DamageData& damageData) {
    durability = std::max(0, durability - damageData.clampedDamage);
    // Raised on every call, even when durability was already 0, so a listener has to guard against
    // breaking twice.
    OnDamaged.Raise();
}

void DynamicTerrainObjectDamageReceiver::ApplyFatalDamage() {
    durability = 0;
    OnDamaged.Raise();
}

// Since `velocity` is already squared, a prop of mass 2 landing at speed 10 has an impulse of 2 *
// 100 = 200, which just reaches the default lower bound.
void DynamicTerrainObjectDamageReceiver::ApplyDamageFromFallingIfPossible(float mass, float velocity) {
    const float impulse = mass * velocity;
    framework::CustomDebug::LogFormat("Damage receiver hit impulse {0}", impulse);
    if (impulse < minimalImpulseToReceiveDamage) {
        return;
    }
    // With the default bounds and a maximal damage of 3, an impulse of 1400 gives 0.67 * 3, which
    // rounds to 2.
    const int full = engine::RoundToInt(
        Between(impulse, minimalImpulseToReceiveDamage, maximalImpulseToReceiveDamage) * maximalDamage);
    // The hit takes no more than the durability left: a full damage of 2 against a durability of 1
    // is clamped to 1, while the record still carries the full 2.
    const int clamped = std::clamp(full, 0, durability);
    // An impulse just over the lower bound can round to 0. Passing that on would raise OnDamaged,
    // and the prop would play its destroy effect for a landing that cost it nothing.
    if (clamped != 0) {
        weapons::DamageData damage = weapons::DamageData::From("falling");
        damage.clampedDamage = clamped;
        damage.fullDamage = full;
        ApplyDamage(damage);
    }
}

weapons::DamageData DynamicTerrainObjectDamageDataFactory::CreateDamageData(int clampedDamage,
                                                                            int fullDamage) const {
    // The basic factory is a temporary made for each record; this class only supplies the name and
    // the shooter it was constructed with.
    return weapons::BasicDamageDataFactory(damageDealerName, shooter.Get())
        .CreateDamageData(clampedDamage, fullDamage);
}

void DynamicTerrainObjectDamageDealer::Describe(engine::Schema<DynamicTerrainObjectDamageDealer>& schema) {
    schema.Field("damageDealerName", &DynamicTerrainObjectDamageDealer::damageDealerName)
        .Field("maximalDamage", &DynamicTerrainObjectDamageDealer::maximalDamage)
        .Field("minimalImpulseToDamage", &DynamicTerrainObjectDamageDealer::minimalImpulseToDamage)
        .Field("maximalImpulseToDamage", &DynamicTerrainObjectDamageDealer::maximalImpulseToDamage)
        .Field("shooter", &DynamicTerrainObjectDamageDealer::shooter);
}

// Uses the same scaling as the receiver's falling damage, with this dealer's own bounds. By
// default an impulse of 1600 gives (1600 - 200) / 2800 = 0.5 of 40, so 20 damage. The target's
// remaining health is not looked at here.
void DynamicTerrainObjectDamageDealer::ApplyDamageFromFallingIfPossible(engine::Collider& shooterCollider,
                                                                        float mass, float velocity) {
    const float impulse = mass * velocity;
    framework::CustomDebug::LogFormat("Damage dealer hit impulse {0}", impulse);
    if (impulse < minimalImpulseToDamage) {
        return;
    }
    const int damage = engine::RoundToInt(Between(impulse, minimalImpulseToDamage, maximalImpulseToDamage) *
                                          static_cast<float>(maximalDamage));
    if (damage != 0) {
        ApplyDamage(shooterCollider, damage);
    }
}

void DynamicTerrainObjectDamageDealer::ApplyDamage(engine::Collider& shooterCollider, int damage) {
    // The collider itself is not the target: its reporter knows which object it stands for.
    // Without a reporter the receiver is null and nothing happens.
    const auto* reporter = shooterCollider.GetComponent<arena::CollisionReporter2D>();
    // Something that cannot be hurt is left alone.
    if (auto* receiver = reporter ? reporter->TargetAs<weapons::IDamageReceiver>() : nullptr) {
        // The base class has to be named, because this class's own ApplyDamage hides the inherited
        // one.
        BasicDamageDealer::ApplyDamage(damage, *receiver,
                                       DynamicTerrainObjectDamageDataFactory(damageDealerName, shooter));
    }
}

// Adds no fields of its own: the terrain events and the sea are handed over at run time through
// the setters.
void BaseDynamicTerrainObject::Describe(engine::Schema<BaseDynamicTerrainObject>& schema) {
    schema.Base<BaseTerrainObject>();
}

terrain::TerrainEvents* BaseDynamicTerrainObject::TerrainEvents() const {
    return terrainEvents.Get();
}

// Takes a pointer, so null clears the reference. The getter then returns null.
void BaseDynamicTerrainObject::SetTerrainEvents(terrain::TerrainEvents* events) {
    terrainEvents = events;
}

terrain::WaterArea* BaseDynamicTerrainObject::WaterArea() const {
    return waterArea.Get();
}

void BaseDynamicTerrainObject::SetWaterArea(terrain::WaterArea* area) {
    waterArea = area;
}

// Once this has run, TerrainEvents() returns null, and that is what PerformDestroyActions would
// hand to ThrowDebris. Debris therefore has to be thrown before this call.
void BaseDynamicTerrainObject::Deinitialize(bool killVfx) {
    terrainEvents = nullptr;
    waterArea = nullptr;
    BaseTerrainObject::Deinitialize(killVfx);
}

// The events, the updater registration and the destroyed flag are left out, as they belong to a
// running battle and are set in code.
void DynamicTerrainObject::Describe(engine::Schema<DynamicTerrainObject>& schema) {
    schema.Base<BaseDynamicTerrainObject>()
        .Field("damageReceiver", &DynamicTerrainObject::damageReceiver)
        .Field("pushReceiver", &DynamicTerrainObject::pushReceiver)
        .Field("explosionPushController", &DynamicTerrainObject::explosionPushController)
        .Field("debrisRandomVelocity", &DynamicTerrainObject::debrisRandomVelocity)
        .Field("debrisTemplates", &DynamicTerrainObject::debrisTemplates)
        .Field("damageDealer", &DynamicTerrainObject::damageDealer)
        .Field("dynamicBody", &DynamicTerrainObject::dynamicBody)
        .Field("mainCollider", &DynamicTerrainObject::mainCollider)
        .Field("floatingObject", &DynamicTerrainObject::floatingObject);
}

engine::Vec2 DynamicTerrainObject::BoundsSize() const {
    return engine::Vec2(mainCollider->GetBounds().size);
}

void DynamicTerrainObject::Initialize(terrain::TerrainEvents& events,
                                      arena::DynamicTerrainObjectsEvents& propEvents,
                                      engine::SceneObject* root, terrain::WaterArea& waterArea) {
    BaseTerrainObject::Initialize(root);
    SetTerrainEvents(&events);
    SetWaterArea(&waterArea);
    dynamicTerrainObjectsEvents = propEvents;
    // Without this reset, a prop initialized a second time after breaking would never break again.
    destroyed = false;
    // The floating part is optional. The other parts are used without a check, so a template has
    // to fill them in.
    if (floatingObject) {
        floatingObject->Initialize(waterArea, *mainCollider);
    }
    pushReceiver->OnPushRequested.Add(this, &DynamicTerrainObject::PushReceiver_OnPushRequested);
    damageReceiver->OnDamaged.Add(this, &DynamicTerrainObject::DamageReceiver_OnDamaged);
    dynamicBody->OnCollisionEnter.Add(this, &DynamicTerrainObject::HandleBodyCollisionEnter);
    // Comes last, so that the first fixed update finds the references and handlers in place.
    registration.Register(*this);
}

// Leaves the updater first, so that no fixed update reaches a half-dismantled prop. Each Remove
// has to name the same object and method as its Add in Initialize.
void DynamicTerrainObject::Deinitialize(bool killVfx) {
    registration.Unregister(*this);
    if (floatingObject) {
        floatingObject->Deinitialize();
    }
    pushReceiver->OnPushRequested.Remove(this, &DynamicTerrainObject::PushReceiver_OnPushRequested);
    damageReceiver->OnDamaged.Remove(this, &DynamicTerrainObject::DamageReceiver_OnDamaged);
    dynamicBody->OnCollisionEnter.Remove(this, &DynamicTerrainObject::HandleBodyCollisionEnter);
    // The base drops the terrain events and the sea, so it goes after the floating part has been
    // shut down.
    BaseDynamicTerrainObject::Deinitialize(killVfx);
}

void DynamicTerrainObject::CustomFixedUpdate(float fixedDeltaTime) {
    if (registration && floatingObject) {
        floatingObject->CustomUpdate(fixedDeltaTime);
    }
}

void DynamicTerrainObject::PerformDestroyActions(engine::Vec2 position) {
    ThrowDebris(TerrainEvents(), debrisTemplates, position, debrisRandomVelocity);
}

// Breaks the prop whatever its durability is. The flag is set before anything else, so a call that
// comes back here from a listener returns at once.
void DynamicTerrainObject::SelfDestroy() {
    if (destroyed) {
        return;
    }
    destroyed = true;
    const engine::Vec2 position = Object().Position2();
    CreateDestroyVfx(position);
    PerformDestroyActions(position);
    // Kept in a local because listeners of the dispatch below may tear this prop down, and the
    // later check should not depend on what they do to the member.
    engine::Ref<arena::DynamicTerrainObjectsEvents> events = dynamicTerrainObjectsEvents;
    framework::CustomDebug::Log("Dispatch about destroying object");
    DispatchOnReadyToDestroy();
    if (events) {
        // A second notice that only this path sends. A prop that wears out or falls into a killing
        // zone just dispatches that it is ready.
        events->DestroyDynamicObject(*this);
    }
}

void DynamicTerrainObject::DamageReceiver_OnDamaged() {
    // The check keeps the message string from being built when logging is off.
    if (framework::CustomDebug::Enable()) {
        framework::CustomDebug::Log(Object().Name() + " Damaged");
    }
    // Plays for every hit, including those that the prop survives.
    CreateDestroyVfx(Object().Position2());
    // The receiver can raise its event again at 0 durability, so the flag keeps debris and
    // dispatch to a single time.
    if (damageReceiver->CurrentHealthPoints() == 0 && !destroyed) {
        destroyed = true;
        PerformDestroyActions(Object().Position2());
        DispatchOnReadyToDestroy();
    }
}

void DynamicTerrainObject::PushReceiver_OnPushRequested(float pushForce, engine::Vec2 hitPoint,
                                                        float pushForceFraction) {
    explosionPushController->Push(pushForce, hitPoint, pushForceFraction);
}

// The layer of the other collider decides the outcome: terrain wears the prop down, a ship is hurt
// and breaks it, and a killing zone removes it.
void DynamicTerrainObject::HandleBodyCollisionEnter(const engine::Collision& collision) {
    engine::Collider* other = collision.other.Get();
    if (!other || destroyed) {
        return;
    }
    const engine::Layer layer = other->Object().GetLayer();
    // Squared speed is what both damage calls expect, so no root is taken. Their impulse bounds
    // are tuned to mass times squared speed, and passing plain speed would make hits far weaker.
    const float speedSquared = engine::SqrLength(collision.relativeVelocity);
    if (framework::CustomDebug::Enable()) {
        framework::CustomDebug::Log(Object().Name() + " collided with " + other->Object().Name());
    }
    if (layer == engine::Layer::Named("Terrain")) {
        damageReceiver->ApplyDamageFromFallingIfPossible(dynamicBody->Mass(), speedSquared);
    } else if (layer == engine::Layer::Named("Shooter")) {
        if (framework::CustomDebug::Enable()) {
            framework::CustomDebug::Log(Object().Name() + "collided with Shooter");
        }
        // The ship is hurt before the prop goes, while the dealer is still in place. A touch too
        // gentle to cause damage still breaks the prop.
        damageDealer->ApplyDamageFromFallingIfPossible(*other, dynamicBody->Mass(), speedSquared);
        SelfDestroy();
    } else if (services::IsKillingZoneLayer(other->Object())) {
        // No effect and no debris here, unlike the other ways a prop is lost.
        DispatchOnReadyToDestroy();
    }
}

// The slope limit and the terrain events are not described, because Initialize supplies both.
void StaticTerrainObject::Describe(engine::Schema<StaticTerrainObject>& schema) {
    schema.Base<BaseTerrainObject>()
        .Field("skin", &StaticTerrainObject::skin)
        .Field("motion", &StaticTerrainObject::motion)
        .Field("collision", &StaticTerrainObject::collision)
        .Field("damageReceiver", &StaticTerrainObject::damageReceiver)
        .Field("pushReceiver", &StaticTerrainObject::pushReceiver)
        .Field("explosionJumpController", &StaticTerrainObject::explosionJumpController)
        .Field("debrisRandomVelocity", &StaticTerrainObject::debrisRandomVelocity)
        .Field("debrisTemplates", &StaticTerrainObject::debrisTemplates)
        .Field("destroyChanceAfterTankCollision", &StaticTerrainObject::destroyChanceAfterTankCollision)
        .Field("collidingTankSpeedToDestroy", &StaticTerrainObject::collidingTankSpeedToDestroy);
}

engine::Vec2 StaticTerrainObject::BoundsSize() const {
    return collision->BoundsSize();
}

// The parts are initialized before the handlers are added, so a position adjustment made while the
// motion starts up does not reach CheckSlopeAngle.
void StaticTerrainObject::Initialize(engine::Vec2 chunkTf, terrain::TerrainEvents& events,
                                     terrain::MotionInterpreter& motionInterpreter, engine::SceneObject* root,
                                     float slopeLimit) {
    BaseTerrainObject::Initialize(root);
    terrainEvents = events;
    maxSlopeAngle = slopeLimit;
    motion->Initialize(events, chunkTf, arena::AnchorsContainer::GetPositionZ(mainAnchor), motionInterpreter);
    collision->Initialize();
    explosionJumpController->Initialize();
    motion->OnPositionAutoAdjusted.Add(this, &StaticTerrainObject::CheckSlopeAngle);
    collision->OnCollisionEnter.Add(this, &StaticTerrainObject::Collision_OnCollisionEnter);
    // Bound directly to Break: there is no durability to wear down, so one raised hit is enough.
    damageReceiver->OnDamaged.Add(this, &StaticTerrainObject::Break);
    pushReceiver->OnPushRequested.Add(this, &StaticTerrainObject::PushReceiver_OnPushRequested);
}

// Mirrors the four subscriptions of Initialize. A handler added there needs its Remove here, or
// the event would keep calling a prop that has left the battle.
void StaticTerrainObject::Deinitialize(bool killVfx) {
    motion->Deinitialize();
    collision->Deinitialize();
    explosionJumpController->Deinitialize();
    motion->OnPositionAutoAdjusted.Remove(this, &StaticTerrainObject::CheckSlopeAngle);
    collision->OnCollisionEnter.Remove(this, &StaticTerrainObject::Collision_OnCollisionEnter);
    damageReceiver->OnDamaged.Remove(this, &StaticTerrainObject::Break);
    pushReceiver->OnPushRequested.Remove(this, &StaticTerrainObject::PushReceiver_OnPushRequested);
    BaseTerrainObject::Deinitialize(killVfx);
}

void StaticTerrainObject::PerformDestroyActions(engine::Vec2 position) {
    ThrowDebris(terrainEvents.Get(), debrisTemplates, position, debrisRandomVelocity);
}

// The position comes from the skin, not from the prop's own object. Dispatching is the last step,
// because listeners may remove the prop.
void StaticTerrainObject::Break() {
    const engine::Vec2 position = skin->Position2();
    PerformDestroyActions(position);
    CreateDestroyVfx(position);
    DispatchOnReadyToDestroy();
}

// Runs whenever the motion has moved the prop to fit the ground, for example after a crater
// changed the slope under it.
void StaticTerrainObject::CheckSlopeAngle() {
    if (!motion->IsValidAngle(maxSlopeAngle)) {
        Break();
    }
}

// The hit point is ignored, since the jump needs only the force and its fraction. A prop with a
// body passes the point on.
void StaticTerrainObject::PushReceiver_OnPushRequested(float pushForce, engine::Vec2,
                                                       float pushForceFraction) {
    explosionJumpController->Jump(pushForce, pushForceFraction);
}

terrain::ITerrainMotion* StaticTerrainObject::ExtractTerrainMotion(
    const TerrainObjectCollision::Colliders& colliders) {
    for (const engine::Ref<engine::Collider>& collider : colliders) {
        const auto* reporter = collider ? collider->GetComponent<arena::CollisionReporter2D>() : nullptr;
        engine::SceneObject* target = reporter ? reporter->Target() : nullptr;
        // Inactive children are searched too, so a motion component that is switched off still
        // counts as a mover.
        if (auto* found =
                target ? target->GetComponentInChildren<terrain::ITerrainMotion>(engine::Inactive::Include)
                       : nullptr) {
            // Without this, a ship resting against the prop could be reported again and get a new
            // roll of the chance during the same contact.
            collision->IgnoreColliderUntilContactBreak(*collider);
            return found;
        }
    }
    return nullptr;
}

void StaticTerrainObject::Collision_OnCollisionEnter(const TerrainObjectCollision::Colliders& colliders) {
    terrain::ITerrainMotion* mover = ExtractTerrainMotion(colliders);
    const engine::Vec2 position = skin->Position2();
    // Plays on every reported contact, even when the check below lets the prop stand.
    CreateDestroyVfx(position);
    // A mover breaks the prop only when it is fast enough and the roll is low enough. With the
    // defaults, speed 12 and a roll of 0.3 break it, a roll of 0.7 spares it, and speed 8 spares
    // it without a roll. When no mover is found, the prop breaks outright.
    if (mover && (mover->Speed() < collidingTankSpeedToDestroy ||
                  engine::Random().Value() > destroyChanceAfterTankCollision)) {
        return;
    }
    // These are the steps of Break without its effect, which has already played above.
    PerformDestroyActions(position);
    DispatchOnReadyToDestroy();
}

}  // namespace game::objects
