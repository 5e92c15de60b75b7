/*
 * Base fixture for the sound and effect tests: it starts the services, ticks the updater in each
 * update phase and gives access to the sound manager. Its constructor runs before those of derived
 * fixtures, so their members may already use the services.
 */
#pragma once

#include "engine/assets/assets.h"
#include "game/media/audio_source_wrapper.h"
#include "game/media/dummy_sound_manager.h"
#include "game/media/music_manager.h"
#include "game/media/particle_systems_manager.h"
#include "game/media/sound_manager.h"
#include "game/services/cached_services.h"
#include "game/services/start_order.h"
#include "support/game/game_test.h"

namespace game::media {

// The sound and effect services, started from the game's own templates, with the updater ticking.
class MediaTest : public support::GameTest {
protected:
    MediaTest() {
        services::StartUpQueue()
            .AddService<services::UpdaterService>()
            .AddService<SoundManager>(engine::Template<>("services/sound_manager"))
            .AddService<DummySoundManager>(engine::Template<>("services/dummy_sound_manager"))
            .AddService<MusicManager>(engine::Template<>("services/music_manager"))
            .AddService<ParticleSystemsManager>(engine::Template<>("services/particle_systems_manager"))
            .Apply();
        GetEngine().On(engine::Phase::Update).Add(this, [] {
            // The step is 1/60 s whatever the engine's time scale.
            services::CachedServices::Updater()->CustomUpdate(1 / 60.0f);
        });
    }

    static ISoundManager& Sounds() { return *services::CachedServices::SoundManager(); }
    static const std::vector<SoundHandle>& ActiveSounds() {
        // The cast holds because the constructor starts SoundManager itself. The list is live, so
        // copy it to keep a snapshot.
        return static_cast<SoundManager&>(Sounds()).ActiveSounds();
    }
};

}  // namespace game::media
