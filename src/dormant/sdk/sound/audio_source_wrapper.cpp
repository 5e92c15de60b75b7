/*
 * Plays configured sounds through pooled wrappers around an engine audio source. The factory takes
 * a wrapper from the pool, Initialize fills its source from the config and waits for the clip, and
 * the caller's callback then starts the sound. CustomUpdate has to run during playback, because
 * IsDone relies on the start it notes. DisposeSource resets the wrapper and deactivates its
 * object, and that inactive state is the pool's only mark of a free wrapper.
 */
#include "dormant/sdk/sound/audio_source_wrapper.h"

#include <algorithm>

#include "dormant/sdk/sound/sound_conditions.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"

namespace sdk::sound {
namespace {

// Erases each equal entry, so reasons are not counted: one recorded twice is lifted by a single
// call.
void RemoveAll(std::vector<std::string>& reasons, std::string_view reason) {
    std::erase_if(reasons, [&](const std::string& entry) { return entry == reason; });
}

}  // namespace

void AudioSourceWrapper::Describe(engine::Schema<AudioSourceWrapper>& schema) {
    schema.Field("source", &AudioSourceWrapper::source);
}

void AudioSourceWrapper::OnCreated() {
    // A source already set through the schema is kept; the lookup on the wrapper's own object is
    // the fallback.
    if (!source) {
        source = GetComponent<engine::AudioSource>();
    }
}

bool AudioSourceWrapper::IsDone() const {
    // Position 0 occurs both before the start and after the end, and didStart tells the two apart.
    // At 0 with didStart false the sound is not done; once CustomUpdate has seen 0.4, a return to
    // 0 means done.
    return !source->Settings().loop && didStart && source->Position() <= 0;
}

void AudioSourceWrapper::ResetValues() {
    source->SetPosition(0);
    source->Stop();
    source->SetClip(nullptr);
    didStart = false;
    // A reused wrapper must not inherit the last sound's reasons, or the new sound could never be unmuted or
    // resumed.
    mutedReasons.clear();
    pausedReasons.clear();
    source->SetMuted(false);
    finishPlayCallback = nullptr;
    // Makes a clip load still under way stale: if Initialize waits with number 5, the count is now
    // 6 and it returns without touching the source.
    ++initializations;
}

// The config is taken by value so that the coroutine shares its ownership while it is suspended.
engine::Task<> AudioSourceWrapper::Initialize(std::shared_ptr<SoundConfig> config, engine::Vec3 position,
                                              Callback onCompleteInitialization, Callback finishCallback) {
    // Has to be set before the first co_await, because the factory reads the type right after this
    // call without awaiting the task.
    typeOfSound = config->TypeOfSound();
    engine::AudioSettings& settings = source->Settings();
    settings.outputGroup = config->OutputGroup();
    settings.loop = config->Loop();
    settings.priority = config->Priority();
    settings.volume = config->Volume();
    settings.pitch = config->Pitch();
    settings.stereoPan = config->StereoPan();
    settings.spatialBlend = config->SpatialBlend();
    settings.dopplerLevel = config->DopplerLevel();
    settings.spread = config->Spread();
    settings.rolloffMode = config->RolloffMode();
    settings.minDistance = config->MinDistance();
    settings.maxDistance = config->MaxDistance();
    Callback pending = std::move(finishCallback);
    canBeStoppedAutomatically = config->CanBeStoppedAutomatically();
    Object().SetPosition(position);
    Object().SetActive(true);

    // Later calls of Initialize and ResetValues raise the counter too, so an equal number after
    // the wait shows that neither has happened. A stale call runs neither of its callbacks.
    const int initialization = ++initializations;
    engine::Asset<engine::AudioClip> clip = co_await config->GetClip();
    if (initialization != initializations) {
        co_return;  // Given back to the pool while the clip loaded.
    }
    source->SetClip(std::move(clip));
    // Here the finish callback also unloads the asset, after the caller's own callback has run.
    // The lambda shares ownership of the config until the callback is replaced or cleared.
    if (config->IsReferencedAsset() && !config->OnlyManualUnloadAsset()) {
        pending = [pending, config](engine::Ref<AudioSourceWrapper> wrapper) {
            pending(wrapper);
            config->UnloadReferencedAsset();
        };
    }
    // Stored before the completion callback runs, so that a sound started there already has its
    // clip and its finish callback.
    finishPlayCallback = std::move(pending);
    onCompleteInitialization(this);
}

void AudioSourceWrapper::Pause(std::string_view reason) {
    if (!reason.empty()) {
        pausedReasons.emplace_back(reason);
    }
    source->Pause();
}

// With "menu" and "ad" recorded, lifting "menu" leaves the source paused and lifting "ad" resumes
// it. An empty reason removes nothing and resumes only if none is recorded.
void AudioSourceWrapper::Unpause(std::string_view reason) {
    if (!reason.empty()) {
        RemoveAll(pausedReasons, reason);
    }
    if (pausedReasons.empty()) {
        source->Unpause();
    }
}

void AudioSourceWrapper::Mute(std::string_view reason) {
    if (!reason.empty()) {
        mutedReasons.emplace_back(reason);
    }
    source->SetMuted(true);
}

// When no reason is left this clears the source's flag, even if SetIsMuted had set it for a switch
// that is off. ForgetMuteReason serves that case.
void AudioSourceWrapper::Unmute(std::string_view reason) {
    if (!reason.empty()) {
        RemoveAll(mutedReasons, reason);
    }
    if (mutedReasons.empty()) {
        source->SetMuted(false);
    }
}

void AudioSourceWrapper::ForgetMuteReason(std::string_view reason) {
    if (!reason.empty()) {
        RemoveAll(mutedReasons, reason);
    }
}

void AudioSourceWrapper::CustomUpdate(float) {
    if (source->Position() > 0) {
        didStart = true;
    }
}

std::string AudioSourceWrapper::ToString() const {
    const auto& clip = source->Clip();
    return engine::Format("[AudioSourceWrapper] clip = {0}; isPlaying = {1}; loop = {2}",
                          clip ? clip->Name() : std::string("null"), IsPlaying() ? "True" : "False",
                          Loop() ? "True" : "False");
}

AudioSourcePool::AudioSourcePool(const Model& model)
    : audioSourceWrapperTemplate(model.audioSourceWrapperTemplate), soundSceneObject(model.soundSceneObject) {
    for (int index = 0; index < model.startPoolSize; ++index) {
        MakeCopy();
    }
}

engine::Ref<AudioSourceWrapper> AudioSourcePool::MakeCopy() {
    AudioSourceWrapper& copy = audioSourceWrapperTemplate.Instantiate(soundSceneObject.Get());
    // A new copy starts out inactive and so counts as free until GetAudioSource activates it.
    copy.SetSceneObjectState(false);
    audioSourceWrappers.emplace_back(copy);
    return copy;
}

engine::Ref<AudioSourceWrapper> AudioSourcePool::GetAudioSource() {
    // Empty references are passed over but stay in the list.
    auto free = std::ranges::find_if(audioSourceWrappers, [](const engine::Ref<AudioSourceWrapper>& wrapper) {
        return wrapper && !wrapper->IsObjectActive();
    });
    engine::Ref<AudioSourceWrapper> wrapper = free != audioSourceWrappers.end() ? *free : MakeCopy();
    // Activated before it is returned, so that the next request cannot pick the same wrapper.
    wrapper->SetSceneObjectState(true);
    return wrapper;
}

void AudioSourcePool::DisposeSource(AudioSourceWrapper& audioSourceWrapper) {
    // The reset comes first, because an inactive wrapper may be handed out again.
    audioSourceWrapper.ResetValues();
    audioSourceWrapper.SetSceneObjectState(false);
}

engine::Ref<AudioSourceWrapper> SourceWrapperFactory::CreateWrapperFromConfig(
    const std::shared_ptr<SoundConfig>& soundConfig, engine::Vec3 position,
    AudioSourceWrapper::Callback onCompleteInitialization, AudioSourceWrapper::Callback finishPlayCallback) {
    engine::Ref<AudioSourceWrapper> wrapper = audioSourcePool.GetAudioSource();
    wrapper->Initialize(soundConfig, position, std::move(onCompleteInitialization),
                        std::move(finishPlayCallback));
    // Sets the flag without recording a reason, and only after Initialize has stored the type.
    // Each type other than Common follows the music switch.
    if (wrapper->TypeOfSound() == SoundType::Common) {
        wrapper->SetIsMuted(!soundConditionManager.IsSoundEnabled());
    } else {
        wrapper->SetIsMuted(!soundConditionManager.IsMusicEnabled());
    }
    return wrapper;
}

}  // namespace sdk::sound
