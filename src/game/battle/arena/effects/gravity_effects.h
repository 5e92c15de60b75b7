#pragma once

#include <optional>
#include <vector>

#include "engine/core/function.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/media/particle_system_wrapper.h"

namespace engine {
class Collider;
class ParticleForceField;
class ParticleSystem;
}  // namespace engine

namespace game::arena {

class GravityVfxTarget;
class ParticleSystemBurstsController;
class ParticleSystemForcesController;
class ParticleSystemTriggersController;

// What one burst that flies to a target needs. Abundance is 0 to 1: how big the reward it shows is.
struct GravityVfxSpawnData {
    using Callback = engine::Action<>;

    engine::Template<media::ParticleSystemWrapper> vfxTemplate;
    engine::Ref<engine::SceneObject> spawnRoot;
    engine::Ref<engine::SceneObject> spawnPoint;  // Optional.
    engine::Ref<GravityVfxTarget> target;
    float rewardAbundance = 1;
    Callback onAnimationComplete;
};

// The same, authored with a scene; the abundance falls back to its default until one is set.
struct SerializableGravityVfxSpawnData {
    engine::Template<media::ParticleSystemWrapper> vfxTemplate;
    engine::Ref<engine::SceneObject> spawnRoot;
    engine::Ref<engine::SceneObject> spawnPoint;
    engine::Ref<GravityVfxTarget> target;
    float defaultAbundance = 1;
    std::optional<float> abundance;
    GravityVfxSpawnData::Callback onAnimationComplete;

    static void Describe(engine::Schema<SerializableGravityVfxSpawnData>& schema);

    float RewardAbundance() const { return abundance.value_or(defaultAbundance); }
    void SetRewardAbundance(float value) { abundance = value; }
    void ResetAbundance() { abundance.reset(); }
    // Without the callback.
    SerializableGravityVfxSpawnData Clone() const;
    // What a spawn takes, with the abundance settled.
    GravityVfxSpawnData ToSpawnData() const;
};

// On each particle system of a gravity effect: its three controllers, found beside it.
class GravityVfxController final : public engine::Component {
public:
    static void Describe(engine::Schema<GravityVfxController>& schema);

    ParticleSystemBurstsController& BurstsController() const { return *burstsController; }
    ParticleSystemForcesController& ForcesController() const { return *forcesController; }
    ParticleSystemTriggersController& TriggersController() const { return *triggersController; }

private:
    engine::Ref<ParticleSystemBurstsController> burstsController;
    engine::Ref<ParticleSystemForcesController> forcesController;
    engine::Ref<ParticleSystemTriggersController> triggersController;
};

// Where a gravity effect flies: a force field pulls its particles and a collider ends them.
class GravityVfxTarget : public engine::Component {
public:
    static void Describe(engine::Schema<GravityVfxTarget>& schema);

    const engine::ParticleForceField& ForceField() const { return *forceField; }
    const engine::Collider* TriggerCollider() const { return triggerCollider.Get(); }

private:
    engine::Ref<engine::ParticleForceField> forceField;
    engine::Ref<engine::Collider> triggerCollider;
};

// Makes gravity effects, keeps those alive and ends each when its wrapper completes. They are copies, not
// pooled.
class GravityVfxSpawner : public engine::Component {
public:
    static void Describe(engine::Schema<GravityVfxSpawner>& schema);

    media::ParticleSystemWrapper& Spawn(const GravityVfxSpawnData& spawnData);
    void KillAllSystems();
    const std::vector<engine::Ref<media::ParticleSystemWrapper>>& ActiveSystems() const {
        return activeSystems;
    }

private:
    void ConfigureTransform(media::ParticleSystemWrapper& wrapper, const GravityVfxSpawnData& spawnData);
    void ConfigureGravityParticleSystems(media::ParticleSystemWrapper& wrapper,
                                         const GravityVfxSpawnData& spawnData);
    void SubscribeOnComplete(media::ParticleSystemWrapper& wrapper, const GravityVfxSpawnData& spawnData);

    std::vector<engine::Ref<media::ParticleSystemWrapper>> activeSystems;
};

// A spawner with its data authored in the scene.
class PredefinedGravityVfxSpawner final : public GravityVfxSpawner {
public:
    static void Describe(engine::Schema<PredefinedGravityVfxSpawner>& schema);

    using GravityVfxSpawner::Spawn;

    SerializableGravityVfxSpawnData& SpawnData() { return spawnData; }
    void Spawn() { GravityVfxSpawner::Spawn(spawnData.ToSpawnData()); }

private:
    SerializableGravityVfxSpawnData spawnData;
};

}  // namespace game::arena
