#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dormant/sdk/sound/sound_config.h"
#include "engine/assets/asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/ordered_map.h"

namespace sdk::sound {

using SoundConfigTable = engine::OrderedMap<std::string, std::shared_ptr<SoundConfig>>;

// Which config plays under a key: the main table first, then the lent tables in the order they were added.
// It also records each key's limit on simultaneous sounds; only limits above zero are entered, and none is
// ever removed.
class SoundDictionaryProvider {
public:
    SoundDictionaryProvider(SoundConfigTable& soundConfigs,
                            engine::OrderedMap<std::string, int>& soundsLimiter)
        : soundConfigs(soundConfigs), soundsLimiter(soundsLimiter) {}

    std::shared_ptr<SoundConfig> GetSoundConfig(const std::string& key) const;
    bool TryGetSoundConfig(const std::string& key, std::shared_ptr<SoundConfig>& soundConfig) const;
    // Without a limiter the key gets no limit.
    void AddSound(const std::string& key, engine::Asset<engine::AudioClip> clip, std::optional<int> limiter,
                  bool replaceIfExists);
    void AddSound(const std::string& key, std::shared_ptr<SoundConfig> config, bool replaceIfExists);
    // The main table only.
    bool ContainsSound(const std::string& key) const { return soundConfigs.Contains(key); }
    void AddDictionary(const engine::Asset<InterchangeableSoundConfigsHolder>& configHolder);
    void RemoveDictionary(const engine::Asset<InterchangeableSoundConfigsHolder>& configHolder);

private:
    SoundConfigTable& soundConfigs;
    engine::OrderedMap<std::string, int>& soundsLimiter;
    std::vector<engine::Asset<InterchangeableSoundConfigsHolder>> additionalDictionaries;
};

}  // namespace sdk::sound
