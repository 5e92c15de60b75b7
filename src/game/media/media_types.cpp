/*
 * Enters the media components in the engine's type registry, pairing each C++ class with a string
 * spelled the same as the class. The work is one chained statement: what an Add returns takes the
 * next Add, so the semicolon belongs after the last entry.
 */
#include "game/media/media_types.h"

#include "engine/scene/schema.h"
#include "game/media/audio_source_wrapper.h"
#include "game/media/dummy_sound_manager.h"
#include "game/media/localization_service.h"
#include "game/media/music_manager.h"
#include "game/media/particle_system_restarter.h"
#include "game/media/particle_system_wrapper.h"
#include "game/media/particle_systems_manager.h"
#include "game/media/sound_manager.h"
#include "game/media/sound_players.h"
#include "game/media/taptic_service.h"
#include "game/media/touch_service.h"

namespace game::media {

void RegisterMediaTypes(engine::TypeRegistry& types) {
    // Only components are listed. Plain values such as MusicEntry, SoundConfig, SoundHandle and
    // EffectHandle have no entry here, and neither have the interfaces, whose implementing classes
    // are entered instead. A new entry needs its header included above.
    types.Add<AudioSourceWrapper>("AudioSourceWrapper")
        .Add<SoundManager>("SoundManager")
        .Add<DummySoundManager>("DummySoundManager")
        .Add<MusicManager>("MusicManager")
        .Add<SoundPlayer>("SoundPlayer")
        .Add<RandomSoundPlayer>("RandomSoundPlayer")
        .Add<TouchService>("TouchService")
        .Add<TouchesHandler>("TouchesHandler")
        .Add<LocalizationService>("LocalizationService")
        .Add<LocalizationLanguageSwitcher>("LocalizationLanguageSwitcher")
        .Add<ParticleSystemsManager>("ParticleSystemsManager")
        .Add<ParticleSystemWrapper>("ParticleSystemWrapper")
        .Add<EngineParticleSystemWrapper>("EngineParticleSystemWrapper")
        .Add<ParticleSystemWrappers>("ParticleSystemWrappers")
        .Add<ParticleSystemRestarter>("ParticleSystemRestarter")
        .Add<TapticService>("TapticService")
        .Add<TapticPlayer>("TapticPlayer");
}

}  // namespace game::media
