/*
 * Gives terrain objects their shared behaviour: destruction effects and debris, overlap tests,
 * contact with lasting zones, and sounds by key. For collisions, each physics step runs
 * CustomFixedUpdate, which has the derived class fill a list of overlapping colliders, takes out
 * the ignored ones in FilterResults and raises enter and exit events. The derived classes differ
 * only in the shape they test and the size they report. The zone classes keep plain pointers to
 * the zones that reach an object and raise an event on contact.
 */
#include "game/battle/objects/terrain_object.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/scene/schema.h"
#include "game/battle/terrain/terrain_events.h"
#include "game/media/particle_systems_manager.h"
#include "game/media/sound_manager.h"
#include "game/services/cached_services.h"
#include "game/services/object_creator.h"

namespace game::objects {

void BaseTerrainObject::Describe(engine::Schema<BaseTerrainObject>& schema) {
    schema.Field("destroyVfxTemplate", &BaseTerrainObject::destroyVfxTemplate)
        .Field("destroySound", &BaseTerrainObject::destroySound)
        .Field("mainAnchor", &BaseTerrainObject::mainAnchor)
        .Field("vfxAnchor", &BaseTerrainObject::vfxAnchor);
}

void ThrowDebris(terrain::TerrainEvents* events,
                 const std::vector<engine::Template<terrain::IDebris>>& templates, engine::Vec2 position,
                 engine::Vec2 randomVelocity) {
    if (!events) {
        return;
    }
    for (const engine::Template<terrain::IDebris>& debris : templates) {
        // Each piece draws its own velocity. With a limit of (3, 5), x falls between -3 and 3 and
        // y between 0 and 5, so nothing is thrown downwards.
        const engine::Vec2 velocity{engine::Random().Range(-randomVelocity.x, randomVelocity.x),
                                    engine::Random().Range(0.f, randomVelocity.y)};
        events->RequestDebrisSpawn({debris, position, velocity});
    }
}

// With killVfx false, a running effect is left to itself. The handle is dropped either way, so a
// second call finds nothing to kill.
void BaseTerrainObject::Deinitialize(bool killVfx) {
    if (killVfx && destroyVfx) {
        if (auto manager = services::CachedServices::ParticleSystemsManager()) {
            manager->Kill(destroyVfx);
        }
    }
    destroyVfx = {};
}

void BaseTerrainObject::CreateDestroyVfx(engine::Vec2 position) {
    // The sound does not depend on the effect: an object without an effect template still plays
    // it.
    if (destroySound) {
        media::PlayIfPresent(destroySound);
    }
    if (!destroyVfxTemplate) {
        return;
    }
    auto manager = services::CachedServices::ParticleSystemsManager();
    destroyVfx = manager->Spawn(destroyVfxTemplate, vfxRoot.Get(), services::PoolHolder::GameplayPool());
    // The position given is flat, so the depth comes from vfxAnchor. The handle may yield no
    // effect, in which case there is nothing to place.
    if (media::ParticleSystemWrapper* effect = destroyVfx.Get()) {
        effect->Object().SetPosition(
            engine::Vec3(position, arena::AnchorsContainer::GetPositionZ(vfxAnchor)));
    }
}

void TerrainObjectCollision::Describe(engine::Schema<TerrainObjectCollision>& schema) {
    schema.Field("contactFilter", &TerrainObjectCollision::contactFilter);
}

void TerrainObjectCollision::Initialize() {
    collisionResults.clear();
    collidersToIgnore.clear();
    registration.Register(*this);
}

// The ignored colliders are forgotten without raising OnCollisionExit, so a listener waiting for
// an exit is not told of this.
void TerrainObjectCollision::Deinitialize() {
    registration.Unregister(*this);
    collisionResults.clear();
    collidersToIgnore.clear();
}

void TerrainObjectCollision::CustomFixedUpdate(float) {
    if (Object().IsDoomed() || !registration) {
        return;
    }
    CheckCollisions(contactFilter, collisionResults);
    // The filter has to run even when nothing overlaps, because it is also what notices broken
    // contacts. Listeners are handed the member list itself, which Deinitialize clears, so they
    // need to finish reading it before any teardown.
    if (FilterResults(collisionResults) > 0) {
        OnCollisionEnter.Raise(collisionResults);
    }
}

void TerrainObjectCollision::IgnoreColliderUntilContactBreak(engine::Collider& collider) {
    // A collider is kept once only; listed twice, it would have its exit announced twice.
    if (std::ranges::find(collidersToIgnore, engine::Ref<engine::Collider>(&collider)) ==
        collidersToIgnore.end()) {
        collidersToIgnore.emplace_back(&collider);
    }
}

// Moves the ignored colliders out of the results and ends the ignoring of those no longer touched.
// Say A and B are ignored and the step finds B and C: B moves to stillTouching, and since 1 is
// less than 2, A is taken off the ignored list and its exit raised. C alone remains, so the result
// is 1.
int TerrainObjectCollision::FilterResults(Colliders& results) {
    const auto isIgnored = [this](const engine::Ref<engine::Collider>& collider) {
        return std::ranges::find(collidersToIgnore, collider) != collidersToIgnore.end();
    };
    Colliders stillTouching;
    std::erase_if(results, [&](const engine::Ref<engine::Collider>& collider) {
        // An empty reference is not looked up and stays among the results, so a listener has to
        // check for one.
        if (!collider || !isIgnored(collider)) {
            return false;
        }
        stillTouching.push_back(collider);
        return true;
    });
    if (stillTouching.size() < collidersToIgnore.size()) {
        // Exits are collected first and raised only after the erase, so a listener that ignores
        // another collider or resets the list does not change it while it is being walked.
        Colliders gone;
        std::erase_if(collidersToIgnore, [&](const engine::Ref<engine::Collider>& collider) {
            if (std::ranges::find(stillTouching, collider) != stillTouching.end()) {
                return false;
            }
            gone.push_back(collider);
            return true;
        });
        for (const engine::Ref<engine::Collider>& collider : gone) {
            // One that has died since is gone without a word.
            if (collider) {
                OnCollisionExit.Raise(*collider);
            }
        }
    }
    return static_cast<int>(results.size());
}

void TerrainObjectBoxCollision::Describe(engine::Schema<TerrainObjectBoxCollision>& schema) {
    schema.Base<TerrainObjectCollision>().Field("boxCollider", &TerrainObjectBoxCollision::boxCollider);
}

engine::Vec2 TerrainObjectBoxCollision::BoundsSize() const {
    return boxCollider->Size();
}

int TerrainObjectBoxCollision::CheckCollisions(const engine::ContactFilter& filter, Colliders& results) {
    return engine::GetPhysics().OverlapBox(Object().Position2() + boxCollider->Offset(), boxCollider->Size(),
                                           0, filter, results);
}

void TerrainObjectContactBoxCollision::Describe(engine::Schema<TerrainObjectContactBoxCollision>& schema) {
    schema.Base<TerrainObjectCollision>()
        .Field("boxCollider", &TerrainObjectContactBoxCollision::boxCollider)
        .Field("spread", &TerrainObjectContactBoxCollision::spread);
}

// The spread is left out, so it widens the contact test without changing the size reported for
// spacing.
engine::Vec2 TerrainObjectContactBoxCollision::BoundsSize() const {
    return boxCollider->Size();
}

int TerrainObjectContactBoxCollision::CheckCollisions(const engine::ContactFilter& filter,
                                                      Colliders& results) {
    // The spread is added to the whole width and height: a 2 by 1 box with a spread of 0.2 is
    // tested as 2.2 by 1.2, which reaches 0.1 beyond each edge.
    return engine::GetPhysics().OverlapBox(Object().Position2() + boxCollider->Offset(),
                                           boxCollider->Size() + engine::Vec2(spread), Object().Rotation(),
                                           filter, results);
}

void CircleTerrainObjectCollision::Describe(engine::Schema<CircleTerrainObjectCollision>& schema) {
    schema.Base<TerrainObjectCollision>().Field("circleCollider",
                                                &CircleTerrainObjectCollision::circleCollider);
}

engine::Vec2 CircleTerrainObjectCollision::BoundsSize() const {
    // The bounds are the square around the circle: a radius of 1.5 gives 3 by 3.
    return engine::Vec2(2 * circleCollider->Radius());
}

int CircleTerrainObjectCollision::CheckCollisions(const engine::ContactFilter& filter, Colliders& results) {
    return engine::GetPhysics().OverlapCircle(Object().Position2() + circleCollider->Offset(),
                                              circleCollider->Radius(), filter, results);
}

// The zones are pointed to, not owned, so only the pointers are dropped and no event is raised.
void AffectableCircle::Deinitialize() {
    currentDamageAffects.clear();
    currentColdAffect = nullptr;
    currentFrostAffect = nullptr;
}

weapons::IDamageAffect* AffectableCircle::FirstOfType(AffectType type) const {
    auto found = std::ranges::find_if(currentDamageAffects, [type](const weapons::IDamageAffect* affect) {
        return affect->GetAffectType() == type;
    });
    return found != currentDamageAffects.end() ? *found : nullptr;
}

// The radius sets the size the zones see, twice its value each way. The receiver is kept by
// address, so it has to live as long as it can be asked for.
void AffectableTerrainObject::Initialize(float affectRadius, weapons::IDamageReceiver& receiver) {
    radius = affectRadius;
    damageReceiver = &receiver;
    currentDamageAffects.clear();
}

void AffectableTerrainObject::SetColdAffected(weapons::ColdAffectZone& affect) {
    currentColdAffect = &affect;
    OnAffectContacted.Raise();
}

void AffectableTerrainObject::SetFrostAffected(weapons::FrostAffect* affect) {
    currentFrostAffect = affect;
    OnAffectContacted.Raise();
}

void AffectableTerrainObject::SetDamageAffected(weapons::IDamageAffect& affect) {
    // Arrival order is kept, and FirstOfType depends on it.
    currentDamageAffects.push_back(&affect);
    OnAffectContacted.Raise();
}

// Removes one zone, the earliest of that type. If two of the same type reach the object, the later
// one stays and becomes the first. With none of that type, nothing happens.
void AffectableTerrainObject::StopCurrentDamageAffect(AffectType type) {
    if (weapons::IDamageAffect* affect = FirstOfType(type)) {
        currentDamageAffects.erase(std::ranges::find(currentDamageAffects, affect));
    }
}

void TerrainObjectSoundsPlayer::Describe(engine::Schema<TerrainObjectSoundsPlayer>& schema) {
    schema.Field("sounds", &TerrainObjectSoundsPlayer::sounds);
}

// The player types for mines, barrels, animals and boxes add nothing of their own, so they are all
// set up through here.
void TerrainObjectSoundsPlayer::Initialize() {
    SoundConfigsPlayer::Initialize();
    SetSoundsDictionary(sounds);
}

}  // namespace game::objects
