/*
 * Spawns effects, watches them in every update and removes them when they finish, are killed or
 * must make room. Running effects are held as handles in two lists, ordinary and important, and an
 * effect leaves its list before its completion is announced. That order makes completion happen
 * once, even if a callback kills the same effect again or its object is destroyed meanwhile.
 * Whichever way an effect ends, it goes through Forget and then Retire.
 */
#include "game/media/particle_systems_manager.h"

#include "engine/core/log.h"
#include "engine/scene/schema.h"
#include "game/services/cached_services.h"
#include "game/services/object_creator.h"

namespace game::media {

void ParticleSystemsManager::Describe(engine::Schema<ParticleSystemsManager>& schema) {
    schema.Field("maxParticlesCount", &ParticleSystemsManager::maxParticlesCount);
}

void ParticleSystemsManager::InitializeService(framework::IServiceContainer&, OnComplete onComplete,
                                               OnError) {
    isParticlesSpawnEnabled = true;
    services::CachedServices::Updater()->Register(this);
    onComplete();
}

EffectHandle ParticleSystemsManager::Spawn(const engine::Template<ParticleSystemWrapper>& wrapperTemplate,
                                           engine::SceneObject* root, framework::Pool* pool,
                                           ParticleSystemWrapper::Callback finishCallback, bool isImportant) {
    if (!isParticlesSpawnEnabled) {
        return {};
    }
    ParticleSystemWrapper* wrapper = services::ObjectCreator::CreateObject(wrapperTemplate, root, pool).Get();
    if (!wrapper) {
        throw TemplateIsNotParticleEffectException(wrapperTemplate.Id());
    }
    wrapper->Initialize(pool);
    wrapper->SetCompleteCallback(std::move(finishCallback));
    // This catches an object destroyed by somebody else, for instance along with its parent.
    // Retire removes the listener again, since a pooled wrapper may be spawned anew.
    wrapper->OnStartDestroying.Add(this, &ParticleSystemsManager::OnEffectDestroying);
    wrapper->Replay();

    const EffectHandle effect(*wrapper);
    // The new effect is not in the list yet. With a cap of 30 and 30 running, the oldest is killed
    // and the new one makes 30 again. Important effects neither count towards the cap nor give
    // way. The check for an empty list protects front() when the cap is zero.
    if (!isImportant && !activeParticleSystems.empty() &&
        std::ssize(activeParticleSystems) >= maxParticlesCount) {
        Kill(activeParticleSystems.front());
    }
    (isImportant ? importantParticleSystems : activeParticleSystems).push_back(effect);
    return effect;
}

void ParticleSystemsManager::Kill(EffectHandle effect) {
    // Forget runs first and also drops a stale handle from its list; only an effect that was
    // listed and is still valid goes on to be stopped and completed.
    if (!Forget(effect) || !effect) {
        return;
    }
    ParticleSystemWrapper& wrapper = *effect.Get();
    wrapper.Stop();
    Retire(wrapper);
    services::ObjectCreator::DestroyObject(wrapper.Object(), wrapper.TargetPool());
}

void ParticleSystemsManager::Kill(std::string_view id) {
    if (id.empty()) {
        throw std::invalid_argument("Particle system killing by null id is not available");
    }
    const std::string doomedId(id);  // The view may be of an effect's own id, which is reset.
    for (const auto* effects : {&activeParticleSystems, &importantParticleSystems}) {
        // The loop walks a copy because Kill erases from the real list. The handle is tested each
        // time, as the callback of one kill may already have ended another effect in the copy.
        for (const EffectHandle& effect : std::vector(*effects)) {
            if (effect && effect.Get()->Id() == doomedId) {
                Kill(effect);
            }
        }
    }
}

void ParticleSystemsManager::CustomUpdate(float deltaTime) {
    KillFinished(activeParticleSystems, deltaTime);
    KillFinished(importantParticleSystems, deltaTime);
}

void ParticleSystemsManager::KillFinished(const std::vector<EffectHandle>& effects, float deltaTime) {
    // The copy is reversed, so effects spawned as A, B, C are visited as C, B, A. Those spawned by
    // a callback during the walk wait for the next update.
    walked.assign(effects.rbegin(), effects.rend());
    for (const EffectHandle& effect : walked) {
        ParticleSystemWrapper* wrapper = effect.Get();
        if (wrapper) {
            wrapper->CustomUpdate(deltaTime);
        }
        // A stale handle is passed to Kill merely to be taken off its list. Infinite effects are
        // refreshed as well but are not ended here.
        if (!wrapper || (!wrapper->IsInfinite() && !wrapper->IsAlive())) {
            Kill(effect);
        }
    }
}

// The object is already on its way out, so the effect is completed but DestroyObject is not
// called.
void ParticleSystemsManager::OnEffectDestroying(ParticleSystemWrapper& wrapper) {
    if (Forget(EffectHandle(wrapper))) {
        Retire(wrapper);
    }
}

// Handles compare by wrapper and use, so a later use of the same wrapper is not erased by mistake.
// An effect is in one list at most, so the second is searched only if the first had no match.
bool ParticleSystemsManager::Forget(EffectHandle effect) {
    return std::erase(activeParticleSystems, effect) > 0 || std::erase(importantParticleSystems, effect) > 0;
}

// Complete must come before EndUse, which clears the callback and makes the handles stale.
// Listeners can therefore still read the effect's id and use its handle.
void ParticleSystemsManager::Retire(ParticleSystemWrapper& wrapper) {
    wrapper.OnStartDestroying.Remove(this, &ParticleSystemsManager::OnEffectDestroying);
    engine::Guarded(wrapper, [&] { wrapper.Complete(); });
    wrapper.EndUse();
}

}  // namespace game::media
