/*
 * Hands started sounds back to the player, dropping each key as its handle leaves.
 */
#include "game/media/started_sounds.h"

namespace game::media {

std::optional<SoundHandle> StartedSounds::Take(std::string_view soundId) {
    const SoundHandle* sound = sounds.Find(soundId);
    if (!sound) {
        return std::nullopt;
    }
    // Copied before the removal, because the pointer leads into the map's own entry.
    const SoundHandle taken = *sound;
    sounds.Remove(soundId);
    return taken;
}

std::vector<SoundHandle> StartedSounds::TakeAll() {
    std::vector<SoundHandle> taken;
    taken.reserve(sounds.size());
    for (const auto& [soundId, sound] : sounds) {
        taken.push_back(sound);
    }
    sounds.clear();
    return taken;
}

}  // namespace game::media
