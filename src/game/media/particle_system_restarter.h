#pragma once

#include "engine/scene/component.h"

namespace game::media {

class ParticleSystemWrapper;

// Plays an effect from its beginning each time it is enabled.
class ParticleSystemRestarter final : public engine::Component {
public:
    static void Describe(engine::Schema<ParticleSystemRestarter>& schema);

private:
    void OnEnabled() override;

    engine::Ref<ParticleSystemWrapper> particleSystemWrapper;
};

}  // namespace game::media
