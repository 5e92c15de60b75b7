/*
 * Starts sounds from a key, a clip or a ready config, and fades their volume. The wrapper class at
 * the end routes keys to the dictionary strategy and clips or configs to the independent one. In
 * both, the base first has the limiter check the running sounds; the strategy then settles on a
 * config, has the factory build a source wrapper with the given start function, and records it as
 * active. Fades are coroutines that step the volume, and a completed fade-out queues its wrapper
 * for removal.
 */
#include "dormant/sdk/sound/sound_strategies.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace sdk::sound {

// The pointers dereferenced here must be set in the model; the dictionary strategy needs its
// provider set as well.
BaseSoundStrategy::BaseSoundStrategy(const PlaySoundStrategyModel& model)
    : silenceNoSoundExceptions(model.silenceNoSoundExceptions),
      sourceWrapperFactory(*model.sourceWrapperFactory),
      soundLimiter(*model.soundLimiter),
      lists(*model.lists),
      soundSceneObject(model.soundSceneObject) {}

WrapperRef BaseSoundStrategy::PlaySound(const SoundStrategyCommand& command) {
    // The limits are checked before the new sound exists, so it is not yet in the lists and cannot
    // be counted against itself.
    CheckActiveSounds(command);
    return CreateSound(command, [](WrapperRef wrapper) {
        wrapper->Play();
        return wrapper;
    });
}

WrapperRef BaseSoundStrategy::PlaySoundWithFade(const SoundStrategyCommand& command) {
    CheckActiveSounds(command);
    return CreateSound(command, [this, command](WrapperRef wrapper) {
        // The volume must be 0 before the fade is launched, because the fade takes its starting
        // point from the wrapper. The command is captured by value, so the start function does not
        // depend on the caller's copy.
        wrapper->SetVolume(0);
        ChangeSoundOverTime(command.targetVolume, command.duration, wrapper, nullptr);
        wrapper->Play();
        return wrapper;
    });
}

void BaseSoundStrategy::StopSoundWithFade(const WrapperRef& wrapper, float duration,
                                          engine::Action<> callbackSoundFinishFadeOut) {
    if (!wrapper) {
        engine::LogError("StopSoundWithFade error. Wrapper is null");
        return;
    }
    // The wrapper is queued for removal only when the fade completes, and before the caller's
    // callback runs. The action reaches the list through this strategy, which must therefore
    // outlive the fade.
    ChangeSoundOverTime(0, duration, wrapper, [this, wrapper, callbackSoundFinishFadeOut] {
        lists.soundsToRemove.push_back(wrapper);
        callbackSoundFinishFadeOut();
    });
}

// The parameters are taken by value so that the coroutine keeps its own copies across its waits. A
// duration of zero or less is logged and ends the call without running the finish action.
engine::Task<> BaseSoundStrategy::ChangeSoundOverTime(float targetVolume, float duration,
                                                      WrapperRef audioSourceWrapper,
                                                      engine::Action<> fadeSoundFinishAction) {
    const float startVolume = audioSourceWrapper->Volume();
    if (duration <= 0) {
        engine::LogError("Fade Duration cannot be less or equal to 0");
        co_return;
    }
    if (startVolume == targetVolume) {
        engine::LogWarning("Trying to fade to the same volume value");
        fadeSoundFinishAction();
        co_return;
    }
    const float step = engine::Clock::FixedDelta;
    // The wait is cut to whole milliseconds, so a step of 0.0167 seconds waits 16.
    const int waitMilliseconds = static_cast<int>(step * 1000);
    // The change per step is constant: from 0 to 1 over 2 seconds with a step of 0.02 there are
    // 100 steps of 0.01.
    const float change = (targetVolume - startVolume) / (duration / step);
    float elapsed = 0;
    // Time counts only while the source plays, so a pause holds the fade where it is. If the sound
    // is done or its object inactive before the duration is reached, the loop ends and the finish
    // action is not run.
    while (elapsed < duration && audioSourceWrapper && !audioSourceWrapper->IsDone() &&
           audioSourceWrapper->IsObjectActive()) {
        if (audioSourceWrapper->IsPlaying()) {
            audioSourceWrapper->SetVolume(audioSourceWrapper->Volume() + change);
            elapsed += step;
        }
        co_await engine::WaitRealSeconds(waitMilliseconds / 1000.0);
    }
    if (elapsed >= duration) {
        fadeSoundFinishAction();
    }
}

DictionarySoundStrategy::DictionarySoundStrategy(const PlaySoundStrategyModel& model)
    : BaseSoundStrategy(model),
      dictionaryProvider(*model.dictionaryProvider),
      activeSoundsByKey(std::make_shared<engine::OrderedMap<std::string, std::vector<WrapperRef>>>()) {}

void DictionarySoundStrategy::CheckActiveSounds(const SoundStrategyCommand& command) {
    // The overall limit is checked first; the limit per key applies only once the key has a list
    // from an earlier play.
    soundLimiter.CheckSoundLimit();
    if (auto* sounds = activeSoundsByKey->Find(command.key)) {
        soundLimiter.CheckDictionaryLimit(command.key, *sounds);
    }
}

