/*
 * Offers one sound interface in two layers: a manager that does the work through its parts, and a
 * scene component that creates the manager and forwards to it. Within the manager, switches,
 * blocking, pausing, muting and plain stops go to the conditions, playing and fading go to the
 * strategies, and key tables go to the provider. The parts work on tables and lists that the
 * manager owns, which makes the order of its members matter. The component can serve calls only
 * after OnCreated has succeeded.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "dormant/sdk/sound/sound_strategies.h"
#include "engine/core/owner.h"
#include "framework/singletons.h"
#include "framework/startup/initializable_service.h"
#include "sdk/sound/sound_manager_interface.h"

namespace framework {
class IStatisticsManager;
}

namespace sdk::sound {

// The kit's sound service: sounds by key from the preset and the lent tables, or from bare clips and configs,
// with fades, muting and pausing by reason, a global block, a cap on simultaneous sounds and per-key caps.
// Its players are pooled under the kit's shared object. It writes its warnings straight to the engine's log.
class SoundManager final : public engine::Owner,
                           public ISoundManager,
                           public framework::IInitializableService {
public:
    // Throws std::logic_error without a template, or without content/settings/
    // sound_configs_holder.json.
    SoundManager(engine::Template<AudioSourceWrapper> audioSourceWrapperTemplate, int maxSoundsCount,
                 bool silenceNoSoundExceptions);
    ~SoundManager() override;

    // Takes the switches from the kit's statistics manager, or turns both on without one.
    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;

    bool IsSoundEnabled() const override { return conditions->IsSoundEnabled(); }
    void SetIsSoundEnabled(bool value) override { conditions->SetIsSoundEnabled(value); }
    bool IsMusicEnabled() const override { return conditions->IsMusicEnabled(); }
    void SetIsMusicEnabled(bool value) override { conditions->SetIsMusicEnabled(value); }
    void SetIsMutedGlobally(bool value) override { conditions->SetIsMutedGlobally(value); }
    // Sets the sound switch to the given value rather than flipping it: two calls with true leave
    // it at true. The music switch is not touched.
    void ToggleSoundAvailability(bool isEnabled) override { SetIsSoundEnabled(isEnabled); }
    // ChangeSoundStateEvent also ends up here, with its isMuted passed as isBlocked, so an event
    // and a direct call with the same reason reach the conditions in the same way.
    void SetBlocked(bool isBlocked, std::string_view reason) override {
        conditions->SetBlocked(isBlocked, reason);
    }

    // The lent table is searched after the main one, so a key present in both resolves to the main
    // table's config. A null holder, or one already lent, is logged and ignored.
    void AddDictionary(const Holder& configHolder) override {
        dictionaryProvider->AddDictionary(configHolder);
    }
    void RemoveDictionary(const Holder& configHolder) override {
        dictionaryProvider->RemoveDictionary(configHolder);
    }
    // The config is shared, not copied, so later changes to it apply under the key as well. A
    // taken key is left as it is unless replaceIfExists is true.
    void AddSound(const std::string& key, const Config& soundConfig, bool replaceIfExists) override;
    // The clip is wrapped in a new config without a template. An empty limiter becomes -1, which
    // is set on the config but not entered in the limit table; a limiter of 3 goes into both.
    void AddSound(const std::string& key, const Clip& soundClip, std::optional<int> limiter,
                  bool replaceIfExists) override;
    // Adds the sound under the key unless the main table has the key, then plays the key.
    Wrapper AddSoundAndPlay(const std::string& key, const Clip& soundClip, Callback onFinished) override;
    Wrapper AddSoundAndPlay(const std::string& key, const Config& soundConfig, Callback onFinished) override;
    // False for a key that only a lent table holds, even though the provider's lookup would find
    // it.
    bool ContainsSound(const std::string& key) const override {
        return dictionaryProvider->ContainsSound(key);
    }

    Wrapper Play(const std::string& key, engine::Vec3 position, Callback onFinished) override;
    Wrapper Play(const Clip& soundClip, engine::Vec3 position, Callback onFinished) override;
    // The strategies receive the caller's own config in editable form, not a copy.
    Wrapper Play(const Config& soundConfig, engine::Vec3 position, Callback onFinished) override;
    Wrapper PlayWithFade(const std::string& key, float targetVolume, float duration,
                         Callback onFinished) override;
    Wrapper PlayWithFade(const Clip& soundClip, float targetVolume, float duration,
                         Callback onFinished) override;
    Wrapper PlayWithFade(const Config& soundConfig, float targetVolume, float duration,
                         Callback onFinished) override;

    // An immediate stop goes straight to the conditions, while a fading one goes to the
    // strategies, as fading in does.
    bool Stop(Wrapper wrapper) override { return conditions->Stop(wrapper); }
    void StopWithFade(Wrapper wrapper, float duration, engine::Action<> onFadedOut) override {
        strategies->StopSoundWithFade(wrapper, duration, std::move(onFadedOut));
    }
    void StopAll() override { conditions->StopAll(); }

    // Pause and mute calls pass the reason on as a view and keep no copy in the manager, so its
    // text must stay valid for the whole call.
    void Pause(Wrapper wrapper, std::string_view reason) override { conditions->Pause(wrapper, reason); }
    void PauseAll(std::string_view reason) override { conditions->PauseAll(reason); }
    void Unpause(Wrapper wrapper, std::string_view reason) override { conditions->Unpause(wrapper, reason); }
    void UnpauseAll(std::string_view reason) override { conditions->UnpauseAll(reason); }
    void Mute(Wrapper wrapper, std::string_view reason) override { conditions->Mute(wrapper, reason); }
    void MuteAll(std::string_view reason) override { conditions->MuteAll(reason); }
    void Unmute(Wrapper wrapper, std::string_view reason) override { conditions->Unmute(wrapper, reason); }
    void UnmuteAll(std::string_view reason) override { conditions->UnmuteAll(reason); }
    void SetMuted(Wrapper wrapper, bool isMuted, std::string_view reason) override {
        conditions->SetMuted(wrapper, isMuted, reason);
    }
    void SetMutedAll(bool isMuted, std::string_view reason) override {
        conditions->SetMutedAll(isMuted, reason);
    }

    // What plays, for tools and tests.
    const std::vector<WrapperRef>& ActiveSounds() const { return lists.activeSounds; }
    const AudioSourcePool& Pool() const { return *audioSourcePool; }

private:
    // The result can be null, so test it before use.
    engine::Ref<framework::IStatisticsManager> StatisticsService();

    // The kit's shared object. AddSoundAndPlay plays at its current position, and the pool and the
    // strategies are handed it too.
    engine::Ref<engine::SceneObject> targetObject;
    // The main key table. The provider holds a reference to it, so it must stay declared above the
    // provider in order to be destroyed later.
    SoundConfigTable soundConfigsHolder;
    // Positive limits by key. The provider writes here through a reference, and the limiter is
    // constructed with the same map.
    engine::OrderedMap<std::string, int> soundLimitHolder;
    // One object is passed to the conditions, the limiter, the strategies and the completion
    // controller, so it belongs above them and is destroyed after them.
    SoundLists lists;
    engine::Ref<framework::IStatisticsManager> statisticsService;

    // These parts are declared in the order in which the constructor makes them. Members are
    // destroyed in reverse, so the completion controller goes first, then the strategies, and only
    // then the factory, provider and limiter that the strategies were given pointers to.
    // Reordering them could leave a part with a dangling pointer during teardown.
    std::unique_ptr<SoundConditionManager> conditions;
    std::unique_ptr<SoundLimiter> soundLimiter;
    std::unique_ptr<AudioSourcePool> audioSourcePool;
    std::unique_ptr<SoundDictionaryProvider> dictionaryProvider;
    std::unique_ptr<SourceWrapperFactory> sourceWrapperFactory;
    std::unique_ptr<SoundStrategyWrapper> strategies;
    std::unique_ptr<SoundCompletionController> completionController;
};

// The scene component that owns the kit's sound service and is its start-up service. The game answers the
// kit's sound interface with its own placeholder and never queues this one.
class SoundDecorator final : public framework::SingletonComponent<SoundDecorator>,
                             public ISoundManager,
                             public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<ISoundManager> InitQueue{21};

    static void Describe(engine::Schema<SoundDecorator>& schema);

    // If no manager was made, this throws from Manager() and does not call onError.
    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override {
        Manager().InitializeService(container, std::move(onComplete), std::move(onError));
    }

    // The calls below go through Manager(), so until OnCreated has succeeded even a getter throws
    // std::logic_error. Const methods can use it because the constness of the component does not
    // extend to the object its unique_ptr points to.
    bool IsSoundEnabled() const override { return Manager().IsSoundEnabled(); }
    void SetIsSoundEnabled(bool value) override { Manager().SetIsSoundEnabled(value); }
    bool IsMusicEnabled() const override { return Manager().IsMusicEnabled(); }
    void SetIsMusicEnabled(bool value) override { Manager().SetIsMusicEnabled(value); }
    void SetIsMutedGlobally(bool value) override { Manager().SetIsMutedGlobally(value); }
    void ToggleSoundAvailability(bool isEnabled) override { Manager().ToggleSoundAvailability(isEnabled); }
    void SetBlocked(bool isBlocked, std::string_view reason) override {
        Manager().SetBlocked(isBlocked, reason);
    }
    void AddDictionary(const Holder& configHolder) override { Manager().AddDictionary(configHolder); }
    void RemoveDictionary(const Holder& configHolder) override { Manager().RemoveDictionary(configHolder); }
    void AddSound(const std::string& key, const Config& soundConfig, bool replaceIfExists) override {
        Manager().AddSound(key, soundConfig, replaceIfExists);
    }
    void AddSound(const std::string& key, const Clip& soundClip, std::optional<int> limiter,
                  bool replaceIfExists) override {
        Manager().AddSound(key, soundClip, limiter, replaceIfExists);
    }
    Wrapper AddSoundAndPlay(const std::string& key, const Clip& soundClip, Callback onFinished) override {
        return Manager().AddSoundAndPlay(key, soundClip, std::move(onFinished));
    }
    Wrapper AddSoundAndPlay(const std::string& key, const Config& soundConfig, Callback onFinished) override {
        return Manager().AddSoundAndPlay(key, soundConfig, std::move(onFinished));
    }
    bool ContainsSound(const std::string& key) const override { return Manager().ContainsSound(key); }
    Wrapper Play(const std::string& key, engine::Vec3 position, Callback onFinished) override {
        return Manager().Play(key, position, std::move(onFinished));
    }
    Wrapper Play(const Clip& soundClip, engine::Vec3 position, Callback onFinished) override {
        return Manager().Play(soundClip, position, std::move(onFinished));
    }
    Wrapper Play(const Config& soundConfig, engine::Vec3 position, Callback onFinished) override {
        return Manager().Play(soundConfig, position, std::move(onFinished));
    }
    Wrapper PlayWithFade(const std::string& key, float targetVolume, float duration,
                         Callback onFinished) override {
        return Manager().PlayWithFade(key, targetVolume, duration, std::move(onFinished));
    }
    Wrapper PlayWithFade(const Clip& soundClip, float targetVolume, float duration,
                         Callback onFinished) override {
        return Manager().PlayWithFade(soundClip, targetVolume, duration, std::move(onFinished));
    }
    Wrapper PlayWithFade(const Config& soundConfig, float targetVolume, float duration,
                         Callback onFinished) override {
        return Manager().PlayWithFade(soundConfig, targetVolume, duration, std::move(onFinished));
    }
    bool Stop(Wrapper wrapper) override { return Manager().Stop(wrapper); }
    // The callback is taken by value and moved on, so this layer adds no further copy.
    void StopWithFade(Wrapper wrapper, float duration, engine::Action<> onFadedOut) override {
        Manager().StopWithFade(wrapper, duration, std::move(onFadedOut));
    }
    void StopAll() override { Manager().StopAll(); }
    void Pause(Wrapper wrapper, std::string_view reason) override { Manager().Pause(wrapper, reason); }
    void PauseAll(std::string_view reason) override { Manager().PauseAll(reason); }
    void Unpause(Wrapper wrapper, std::string_view reason) override { Manager().Unpause(wrapper, reason); }
    void UnpauseAll(std::string_view reason) override { Manager().UnpauseAll(reason); }
    void Mute(Wrapper wrapper, std::string_view reason) override { Manager().Mute(wrapper, reason); }
    void MuteAll(std::string_view reason) override { Manager().MuteAll(reason); }
    void Unmute(Wrapper wrapper, std::string_view reason) override { Manager().Unmute(wrapper, reason); }
    void UnmuteAll(std::string_view reason) override { Manager().UnmuteAll(reason); }
    void SetMuted(Wrapper wrapper, bool isMuted, std::string_view reason) override {
        Manager().SetMuted(wrapper, isMuted, reason);
    }
    void SetMutedAll(bool isMuted, std::string_view reason) override {
        Manager().SetMutedAll(isMuted, reason);
    }

    // Throws when the manager could not be made.
    SoundManager& Manager() const;

protected:
    void OnCreated() override;

private:
    // Required: without it the SoundManager constructor throws and soundManager stays null.
    engine::Template<AudioSourceWrapper> sourceWrapperTemplate;
    int maxSoundsCount = 10;               // Also the pool's start size.
    bool silenceNoSoundExceptions = true;  // A missing or empty sound is no error.
    // Null until OnCreated succeeds. The component is the sole owner, so a reference obtained from
    // Manager() must not be used after the component is destroyed.
    std::unique_ptr<SoundManager> soundManager;
};

}  // namespace sdk::sound
