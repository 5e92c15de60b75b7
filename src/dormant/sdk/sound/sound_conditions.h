#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dormant/sdk/sound/audio_source_wrapper.h"
#include "engine/core/ordered_map.h"
#include "engine/core/owner.h"
#include "engine/core/task.h"

namespace sdk::sound {

class AudioSourcePool;

using WrapperRef = engine::Ref<AudioSourceWrapper>;

// The sound service's two lists, which its collaborators share. A sound leaves the first only through the
// second, at the next per-frame pass.
struct SoundLists {
    std::vector<WrapperRef> activeSounds;    // Playing or about to, in the order they started.
    std::vector<WrapperRef> soundsToRemove;  // To be released at the next pass; may repeat an entry.
};

// The sound and music switches, the global block and muting and pausing by reason.
class SoundConditionManager {
public:
    explicit SoundConditionManager(SoundLists& lists) : lists(lists) {}

    // Both read false while the service is blocked.
    bool IsSoundEnabled() const { return isSoundEnabled && !isBlocked; }
    void SetIsSoundEnabled(bool value);
    bool IsMusicEnabled() const { return isMusicEnabled && !isBlocked; }
    void SetIsMusicEnabled(bool value);
    void SetIsMutedGlobally(bool value);

    // False for a wrapper that is not playing.
    bool Stop(const WrapperRef& wrapper);
    void StopAll();
    void Mute(const WrapperRef& wrapper, std::string_view reason);
    void MuteAll(std::string_view reason);
    // The reason goes in any case, but the sound stays muted while its switch is off.
    void Unmute(const WrapperRef& wrapper, std::string_view reason);
    void UnmuteAll(std::string_view reason);
    void SetMuted(const WrapperRef& wrapper, bool isMuted, std::string_view reason);
    void SetMutedAll(bool isMuted, std::string_view reason);
    void Pause(const WrapperRef& wrapper, std::string_view reason);
    void PauseAll(std::string_view reason);
    void Unpause(const WrapperRef& wrapper, std::string_view reason);
    void UnpauseAll(std::string_view reason);
    void SetBlocked(bool isBlocked, std::string_view reason);

private:
    bool IsSwitchOn(SoundType type) const {
        return type == SoundType::Music ? isMusicEnabled : isSoundEnabled;
    }
    void ApplySwitch(SoundType type);
    // Over a copy, since a caller's callback may change the list.
    template <class F>
    void ForEachActive(F&& action) {
        for (const auto snapshot = lists.activeSounds; const WrapperRef& wrapper : snapshot) {
            if (wrapper) {
                action(wrapper);
            }
        }
    }

    SoundLists& lists;
    bool isSoundEnabled = false;
    bool isMusicEnabled = false;
    bool isBlocked = false;
};

// Picks a sound to cut when a key or the whole service has too many. Sounds that may not be stopped
// automatically are never cut, so the counts can exceed the limits.
class SoundLimiter {
public:
    SoundLimiter(engine::OrderedMap<std::string, int>& soundsLimiter, int maxSoundsCount, SoundLists& lists)
        : soundsLimiter(soundsLimiter), maxSoundsCount(maxSoundsCount), lists(lists) {}

    // `soundsByType` holds the sounds started under the key; gone ones are dropped from it.
    void CheckDictionaryLimit(const std::string& key, std::vector<WrapperRef>& soundsByType);
    void CheckSoundLimit();

private:
    engine::OrderedMap<std::string, int>& soundsLimiter;
    int maxSoundsCount;
    SoundLists& lists;
};

// Once a frame: notices finished sounds and releases every sound marked for removal.
class SoundCompletionController final : public engine::Owner {
public:
    // Starts the per-frame pass, which runs for as long as this lives.
    SoundCompletionController(SoundLists& lists, AudioSourcePool& audioSourcePool);

    void Pass(float deltaTime);

private:
    engine::Task<> RunEveryFrame();

    SoundLists& lists;
    AudioSourcePool& audioSourcePool;
};

}  // namespace sdk::sound
