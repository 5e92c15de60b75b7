#pragma once

#include <string>
#include <vector>

#include "engine/scene/template.h"
#include "game/battle/arena/updater_registration.h"
#include "game/battle/objects/terrain_object.h"
#include "game/battle/objects/terrain_object_damage.h"
#include "game/battle/weapons/combatants.h"
#include "game/battle/weapons/damage/damage.h"

namespace engine {
class RigidBody;
struct Collision;
}  // namespace engine

namespace game::arena {
class DynamicTerrainObjectsEvents;
}  // namespace game::arena

namespace game::terrain {
class FloatingDynamicObject;
class IDebris;
class MotionInterpreter;
class TerrainEvents;
class WaterArea;
}  // namespace game::terrain

namespace game::objects {

class TerrainObjectDamageReceiver;
class TerrainObjectDynamicPushController;
class TerrainObjectJumpController;
class TerrainObjectPushReceiver;
class TerrainObjectStaticMotionController;

// Who a prop's blow is from: the plain environment, under the prop's own damage id. It has no collider.
class DynamicTerrainObjectShooter final : public EnvironmentShooter<ActorType::Environment> {};

// The record of a prop's blow on a ship: from the prop's shooter, under the dealer's damage id.
class DynamicTerrainObjectDamageDataFactory final : public weapons::IDamageDataFactory {
public:
    DynamicTerrainObjectDamageDataFactory(std::string damageDealerName,
                                          engine::Ref<DynamicTerrainObjectShooter> shooter)
        : damageDealerName(std::move(damageDealerName)), shooter(std::move(shooter)) {}

    weapons::DamageData CreateDamageData(int clampedDamage, int fullDamage) const override;

private:
    std::string damageDealerName;
    engine::Ref<DynamicTerrainObjectShooter> shooter;
};

// A prop's durability. Hard landings wear it down by the impulse, between two bounds.
class DynamicTerrainObjectDamageReceiver final : public engine::Component, public weapons::IDamageReceiver {
public:
    engine::Event<> OnDamaged;

    static void Describe(engine::Schema<DynamicTerrainObjectDamageReceiver>& schema);

    bool IsEmptyHealthPoints() const override { return durability == 0; }
    int CurrentHealthPoints() const override { return durability; }
    void ApplyDamage(const weapons::DamageData& damageData) override;
    void ApplyFatalDamage() override;
    void ProcessDamage() { OnDamaged.Raise(); }
    // `velocity` is the squared speed of the impact.
    void ApplyDamageFromFallingIfPossible(float mass, float velocity);

private:
    int durability = 3;
    float minimalImpulseToReceiveDamage = 200;
    float maximalImpulseToReceiveDamage = 2000;
    float maximalDamage = 3;
};

// What a prop does to a ship it crashes into, by the impulse of the crash.
class DynamicTerrainObjectDamageDealer final : public engine::Component, public weapons::BasicDamageDealer {
public:
    static void Describe(engine::Schema<DynamicTerrainObjectDamageDealer>& schema);

    void ApplyDamageFromFallingIfPossible(engine::Collider& shooterCollider, float mass, float velocity);
    void ApplyDamage(engine::Collider& shooterCollider, int damage);

private:
    std::string damageDealerName = "prop";
    int maximalDamage = 40;
    float minimalImpulseToDamage = 200;
    float maximalImpulseToDamage = 3000;
    engine::Ref<DynamicTerrainObjectShooter> shooter;
};

// What an object with a body of its own keeps while it is in a battle: the terrain's events, which take its
// debris, and the sea that it may float on. Both are dropped when it is deinitialized.
class BaseDynamicTerrainObject : public BaseTerrainObject {
public:
    static void Describe(engine::Schema<BaseDynamicTerrainObject>& schema);

    void Deinitialize(bool killVfx) override;

