#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/battle/arena/effects/particle_system_wrapper.h"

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
class IGravityVfxSpawnData {
public:
    using Callback = std::function<void()>;

    virtual ~IGravityVfxSpawnData() = default;
    virtual const engine::Template<ParticleSystemWrapper>& VfxTemplate() const = 0;
    virtual engine::SceneObject* SpawnRoot() const = 0;
    virtual engine::SceneObject* SpawnPoint() const = 0;  // Optional.
    virtual GravityVfxTarget* Target() const = 0;
    virtual float RewardAbundance() const = 0;
    virtual const Callback& OnAnimationComplete() const = 0;
};

struct GravityVfxSpawnData final : IGravityVfxSpawnData {
    engine::Template<ParticleSystemWrapper> vfxTemplate;
    engine::Ref<engine::SceneObject> spawnRoot;
    engine::Ref<engine::SceneObject> spawnPoint;
    engine::Ref<GravityVfxTarget> target;
    float rewardAbundance = 1;
    Callback onAnimationComplete;

    const engine::Template<ParticleSystemWrapper>& VfxTemplate() const override { return vfxTemplate; }
    engine::SceneObject* SpawnRoot() const override { return spawnRoot.Get(); }
    engine::SceneObject* SpawnPoint() const override { return spawnPoint.Get(); }
    GravityVfxTarget* Target() const override { return target.Get(); }
    float RewardAbundance() const override { return rewardAbundance; }
    const Callback& OnAnimationComplete() const override { return onAnimationComplete; }
};

// The same, authored with a scene; the abundance falls back to its default until one is set.
struct SerializableGravityVfxSpawnData final : IGravityVfxSpawnData {
    engine::Template<ParticleSystemWrapper> vfxTemplate;
    engine::Ref<engine::SceneObject> spawnRoot;
    engine::Ref<engine::SceneObject> spawnPoint;
    engine::Ref<GravityVfxTarget> target;
    float defaultAbundance = 1;
    std::optional<float> abundance;
    Callback onAnimationComplete;

    static void Describe(engine::Schema<SerializableGravityVfxSpawnData>& schema);

    const engine::Template<ParticleSystemWrapper>& VfxTemplate() const override { return vfxTemplate; }
    engine::SceneObject* SpawnRoot() const override { return spawnRoot.Get(); }
    engine::SceneObject* SpawnPoint() const override { return spawnPoint.Get(); }
    GravityVfxTarget* Target() const override { return target.Get(); }
    float RewardAbundance() const override { return abundance.value_or(defaultAbundance); }
    void SetRewardAbundance(float value) { abundance = value; }
    void ResetAbundance() { abundance.reset(); }
    const Callback& OnAnimationComplete() const override { return onAnimationComplete; }
    // Without the callback.
    SerializableGravityVfxSpawnData Clone() const;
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

    virtual const engine::ParticleForceField& ForceField() const { return *forceField; }
    virtual const engine::Collider* TriggerCollider() const { return triggerCollider.Get(); }

private:
    engine::Ref<engine::ParticleForceField> forceField;
    engine::Ref<engine::Collider> triggerCollider;
};

// Makes gravity effects, keeps those alive and ends each when its wrapper completes. They are copies, not
// pooled.
class GravityVfxSpawner : public engine::Component {
public:
    static void Describe(engine::Schema<GravityVfxSpawner>& schema);

    virtual ParticleSystemWrapper& Spawn(const IGravityVfxSpawnData& spawnData);
    virtual void KillAllSystems();
    const std::vector<engine::Ref<ParticleSystemWrapper>>& ActiveSystems() const { return activeSystems; }

protected:
    virtual void ConfigureTransform(ParticleSystemWrapper& wrapper, const IGravityVfxSpawnData& spawnData);
    virtual void ConfigureGravityParticleSystems(ParticleSystemWrapper& wrapper,
                                                 const IGravityVfxSpawnData& spawnData);
    virtual void SubscribeOnComplete(ParticleSystemWrapper& wrapper, const IGravityVfxSpawnData& spawnData);

private:
    std::vector<engine::Ref<ParticleSystemWrapper>> activeSystems;
};

// A spawner with its data authored in the scene.
class PredefinedGravityVfxSpawner final : public GravityVfxSpawner {
public:
    static void Describe(engine::Schema<PredefinedGravityVfxSpawner>& schema);

    using GravityVfxSpawner::Spawn;

    SerializableGravityVfxSpawnData& SpawnData() { return spawnData; }
    void Spawn() { GravityVfxSpawner::Spawn(spawnData); }

private:
    SerializableGravityVfxSpawnData spawnData;
};

}  // namespace game::arena
