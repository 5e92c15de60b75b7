#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dormant/sdk/sound/sound_config.h"
#include "engine/audio/audio_source.h"
#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"

namespace sdk::sound {

class SoundConditionManager;

// Plays one sound of the kit's sound service on the engine's audio source of its object, and keeps it muted
// or paused for as long as any reason for that is recorded. Copies of one template are pooled.
class AudioSourceWrapper final : public engine::Component {
public:
    using Callback = engine::Action<engine::Ref<AudioSourceWrapper>>;

    static void Describe(engine::Schema<AudioSourceWrapper>& schema);

    bool IsValid() const { return static_cast<bool>(source); }
    // Not looping, and back at the start after having played.
    bool IsDone() const;
    const Callback& FinishPlayCallback() const { return finishPlayCallback; }
    engine::AudioSource& Source() const { return *source; }
    // Seconds into the clip.
    double Time() const { return source->Position(); }
    // The source's own flag; the reasons are left alone.
    bool IsMuted() const { return source->IsMuted(); }
    void SetIsMuted(bool value) { source->SetMuted(value); }
    float Volume() const { return source->Settings().volume; }
    void SetVolume(float value) { source->Settings().volume = value; }
    bool CanBeStoppedAutomatically() const { return canBeStoppedAutomatically; }
    bool Loop() const { return source->Settings().loop; }
    void SetLoop(bool value) { source->Settings().loop = value; }
    SoundType TypeOfSound() const { return typeOfSound; }
    void SetTypeOfSound(SoundType value) { typeOfSound = value; }
    bool IsObjectActive() const { return Object().IsActiveSelf(); }
    bool IsPlaying() const { return source->IsPlaying(); }
    const std::vector<std::string>& MutedReasons() const { return mutedReasons; }
    const std::vector<std::string>& PausedReasons() const { return pausedReasons; }

    // Ready for another sound: stopped, without a clip and without reasons.
    void ResetValues();
    // Sets the source up from the config at that place. The clip may take a while to arrive; then
    // `onCompleteInitialization` runs, which is where the caller starts the sound.
    engine::Task<> Initialize(std::shared_ptr<SoundConfig> config, engine::Vec3 position,
                              Callback onCompleteInitialization, Callback finishCallback);
    void Play() { source->Play(); }
    // An empty reason is never recorded.
    void Pause(std::string_view reason);
    void Unpause(std::string_view reason);
    void Mute(std::string_view reason);
    void Unmute(std::string_view reason);
    // Drops the reason without making the sound audible, for a sound whose switch is off.
    void ForgetMuteReason(std::string_view reason);
    void CustomUpdate(float deltaTime);
    void SetSceneObjectState(bool value) { Object().SetActive(value); }

    std::string ToString() const;

protected:
    void OnCreated() override;

private:
    engine::Ref<engine::AudioSource> source;
    Callback finishPlayCallback;
    bool didStart = false;
    bool canBeStoppedAutomatically = true;
    std::vector<std::string> mutedReasons;
    std::vector<std::string> pausedReasons;
    SoundType typeOfSound = SoundType::Common;
    int initializations = 0;  // So that a late clip does not land on a wrapper that was reused meanwhile.
};

// Copies of the wrapper template under the sound service's object. It reuses inactive copies, grows when all
// are busy and never shrinks.
class AudioSourcePool {
public:
    // What a pool is made with.
    struct Model {
        engine::Template<AudioSourceWrapper> audioSourceWrapperTemplate;
        engine::SceneObject* soundSceneObject = nullptr;
        int startPoolSize = 0;
    };

    explicit AudioSourcePool(const Model& model);

    engine::Ref<AudioSourceWrapper> GetAudioSource();
    void DisposeSource(AudioSourceWrapper& audioSourceWrapper);
    const std::vector<engine::Ref<AudioSourceWrapper>>& Wrappers() const { return audioSourceWrappers; }

private:
    engine::Ref<AudioSourceWrapper> MakeCopy();

    engine::Template<AudioSourceWrapper> audioSourceWrapperTemplate;
    engine::Ref<engine::SceneObject> soundSceneObject;
    std::vector<engine::Ref<AudioSourceWrapper>> audioSourceWrappers;
};

// Takes a wrapper from the pool, sets it up for a config and applies the current switch to it.
class SourceWrapperFactory {
public:
    SourceWrapperFactory(AudioSourcePool& audioSourcePool, SoundConditionManager& soundConditionManager)
        : audioSourcePool(audioSourcePool), soundConditionManager(soundConditionManager) {}

    engine::Ref<AudioSourceWrapper> CreateWrapperFromConfig(
        const std::shared_ptr<SoundConfig>& soundConfig, engine::Vec3 position,
        AudioSourceWrapper::Callback onCompleteInitialization,
        AudioSourceWrapper::Callback finishPlayCallback);

private:
    AudioSourcePool& audioSourcePool;
    SoundConditionManager& soundConditionManager;
};

}  // namespace sdk::sound
