#pragma once

#include <stdexcept>
#include <vector>

#include "engine/core/event.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/battle/arena/anchors_container.h"
#include "game/battle/arena/updater_registration.h"
#include "game/battle/weapons/affects/affect_contracts.h"
#include "game/media/particle_system_wrapper.h"
#include "game/media/sound_players.h"
#include "game/services/updater_service.h"

namespace engine {
class BoxCollider;
class CircleCollider;
}  // namespace engine

namespace game::terrain {
class IDebris;
class TerrainEvents;
}  // namespace game::terrain

namespace game::weapons {
class IDamageReceiver;
}

namespace game::objects {

// clang-format off
struct TerrainObjectException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

// The base of everything that stands on the ground apart from ships and shells: animals, mines, barrels,
// props, graves and supply boxes. An object plays its own destruction and then raises OnReadyToDestroy;
// whoever made it releases it from there, never the object itself.
class BaseTerrainObject : public engine::Component {
public:
    engine::Event<BaseTerrainObject&> OnReadyToDestroy;

    static void Describe(engine::Schema<BaseTerrainObject>& schema);

    // Width and height in world units, for spacing objects apart.
    virtual engine::Vec2 BoundsSize() const = 0;
    // Releases what the object holds. Safe to repeat: the owner calls it again at teardown.
    virtual void Deinitialize(bool killVfx);
    virtual void PerformDestroyActions(engine::Vec2 position) {}
    // The destroy effect, and the sound of the object breaking with it.
    virtual void CreateDestroyVfx(engine::Vec2 position);

    void Initialize(engine::SceneObject* root) { vfxRoot = root; }
    void DispatchOnReadyToDestroy() { OnReadyToDestroy.Raise(*this); }

    arena::AnchorType MainAnchor() const { return mainAnchor; }
    arena::AnchorType VfxAnchor() const { return vfxAnchor; }
    engine::SceneObject* VfxRoot() const { return vfxRoot.Get(); }

protected:
    engine::Template<media::ParticleSystemWrapper> destroyVfxTemplate;
    // Played with the destroy effect: splinters for a prop. Left empty by objects that sound their own end.
    engine::Asset<media::SoundConfig> destroySound;
    arena::AnchorType mainAnchor = arena::AnchorType::UnderVehicle;
    arena::AnchorType vfxAnchor = arena::AnchorType::UnderVehicle;
    media::EffectHandle destroyVfx;
    engine::Ref<engine::SceneObject> vfxRoot;
};

// Asks the terrain for one piece of each template at `position`, each thrown at a random velocity of up to
// `randomVelocity.x` world units a second either way and up to `randomVelocity.y` upwards. Without events,
// nothing is thrown.
void ThrowDebris(terrain::TerrainEvents* events,
                 const std::vector<engine::Template<terrain::IDebris>>& templates, engine::Vec2 position,
                 engine::Vec2 randomVelocity);

// Reports, at every physics step, the colliders that overlap the object and are not being ignored. A listener
// that wants one reaction per contact ignores the collider it handled until that contact breaks.
class TerrainObjectCollision : public engine::Component, public services::IFixedUpdatable {
public:
    using Colliders = std::vector<engine::Ref<engine::Collider>>;

    engine::Event<const Colliders&> OnCollisionEnter;
    engine::Event<engine::Collider&> OnCollisionExit;

    static void Describe(engine::Schema<TerrainObjectCollision>& schema);

    // Also forgets what it was ignoring. Calling it again does not test the object twice a step.
    void Initialize();
    void Deinitialize();
    void IgnoreColliderUntilContactBreak(engine::Collider& collider);
    void ResetIgnoredColliders() { collidersToIgnore.clear(); }

    void CustomFixedUpdate(float fixedDeltaTime) override;
    virtual engine::Vec2 BoundsSize() const = 0;

protected:
    virtual int CheckCollisions(const engine::ContactFilter& filter, Colliders& results) = 0;
    int FilterResults(Colliders& results);

    engine::ContactFilter contactFilter;

private:
    Colliders collisionResults;
    // Small lists kept in the order of contact, so that exits are announced in a fixed order.
    Colliders collidersToIgnore;
    arena::UpdaterRegistration registration;
};

// The box of the object's box collider, unturned.
class TerrainObjectBoxCollision : public TerrainObjectCollision {
public:
    static void Describe(engine::Schema<TerrainObjectBoxCollision>& schema);
    engine::Vec2 BoundsSize() const override;

protected:
    int CheckCollisions(const engine::ContactFilter& filter, Colliders& results) override;

    engine::Ref<engine::BoxCollider> boxCollider;
};

// A box a little larger than the collider, turned with the object.
class TerrainObjectContactBoxCollision final : public TerrainObjectCollision {
public:
    static void Describe(engine::Schema<TerrainObjectContactBoxCollision>& schema);
    engine::Vec2 BoundsSize() const override;

private:
    int CheckCollisions(const engine::ContactFilter& filter, Colliders& results) override;

