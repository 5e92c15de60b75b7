#pragma once

#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "game/battle/weapons/collision/collision_detection_filter.h"
#include "game/battle/weapons/combatants.h"
#include "game/battle/weapons/damage/damage.h"
#include "game/enums.h"

namespace game::objects {

// The shooter that a terrain object's blow or blast counts as: one side of the environment, standing where
// the object stands, with no motion and nothing to play when it fires. Its collider is the template's, if
// the template sets one.
template <ActorType Actor>
class EnvironmentShooter : public engine::Component, public weapons::IShooter {
public:
    ActorType GetActorType() const override { return Actor; }
    engine::SceneObject& SceneTransform() const override { return Object(); }
    engine::Collider* GetCollider() const override { return collider.Get(); }
    terrain::ITerrainMotion* Motion() const override { return nullptr; }
    void PlayShootAnimation() override {}

protected:
    engine::Ref<engine::Collider> collider;
};

// Who a mine's or a barrel's blast is from: the aggressive environment.
class MineTerrainObjectShooter final : public EnvironmentShooter<ActorType::AggressiveEnvironment> {
public:
    static void Describe(engine::Schema<MineTerrainObjectShooter>& schema);
};

// The record of each hit of a mine's or a barrel's blast: from the blast's shooter, under the damage id
// "mine". The shooter is the dealer's own, on its template, so every hit of one blast names the same.
class MineTerrainObjectDamageDataFactory final : public weapons::IDamageDataFactory {
public:
    static constexpr auto MineDamageDealerName = "mine";

    explicit MineTerrainObjectDamageDataFactory(engine::Ref<MineTerrainObjectShooter> shooter)
        : shooter(std::move(shooter)) {}

    weapons::DamageData CreateDamageData(int clampedDamage, int fullDamage) const override;

private:
    engine::Ref<MineTerrainObjectShooter> shooter;
};

// The blast of a mine or a barrel: it hurts and pushes what is in its radius, less towards its edge. Only
// colliders with a collision reporter count, each reporter's target once per collider.
class TerrainObjectDamageDealer final : public engine::Component, public weapons::BasicDamageDealer {
public:
    static void Describe(engine::Schema<TerrainObjectDamageDealer>& schema);

    // The owner's own colliders, which its blast leaves alone.
    void Initialize(std::vector<engine::Ref<engine::Collider>> ownColliders) {
        colliders = std::move(ownColliders);
    }
    // Around its own position, or around a contact.
    void ApplyDamage() { ApplyDamage(Object().Position2()); }
    void ApplyDamage(engine::Vec2 centre);

    int Damage() const { return damage; }
    float Radius() const { return radius; }

private:
    int damage = 100;
    float radius = 10;           // World units.
    float borderPercent = 0.3f;  // Of the damage, left at the edge.
    float powerFactor = 1;       // The exponent of the fall-off.
    float damageMultiplier = 1;
    float pushForce = 40;
    bool isActive = true;
    engine::ContactFilter contactFilter;
    weapons::CollisionDetectionFilter collisionDetectionFilter;
    engine::Ref<MineTerrainObjectShooter> shooter;
    std::vector<engine::Ref<engine::Collider>> colliders;
};

}  // namespace game::objects
