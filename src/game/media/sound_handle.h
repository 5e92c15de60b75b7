#pragma once

#include <cstdint>

#include "engine/core/function.h"

namespace game::media {

class AudioSourceWrapper;

// Names one play of one sound. The wrapper that plays it is pooled and will play others, but once this sound
// has been collected the handle is stale for good, and whatever is asked through it does nothing.
class SoundHandle {
public:
    SoundHandle() = default;
    explicit SoundHandle(AudioSourceWrapper& player);

    // True for a handle that was never given a sound; a stale one is not empty.
    bool IsEmpty() const { return play == 0; }
    // Null when empty or stale.
    AudioSourceWrapper* Get() const;
    bool IsValid() const { return Get() != nullptr; }

    float Volume() const;
    void SetVolume(float value) const;

    bool operator==(const SoundHandle&) const = default;

private:
    engine::Ref<AudioSourceWrapper> wrapper;
    std::uint64_t play = 0;
};

// Called once the sound is over, however it ended. Give it an owner: {this, &Announcer::PlayNext}.
using FinishPlayCallback = engine::Action<SoundHandle>;

}  // namespace game::media