    engine::Ref<engine::BoxCollider> boxCollider;
    float spread = 0;  // Added to both sides of the size.
};

// The circle of the object's circle collider.
class CircleTerrainObjectCollision final : public TerrainObjectCollision {
public:
    static void Describe(engine::Schema<CircleTerrainObjectCollision>& schema);
    engine::Vec2 BoundsSize() const override;

private:
    int CheckCollisions(const engine::ContactFilter& filter, Colliders& results) override;

    engine::Ref<engine::CircleCollider> circleCollider;
};

// A circle of a terrain object's, as the lasting zones see it: always open to them, with no memory from one
// act to the next. It holds the zones that reach it now; what a contact means is the derived class's.
class AffectableCircle : public engine::Component,
                         public weapons::IFireAffectable,
                         public weapons::IRadiationAffectable,
                         public weapons::IColdAffectable,
                         public weapons::IFrostAffectable {
public:
    // Drops every zone.
    void Deinitialize();
    void UpdateState() { OnAffectStateChanged.Raise(*this); }

    engine::Vec2 WorldPosition2D() const override { return Object().Position2(); }
    float SizeX() const override { return 2 * radius; }
    engine::Vec2 Size() const override { return engine::Vec2(2 * radius); }
    bool CanBeAffected() const override { return true; }
    bool IsAffectingByType(AffectType) const override { return false; }
    void SetIsAffectingByType(AffectType, bool) override {}
    void SetAffectedInCurrentActByType(AffectType) override {}
    bool IsAffectedInCurrentActByType(AffectType) const override { return false; }
    void ResetAffectMemory() override {}

    bool IsColdAffected() const override { return false; }
    weapons::ColdAffectZone* CurrentColdAffect() const override { return currentColdAffect; }
    bool IsFrostAffected() const override { return false; }
    weapons::FrostAffect* CurrentFrostAffect() const override { return currentFrostAffect; }
    void StopCurrentFrostAffect() override { currentFrostAffect = nullptr; }
    const std::vector<weapons::IDamageAffect*>& CurrentDamageAffects() const override {
        return currentDamageAffects;
    }

protected:
    // The first of the damage zones of that type, in the order they arrived.
    weapons::IDamageAffect* FirstOfType(AffectType type) const;

    float radius = 0;
    weapons::ColdAffectZone* currentColdAffect = nullptr;
    weapons::FrostAffect* currentFrostAffect = nullptr;
    std::vector<weapons::IDamageAffect*> currentDamageAffects;
};

// How the lasting zones see an animal: any zone that reaches it is a contact, and nothing of a zone's own
// bookkeeping is kept here.
class AffectableTerrainObject final : public AffectableCircle {
public:
    engine::Event<> OnAffectContacted;

    void Initialize(float affectRadius, weapons::IDamageReceiver& receiver);

    void SetColdAffected(weapons::ColdAffectZone& affect) override;
    void StopCurrentColdAffect() override { currentColdAffect = nullptr; }
    void SetFrostAffected(weapons::FrostAffect* affect) override;
    weapons::IDamageReceiver* DamageReceiver() const override { return damageReceiver; }
    void SetDamageAffected(weapons::IDamageAffect& affect) override;
    void StopCurrentDamageAffect(AffectType type) override;

private:
    weapons::IDamageReceiver* damageReceiver = nullptr;  // A sibling component.
};

// The battle's hub of destroyed animals and static props, which the experience observer counts.
class TerrainObjectEvents final : public engine::Owner {
public:
    engine::Event<> OnAnimalDestroyed;
    engine::Event<> OnStaticObjectDestroyed;

    void DestroyAnimal() { OnAnimalDestroyed.Raise(); }
    void DestroyStaticObject() { OnStaticObjectDestroyed.Raise(); }
};

// The sounds of a terrain object by key; templates list them as { "id": ..., "soundConfigs": [...] }.
class TerrainObjectSoundsPlayer : public media::SoundConfigsPlayer {
public:
    static void Describe(engine::Schema<TerrainObjectSoundsPlayer>& schema);

    void Initialize() override;

private:
    std::vector<media::SoundEntry> sounds;
};

// The keys by which each kind of object plays its sounds; these are the mine's.
struct MineTerrainObjectSoundsIds {
    static constexpr auto Explode_Sound = "Explode_Sound";
};
// The barrel's sound keys.
struct ExplosiveBarrelSoundsIds {
    static constexpr auto Explode_Sounds = "Explode_Sound";
};
// An animal's sound keys.
struct AnimalSoundIds {
    static constexpr auto Death = "Death";
};
// A supply box's sound keys.
struct BonusBoxSoundsIds {
    static constexpr auto Drop_Sound = "Drop_Sound";
    static constexpr auto Collect_Sound = "Collect_Sound";
};

// One type for each kind of object, so that an object's field names the player it takes.
class MineTerrainObjectSoundsPlayer final : public TerrainObjectSoundsPlayer {};
class ExplosiveBarrelSoundsPlayer final : public TerrainObjectSoundsPlayer {};
class AnimalSoundsPlayer final : public TerrainObjectSoundsPlayer {};
class BonusBoxSoundsPlayer final : public TerrainObjectSoundsPlayer {};

}  // namespace game::objects
