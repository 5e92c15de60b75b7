#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ordered_map.h"
#include "game/media/sound_handle.h"

namespace game::media {

// The sounds that a player has started by key and that play on until it stops them. A key holds one sound at
// a time, however long ago that sound ran out. It only keeps the handles: the player stops them.
class StartedSounds {
public:
    bool Contains(std::string_view soundId) const { return sounds.Contains(soundId); }
    // Keeps the sound that `play` starts, unless the key holds one already; then `play` is not called.
    template <class Play>
    void Start(std::string_view soundId, Play play) {
        if (!Contains(soundId)) {
            sounds.Add(std::string(soundId), play());
        }
    }
    // Lets go of the key's sound and gives it back; nothing when the key holds none.
    std::optional<SoundHandle> Take(std::string_view soundId);
    // Lets go of every sound and gives them back, in the order they were started.
    std::vector<SoundHandle> TakeAll();
    // Lets go of every sound without stopping it.
    void Clear() { sounds.clear(); }

private:
    engine::OrderedMap<std::string, SoundHandle> sounds;
};

}  // namespace game::media
