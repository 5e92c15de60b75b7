/*
 * Builds the sound service from its cooperating parts, fills it from the preset table and routes
 * calls to those parts. Play requests go to the strategies, which are given the factory, the
 * limiter, the provider and the sound lists, while additions by key go to the provider.
 * InitializeService needs a constructed manager: it sets the two switches and then starts
 * preloads. The component at the end creates the manager in OnCreated from its own fields.
 */
#include "dormant/sdk/sound/sound_manager.h"

#include <stdexcept>

#include "engine/scene/schema.h"
#include "framework/contracts/kit_events.h"
#include "framework/contracts/statistics_manager.h"
#include "framework/services.h"
#include "framework/shared_behaviour.h"

namespace sdk::sound {

SoundManager::SoundManager(engine::Template<AudioSourceWrapper> audioSourceWrapperTemplate,
                           int maxSoundsCount, bool silenceNoSoundExceptions) {
    // Both checks run before any part is built, so a failure here leaves no event subscription
    // behind.
    if (!audioSourceWrapperTemplate) {
        throw std::logic_error("audioSourceWrapperTemplate cannot be null");
    }
    if (!framework::ScriptableSingleton<SoundConfigsHolder>::DoesInstanceExist()) {
        throw std::logic_error("There is no valid SoundConfigsHolder object");
    }
    targetObject = &framework::SharedBehaviour::Instance()->Object();

    // The order follows the dependencies: the factory takes references to the pool and the
    // conditions, and the strategies take bare pointers to the factory, the limiter and the
    // provider, so each of those must exist first.
    conditions = std::make_unique<SoundConditionManager>(lists);
    soundLimiter = std::make_unique<SoundLimiter>(soundLimitHolder, maxSoundsCount, lists);
    audioSourcePool = std::make_unique<AudioSourcePool>(
        AudioSourcePool::Model{audioSourceWrapperTemplate, targetObject.Get(), maxSoundsCount});
    dictionaryProvider = std::make_unique<SoundDictionaryProvider>(soundConfigsHolder, soundLimitHolder);
    sourceWrapperFactory = std::make_unique<SourceWrapperFactory>(*audioSourcePool, *conditions);
    strategies = std::make_unique<SoundStrategyWrapper>(
        PlaySoundStrategyModel{silenceNoSoundExceptions, sourceWrapperFactory.get(), soundLimiter.get(),
                               dictionaryProvider.get(), &lists, targetObject.Get()});
    completionController = std::make_unique<SoundCompletionController>(lists, *audioSourcePool);

    // The main table is still empty, so passing false rejects nothing here. Editable shares the
    // preset's object instead of copying it, so later edits through the table change the preset
    // config itself.
    for (const auto& [key, config] :
         framework::ScriptableSingleton<SoundConfigsHolder>::Instance().PresetSoundConfigs()) {
        dictionaryProvider->AddSound(key, Editable(config), false);
    }

    // Subscribed last, when the conditions that SetBlocked uses exist. The handler holds a bare
    // this, so it must not run once the manager is gone.
    framework::EventDispatcher::Subscribe<framework::ChangeSoundStateEvent>(
        this,
        [this](const framework::ChangeSoundStateEvent& event) { SetBlocked(event.isMuted, event.reason); });
}

SoundManager::~SoundManager() = default;

engine::Ref<framework::IStatisticsManager> SoundManager::StatisticsService() {
    // Kept once found; while the lookup gives nothing, the next call tries again.
    if (!statisticsService) {
        statisticsService = framework::Services::StatisticsManager();
    }
    return statisticsService;
}

void SoundManager::InitializeService(framework::IServiceContainer&, OnComplete onComplete, OnError) {
    const auto statistics = StatisticsService();
    SetIsSoundEnabled(!statistics || statistics->IsSoundEnabled());
    SetIsMusicEnabled(!statistics || statistics->IsMusicEnabled());
    // Completion is reported before preloading starts, so start-up does not wait for clips. The
    // loop covers the main table, including sounds that onComplete has just added, but not the
    // lent tables.
    onComplete();
    for (const auto& [key, config] : soundConfigsHolder) {
        if (config && config->ShouldPreloadAsset()) {
            config->LoadReferencedAsset();
        }
    }
}

void SoundManager::AddSound(const std::string& key, const Config& soundConfig, bool replaceIfExists) {
    dictionaryProvider->AddSound(key, Editable(soundConfig), replaceIfExists);
}

void SoundManager::AddSound(const std::string& key, const Clip& soundClip, std::optional<int> limiter,
                            bool replaceIfExists) {
    dictionaryProvider->AddSound(key, soundClip, limiter, replaceIfExists);
}

ISoundManager::Wrapper SoundManager::AddSoundAndPlay(const std::string& key, const Clip& soundClip,
                                                     Callback onFinished) {
    // The check sees the main table alone. If only a lent table has the key, the clip is still
    // added to the main one, which lookups try first, so it takes precedence. If the main table
    // has the key, the given clip is ignored.
    if (!ContainsSound(key)) {
        AddSound(key, soundClip, std::nullopt, false);
    }
    return Play(key, targetObject->Position(), std::move(onFinished));
}

ISoundManager::Wrapper SoundManager::AddSoundAndPlay(const std::string& key, const Config& soundConfig,
                                                     Callback onFinished) {
    if (!ContainsSound(key)) {
        AddSound(key, soundConfig, false);
    }
    return Play(key, targetObject->Position(), std::move(onFinished));
}

ISoundManager::Wrapper SoundManager::Play(const std::string& key, engine::Vec3 position,
                                          Callback onFinished) {
    return strategies->PlaySound(key, position, std::move(onFinished));
}

ISoundManager::Wrapper SoundManager::Play(const Clip& soundClip, engine::Vec3 position, Callback onFinished) {
    return strategies->PlaySound(soundClip, position, std::move(onFinished));
}

ISoundManager::Wrapper SoundManager::Play(const Config& soundConfig, engine::Vec3 position,
                                          Callback onFinished) {
    return strategies->PlaySound(Editable(soundConfig), position, std::move(onFinished));
}

ISoundManager::Wrapper SoundManager::PlayWithFade(const std::string& key, float targetVolume, float duration,
                                                  Callback onFinished) {
    return strategies->PlaySoundWithFade(key, targetVolume, duration, std::move(onFinished));
}

ISoundManager::Wrapper SoundManager::PlayWithFade(const Clip& soundClip, float targetVolume, float duration,
                                                  Callback onFinished) {
    return strategies->PlaySoundWithFade(soundClip, targetVolume, duration, std::move(onFinished));
}

ISoundManager::Wrapper SoundManager::PlayWithFade(const Config& soundConfig, float targetVolume,
                                                  float duration, Callback onFinished) {
    return strategies->PlaySoundWithFade(Editable(soundConfig), targetVolume, duration,
                                         std::move(onFinished));
}

void SoundDecorator::Describe(engine::Schema<SoundDecorator>& schema) {
    schema.Field("sourceWrapperTemplate", &SoundDecorator::sourceWrapperTemplate)
        .Field("maxSoundsCount", &SoundDecorator::maxSoundsCount)
        .Field("silenceNoSoundExceptions", &SoundDecorator::silenceNoSoundExceptions);
}

void SoundDecorator::OnCreated() {
    SingletonComponent::OnCreated();
    // The three fields are read once, so changing them later does not reach the manager. If the
    // constructor throws, soundManager stays null and later forwarded calls throw from Manager().
    soundManager =
        std::make_unique<SoundManager>(sourceWrapperTemplate, maxSoundsCount, silenceNoSoundExceptions);
}

SoundManager& SoundDecorator::Manager() const {
    if (!soundManager) {
        throw std::logic_error("The kit's sound manager could not be made");
    }
    return *soundManager;
}

}  // namespace sdk::sound
