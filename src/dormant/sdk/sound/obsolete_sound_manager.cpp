/*
 * Binds four of the manager's members to named fields of its scene object; the remaining tables,
 * lists and collaborators are not bound and start at their defaults.
 */
#include "dormant/sdk/sound/obsolete_sound_manager.h"

#include "engine/scene/schema.h"

namespace sdk::sound::obsolete {

void SoundManager::Describe(engine::Schema<SoundManager>& schema) {
    schema.Field("silenceNoSoundExceptions", &SoundManager::silenceNoSoundExceptions)
        .Field("presetSoundConfigs", &SoundManager::presetSoundConfigs)
        .Field("audioSourceWrapperTemplate", &SoundManager::audioSourceWrapperTemplate)
        .Field("maxSoundsCount", &SoundManager::maxSoundsCount);
}

}  // namespace sdk::sound::obsolete
