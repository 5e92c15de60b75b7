#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dormant/sdk/sound/audio_source_wrapper.h"
#include "dormant/sdk/sound/sound_conditions.h"
#include "dormant/sdk/sound/sound_config.h"
#include "dormant/sdk/sound/sound_dictionary_provider.h"
#include "dormant/sdk/sound/sound_strategies.h"
#include "engine/core/ordered_map.h"
#include "engine/core/schema_fwd.h"
#include "engine/scene/template.h"
#include "framework/singletons.h"

// What is left of the kit's sound service before it became a service of its own: a scene component that only
// holds its tables and settings. Nothing plays through it.
namespace sdk::sound::obsolete {

// The older manager's tables and limits, read from its scene object.
class SoundManager final : public framework::SingletonComponent<SoundManager> {
public:
    static void Describe(engine::Schema<SoundManager>& schema);

    const SoundConfigTable& SoundConfigs() const { return soundConfigs; }
    const engine::OrderedMap<std::string, int>& SoundLimiter() const { return soundsLimiter; }
    const SoundDictionary& PresetSoundConfigs() const { return presetSoundConfigs; }

    int MaxSoundsCount() const { return maxSoundsCount; }
    const engine::Template<AudioSourceWrapper>& AudioSourceWrapperTemplate() const {
        return audioSourceWrapperTemplate;
    }

private:
    SoundConfigTable soundConfigs;
    engine::OrderedMap<std::string, int> soundsLimiter;
    bool silenceNoSoundExceptions = false;
    SoundDictionary presetSoundConfigs;
    engine::Template<AudioSourceWrapper> audioSourceWrapperTemplate;
    int maxSoundsCount = 10;
    SoundConfigTable soundConfigsHolder;
    engine::OrderedMap<std::string, int> soundLimitHolder;
    std::vector<WrapperRef> activeSounds;
    std::vector<WrapperRef> soundsToRemove;
    // The collaborators of the kit's sound manager, never made here. The statistics manager is asked for
    // where it is needed, so no field holds it.
    std::unique_ptr<SoundConditionManager> soundConditionManager;
    std::unique_ptr<sound::SoundLimiter> soundLimiterService;
    std::unique_ptr<AudioSourcePool> audioSourcePool;
    std::unique_ptr<SoundDictionaryProvider> soundDictionaryProvider;
    std::unique_ptr<SourceWrapperFactory> sourceWrapperFactory;
    std::unique_ptr<SoundStrategyWrapper> soundStrategyWrapper;
};

}  // namespace sdk::sound::obsolete
