/*
 * Takes a mine from idle through triggered and going to explode to exploded. A vehicle's touch
 * lights a timed fuse, while damage only arms the mine and leaves the blast to the turn events of
 * the actor that caused it. Both ways end in Explode, which acts once, deals the damage and
 * reports the mine as ready to be removed. Initialize must come before any of this, and
 * Deinitialize puts the mine in its final state even if it never went off.
 */
#include "game/battle/objects/mine.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/layer.h"
#include "engine/scene/schema.h"
#include "framework/custom_debug.h"
#include "game/battle/arena/collision_reporter.h"
#include "game/battle/arena/effects/effect_helpers.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/arena/terrain_objects_events.h"
#include "game/battle/level/team/team.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/objects/level_objects_controller.h"
#include "game/battle/objects/terrain_object_damage.h"
#include "game/battle/objects/terrain_object_motion.h"
#include "game/battle/objects/terrain_object_receivers.h"
#include "game/battle/terrain/explosion.h"
#include "game/battle/terrain/marks/debris.h"
#include "game/battle/terrain/terrain_events.h"
#include "game/battle/terrain/water/floating_object.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/weapons/collision/bounds_checker.h"
#include "game/media/particle_systems_manager.h"
#include "game/services/cached_services.h"
#include "game/services/object_creator.h"
#include "game/services/util/scene_layer.h"

