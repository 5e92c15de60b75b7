#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/scene/component.h"
#include "game/media/sound_config.h"
#include "game/media/sound_handle.h"
#include "game/media/started_sounds.h"

namespace game::media {

// One row of a SoundConfigsPlayer's table, as templates write it.
struct SoundEntry {
    static void Describe(engine::Schema<SoundEntry>& schema);

    std::string id;
    SoundConfigs soundConfigs;
};

// The base of components that play sounds by key, one of the key's configs at random. A subclass overrides
// Initialize, calls this one's, and then sets the table.
class SoundConfigsPlayer : public engine::Component {
public:
    virtual void Initialize();
    // Stops the started sounds.
    virtual void Deinitialize();

    // Both throw SoundException for a key that the table lacks.
    SoundHandle PlaySound(std::string_view soundId, FinishPlayCallback finishPlayCallback = {});
    // A started key plays no more until it is stopped, even when its sound has run out.
    void StartSound(std::string_view soundId);
    void StopSound(std::string_view soundId);
    void StopAllSounds();

protected:
    // Throws std::invalid_argument for a repeated id.
    void SetSoundsDictionary(const std::vector<SoundEntry>& entries);

private:
    const SoundConfigs& ConfigsOf(std::string_view soundId) const;

    engine::OrderedMap<std::string, SoundConfigs> soundConfigsDictionary;
    StartedSounds wrappersDictionary;
};

// Plays one sound, once: it plays no more until it is stopped, even when the sound has run out.
class SoundPlayer final : public engine::Component {
public:
    static void Describe(engine::Schema<SoundPlayer>& schema);

    void PlaySound() { PlaySound(config); }
    // Does nothing for an empty config.
    void PlaySound(const engine::Asset<SoundConfig>& selectedConfig);
    void StopSound();

private:
    engine::Asset<SoundConfig> config;
    SoundHandle sound;
};

// Plays one of its sounds each time it is asked, and keeps no hold on it.
class RandomSoundPlayer final : public engine::Component {
public:
    static void Describe(engine::Schema<RandomSoundPlayer>& schema);

    void PlaySound();

private:
    SoundConfigs configs;
};

}  // namespace game::media
