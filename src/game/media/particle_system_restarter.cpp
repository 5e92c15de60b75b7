/*
 * Turns the enabling of a component into a Replay of the wrapper named in the template, so that
 * reference has to be set.
 */
#include "game/media/particle_system_restarter.h"

#include "engine/scene/schema.h"
#include "game/media/particle_system_wrapper.h"

namespace game::media {

void ParticleSystemRestarter::Describe(engine::Schema<ParticleSystemRestarter>& schema) {
    schema.Field("particleSystemWrapper", &ParticleSystemRestarter::particleSystemWrapper);
}

void ParticleSystemRestarter::OnEnabled() {
    particleSystemWrapper->Replay();
}

}  // namespace game::media
