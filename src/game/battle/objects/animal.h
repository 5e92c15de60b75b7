#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/template.h"
#include "game/battle/arena/updater_registration.h"
#include "game/battle/objects/terrain_object.h"
#include "game/battle/weapons/damage/damage.h"
#include "game/services/util/min_max.h"

namespace engine {
class CircleCollider;
class Rig;
}  // namespace engine

namespace game::services {
class FlowSequencer;
}

namespace game::terrain {
class Decal;
class ITerrainMotion;
class MotionInterpreter;
class TerrainEvents;
class TerrainRefreshData;
}  // namespace game::terrain

namespace game::weapons {
class AffectEvents;
}

namespace game::objects {

class TerrainObjectDamageReceiver;
class TerrainObjectJumpController;
class TerrainObjectMotionController;
class TerrainObjectPushReceiver;

// Which colliders can harm an animal: whatever is no weapon, or is one that says so.
namespace AnimalHelper {
bool IsObjectCanHarmAnimal(const engine::Collider& collider);
bool HasAnyHarmingObject(const TerrainObjectCollision::Colliders& colliders);
void FilterCollisions(TerrainObjectCollision::Colliders& colliders);
}  // namespace AnimalHelper

// Which sides of an animal are free of danger.
struct DirectionsWithoutHazards {
    bool canGoLeft = true;
    bool canGoRight = true;
};

// The push that last reached an animal, for its hop.
struct PushData {
    float force = 0;
    float forceFraction = 0;  // 1 at the centre of the blast, 0 at its rim.
};

// Where an animal goes next along its ground: a distance of the ground's outline between `min` and `max`,
// towards the side it wants unless danger closes that side and lies on the other one. With nowhere to go it
// stays where it is.
class AnimalMotionHelper {
public:
    explicit AnimalMotionHelper(const terrain::ITerrainMotion& motion) : motion(&motion) {}

    // The stretch of ground that it may choose from: all of it.
    std::pair<float, float> GetAvailableMotionInterval(float min, float max) const { return {min, max}; }
    // Walking: away from the nearer end of the ground.
    float GetRandomWaypoint(float min, float max, services::MinMaxFloat randomTargetPositionLerpFactor,
                            DirectionsWithoutHazards directionsWithoutHazards,
                            engine::Vec2 nearestHazardDirection) const;
    // Running: the way it was sent.
    float GetRandomWaypoint(float min, float max, services::MinMaxFloat randomTargetPositionLerpFactor,
                            DirectionsWithoutHazards directionsWithoutHazards,
                            engine::Vec2 nearestHazardDirection, float preferredDirection) const;
    float GetRightPosition(float min, float max, float f) const;
    float GetLeftPosition(float min, float max, float f) const;
    static bool CheckRight(DirectionsWithoutHazards directions, engine::Vec2 hazard) {
        return directions.canGoRight || hazard.x <= 0;
    }
    static bool CheckLeft(DirectionsWithoutHazards directions, engine::Vec2 hazard) {
        return directions.canGoLeft || hazard.x >= 0;
    }

private:
    float ChooseWaypoint(float min, float max, float f, bool wantsLeft, bool wantsRight,
                         DirectionsWithoutHazards directions, engine::Vec2 hazard) const;
    float CurrentDistance() const;

    const terrain::ITerrainMotion* motion;  // Where the animal is now.
};

// The perception zone's answer to a zone's damage: it has no health to lose, and any hit passes.
class AnimalPerceptionZoneDamageReceiver final : public weapons::IDamageReceiver {
public:
    bool IsEmptyHealthPoints() const override { return false; }
    int CurrentHealthPoints() const override { return 1; }
    void ApplyDamage(const weapons::DamageData&) override {}
    void ApplyFatalDamage() override {}
};

// How the lasting zones see an animal's perception zone: it remembers the zones that reach it, so that the
// animal can keep away from them, and it can never be hurt.
class AffectableAnimalPerceptionZone final : public AffectableCircle {
public:
    // The centre of a frost blast that reached the zone.
    engine::Event<engine::Vec2> OnExplosionAffectContacted;

    void Initialize(float zoneRadius);
    void Deinitialize();

