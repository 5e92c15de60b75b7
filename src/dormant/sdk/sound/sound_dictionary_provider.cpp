/*
 * Resolves sound keys to configs and keeps the limit table in step with what is added. Lookups
 * hand back the shared config itself in editable form, so a change made through a result is seen
 * by whoever else holds that config. The main table and the limit table belong to the caller and
 * are held by reference, so additions made here show up there at once.
 */
#include "dormant/sdk/sound/sound_dictionary_provider.h"

#include <algorithm>

#include "engine/core/log.h"

namespace sdk::sound {

std::shared_ptr<SoundConfig> SoundDictionaryProvider::GetSoundConfig(const std::string& key) const {
    std::shared_ptr<SoundConfig> config;
    TryGetSoundConfig(key, config);
    return config;
}

// True means that the key was found, not that the config is non-null: a null entry stored under
// the key is returned with true. On a miss the output is cleared, so a pointer left from an
// earlier call cannot be mistaken for a result.
bool SoundDictionaryProvider::TryGetSoundConfig(const std::string& key,
                                                std::shared_ptr<SoundConfig>& soundConfig) const {
    if (const auto* found = soundConfigs.Find(key)) {
        soundConfig = *found;
        return true;
    }
    for (const auto& holder : additionalDictionaries) {
        if (const auto* found = holder->PresetSoundConfigs().Find(key)) {
            soundConfig = Editable(*found);
            return true;
        }
    }
    soundConfig = nullptr;
    return false;
}

void SoundDictionaryProvider::AddSound(const std::string& key, engine::Asset<engine::AudioClip> clip,
                                       std::optional<int> limiter, bool replaceIfExists) {
    auto config = std::make_shared<SoundConfig>();
    config->Initialize(std::move(clip));
    config->SetSoundLimit(limiter.value_or(-1));
    AddSound(key, std::move(config), replaceIfExists);
}

void SoundDictionaryProvider::AddSound(const std::string& key, std::shared_ptr<SoundConfig> config,
                                       bool replaceIfExists) {
    if (auto* present = soundConfigs.Find(key)) {
        // Leaving here skips the limit step below as well. If the key holds a config with limit 3
        // and one with limit 5 arrives, both the config and the recorded 3 stay.
        if (!replaceIfExists) {
            return;
        }
        *present = config;
    } else {
        soundConfigs.Add(key, config);
    }
    if (config && config->SoundLimit() > 0) {
        soundsLimiter[key] = config->SoundLimit();
    }
}

void SoundDictionaryProvider::AddDictionary(
    const engine::Asset<InterchangeableSoundConfigsHolder>& configHolder) {
    if (!configHolder) {
        engine::LogWarning("ConfigsHolder is null");
        return;
    }
    if (std::ranges::find(additionalDictionaries, configHolder) != additionalDictionaries.end()) {
        engine::LogWarning("SoundManager already contains dictionary " + configHolder.Path());
        return;
    }
    additionalDictionaries.push_back(configHolder);
    for (const auto& [key, config] : configHolder->PresetSoundConfigs()) {
        if (config && config->SoundLimit() > 0) {
            soundsLimiter[key] = config->SoundLimit();
        }
    }
}

void SoundDictionaryProvider::RemoveDictionary(
    const engine::Asset<InterchangeableSoundConfigsHolder>& configHolder) {
    if (!configHolder) {
        engine::LogWarning("ConfigsHolder is null");
        return;
    }
    if (std::erase(additionalDictionaries, configHolder) == 0) {
        engine::LogWarning("SoundManager doesn't have dictionary " + configHolder.Path());
    }
}

}  // namespace sdk::sound