    terrain::TerrainEvents* TerrainEvents() const;
    void SetTerrainEvents(terrain::TerrainEvents* events);
    terrain::WaterArea* WaterArea() const;
    void SetWaterArea(terrain::WaterArea* area);

private:
    engine::Ref<terrain::TerrainEvents> terrainEvents;
    engine::Ref<terrain::WaterArea> waterArea;
};

// A prop with a body, laid by hand in a battlefield's template: blasts throw it, it floats, it wears out on
// hard landings and hits, and it breaks on a ship, hurting it.
class DynamicTerrainObject final : public BaseDynamicTerrainObject, public services::IFixedUpdatable {
public:
    static void Describe(engine::Schema<DynamicTerrainObject>& schema);

    void Initialize(terrain::TerrainEvents& terrainEvents, arena::DynamicTerrainObjectsEvents& propEvents,
                    engine::SceneObject* vfxRoot, terrain::WaterArea& waterArea);
    void Deinitialize(bool killVfx) override;
    engine::Vec2 BoundsSize() const override;
    void CustomFixedUpdate(float fixedDeltaTime) override;
    void PerformDestroyActions(engine::Vec2 position) override;
    void SelfDestroy();

private:
    void DamageReceiver_OnDamaged();
    void PushReceiver_OnPushRequested(float pushForce, engine::Vec2 hitPoint, float pushForceFraction);
    void HandleBodyCollisionEnter(const engine::Collision& collision);

    engine::Ref<DynamicTerrainObjectDamageReceiver> damageReceiver;
    engine::Ref<TerrainObjectPushReceiver> pushReceiver;
    engine::Ref<TerrainObjectDynamicPushController> explosionPushController;
    // World units a second: each piece flies at up to x either way and up to y upwards.
    engine::Vec2 debrisRandomVelocity{8, 16};
    std::vector<engine::Template<terrain::IDebris>> debrisTemplates;
    engine::Ref<DynamicTerrainObjectDamageDealer> damageDealer;
    engine::Ref<engine::RigidBody> dynamicBody;
    engine::Ref<engine::Collider> mainCollider;
    engine::Ref<terrain::FloatingDynamicObject> floatingObject;

    engine::Ref<arena::DynamicTerrainObjectsEvents> dynamicTerrainObjectsEvents;
    arena::UpdaterRegistration registration;
    bool destroyed = false;
};

// A prop that sits on the ground surface: the foliage that a battle scatters at its start. A blast or a
// crater that tips it over too far breaks it, and a ship sailing into it fast may.
class StaticTerrainObject final : public BaseTerrainObject {
public:
    static void Describe(engine::Schema<StaticTerrainObject>& schema);

    void Initialize(engine::Vec2 chunkTf, terrain::TerrainEvents& terrainEvents,
                    terrain::MotionInterpreter& motionInterpreter, engine::SceneObject* vfxRoot,
                    float maxSlopeAngle);
    void Deinitialize(bool killVfx) override;
    engine::Vec2 BoundsSize() const override;
    void PerformDestroyActions(engine::Vec2 position) override;

private:
    void Break();
    void CheckSlopeAngle();
    void Collision_OnCollisionEnter(const TerrainObjectCollision::Colliders& colliders);
    // The motion of the first collider whose target moves along the ground, a ship's or an animal's; that
    // collider is ignored until its contact breaks. Null when none does.
    terrain::ITerrainMotion* ExtractTerrainMotion(const TerrainObjectCollision::Colliders& colliders);
    void PushReceiver_OnPushRequested(float pushForce, engine::Vec2 hitPoint, float pushForceFraction);

    engine::Ref<engine::SceneObject> skin;
    engine::Ref<TerrainObjectStaticMotionController> motion;
    engine::Ref<TerrainObjectCollision> collision;
    engine::Ref<TerrainObjectDamageReceiver> damageReceiver;
    engine::Ref<TerrainObjectPushReceiver> pushReceiver;
    engine::Ref<TerrainObjectJumpController> explosionJumpController;
    // World units a second: each piece flies at up to x either way and up to y upwards.
    engine::Vec2 debrisRandomVelocity{6, 12};
    std::vector<engine::Template<terrain::IDebris>> debrisTemplates;
    float destroyChanceAfterTankCollision = 0.5f;
    float collidingTankSpeedToDestroy = 10;  // World units a second.
    float maxSlopeAngle = 30;                // Degrees from straight up, exclusive.
    engine::Ref<terrain::TerrainEvents> terrainEvents;
};

}  // namespace game::objects
