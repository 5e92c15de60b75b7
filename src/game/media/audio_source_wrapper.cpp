/*
 * Wraps one engine audio source so that a single player can serve many sounds, one after another.
 * Initialize loads the source with a config's settings and clip, the methods in between drive it,
 * and Deinitialize empties it and moves the play count on, which cuts off the handles of that use.
 * Volume, loop, mute state and priority live in the source itself, while the reasons for muting
 * and pausing are kept here.
 */
#include "game/media/audio_source_wrapper.h"

#include "engine/audio/audio_source.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "framework/pools/pool_manager.h"
#include "game/media/sound_manager.h"

namespace game::media {
namespace {

void Record(std::vector<std::string>& reasons, std::string_view reason) {
    // An empty reason is never stored. The same reason can be stored twice, but std::erase takes
    // out every copy, so one release is enough.
    if (!reason.empty()) {
        reasons.emplace_back(reason);
    }
}

}  // namespace

SoundHandle::SoundHandle(AudioSourceWrapper& player) : wrapper(player), play(player.play) {}

AudioSourceWrapper* SoundHandle::Get() const {
    // A handle made while play is 1 keeps that 1. Deinitialize makes the count 2, so the old
    // handle yields null even after the wrapper has been given another sound.
    return wrapper && wrapper->play == play ? wrapper.Get() : nullptr;
}

float SoundHandle::Volume() const {
    return IsValid() ? wrapper->Volume() : 0;
}

void SoundHandle::SetVolume(float value) const {
    if (IsValid()) {
        wrapper->SetVolume(value);
    }
}

void AudioSourceWrapper::Describe(engine::Schema<AudioSourceWrapper>& schema) {
    schema.Field("source", &AudioSourceWrapper::source);
}

void AudioSourceWrapper::Initialize(ISoundManager& manager, const SoundConfig& config,
                                    FinishPlayCallback finishCallback, framework::Pool* pool) {
    // Checked before the first assignment, so a config without a clip leaves the wrapper as it
    // was.
    if (!config.clip) {
        throw SoundException("clip is null");
    }
    soundManager = manager;
    mutedReasons.clear();
    pausedReasons.clear();
    typeOfSound = config.soundType;
    source->Settings() =
        static_cast<const engine::AudioSettings&>(config);  // The playing part of the config.
    source->SetClip(config.clip);
    finishPlayCallback = std::move(finishCallback);
    targetPool = pool;
    configId = config.id;
}

void AudioSourceWrapper::Deinitialize() {
    source->SetClip(nullptr);
    finishPlayCallback = nullptr;
    ++play;
}

void AudioSourceWrapper::Play() {
    source->Play();
}

void AudioSourceWrapper::Pause(std::string_view reason) {
    Record(pausedReasons, reason);
    source->Pause();
}

void AudioSourceWrapper::Unpause(std::string_view reason) {
    std::erase(pausedReasons, reason);
    // With "menu" and "ad" both recorded, releasing "menu" leaves the sound paused until "ad" is
    // released too.
    if (pausedReasons.empty()) {
        source->Unpause();
    }
}

void AudioSourceWrapper::Mute(std::string_view reason) {
    Record(mutedReasons, reason);
    SetIsMuted(true);
}

void AudioSourceWrapper::Unmute(std::string_view reason) {
    std::erase(mutedReasons, reason);
    if (mutedReasons.empty()) {
        // Any type but Common follows the music switch. Releasing the last reason can still leave
        // the sound muted, when its switch is off.
        const bool isCommon = typeOfSound == SoundType::Common;
        SetIsMuted(isCommon ? !soundManager->IsSoundEnabled() : !soundManager->IsMusicEnabled());
    }
}

bool AudioSourceWrapper::IsDone() const {
    return source->HasFinished();
}

float AudioSourceWrapper::NormalizedTime() const {
    // Needs a clip, so call it only between Initialize and Deinitialize.
    return static_cast<float>(source->Position() / source->Clip()->Length());
}

int AudioSourceWrapper::Priority() const {
    return source->Settings().priority;
}

bool AudioSourceWrapper::IsMuted() const {
    return source->IsMuted();
}

void AudioSourceWrapper::SetIsMuted(bool value) {
    source->SetMuted(value);
}

float AudioSourceWrapper::Volume() const {
    return source->Settings().volume;
}

void AudioSourceWrapper::SetVolume(float value) {
    source->Settings().volume = value;
}

bool AudioSourceWrapper::Loop() const {
    return source->Settings().loop;
}

void AudioSourceWrapper::SetLoop(bool value) {
    source->Settings().loop = value;
}

std::string AudioSourceWrapper::ToString() const {
    return engine::Format("[AudioSourceWrapper] clip = {0}; isPlaying = {1}; loop = {2}",
                          source->Clip() ? source->Clip()->Name() : "null", source->IsPlaying(), Loop());
}

}  // namespace game::media
