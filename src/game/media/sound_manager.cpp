/*
 * Plays sounds on pooled wrappers and tracks them by handle from Play until they are collected. A
 * sound that finishes or is stopped goes into soundsToRemove, and CustomUpdate later runs its
 * finish callback and gives the wrapper back. Before a new sound starts, MakeRoomFor may stop an
 * earlier one, either a very recent play of the same config or the least important when the limit
 * is reached. The sound and music switches act by muting, so sounds that are switched off still
 * run and finish.
 */
#include "game/media/sound_manager.h"

#include <algorithm>

#include "engine/animation/tween.h"
#include "engine/core/log.h"
#include "engine/scene/schema.h"
#include "framework/contracts/statistics_manager.h"
#include "framework/services.h"
#include "game/media/audio_source_wrapper.h"
#include "game/services/cached_services.h"
#include "game/services/object_creator.h"

namespace game::media {

// Without a sound manager the result is an empty handle, and the finish callback is not called.
SoundHandle PlayIfPresent(const engine::Asset<SoundConfig>& config, FinishPlayCallback finishPlayCallback) {
    const engine::Ref<ISoundManager> sounds = services::CachedServices::SoundManager();
    return sounds ? sounds->Play(config, std::move(finishPlayCallback)) : SoundHandle();
}

void SoundManager::Describe(engine::Schema<SoundManager>& schema) {
    schema.Field("audioSourceWrapperTemplate", &SoundManager::audioSourceWrapperTemplate)
        .Field("maxSoundsCount", &SoundManager::maxSoundsCount)
        .Field("sameSoundIgnoreThreshold", &SoundManager::sameSoundIgnoreThreshold);
}

void SoundManager::InitializeService(framework::IServiceContainer&, OnComplete onComplete, OnError) {
    defaultPool = services::PoolHolder::SoundsPool();
    const auto statistics = framework::Services::StatisticsManager();
    // If there is no statistics manager to ask, both switches start on.
    SetIsSoundEnabled(!statistics || statistics->IsSoundEnabled());
    SetIsMusicEnabled(!statistics || statistics->IsMusicEnabled());
    services::CachedServices::Updater()->Register(this);
    onComplete();
}

void SoundManager::CustomUpdate(float) {
    // Handles whose wrappers are gone must leave first, because the loop below uses Get() without
    // a null check.
    ForgetDestroyedSounds();
    for (const SoundHandle& sound : activeSounds) {
        if (sound.Get()->IsDone()) {
            soundsToRemove.push_back(sound);
        }
    }
    // By index, as a finish callback may stop more sounds.
    for (std::size_t i = 0; i < soundsToRemove.size(); ++i) {
        Collect(soundsToRemove[i]);
    }
    soundsToRemove.clear();
}

// The handle is taken by value: the finish callback may stop another sound, which grows
// soundsToRemove and could move the element that a reference would point to.
void SoundManager::Collect(SoundHandle sound) {
    AudioSourceWrapper* wrapper = sound.Get();
    if (!wrapper) {
        return;  // It ran out and was also stopped, so it was listed twice.
    }
    std::erase(activeSounds, sound);
    activeSoundsById.erase(wrapper->ConfigId());
    // By now the sound is off the active list, so a callback that starts another one has the place
    // free. Deinitialize waits until afterwards, which lets the callback still reach its sound
    // through the handle.
    engine::Guarded(this, [&] { wrapper->GetFinishPlayCallback()(sound); });
    wrapper->Deinitialize();
    services::ObjectCreator::DestroyObject(wrapper->Object(), wrapper->TargetPool());
}

// Clearing a pool destroys its players, playing or not.
void SoundManager::ForgetDestroyedSounds() {
    std::erase_if(activeSounds, [](const SoundHandle& sound) { return !sound.IsValid(); });
}

void SoundManager::SetIsSoundEnabled(bool value) {
    isSoundEnabled = value;
    ApplySwitch(SoundType::Common);
}

void SoundManager::SetIsMusicEnabled(bool value) {
    isMusicEnabled = value;
    ApplySwitch(SoundType::Music);
}

// Muting uses the same empty reason as the two switches. Lifting it therefore reapplies them
// instead of unmuting everything: with music switched off and sound on, common sounds return and
// music stays muted.
void SoundManager::SetIsMutedGlobally(bool value) {
    if (value) {
        MuteAll({});
    } else {
        ApplySwitch(SoundType::Common);
        ApplySwitch(SoundType::Music);
    }
}

void SoundManager::SetBlocked(bool value, std::string_view reason) {
    isBlocked = value;
    SetMutedAll(value, reason);
}

// Any type other than Music follows the sound switch. None does not get this far from Play, since
// Validate rejects it.
bool SoundManager::IsAudible(SoundType type) const {
    return type == SoundType::Music ? IsMusicEnabled() : IsSoundEnabled();
}

void SoundManager::ApplySwitch(SoundType type) {
    ForgetDestroyedSounds();
    for (const SoundHandle& sound : activeSounds) {
        if (sound.Get()->TypeOfSound() == type) {
            SetMuted(sound, !IsAudible(type), {});
        }
    }
}

SoundHandle SoundManager::Play(const engine::Asset<SoundConfig>& config, engine::Vec3 position,
                               FinishPlayCallback finishPlayCallback, framework::Pool* overridePool) {
    // Validation precedes making room, so a bad config throws before any other sound has been
    // stopped for it.
    Validate(config);
    MakeRoomFor(*config);

    AudioSourceWrapper& wrapper =
        *services::ObjectCreator::CreateObject(audioSourceWrapperTemplate, &Object(), defaultPool.Get());
    wrapper.Initialize(*this, *config, std::move(finishPlayCallback),
                       overridePool ? overridePool : defaultPool.Get());
    wrapper.Object().SetPosition(position);
    // Muting is settled before Play, so a sound that is switched off does not start audibly.
    wrapper.SetIsMuted(!IsAudible(config->soundType));
    wrapper.Play();

    const SoundHandle sound(wrapper);
    activeSounds.push_back(sound);
    // The map keeps the newest play of each id, which is the one MakeRoomFor compares the next
    // play with. Older plays stay in activeSounds.
    activeSoundsById[config->id] = sound;
    // With --log, a run can be read for what a player would have heard and when.
    engine::LogInfo("Sound " + config->id + (wrapper.IsMuted() ? " (muted)" : ""));
    return sound;
}

void SoundManager::Validate(const engine::Asset<SoundConfig>& config) {
    if (!config) {
        throw SoundException("Can't play null sound config");
    }
    if (!config->clip) {
        throw SoundException("Sound config " + config->id + " has no clip");
    }
    if (config->soundType == SoundType::None) {
        throw SoundException("Sound config " + config->id + " has unset type of sound");
    }
}

void SoundManager::MakeRoomFor(const SoundConfig& config) {
    ForgetDestroyedSounds();
    if (const auto earlier = activeSoundsById.find(config.id); earlier != activeSoundsById.end()) {
        const AudioSourceWrapper* wrapper = earlier->second.Get();
        // Time is a fraction of the clip. With a threshold of 0.1, an earlier play at 0.05 is
        // replaced by the new one, while a play at 0.5 goes on and both are heard.
        if (wrapper && wrapper->NormalizedTime() <= sameSoundIgnoreThreshold) {
            // Stop takes its handle by value, so it may erase the map entry that the handle came
            // from. The place freed here is enough for the new sound, hence the return.
            Stop(earlier->second);
            return;
        }
    }
    if (!activeSounds.empty() && std::ssize(activeSounds) >= maxSoundsCount) {
        // The lowest priority gives way; of equals, the one furthest through its clip; of those, the newest.
        const auto importance = [](const SoundHandle& sound) {
            // The time is negated so that the smallest pair is furthest along: at equal priority,
            // 0.9 and 0.2 become -0.9 and -0.2, and the sound at 0.9 gives way. On a full tie
            // min_element returns the first it meets, which in reverse order is the newest.
            return std::pair(sound.Get()->Priority(), -sound.Get()->NormalizedTime());
        };
        Stop(*std::ranges::min_element(activeSounds.rbegin(), activeSounds.rend(), {}, importance));
    }
}

SoundHandle SoundManager::PlaySoundWithFade(const engine::Asset<SoundConfig>& config, float targetVolume,
                                            float duration, FinishPlayCallback finishPlayCallback,
                                            framework::Pool* overridePool) {
    const SoundHandle sound = Play(config, Object().Position(), finishPlayCallback, overridePool);
    // Silencing it at once keeps the start from being heard at full volume before the fade takes
    // over. The tween holds a handle, so its later steps do nothing if the sound has been
    // collected by then.
    sound.SetVolume(0);
    engine::TweenValue(this, 0.0f, targetVolume, duration, [sound](float volume) { sound.SetVolume(volume); })
        .SetRealTime()
        .OnComplete([sound, finishPlayCallback] { finishPlayCallback(sound); });
    return sound;
}

// The sound leaves the active list now, but its callback and the return of its wrapper wait for
// the next CustomUpdate; until then the handle remains valid. A second call finds it unlisted and
// returns false, so it is not queued again from here.
bool SoundManager::Stop(SoundHandle sound) {
    if (!sound.IsValid() || std::erase(activeSounds, sound) == 0) {
        return false;
    }
    soundsToRemove.push_back(sound);
    // Even if the entry names a newer play, whose own quick restart is then not cut: volleys sound fuller so.
    activeSoundsById.erase(sound.Get()->ConfigId());
    return true;
}

void SoundManager::StopAll() {
    // Stop erases from activeSounds, so the loop needs a copy.
    for (const SoundHandle& sound : std::vector(activeSounds)) {
        Stop(sound);
    }
}

void SoundManager::StopSoundWithFade(SoundHandle sound, float duration, engine::Action<> onFadedOut) {
    // Only a handle that never had a sound returns here, and onFadedOut is then not called. With a
    // stale handle the tween still runs its course and onFadedOut follows.
    if (sound.IsEmpty()) {
        return;
    }
    engine::TweenValue(this, sound.Volume(), 0.0f, duration,
                       [sound](float volume) { sound.SetVolume(volume); })
        .SetRealTime()
        .OnComplete([this, sound, onFadedOut] {
            // The sound may have ended during the fade; Stop then returns false and changes
            // nothing.
            Stop(sound);
            onFadedOut();
        });
}

void SoundManager::Pause(SoundHandle sound, std::string_view reason) {
    if (AudioSourceWrapper* wrapper = sound.Get()) {
        wrapper->Pause(reason);
    }
}

void SoundManager::PauseAll(std::string_view reason) {
    // Pausing leaves the list unchanged, so no copy is needed. Stopped sounds that await
    // collection are no longer in it and are not reached.
    for (const SoundHandle& sound : activeSounds) {
        Pause(sound, reason);
    }
}

void SoundManager::Unpause(SoundHandle sound, std::string_view reason) {
    if (AudioSourceWrapper* wrapper = sound.Get()) {
        wrapper->Unpause(reason);
    }
}

void SoundManager::UnpauseAll(std::string_view reason) {
    for (const SoundHandle& sound : activeSounds) {
        Unpause(sound, reason);
    }
}

void SoundManager::SetMuted(SoundHandle sound, bool isMuted, std::string_view reason) {
    if (AudioSourceWrapper* wrapper = sound.Get()) {
        if (isMuted) {
            wrapper->Mute(reason);
        } else {
            wrapper->Unmute(reason);
        }
    }
}

void SoundManager::SetMutedAll(bool isMuted, std::string_view reason) {
    // This covers the sounds active at the moment of the call; one started later gets its muting
    // from Play.
    for (const SoundHandle& sound : activeSounds) {
        SetMuted(sound, isMuted, reason);
    }
}

}  // namespace game::media