    const std::vector<weapons::IAffectZone*>& AllAffectZones() const { return allAffectZones; }
    weapons::IDamageAffect* CurrentFireAffect() const { return FirstOfType(AffectType::FireZone); }
    weapons::IDamageAffect* CurrentRadiationAffect() const { return FirstOfType(AffectType::RadiationZone); }
    // Throws AffectException for no ranges.
    static engine::Vec2 GetAffectZoneCenter(const weapons::AffectRanges& ranges);

    void SetColdAffected(weapons::ColdAffectZone& affect) override;
    void StopCurrentColdAffect() override;
    void SetFrostAffected(weapons::FrostAffect* affect) override;
    weapons::IDamageReceiver* DamageReceiver() const override { return &damageReceiver; }
    void SetDamageAffected(weapons::IDamageAffect& affect) override;
    void StopCurrentDamageAffect(AffectType type) override;

private:
    void RemoveZone(const weapons::IAffectZone* zone);

    mutable AnimalPerceptionZoneDamageReceiver damageReceiver;
    std::vector<weapons::IAffectZone*> allAffectZones;  // In the order they arrived.
};

// A circle larger than the animal in which, about twice a second, it looks for what could harm it, and
// follows the zones that reach it. It reports each new danger once, with the way to it.
class AnimalPerceptionZone final : public engine::Component, public services::IUpdatable {
public:
    // The danger's position minus the zone's.
    engine::Event<engine::Vec2> OnDangerSensed;

    static void Describe(engine::Schema<AnimalPerceptionZone>& schema);

    void Initialize(float checkInterval);
    void Deinitialize();
    void CustomUpdate(float deltaTime) override;

    DirectionsWithoutHazards GetDirectionsWithoutHazards() const;
    // From the zone to the danger nearest to it along x; zero without one.
    engine::Vec2 NearestHazardColliderDirection() const;
    AffectableAnimalPerceptionZone& AffectablePerceptionZone() const { return *affectablePerceptionZone; }

private:
    void CheckZone();
    // Lists in `results` the colliders inside the zone that can harm an animal.
    void UpdateCollidersInsideZone();
    // The nearest to the zone, the first of equals; none for none.
    engine::Ref<engine::Collider> GetNearestCollider(
        const TerrainObjectCollision::Colliders& colliders) const;
    // Throws AffectException for a zone without ranges.
    static engine::Vec2 GetAffectZonePosition(const weapons::IAffectZone& zone);
    void DispatchOnDangerSensed(engine::Vec2 hazardPosition);
    void UpdateLastAffectZone(const weapons::IAffect*& last, weapons::IAffectZone* current);
    engine::Vec2 ZonePosition() const;

    engine::Ref<engine::CircleCollider> zoneCollider;
    engine::ContactFilter contactFilter;
    engine::Ref<AffectableAnimalPerceptionZone> affectablePerceptionZone;
    TerrainObjectCollision::Colliders results;
    engine::Ref<engine::Collider> nearestCollider;
    float initialCheckInterval = 0.5f;  // Seconds.
    float currentCheckInterval = 0;     // Seconds left to the next look.
    // The zones last reported as dangers, compared by address only.
    const weapons::IAffect* lastFireAffectZone = nullptr;
    const weapons::IAffect* lastRadiationAffectZone = nullptr;
    const weapons::IAffect* lastColdAffectZone = nullptr;
    arena::UpdaterRegistration registration;
};

// The living decoration of the battlefield: it idles, wanders along its ground, runs from danger, hops when
// a blast pushes it and dies, leaving a splat, when anything harms it. Its behaviour is a flow of its own.
class AnimalTerrainObject final : public BaseTerrainObject {
public:
    // The transitions of its flow, by name.
    struct Transitions {
        static constexpr auto ToRun = "to_run";
        static constexpr auto ToJump = "to_jump";
        static constexpr auto ToDeath = "to_death";
        static constexpr auto ToTrapped = "to_trapped";
    };

    // Where it is going: a distance along its ground's outline, and which way.
    struct MotionData {
        float currentTarget = 0;
        float currentDirection = 1;  // +1 or -1.
    };

    static void Describe(engine::Schema<AnimalTerrainObject>& schema);

    AnimalTerrainObject();
    ~AnimalTerrainObject() override;

