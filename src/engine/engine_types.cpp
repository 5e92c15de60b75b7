/*
 * Passes a single registry to the registration function of animation, audio, particles, physics,
 * rendering and UI in turn; a new subsystem's types need a call here too.
 */
#include "engine/engine_types.h"

#include "engine/animation/animation_types.h"
#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_types.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& types) {
    RegisterAnimationTypes(types);
    RegisterAudioTypes(types);
    RegisterParticleTypes(types);
    RegisterPhysicsTypes(types);
    RegisterRenderTypes(types);
    RegisterUiTypes(types);
}

}  // namespace engine
