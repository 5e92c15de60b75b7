#pragma once

#include <vector>

#include "engine/animation/tween.h"
#include "engine/scene/template.h"
#include "game/battle/arena/updater_registration.h"
#include "game/battle/objects/terrain_object.h"
#include "game/battle/weapons/damage/damage.h"
#include "game/enums.h"

namespace engine {
class RigidBody;
struct Collision;
}  // namespace engine

namespace game::arena {
class BlinkingLightAnimationController;
class LevelFlowEvents;
class MineTerrainObjectsEvents;
}  // namespace game::arena

namespace game::level {
class Team;
class VehicleEntity;
}  // namespace game::level

namespace game::terrain {
class Explosion;
class FloatingDynamicObject;
class IDebris;
class TerrainEvents;
class WaterArea;
}  // namespace game::terrain

namespace game::weapons {
class BoundsChecker;
}

namespace game::objects {

class TerrainObjectDamageDealer;
class TerrainObjectDynamicPushController;
class TerrainObjectPushReceiver;

// Turns every hit into the side that dealt it. Hits of the plain environment (a prop falling on it) are
// ignored unless told otherwise.
class MineTerrainObjectDamageReceiver final : public engine::Component, public weapons::IDamageReceiver {
public:
    engine::Event<ActorType> OnDamagedBy;

    static void Describe(engine::Schema<MineTerrainObjectDamageReceiver>& schema);

    bool IsEmptyHealthPoints() const override { return false; }
    int CurrentHealthPoints() const override { return 1; }
    void ApplyDamage(const weapons::DamageData& damageData) override;
    void ApplyFatalDamage() override { ProcessDamage(ActorType::Ai); }
    void ProcessDamage(ActorType actor) { OnDamagedBy.Raise(actor); }

private:
    bool explodeFromDynamicObjects = false;
};

// A mine laid by hand in a battlefield's template. A hit arms it for the side that dealt it, and it goes off
// at the end of that side's next turn; a ship touching it lights a short fuse. It floats, blasts are felt by
// it, and it leaves the field without a bang when it drifts out of the level.
class MineTerrainObject final : public BaseTerrainObject, public services::IFixedUpdatable {
public:
    enum class MineState { Idle, Triggered, GoingToExplode, Exploded };

    // The controller cuts the crater.
    engine::Event<terrain::Explosion&> RequestExplosion;

    static void Describe(engine::Schema<MineTerrainObject>& schema);

    MineTerrainObject();
    ~MineTerrainObject() override;

    void Initialize(arena::LevelFlowEvents& levelFlowEvents, arena::MineTerrainObjectsEvents& mineEvents,
                    terrain::TerrainEvents& terrainEvents, engine::SceneObject* vfxRoot,
                    const engine::Bounds& levelBounds, terrain::WaterArea& waterArea);
    void Deinitialize(bool killVfx) override;
    engine::Vec2 BoundsSize() const override;
    void CustomFixedUpdate(float fixedDeltaTime) override;
    void PerformDestroyActions(engine::Vec2 position) override;
    void CreateDestroyVfx(engine::Vec2 position) override;

    void TriggerByActor(ActorType actor);
    void TriggerByVehicle(engine::SceneObject& triggeredBy);
    void TriggerAndExplode(engine::SceneObject& triggeredBy);
    void Explode();
    void DestroyOnOutOfBounds() { DispatchOnReadyToDestroy(); }

    MineState CurrentState() const { return currentState; }
    ActorType TriggeredByActor() const { return triggeredByActor; }
    // What the weapon camera frames while the mine is about to go.
    const engine::Component& WeaponCameraWrapper() const { return *this; }

private:
    void DamageReceiver_OnDamagedBy(ActorType actor);
    void PushReceiver_OnPushRequested(float pushForce, engine::Vec2 hitPoint, float pushForceFraction);
    void Body_OnCollisionEnter(const engine::Collision& collision);
    void LevelFlowEvents_OnTurnStarted(level::Team& team);
    void LevelFlowEvents_OnPostTurnStarted(level::VehicleEntity* vehicle);
    void Unsubscribe();

    engine::Ref<TerrainObjectPushReceiver> pushReceiver;
    engine::Ref<TerrainObjectDynamicPushController> explosionPushController;
    // World units a second: each piece flies at up to x either way and up to y upwards.
    engine::Vec2 debrisRandomVelocity{10, 20};
    std::vector<engine::Template<terrain::IDebris>> debrisTemplates;
    engine::Ref<TerrainObjectDamageDealer> damageDealer;
    engine::Ref<MineTerrainObjectDamageReceiver> damageReceiver;
    engine::Ref<engine::Collider> mainCollider;
    engine::Ref<engine::RigidBody> body;
    engine::Ref<arena::BlinkingLightAnimationController> blinkingLightController;
    engine::Ref<MineTerrainObjectSoundsPlayer> soundsPlayer;
    engine::Ref<terrain::Explosion> explosion;
    engine::Ref<weapons::BoundsChecker> boundsChecker;
    engine::Ref<terrain::FloatingDynamicObject> floatingObject;
    float timerBeforeExplode = 3;  // Seconds of game time after a ship's touch.
    engine::Template<media::ParticleSystemWrapper> waterExplosionVfx;
    engine::Template<media::ParticleSystemWrapper> underwaterExplosionVfx;

    engine::Ref<terrain::TerrainEvents> terrainEvents;
    engine::Ref<arena::LevelFlowEvents> levelFlowEvents;
    engine::Ref<arena::MineTerrainObjectsEvents> mineTerrainObjectsEvents;
    MineState currentState = MineState::Idle;
    ActorType triggeredByActor = ActorType::None;
    engine::Tween explosionTimer;
    ActorType currentActor = ActorType::None;  // Whose turn it is; none before the first.
    arena::UpdaterRegistration registration;
};

}  // namespace game::objects