    void Initialize(engine::Vec2 chunkTf, terrain::TerrainEvents& terrainEvents,
                    weapons::AffectEvents& affectEvents, terrain::MotionInterpreter& motionInterpreter,
                    engine::SceneObject* vfxRoot);
    void Deinitialize(bool killVfx) override;
    engine::Vec2 BoundsSize() const override;
    void PerformDestroyActions(engine::Vec2 position) override;

    TerrainObjectMotionController& Motion() const { return *motion; }
    const MotionData& CurrentMotionData() const { return currentMotionData; }

    // Used by the flow's states.
    void PlayClip(const std::string& clip, bool onlyIfNotPlaying);
    void PrepareToWalk();
    void PrepareToRun();
    void StartMoving(bool run);
    void AlignAnimationToDirection();
    void PrepareToDie();
    void ExecuteTransition(const char* transition);

    // The rig's clips for standing, walking and running.
    struct Animations {
        std::string idle = "idle";
        std::string walk = "walk";
        std::string run = "run";
        static void Describe(engine::Schema<Animations>& schema);
    };
    const Animations& AnimalAnimations() const { return animations; }
    services::MinMaxFloat RandomIdleCooldown() const { return randomIdleCooldown; }
    float MinDistanceToMove() const { return minDistanceToMove; }
    float TrappedWaitDelay() const { return trappedWaitDelay; }
    TerrainObjectJumpController& JumpController() const { return *jumpController; }
    AnimalSoundsPlayer& SoundsPlayer() const { return *soundsPlayer; }
    const PushData& LastPushData() const { return lastPushData; }

private:
    void CreateSequence();
    // The whole of the ground it stands on, as distances along the ground's outline.
    std::pair<float, float> MotionInterval() const;
    void ProcessCollision(const TerrainObjectCollision::Colliders& colliders);
    void DamageReceiver_OnDamaged() { ExecuteTransition(Transitions::ToDeath); }
    void AffectableComponent_OnAffectContacted() { ExecuteTransition(Transitions::ToDeath); }
    // The ground turned it back: it faces and heads the other way.
    void WalkState_OnChangeMovementDirection();
    void PushReceiver_OnPushRequested(float pushForce, engine::Vec2 hitPoint, float pushForceFraction);
    void PerceptionZone_OnDangerSensed(engine::Vec2 direction);
    void TerrainEvents_OnTerrainRefreshed(const terrain::TerrainRefreshData& refreshData);

    engine::Ref<engine::SceneObject> skin;
    engine::Ref<engine::Rig> skinAnimation;
    Animations animations;
    engine::Ref<AnimalSoundsPlayer> soundsPlayer;
    engine::Ref<TerrainObjectMotionController> motion;
    engine::Ref<TerrainObjectCollision> collision;
    engine::Ref<TerrainObjectDamageReceiver> damageReceiver;
    engine::Ref<TerrainObjectPushReceiver> pushReceiver;
    engine::Ref<TerrainObjectJumpController> jumpController;
    engine::Ref<AnimalPerceptionZone> perceptionZone;
    engine::Ref<AffectableTerrainObject> affectableComponent;
    engine::Template<terrain::Decal> bloodDecalTemplate;
    arena::AnchorType bloodDecalAnchor = arena::AnchorType::OverTerrain;
    float bloodDecalFadeOutDelay = 10;                                 // Seconds.
    services::MinMaxFloat randomTargetPositionLerpFactor{0.6f, 0.9f};  // Of the way to an end of the ground.
    services::MinMaxFloat randomIdleCooldown{0.5f, 2.5f};              // Seconds.
    float perceptionZoneCheckInterval = 0.5f;                          // Seconds.
    float minDistanceToMove = 3;                                       // World units along the ground.
    float trappedWaitDelay = 1;                                        // Seconds.

    std::shared_ptr<services::FlowSequencer> sequencer;  // Shared: it keeps itself alive while it runs.
    PushData lastPushData;
    MotionData currentMotionData;
    std::optional<AnimalMotionHelper> motionHelper;  // Over `motion`, from the initialization.
    engine::Ref<terrain::MotionInterpreter> motionInterpreter;
    engine::Ref<terrain::TerrainEvents> terrainEvents;
    engine::Ref<weapons::AffectEvents> affectEvents;
};

}  // namespace game::objects
