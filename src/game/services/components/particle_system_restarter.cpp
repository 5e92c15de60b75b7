/*
 * Replays a particle effect whenever the component is enabled.
 */
#include "game/services/components/particle_system_restarter.h"

#include "engine/scene/schema.h"
#include "game/battle/arena/effects/particle_system_wrapper.h"

namespace game::services {

void ParticleSystemRestarter::Describe(engine::Schema<ParticleSystemRestarter>& schema) {
    schema.Field("particleSystemWrapper", &ParticleSystemRestarter::particleSystemWrapper);
}

// The wrapper must be set in the scene data, because it is used here without a test.
void ParticleSystemRestarter::OnEnabled() {
    particleSystemWrapper->Replay();
}

}  // namespace game::services