namespace game::objects {

void MineTerrainObjectDamageReceiver::Describe(engine::Schema<MineTerrainObjectDamageReceiver>& schema) {
    schema.Field("explodeFromDynamicObjects", &MineTerrainObjectDamageReceiver::explodeFromDynamicObjects);
}

// Damage without a living shooter is ignored. Damage from Environment counts only if
// explodeFromDynamicObjects is set; other actor types, AggressiveEnvironment among them, pass
// regardless of the flag.
void MineTerrainObjectDamageReceiver::ApplyDamage(const weapons::DamageData& damageData) {
    const weapons::IShooter* shooter = damageData.shooter.Get();
    if (!shooter) {
        return;
    }
    if (shooter->GetActorType() != ActorType::Environment || explodeFromDynamicObjects) {
        ProcessDamage(shooter->GetActorType());
    }
}

void MineTerrainObject::Describe(engine::Schema<MineTerrainObject>& schema) {
    schema.Base<BaseTerrainObject>()
        .Field("pushReceiver", &MineTerrainObject::pushReceiver)
        .Field("explosionPushController", &MineTerrainObject::explosionPushController)
        .Field("debrisRandomVelocity", &MineTerrainObject::debrisRandomVelocity)
        .Field("debrisTemplates", &MineTerrainObject::debrisTemplates)
        .Field("damageDealer", &MineTerrainObject::damageDealer)
        .Field("damageReceiver", &MineTerrainObject::damageReceiver)
        .Field("mainCollider", &MineTerrainObject::mainCollider)
        .Field("body", &MineTerrainObject::body)
        .Field("blinkingLightController", &MineTerrainObject::blinkingLightController)
        .Field("soundsPlayer", &MineTerrainObject::soundsPlayer)
        .Field("explosion", &MineTerrainObject::explosion)
        .Field("boundsChecker", &MineTerrainObject::boundsChecker)
        .Field("floatingObject", &MineTerrainObject::floatingObject)
        .Field("timerBeforeExplode", &MineTerrainObject::timerBeforeExplode)
        .Field("waterExplosionVfx", &MineTerrainObject::waterExplosionVfx)
        .Field("underwaterExplosionVfx", &MineTerrainObject::underwaterExplosionVfx)
        .Action("DestroyOnOutOfBounds", &MineTerrainObject::DestroyOnOutOfBounds)
        .Action("Explode", &MineTerrainObject::Explode);
}

MineTerrainObject::MineTerrainObject() = default;
MineTerrainObject::~MineTerrainObject() = default;

engine::Vec2 MineTerrainObject::BoundsSize() const {
    return engine::Vec2(mainCollider->GetBounds().size);
}

// The bounds checker, floating object and body are optional. The explosion, damage dealer, sounds
// player, main collider and both receivers are used unchecked and must be set in the template.
void MineTerrainObject::Initialize(arena::LevelFlowEvents& flow, arena::MineTerrainObjectsEvents& mineEvents,
                                   terrain::TerrainEvents& events, engine::SceneObject* root,
                                   const engine::Bounds& levelBounds, terrain::WaterArea& waterArea) {
    BaseTerrainObject::Initialize(root);
    levelFlowEvents = flow;
    mineTerrainObjectsEvents = mineEvents;
    terrainEvents = events;
    currentState = MineState::Idle;
    triggeredByActor = ActorType::None;
    currentActor = ActorType::None;
    explosion->Initialize(terrain::ExplosionData{});

    std::vector<engine::Ref<engine::Collider>> own;
    // Inactive children are included, so a collider that is switched on later is already in the
    // list.
    for (engine::Collider* collider :
         Object().GetComponentsInChildren<engine::Collider>(engine::Inactive::Include)) {
        own.emplace_back(collider);
    }
    damageDealer->Initialize(std::move(own));
    soundsPlayer->Initialize();
    if (boundsChecker) {
        boundsChecker->SetBounds(levelBounds);
    }
    if (floatingObject) {
        floatingObject->Initialize(waterArea, *mainCollider);
    }
    pushReceiver->OnPushRequested.Add(this, &MineTerrainObject::PushReceiver_OnPushRequested);
    damageReceiver->OnDamagedBy.Add(this, &MineTerrainObject::DamageReceiver_OnDamagedBy);
    flow.OnPostTurnStarted.Add(this, &MineTerrainObject::LevelFlowEvents_OnPostTurnStarted);
    flow.OnTurnStarted.Add(this, &MineTerrainObject::LevelFlowEvents_OnTurnStarted);
    if (body) {
        body->OnCollisionEnter.Add(this, &MineTerrainObject::Body_OnCollisionEnter);
    }
    // Comes last: CustomFixedUpdate does nothing without the registration, so it cannot run on a
    // mine that is only half set up.
    registration.Register(*this);
}

// Mirrors the subscriptions of Initialize. Each source is tested because parts may already be gone
// during teardown, and levelFlowEvents is empty when Deinitialize runs a second time.
void MineTerrainObject::Unsubscribe() {
    if (pushReceiver) {
        pushReceiver->OnPushRequested.Remove(this, &MineTerrainObject::PushReceiver_OnPushRequested);
    }
    if (damageReceiver) {
        damageReceiver->OnDamagedBy.Remove(this, &MineTerrainObject::DamageReceiver_OnDamagedBy);
    }
    if (levelFlowEvents) {
        levelFlowEvents->OnPostTurnStarted.Remove(this,
                                                  &MineTerrainObject::LevelFlowEvents_OnPostTurnStarted);
        levelFlowEvents->OnTurnStarted.Remove(this, &MineTerrainObject::LevelFlowEvents_OnTurnStarted);
    }
    if (body) {
        body->OnCollisionEnter.Remove(this, &MineTerrainObject::Body_OnCollisionEnter);
    }
}

void MineTerrainObject::Deinitialize(bool killVfx) {
    registration.Unregister(*this);
    if (explosion) {
        explosion->Deinitialize();
    }
    if (soundsPlayer) {
        soundsPlayer->Deinitialize();
    }
    if (blinkingLightController) {
        blinkingLightController->Deinitialize();
    }
    if (floatingObject) {
        floatingObject->Deinitialize();
    }
    Unsubscribe();
    // Must follow Unsubscribe, which still needs it to remove the two turn handlers.
    levelFlowEvents = nullptr;
    // A burning fuse would otherwise call Explode on a mine that has left play.
    explosionTimer.Kill();
    // Set even for a mine that never blew up. In this state Explode, collisions and damage are all
    // ignored, so a late call has no effect.
    currentState = MineState::Exploded;
    BaseTerrainObject::Deinitialize(killVfx);
}

void MineTerrainObject::CustomFixedUpdate(float fixedDeltaTime) {
    if (!registration) {
        return;
    }
    if (floatingObject) {
        floatingObject->CustomUpdate(fixedDeltaTime);
    }
    if (boundsChecker) {
        boundsChecker->CustomFixedUpdate(fixedDeltaTime);
    }
}

// Arms the mine and records whose turn events will set it off. AggressiveEnvironment is replaced
// by the actor whose turn it is: if such damage comes while actor A is acting, the mine counts as
// triggered by A. Otherwise the turn handlers, which compare against a vehicle's actor type, would
// be waiting for the wrong one.
void MineTerrainObject::TriggerByActor(ActorType actor) {
    if (actor == ActorType::AggressiveEnvironment) {
        actor = currentActor;
    }
    currentState = MineState::Triggered;
    triggeredByActor = actor;
    if (blinkingLightController) {
        blinkingLightController->StartBlinking();
    }
    if (mineTerrainObjectsEvents) {
        mineTerrainObjectsEvents->TriggerMine(*this);
    }
}

// The collider that was touched may be just a part of a vehicle; its reporter leads to the vehicle
// itself. Without a reporter or a vehicle behind it, nothing is armed and triggeredByActor keeps
// its value.
void MineTerrainObject::TriggerByVehicle(engine::SceneObject& triggeredBy) {
    const auto* reporter = triggeredBy.GetComponent<arena::CollisionReporter2D>();
    if (const auto* vehicle = reporter ? reporter->TargetAs<vehicles::VehicleController>() : nullptr) {
        TriggerByActor(vehicle->GetActorType());
    }
}

void MineTerrainObject::TriggerAndExplode(engine::SceneObject& triggeredBy) {
    TriggerByVehicle(triggeredBy);
    // Has to follow TriggerByVehicle, which sets the state back to Triggered. The fuse is lit even
    // if no vehicle was found.
    currentState = MineState::GoingToExplode;
    // A later touch re-arms the mine, but the first fuse still fires.
    if (!explosionTimer.IsActive()) {
        // With a fuse of 2, touches at 0 and 1 give a blast at 2, not 3. It can come sooner, as
        // the post-turn handler also explodes a mine in this state.
        explosionTimer = engine::DelayedCall(this, timerBeforeExplode, {this, &MineTerrainObject::Explode});
    }
}

// Called by the fuse, by the post-turn handler or as a schema action. The state check makes every
// call after the first do nothing.
void MineTerrainObject::Explode() {
    if (currentState == MineState::Exploded) {
        return;
    }
    // When the turn events got here first, the fuse is still running and has to be stopped.
    explosionTimer.Kill();
    const engine::Vec2 position = Object().Position2();
    currentState = MineState::Exploded;  // Mines caught in its own blast must not set it off again.
    soundsPlayer->PlaySound(MineTerrainObjectSoundsIds::Explode_Sound);
    damageDealer->ApplyDamage(position);
    RequestExplosion.Raise(*explosion);
    PerformDestroyActions(position);
    CreateDestroyVfx(position);
    // Comes after the blast, debris and effects, because the listener deinitializes the mine and
    // switches it off. mineTerrainObjectsEvents is not cleared by Deinitialize, so the event below
    // can still be sent.
    DispatchOnReadyToDestroy();
    if (mineTerrainObjectsEvents) {
        mineTerrainObjectsEvents->ExplodeMine(*this);
    }
}

void MineTerrainObject::PerformDestroyActions(engine::Vec2 position) {
    ThrowDebris(terrainEvents.Get(), debrisTemplates, position, debrisRandomVelocity);
}

// Adds a water effect to the base one when the mine is afloat, chosen by whether it lies under the
// surface. On dry land, or with no template set for the case, the base effect stands alone.
void MineTerrainObject::CreateDestroyVfx(engine::Vec2 position) {
    BaseTerrainObject::CreateDestroyVfx(position);
    if (!floatingObject || !floatingObject->IsFloating()) {
        return;
    }
    const engine::Template<media::ParticleSystemWrapper>& effect =
        floatingObject->IsUnderwater() ? underwaterExplosionVfx : waterExplosionVfx;
    if (!effect) {
        return;
    }
    media::EffectHandle spawned = services::CachedServices::ParticleSystemsManager()->Spawn(
        effect, VfxRoot(), services::PoolHolder::GameplayPool());
    if (media::ParticleSystemWrapper* wrapper = spawned.Get()) {
        wrapper->Object().SetPosition(
            engine::Vec3(position, arena::AnchorsContainer::GetPositionZ(vfxAnchor)));
    }
}

// Only an idle mine reacts, so further hits do not change the actor it waits for.
void MineTerrainObject::DamageReceiver_OnDamagedBy(ActorType actor) {
    if (currentState == MineState::Idle) {
        TriggerByActor(actor);
    }
}

void MineTerrainObject::PushReceiver_OnPushRequested(float pushForce, engine::Vec2 hitPoint,
                                                     float pushForceFraction) {
    if (explosionPushController) {
        explosionPushController->Push(pushForce, hitPoint, pushForceFraction);
    }
}

void MineTerrainObject::Body_OnCollisionEnter(const engine::Collision& collision) {
    engine::Collider* other = collision.other.Get();
    // The other collider may be gone by the time the contact is handled, and an exploded mine must
    // not light a new fuse.
    if (!other || currentState == MineState::Exploded) {
        return;
    }
    if (framework::CustomDebug::Enable()) {
        framework::CustomDebug::Log(Object().Name() + " collided with " + other->Object().Name());
    }
    if (services::IsShooterLayer(other->Object())) {
        TriggerAndExplode(other->Object());
    } else if (services::IsKillingZoneLayer(other->Object())) {
        // Sunk to the seabed: it leaves quietly, with no blast and no event.
        DispatchOnReadyToDestroy();
    }
}

// Moves a mine armed by damage one step on when its actor's next turn begins, so that the
// post-turn event of that turn sets it off.
void MineTerrainObject::LevelFlowEvents_OnTurnStarted(level::Team& team) {
    const level::VehicleEntity* acting = team.ActingVehicleEntity();
    currentActor = acting ? acting->GetActorType() : ActorType::None;
    if (currentState == MineState::Triggered && triggeredByActor == currentActor) {
        currentState = MineState::GoingToExplode;
    }
}

// Events for other actors are passed over. If A's shot arms the mine during A's turn, A's
// post-turn event moves it to GoingToExplode and A's next one explodes it. If it is armed after
// that event, A's next turn start makes the first step, and the blast still comes with the
// post-turn event that follows.
void MineTerrainObject::LevelFlowEvents_OnPostTurnStarted(level::VehicleEntity* vehicle) {
    if (!vehicle || vehicle->GetActorType() != triggeredByActor) {
        return;
    }
    if (currentState == MineState::GoingToExplode) {
        Explode();
    } else if (currentState == MineState::Triggered) {
        currentState = MineState::GoingToExplode;
    }
}

}  // namespace game::objects
