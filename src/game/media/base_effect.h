#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/media/particle_system_wrapper.h"

namespace game::media {

class IParticleSystemsManager;

// One particle effect of a piece of the game, known by its effect id. Each kind says in Spawn where its
// effect is made; the created effect is kept until it is stopped or killed.
class BaseEffect : public engine::Component {
public:
    static void Describe(engine::Schema<BaseEffect>& schema);

    const std::string& EffectId() const { return effectId; }
    // Null when none was made, or once it was stopped or killed.
    ParticleSystemWrapper* CreatedEffect() const { return createdEffect.Get(); }

    virtual void Spawn() = 0;
    // Ends the emission and lets the live particles run out.
    void Stop();
    // Hands the effect back to the particle manager at once.
    void Kill();

protected:
    // Each runs first, whether or not an effect was made.
    virtual void BeforeStop() {}
    virtual void BeforeKill() {}

    static IParticleSystemsManager& ParticleSystemsManager();
    const engine::Template<ParticleSystemWrapper>& EffectTemplate() const { return effectTemplate; }
    void SetCreatedEffect(EffectHandle effect) { createdEffect = effect; }

private:
    std::string effectId;
    engine::Template<ParticleSystemWrapper> effectTemplate;
    EffectHandle createdEffect;
};

// Spawns, stops and kills its effects by effect id. Each kind says which effects it holds.
class BaseEffectsController : public engine::Component {
public:
    virtual std::vector<BaseEffect*> Effects() const = 0;
    // Lists the effects on the controller's object and below.
    virtual void FillContainer() = 0;

    void SpawnEffects(std::string_view effectId) const { SpawnEffects(GetEffectsById(effectId)); }
    void StopEffects(std::string_view effectId) const { StopEffects(GetEffectsById(effectId)); }
    void KillEffects(std::string_view effectId) const { KillEffects(GetEffectsById(effectId)); }
    static void SpawnEffects(const std::vector<BaseEffect*>& effects);
    static void StopEffects(const std::vector<BaseEffect*>& effects);
    static void KillEffects(const std::vector<BaseEffect*>& effects);

    // In the order of Effects. Throws BaseEffectException for an empty id; an id that no effect carries
    // matches nothing.
    std::vector<BaseEffect*> GetEffectsById(std::string_view effectId) const;
};

}  // namespace game::media
