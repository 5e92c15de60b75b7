/*
 * Spawns effects whose particles fly to a target, and tracks them until they complete. Spawn
 * instantiates the template, places it, connects each of its particle systems to the target's
 * force field and collider, and then subscribes to its completion. The completion handler and
 * KillAllSystems share activeSystems: the handler takes an effect out of it, destroys the effect
 * and calls the spawn data's callback. The authored form of the data is turned into the plain form
 * before it reaches Spawn.
 */
#include "game/battle/arena/effects/gravity_effects.h"

#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/effects/effect_helpers.h"

namespace game::arena {

void SerializableGravityVfxSpawnData::Describe(engine::Schema<SerializableGravityVfxSpawnData>& schema) {
    schema.Field("vfxTemplate", &SerializableGravityVfxSpawnData::vfxTemplate)
        .Field("spawnRoot", &SerializableGravityVfxSpawnData::spawnRoot)
        .Field("spawnPoint", &SerializableGravityVfxSpawnData::spawnPoint)
        .Field("target", &SerializableGravityVfxSpawnData::target)
        .Field("defaultAbundance", &SerializableGravityVfxSpawnData::defaultAbundance)
        .Field("abundance", &SerializableGravityVfxSpawnData::abundance);
}

SerializableGravityVfxSpawnData SerializableGravityVfxSpawnData::Clone() const {
    // An abundance that was set is copied too, so the clone does not fall back to the default.
    SerializableGravityVfxSpawnData copy = *this;
    copy.onAnimationComplete = nullptr;
    return copy;
}

GravityVfxSpawnData SerializableGravityVfxSpawnData::ToSpawnData() const {
    // The optional abundance becomes a plain number here: with a default of 0.5 and none set it is
    // 0.5, and after SetRewardAbundance(0.8) it is 0.8.
    return {.vfxTemplate = vfxTemplate,
            .spawnRoot = spawnRoot,
            .spawnPoint = spawnPoint,
            .target = target,
            .rewardAbundance = RewardAbundance(),
            .onAnimationComplete = onAnimationComplete};
}

void GravityVfxController::Describe(engine::Schema<GravityVfxController>& schema) {
    schema.Field("burstsController", &GravityVfxController::burstsController)
        .Field("forcesController", &GravityVfxController::forcesController)
        .Field("triggersController", &GravityVfxController::triggersController);
}

void GravityVfxTarget::Describe(engine::Schema<GravityVfxTarget>& schema) {
    schema.Field("forceField", &GravityVfxTarget::forceField)
        .Field("triggerCollider", &GravityVfxTarget::triggerCollider);
}

// Nothing to author: activeSystems is filled by Spawn while the game runs.
void GravityVfxSpawner::Describe(engine::Schema<GravityVfxSpawner>&) {}

media::ParticleSystemWrapper& GravityVfxSpawner::Spawn(const GravityVfxSpawnData& spawnData) {
    media::ParticleSystemWrapper& wrapper = spawnData.vfxTemplate.Instantiate(spawnData.spawnRoot.Get());
    ConfigureTransform(wrapper, spawnData);
    ConfigureGravityParticleSystems(wrapper, spawnData);
    SubscribeOnComplete(wrapper, spawnData);
    return wrapper;
}

void GravityVfxSpawner::ConfigureTransform(media::ParticleSystemWrapper& wrapper,
                                           const GravityVfxSpawnData& spawnData) {
    engine::SceneObject& effect = wrapper.Object();
    // A spawn point gives position and rotation but leaves the scale as instantiated. Without one,
    // the effect sits exactly on its spawn root, and the template's own offset, rotation and scale
    // are replaced.
    if (const engine::SceneObject* point = spawnData.spawnPoint.Get()) {
        effect.SetPosition(point->Position());
        effect.SetRotation(point->Rotation());
    } else {
        effect.SetLocalPosition(engine::Vec3(0));
        effect.SetLocalRotation(0);
        effect.SetLocalScale(engine::Vec2(1));
    }
}

void GravityVfxSpawner::ConfigureGravityParticleSystems(media::ParticleSystemWrapper& wrapper,
                                                        const GravityVfxSpawnData& spawnData) {
    // Unlike the spawn point, the target is required: it is dereferenced without a check.
    GravityVfxTarget& target = *spawnData.target.Get();
    for (GravityVfxController* controller :
         wrapper.Object().GetComponentsInChildren<GravityVfxController>(engine::Inactive::Include)) {
        // SetAbundance throws when dynamic abundance is off, so such systems are passed over and
        // keep their authored burst cycles.
        if (controller->BurstsController().IsDynamicAbundanceEnabled()) {
            controller->BurstsController().SetAbundance(spawnData.rewardAbundance);
        }
        controller->ForcesController().SetForceField(target.ForceField());
        controller->TriggersController().SetTriggerCollider(0, target.TriggerCollider());
    }
}

void GravityVfxSpawner::SubscribeOnComplete(media::ParticleSystemWrapper& wrapper,
                                            const GravityVfxSpawnData& spawnData) {
    activeSystems.emplace_back(&wrapper);
    // Held by value, because the spawn data may be a temporary, as it is in
    // PredefinedGravityVfxSpawner::Spawn, and is gone by the time the effect completes.
    GravityVfxSpawnData::Callback onComplete = spawnData.onAnimationComplete;
    wrapper.OnComplete.Add(this, [this, onComplete](media::ParticleSystemWrapper& completed) {
        // Taken off the list before the object is destroyed and the callback runs, so a callback
        // that reads ActiveSystems no longer finds this effect.
        std::erase_if(activeSystems, [&](const engine::Ref<media::ParticleSystemWrapper>& live) {
            return live.Get() == &completed;
        });
        completed.Object().Destroy();
        onComplete();
    });
}

void GravityVfxSpawner::KillAllSystems() {
    // The handler from SubscribeOnComplete erases from activeSystems, so the loop walks a copy
    // whose iterators stay valid. An effect that a callback spawns meanwhile is not in the copy
    // and is not ended.
    const std::vector<engine::Ref<media::ParticleSystemWrapper>> alive = activeSystems;
    for (const engine::Ref<media::ParticleSystemWrapper>& wrapper : alive) {
        // A callback run for an earlier effect may already have ended this one.
        if (wrapper) {
            wrapper->Complete();
        }
    }
}

void PredefinedGravityVfxSpawner::Describe(engine::Schema<PredefinedGravityVfxSpawner>& schema) {
    // Spawn has two overloads here, one from the base; the cast below picks the one without
    // arguments, which uses the authored data.
    schema.Base<GravityVfxSpawner>()
        .Field("spawnData", &PredefinedGravityVfxSpawner::spawnData)
        .Action("Spawn",
                static_cast<void (PredefinedGravityVfxSpawner::*)()>(&PredefinedGravityVfxSpawner::Spawn))
        .Action("KillAllSystems", &PredefinedGravityVfxSpawner::KillAllSystems);
}

}  // namespace game::arena
