#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dormant/sdk/sound/sound_conditions.h"
#include "dormant/sdk/sound/sound_dictionary_provider.h"
#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/core/ordered_map.h"
#include "engine/core/owner.h"
#include "engine/core/task.h"

namespace sdk::sound {

// One request to play: by key for the dictionary strategy, by config for the independent one.
struct SoundStrategyCommand {
    std::string key;
    std::shared_ptr<SoundConfig> soundConfig;
    engine::Vec3 position{0};
    float targetVolume = 0;  // Fades only.
    float duration = 0;      // Seconds; fades only.
    AudioSourceWrapper::Callback finishPlayCallback;
};

// What both strategies work with.
struct PlaySoundStrategyModel {
    bool silenceNoSoundExceptions = true;  // A missing or empty sound is no error.
    SourceWrapperFactory* sourceWrapperFactory = nullptr;
    SoundLimiter* soundLimiter = nullptr;
    SoundDictionaryProvider* dictionaryProvider = nullptr;
    SoundLists* lists = nullptr;
    engine::SceneObject* soundSceneObject = nullptr;
};

// Starts sounds, with or without a fade-in, and fades them out.
class BaseSoundStrategy : public engine::Owner {
public:
    explicit BaseSoundStrategy(const PlaySoundStrategyModel& model);

    // Nothing when a missing sound is silenced.
    WrapperRef PlaySound(const SoundStrategyCommand& command);
    WrapperRef PlaySoundWithFade(const SoundStrategyCommand& command);
    // Fades to silence, then releases the sound at the next pass and calls back.
    void StopSoundWithFade(const WrapperRef& wrapper, float duration,
                           engine::Action<> callbackSoundFinishFadeOut);

    // By whole fixed steps, while the sound plays; a paused sound holds the fade. The finish action runs only
    // if the fade ran its whole length.
    engine::Task<> ChangeSoundOverTime(float targetVolume, float duration, WrapperRef audioSourceWrapper,
                                       engine::Action<> fadeSoundFinishAction);

protected:
    using PlayFunction = engine::Function<WrapperRef(WrapperRef)>;

    virtual WrapperRef CreateSound(const SoundStrategyCommand& command, PlayFunction play) = 0;
    virtual void CheckActiveSounds(const SoundStrategyCommand& command) = 0;

    bool silenceNoSoundExceptions;
    SourceWrapperFactory& sourceWrapperFactory;
    SoundLimiter& soundLimiter;
    SoundLists& lists;
    engine::SceneObject* soundSceneObject;
};

// Plays by key and keeps each key's sounds, so that per-key limits apply.
class DictionarySoundStrategy final : public BaseSoundStrategy {
public:
    explicit DictionarySoundStrategy(const PlaySoundStrategyModel& model);

protected:
    WrapperRef CreateSound(const SoundStrategyCommand& command, PlayFunction play) override;
    void CheckActiveSounds(const SoundStrategyCommand& command) override;

private:
    SoundDictionaryProvider& dictionaryProvider;
    // Shared with the finish callbacks, which take a wrapper out of its key's list.
    std::shared_ptr<engine::OrderedMap<std::string, std::vector<WrapperRef>>> activeSoundsByKey;
};

// Plays a config handed in; only the global limit applies.
class IndependentSoundStrategy final : public BaseSoundStrategy {
public:
    using BaseSoundStrategy::BaseSoundStrategy;

protected:
    WrapperRef CreateSound(const SoundStrategyCommand& command, PlayFunction play) override;
    void CheckActiveSounds(const SoundStrategyCommand& command) override;
};

// Routes each request to the strategy that fits it.
class SoundStrategyWrapper {
public:
    explicit SoundStrategyWrapper(const PlaySoundStrategyModel& model)
        : dictionaryStrategy(model), independentStrategy(model) {}

    WrapperRef PlaySound(const std::string& key, engine::Vec3 position,
                         AudioSourceWrapper::Callback onFinished);
    // A bare clip gets a config of its own, which no table holds.
    WrapperRef PlaySound(engine::Asset<engine::AudioClip> audioClip, engine::Vec3 position,
                         AudioSourceWrapper::Callback onFinished);
    WrapperRef PlaySound(std::shared_ptr<SoundConfig> soundConfig, engine::Vec3 position,
                         AudioSourceWrapper::Callback onFinished);
    WrapperRef PlaySoundWithFade(const std::string& key, float targetVolume, float duration,
                                 AudioSourceWrapper::Callback onFinished);
    WrapperRef PlaySoundWithFade(engine::Asset<engine::AudioClip> audioClip, float targetVolume,
                                 float duration, AudioSourceWrapper::Callback onFinished);
    WrapperRef PlaySoundWithFade(std::shared_ptr<SoundConfig> soundConfig, float targetVolume, float duration,
                                 AudioSourceWrapper::Callback onFinished);
    void StopSoundWithFade(const WrapperRef& wrapper, float duration, engine::Action<> onFadedOut) {
        dictionaryStrategy.StopSoundWithFade(wrapper, duration, std::move(onFadedOut));
    }

private:
    DictionarySoundStrategy dictionaryStrategy;
    IndependentSoundStrategy independentStrategy;
};

}  // namespace sdk::sound
