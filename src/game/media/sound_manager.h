#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "framework/startup/initializable_service.h"
#include "game/media/sound_config.h"
#include "game/media/sound_handle.h"
#include "game/services/updater_service.h"

namespace framework {
class Pool;
}

namespace game::media {

// Plays every sound and every piece of music. A play is never refused for the crowd: an earlier sound gives
// way. Reasons for muting and pausing are free texts, and a sound is released when every reason has been
// lifted.
class ISoundManager {
public:
    virtual ~ISoundManager() = default;

    // Both read false while the manager is blocked.
    virtual bool IsSoundEnabled() const = 0;
    virtual void SetIsSoundEnabled(bool value) = 0;
    virtual bool IsMusicEnabled() const = 0;
    virtual void SetIsMusicEnabled(bool value) = 0;
    void ToggleSoundAvailability(bool isEnabled) { SetIsSoundEnabled(isEnabled); }
    // Mutes only what is playing now.
    virtual void SetIsMutedGlobally(bool value) = 0;
    // The game's pause: mutes what is playing and whatever starts until it is lifted.
    virtual void SetBlocked(bool isBlocked, std::string_view reason) = 0;

    // These throw SoundException for an empty or incomplete config. `overridePool` is where the player goes
    // back.
    SoundHandle Play(const engine::Asset<SoundConfig>& config, FinishPlayCallback finishPlayCallback = {},
                     framework::Pool* overridePool = nullptr) {
        return Play(config, engine::Vec3(0), std::move(finishPlayCallback), overridePool);
    }
    virtual SoundHandle Play(const engine::Asset<SoundConfig>& config, engine::Vec3 position,
                             FinishPlayCallback finishPlayCallback, framework::Pool* overridePool) = 0;
    // Fades take real time. The callback runs at the end of the fade as well as at the end of the sound.
    virtual SoundHandle PlaySoundWithFade(const engine::Asset<SoundConfig>& config, float targetVolume,
                                          float duration, FinishPlayCallback finishPlayCallback = {},
                                          framework::Pool* overridePool = nullptr) = 0;

    // True if the sound was active. It falls silent, and its callback runs, on the next tick.
    virtual bool Stop(SoundHandle sound) = 0;
    virtual void StopAll() = 0;
    virtual void StopSoundWithFade(SoundHandle sound, float duration, engine::Action<> onFadedOut = {}) = 0;

    virtual void Pause(SoundHandle sound, std::string_view reason) = 0;
    virtual void PauseAll(std::string_view reason) = 0;
    virtual void Unpause(SoundHandle sound, std::string_view reason) = 0;
    virtual void UnpauseAll(std::string_view reason) = 0;

    virtual void SetMuted(SoundHandle sound, bool isMuted, std::string_view reason) = 0;
    virtual void SetMutedAll(bool isMuted, std::string_view reason) = 0;
    void Mute(SoundHandle sound, std::string_view reason) { SetMuted(sound, true, reason); }
    void MuteAll(std::string_view reason) { SetMutedAll(true, reason); }
    void Unmute(SoundHandle sound, std::string_view reason) { SetMuted(sound, false, reason); }
    void UnmuteAll(std::string_view reason) { SetMutedAll(false, reason); }
};

// Plays the config on the game's sound manager when there is one. When there is none it gives an empty handle
// and the callback never runs. Throws SoundException, as Play does, for an empty or incomplete config.
SoundHandle PlayIfPresent(const engine::Asset<SoundConfig>& config,
                          FinishPlayCallback finishPlayCallback = {});

// The game's ISoundManager, made by the start-up queue from a template; the copy's object owns it.
class SoundManager final : public engine::Component,
                           public ISoundManager,
                           public framework::IInitializableService,
                           public services::IUpdatable {
public:
    static constexpr framework::InitQueueService<ISoundManager> InitQueue{22};

    static void Describe(engine::Schema<SoundManager>& schema);

    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;
    void CustomUpdate(float deltaTime) override;

    bool IsSoundEnabled() const override { return isSoundEnabled && !isBlocked; }
    void SetIsSoundEnabled(bool value) override;
    bool IsMusicEnabled() const override { return isMusicEnabled && !isBlocked; }
    void SetIsMusicEnabled(bool value) override;
    void SetIsMutedGlobally(bool value) override;
    void SetBlocked(bool value, std::string_view reason) override;

    using ISoundManager::Play;
    SoundHandle Play(const engine::Asset<SoundConfig>& config, engine::Vec3 position,
                     FinishPlayCallback finishPlayCallback, framework::Pool* overridePool) override;
    SoundHandle PlaySoundWithFade(const engine::Asset<SoundConfig>& config, float targetVolume,
                                  float duration, FinishPlayCallback finishPlayCallback,
                                  framework::Pool* overridePool) override;

    bool Stop(SoundHandle sound) override;
    void StopAll() override;
    void StopSoundWithFade(SoundHandle sound, float duration, engine::Action<> onFadedOut) override;

    void Pause(SoundHandle sound, std::string_view reason) override;
    void PauseAll(std::string_view reason) override;
    void Unpause(SoundHandle sound, std::string_view reason) override;
    void UnpauseAll(std::string_view reason) override;
    void SetMuted(SoundHandle sound, bool isMuted, std::string_view reason) override;
    void SetMutedAll(bool isMuted, std::string_view reason) override;

    // In the order they were started.
    const std::vector<SoundHandle>& ActiveSounds() const { return activeSounds; }

private:
    static void Validate(const engine::Asset<SoundConfig>& config);

    bool IsAudible(SoundType type) const;
    void ApplySwitch(SoundType type);
    void MakeRoomFor(const SoundConfig& config);
    void Collect(SoundHandle sound);
    void ForgetDestroyedSounds();

    engine::Template<AudioSourceWrapper> audioSourceWrapperTemplate;
    int maxSoundsCount = 10;
    // A sound played again within this fraction of its length cuts its earlier self.
    float sameSoundIgnoreThreshold = 0.2f;

    std::vector<SoundHandle> activeSounds;
    std::vector<SoundHandle> soundsToRemove;
    std::map<std::string, SoundHandle> activeSoundsById;  // The latest of each config.
    bool isSoundEnabled = true;
    bool isMusicEnabled = true;
    bool isBlocked = false;
    engine::Ref<framework::Pool> defaultPool;
};

}  // namespace game::media
