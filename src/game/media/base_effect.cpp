/*
 * Ends single effects and runs group operations on effects picked by id. Stop and Kill share one
 * pattern: run the subclass's hook, act on the effect if the handle still leads to one, then drop
 * the handle, so a repeated call runs just the hook.
 */
#include "game/media/base_effect.h"

#include "engine/scene/schema.h"
#include "game/media/media_errors.h"
#include "game/media/particle_systems_manager.h"
#include "game/services/cached_services.h"

namespace game::media {

void BaseEffect::Describe(engine::Schema<BaseEffect>& schema) {
    schema.Field("effectId", &BaseEffect::effectId).Field("effectTemplate", &BaseEffect::effectTemplate);
}

IParticleSystemsManager& BaseEffect::ParticleSystemsManager() {
    return *services::CachedServices::ParticleSystemsManager();
}

void BaseEffect::Stop() {
    BeforeStop();
    if (createdEffect) {
        createdEffect.Stop();
    }
    // Dropped although particles may still be running out, so a Kill after a Stop no longer
    // reaches them.
    createdEffect = {};
}

void BaseEffect::Kill() {
    BeforeKill();
    if (createdEffect) {
        ParticleSystemsManager().Kill(createdEffect);
    }
    createdEffect = {};
}

std::vector<BaseEffect*> BaseEffectsController::GetEffectsById(std::string_view effectId) const {
    if (effectId.empty()) {
        throw BaseEffectException("Wrong effect type - " + std::string(effectId));
    }
    std::vector<BaseEffect*> found;
    for (BaseEffect* effect : Effects()) {
        // Null entries are left out here, which lets the group operations below call each found
        // pointer without a check.
        if (effect && effect->EffectId() == effectId) {
            found.push_back(effect);
        }
    }
    return found;
}

void BaseEffectsController::SpawnEffects(const std::vector<BaseEffect*>& effects) {
    for (BaseEffect* effect : effects) {
        effect->Spawn();
    }
}

void BaseEffectsController::StopEffects(const std::vector<BaseEffect*>& effects) {
    for (BaseEffect* effect : effects) {
        effect->Stop();
    }
}

void BaseEffectsController::KillEffects(const std::vector<BaseEffect*>& effects) {
    for (BaseEffect* effect : effects) {
        effect->Kill();
    }
}

}  // namespace game::media
