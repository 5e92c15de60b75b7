#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "framework/startup/initializable_service.h"
#include "game/media/media_errors.h"
#include "game/media/particle_system_wrapper.h"
#include "game/services/updater_service.h"

namespace game::media {

// Where particle effects are made, watched and removed. An effect completes exactly once: when it runs out,
// is killed, gives way to a newer one, or has its object destroyed by somebody else.
class IParticleSystemsManager {
public:
    virtual ~IParticleSystemsManager() = default;

    virtual bool IsParticlesSpawnEnabled() const = 0;
    virtual void SetIsParticlesSpawnEnabled(bool value) = 0;

    // Plays a copy at the origin of `root`; the handle is empty while spawning is switched off. Ordinary
    // effects are capped, the oldest giving way; important ones are not.
    virtual EffectHandle Spawn(const engine::Template<ParticleSystemWrapper>& wrapperTemplate,
                               engine::SceneObject* root, framework::Pool* pool = nullptr,
                               ParticleSystemWrapper::Callback finishCallback = {},
                               bool isImportant = false) = 0;
    // Removes it at once, live particles and all. Does nothing for an effect that is already over.
    virtual void Kill(EffectHandle effect) = 0;
    // Every live effect with that id. Throws std::invalid_argument for an empty one.
    virtual void Kill(std::string_view id) = 0;
};

// The game's IParticleSystemsManager, made by the start-up queue from a template; the copy's object owns it.
class ParticleSystemsManager final : public engine::Component,
                                     public IParticleSystemsManager,
                                     public framework::IInitializableService,
                                     public services::IUpdatable {
public:
    static constexpr framework::InitQueueService<IParticleSystemsManager> InitQueue{100};

    static void Describe(engine::Schema<ParticleSystemsManager>& schema);

    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;
    void CustomUpdate(float deltaTime) override;

    bool IsParticlesSpawnEnabled() const override { return isParticlesSpawnEnabled; }
    void SetIsParticlesSpawnEnabled(bool value) override { isParticlesSpawnEnabled = value; }
    EffectHandle Spawn(const engine::Template<ParticleSystemWrapper>& wrapperTemplate,
                       engine::SceneObject* root, framework::Pool* pool,
                       ParticleSystemWrapper::Callback finishCallback, bool isImportant) override;
    void Kill(EffectHandle effect) override;
    void Kill(std::string_view id) override;

private:
    void KillFinished(const std::vector<EffectHandle>& effects, float deltaTime);
    void OnEffectDestroying(ParticleSystemWrapper& wrapper);
    // False if the effect was in neither list.
    bool Forget(EffectHandle effect);
    void Retire(ParticleSystemWrapper& wrapper);

    int maxParticlesCount = 30;

    bool isParticlesSpawnEnabled = true;
    // Both oldest first.
    std::vector<EffectHandle> activeParticleSystems;
    std::vector<EffectHandle> importantParticleSystems;
    std::vector<EffectHandle> walked;  // A list's copy for the update, since callbacks spawn and kill.
};

}  // namespace game::media