WrapperRef DictionarySoundStrategy::CreateSound(const SoundStrategyCommand& command, PlayFunction play) {
    std::shared_ptr<SoundConfig> config;
    if (!dictionaryProvider.TryGetSoundConfig(command.key, config) || !config) {
        if (silenceNoSoundExceptions) {
            return nullptr;
        }
        throw std::out_of_range("Sound with key " + command.key + " not found");
    }
    // With the silence flag set, an invalid config does not stop here but goes on to the factory,
    // whereas a missing one has already returned null above.
    if (!config->IsValidConfig() && !silenceNoSoundExceptions) {
        throw std::logic_error("SoundConfig with key " + command.key + " has no sound");
    }
    // The caller's callback runs first, and then the wrapper leaves its key's list. Sharing
    // ownership of the map keeps it alive for this callback even if the strategy is destroyed
    // earlier.
    AudioSourceWrapper::Callback finish = [callback = command.finishPlayCallback, byKey = activeSoundsByKey,
                                           key = command.key](WrapperRef wrapper) {
        callback(wrapper);
        if (auto* sounds = byKey->Find(key)) {
            std::erase(*sounds, wrapper);
        }
    };
    WrapperRef wrapper = sourceWrapperFactory.CreateWrapperFromConfig(
        config, command.position, [play](WrapperRef started) { play(started); }, std::move(finish));
    lists.activeSounds.push_back(wrapper);
    (*activeSoundsByKey)[command.key].push_back(wrapper);
    return wrapper;
}

void IndependentSoundStrategy::CheckActiveSounds(const SoundStrategyCommand&) {
    soundLimiter.CheckSoundLimit();
}

WrapperRef IndependentSoundStrategy::CreateSound(const SoundStrategyCommand& command, PlayFunction play) {
    // A missing or invalid config throws unless silenced. When silenced, a missing one gives null
    // and an invalid one is still handed to the factory.
    if ((!command.soundConfig || !command.soundConfig->IsValidConfig()) && !silenceNoSoundExceptions) {
        throw std::logic_error("SoundConfig is invalid");
    }
    if (!command.soundConfig) {
        return nullptr;
    }
    WrapperRef wrapper = sourceWrapperFactory.CreateWrapperFromConfig(
        command.soundConfig, command.position, [play](WrapperRef started) { play(started); },
        command.finishPlayCallback);
    lists.activeSounds.push_back(wrapper);
    return wrapper;
}

WrapperRef SoundStrategyWrapper::PlaySound(const std::string& key, engine::Vec3 position,
                                           AudioSourceWrapper::Callback onFinished) {
    // The two zeros fill the target volume and duration, which a play without a fade does not
    // read.
    return dictionaryStrategy.PlaySound({key, nullptr, position, 0, 0, std::move(onFinished)});
}

WrapperRef SoundStrategyWrapper::PlaySound(engine::Asset<engine::AudioClip> audioClip, engine::Vec3 position,
                                           AudioSourceWrapper::Callback onFinished) {
    auto config = std::make_shared<SoundConfig>();
    config->Initialize(std::move(audioClip));
    return PlaySound(std::move(config), position, std::move(onFinished));
}

WrapperRef SoundStrategyWrapper::PlaySound(std::shared_ptr<SoundConfig> soundConfig, engine::Vec3 position,
                                           AudioSourceWrapper::Callback onFinished) {
    return independentStrategy.PlaySound({{}, std::move(soundConfig), position, 0, 0, std::move(onFinished)});
}

WrapperRef SoundStrategyWrapper::PlaySoundWithFade(const std::string& key, float targetVolume, float duration,
                                                   AudioSourceWrapper::Callback onFinished) {
    // The fading variants take no position, so their sounds are placed at the origin.
    return dictionaryStrategy.PlaySoundWithFade(
        {key, nullptr, engine::Vec3(0), targetVolume, duration, std::move(onFinished)});
}

WrapperRef SoundStrategyWrapper::PlaySoundWithFade(engine::Asset<engine::AudioClip> audioClip,
                                                   float targetVolume, float duration,
                                                   AudioSourceWrapper::Callback onFinished) {
    auto config = std::make_shared<SoundConfig>();
    config->Initialize(std::move(audioClip));
    return PlaySoundWithFade(std::move(config), targetVolume, duration, std::move(onFinished));
}

WrapperRef SoundStrategyWrapper::PlaySoundWithFade(std::shared_ptr<SoundConfig> soundConfig,
                                                   float targetVolume, float duration,
                                                   AudioSourceWrapper::Callback onFinished) {
    return independentStrategy.PlaySoundWithFade(
        {{}, std::move(soundConfig), engine::Vec3(0), targetVolume, duration, std::move(onFinished)});
}

}  // namespace sdk::sound
