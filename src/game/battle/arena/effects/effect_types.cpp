/*
 * Enters the effect components of this folder into the engine's type registry, each under a string
 * equal to its class name. The calls chain, so the whole list is one statement.
 */
#include "game/battle/arena/effects/effect_types.h"

#include "engine/scene/schema.h"
#include "game/battle/arena/effects/effect_helpers.h"
#include "game/battle/arena/effects/gravity_effects.h"
#include "game/battle/arena/effects/particle_batching.h"

namespace game::arena {

void RegisterEffectTypes(engine::TypeRegistry& types) {
    // ParticleSystemController is left out because it serves only as a base for the three
    // controllers that follow. GravityVfxSpawner is entered as well as its derived
    // PredefinedGravityVfxSpawner, since both can be used as components.
    types.Add<ParticleSystemBurstsController>("ParticleSystemBurstsController")
        .Add<ParticleSystemForcesController>("ParticleSystemForcesController")
        .Add<ParticleSystemTriggersController>("ParticleSystemTriggersController")
        .Add<BlinkingLightAnimationController>("BlinkingLightAnimationController")
        .Add<VfxSpawner>("VfxSpawner")
        .Add<VfxScaler>("VfxScaler")
        .Add<VfxSortingLayerFixer>("VfxSortingLayerFixer")
        .Add<ParticleSystemBatcher>("ParticleSystemBatcher")
        .Add<BatchedParticleSystemEmitter>("BatchedParticleSystemEmitter")
        .Add<BatchedParticleSystem>("BatchedParticleSystem")
        .Add<BatchedParticleEmitter>("BatchedParticleEmitter")
        .Add<GravityVfxController>("GravityVfxController")
        .Add<GravityVfxTarget>("GravityVfxTarget")
        .Add<GravityVfxSpawner>("GravityVfxSpawner")
        .Add<PredefinedGravityVfxSpawner>("PredefinedGravityVfxSpawner");
}

}  // namespace game::arena
