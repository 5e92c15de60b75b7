#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "game/media/sound_config.h"
#include "game/media/sound_handle.h"

namespace engine {
class AudioSource;
}

namespace framework {
class Pool;
}

namespace game::media {

class ISoundManager;

// The sound manager's pooled player. It remembers why it is muted or paused, so that several parties can do
// either to one sound without undoing each other; an empty reason holds nothing and releases nothing.
class AudioSourceWrapper final : public engine::Component {
public:
    static void Describe(engine::Schema<AudioSourceWrapper>& schema);

    void Initialize(ISoundManager& manager, const SoundConfig& config, FinishPlayCallback finishCallback,
                    framework::Pool* pool);
    // Makes the handles of this play stale.
    void Deinitialize();

    void Play();
    void Pause(std::string_view reason);
    void Unpause(std::string_view reason);
    void Mute(std::string_view reason);
    // With no reason left, the player's switch for this type of sound decides.
    void Unmute(std::string_view reason);

    engine::AudioSource& Source() const { return *source; }
    bool IsValid() const { return static_cast<bool>(source); }
    bool IsDone() const;
    float NormalizedTime() const;
    int Priority() const;
    bool IsMuted() const;
    void SetIsMuted(bool value);
    float Volume() const;
    void SetVolume(float value);
    bool Loop() const;
    void SetLoop(bool value);

    SoundType TypeOfSound() const { return typeOfSound; }
    const std::string& ConfigId() const { return configId; }
    framework::Pool* TargetPool() const { return targetPool.Get(); }
    const FinishPlayCallback& GetFinishPlayCallback() const { return finishPlayCallback; }
    std::string ToString() const;

private:
    friend class SoundHandle;

    engine::Ref<engine::AudioSource> source;

    engine::Ref<ISoundManager> soundManager;
    FinishPlayCallback finishPlayCallback;
    std::vector<std::string> mutedReasons;
    std::vector<std::string> pausedReasons;
    SoundType typeOfSound = SoundType::None;
    engine::Ref<framework::Pool> targetPool;
    std::string configId;
    std::uint64_t play = 1;  // Counts this wrapper's uses.
};

}  // namespace game::media
