/*
 * Declares the contract for a sound service, with no state or behaviour of its own. A sound is
 * either stored under a key, singly or through a dictionary, or handed over directly as a clip or
 * a config. Starting one returns a Wrapper, and the later stop, pause and mute calls take that
 * Wrapper to address the one sound. The variants ending in All take no Wrapper and address every
 * sound at once.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/asset.h"
#include "engine/core/function.h"
#include "engine/core/math.h"

namespace engine {
class AudioClip;
}

namespace sdk::sound {

// Only named inside the aliases below, so declarations are enough here; code that uses their
// members has to include their headers.
class AudioSourceWrapper;
class InterchangeableSoundConfigsHolder;
class SoundConfig;

// The kit's sound service: sounds by key, by clip or by config. The game plays through its own
// (game::media::ISoundManager) and binds only a placeholder here.
class ISoundManager {
public:
    using Clip = engine::Asset<engine::AudioClip>;
    using Config = engine::Asset<SoundConfig>;
    using Holder = engine::Asset<InterchangeableSoundConfigsHolder>;
    using Wrapper = engine::Ref<AudioSourceWrapper>;
    using Callback = engine::Action<Wrapper>;

    // Virtual so that an implementation can be destroyed through a pointer to this interface.
    virtual ~ISoundManager() = default;

    virtual bool IsSoundEnabled() const = 0;
    virtual void SetIsSoundEnabled(bool value) = 0;
    virtual bool IsMusicEnabled() const = 0;
    virtual void SetIsMusicEnabled(bool value) = 0;
    virtual void SetIsMutedGlobally(bool value) = 0;
    virtual void ToggleSoundAvailability(bool isEnabled) = 0;
    // The reason is a view that does not own its text, here and in the pause and mute calls. An
    // implementation that keeps it beyond the call has to copy it.
    virtual void SetBlocked(bool isBlocked, std::string_view reason) = 0;

    virtual void AddDictionary(const Holder& configHolder) = 0;
    virtual void RemoveDictionary(const Holder& configHolder) = 0;
    // replaceIfExists is the caller's choice for a key that is already taken; it has no default,
    // so each call through this interface must state it.
    virtual void AddSound(const std::string& key, const Config& soundConfig, bool replaceIfExists) = 0;
    // The limiter is optional, so "no limiter given" stays distinct from a limiter of 0.
    virtual void AddSound(const std::string& key, const Clip& soundClip, std::optional<int> limiter,
                          bool replaceIfExists) = 0;
    // Stores and starts a sound in one call. Unlike AddSound it has no replaceIfExists, so the
    // caller cannot say here what happens to a key in use.
    virtual Wrapper AddSoundAndPlay(const std::string& key, const Clip& soundClip, Callback onFinished) = 0;
    virtual Wrapper AddSoundAndPlay(const std::string& key, const Config& soundConfig,
                                    Callback onFinished) = 0;
    virtual bool ContainsSound(const std::string& key) const = 0;

    virtual Wrapper Play(const std::string& key, engine::Vec3 position, Callback onFinished) = 0;
    virtual Wrapper Play(const Clip& soundClip, engine::Vec3 position, Callback onFinished) = 0;
    virtual Wrapper Play(const Config& soundConfig, engine::Vec3 position, Callback onFinished) = 0;
    // The fading forms mirror the three ways to name a sound in Play, but take a target volume and
    // a duration in place of a position.
    virtual Wrapper PlayWithFade(const std::string& key, float targetVolume, float duration,
                                 Callback onFinished) = 0;
    virtual Wrapper PlayWithFade(const Clip& soundClip, float targetVolume, float duration,
                                 Callback onFinished) = 0;
    virtual Wrapper PlayWithFade(const Config& soundConfig, float targetVolume, float duration,
                                 Callback onFinished) = 0;

    virtual bool Stop(Wrapper wrapper) = 0;
    // Stop answers with a bool at once; a fade ends later, so its end is told through onFadedOut
    // instead.
    virtual void StopWithFade(Wrapper wrapper, float duration, engine::Action<> onFadedOut) = 0;
    virtual void StopAll() = 0;

    virtual void Pause(Wrapper wrapper, std::string_view reason) = 0;
    virtual void PauseAll(std::string_view reason) = 0;
    virtual void Unpause(Wrapper wrapper, std::string_view reason) = 0;
    virtual void UnpauseAll(std::string_view reason) = 0;
    virtual void Mute(Wrapper wrapper, std::string_view reason) = 0;
    virtual void MuteAll(std::string_view reason) = 0;
    virtual void Unmute(Wrapper wrapper, std::string_view reason) = 0;
    virtual void UnmuteAll(std::string_view reason) = 0;
    // Takes the state as a value, which spares a caller that already holds a bool from choosing
    // between Mute and Unmute.
    virtual void SetMuted(Wrapper wrapper, bool isMuted, std::string_view reason) = 0;
    virtual void SetMutedAll(bool isMuted, std::string_view reason) = 0;
};

}  // namespace sdk::sound
