#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "dormant/sdk/sound/sound_catalogue.h"
#include "dormant/sdk/sound/sound_objects.h"
#include "dormant/sdk/sound/streaming_audio_buffer.h"
#include "engine/core/math.h"
#include "engine/core/owner.h"
#include "engine/core/task.h"
#include "engine/scene/template.h"
#include "framework/singletons.h"

namespace sdk::sound {

// The scene manager of the kit's older sound system: plays the catalogue's items by name as pooled sound
// objects, with per-item instance limits and minimum intervals, category volumes and one music slot. The game
// does not create it.
class SoundsManager final : public framework::SingletonComponent<SoundsManager> {
public:
    static constexpr const char* DisableAudioSource = "DisableAudio";

    static void Describe(engine::Schema<SoundsManager>& schema);

    // At the listener, a unit ahead of it.
    static engine::Ref<SoundObject> Play(const std::string& audioID);
    static engine::Ref<SoundObject> Play(const std::string& audioID, engine::SceneObject& parentObj);
    static engine::Ref<SoundObject> Play(const std::string& audioID, engine::Vec3 pos);
    static engine::Ref<SoundObject> Play(const std::string& audioID, engine::Vec3 worldPosition,
                                         engine::SceneObject* parentObj, float volume);
    using OnLoaded = engine::Action<SoundObject&>;

    // The volume plays no part; an existing object, when given, is played instead of a new one. `onLoaded`
    // receives each sound object once it has been told to play.
    static engine::Ref<SoundObject> Play(const std::string& audioID, float volume, engine::Vec3 worldPosition,
                                         engine::SceneObject* parentObj, bool playWithoutAudioObject = false,
                                         SoundObject* useExistingAudioObject = nullptr,
                                         OnLoaded onLoaded = nullptr);

    // Volume, delay and start time play no part.
    static engine::Ref<SoundObject> PlayMusic(const std::string& audioID, float volume = 1, float delay = 0,
                                              float startTime = 0);
    static bool StopMusic(float fadeOut);
    static bool PauseMusic(float fadeOut);
    // The fade-in time plays no part.
    static bool UnpauseMusic(float fadeIn);
    static bool IsMusicPaused();
    static engine::Ref<SoundObject> GetCurrentMusic();

    static bool Stop(const std::string& audioID, float fadeOut = 0);
    static bool Stop(const std::string& audioID, const engine::SceneObject* parentTransform, float fadeOut);
    static void StopAllSounds(float fadeOut = 0);
    static void PauseAllSounds(bool isPaused, const std::string& pauseSource);
    static void PauseCategory(const std::string& categoryName, const std::string& pauseSource);
    static bool IsPlaying(const std::string& audioID);
    static void SetCategoryVolume(const std::string& name, float volume);
    static float GetCategoryVolume(const std::string& name);

    bool DisableAudio() const { return audioDisabled; }
    void SetDisableAudio(bool value);
    float Volume() const { return mainVolume; }
    void SetVolume(float value);
    // Real seconds since the first frame; -1 before it.
    double SystemTime() const { return systemTime; }

    SoundsCategory* GetCategory(const std::string& name);
    SoundItem* GetAudioItem(const std::string& audioID);
    std::vector<SoundObject*> GetPlayingAudioObjects(const std::string& soundID, bool includePausedAudio);
    const std::vector<std::string>& GetUsedAudioClipNames();
    // Where sounds without a place are heard from.
    engine::Vec3 GetCurrentAudioListener() const;
    StreamingAudioBuffer& Buffer();
    std::vector<SoundsCategory>& AudioCategories() { return audioCategories; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnApplicationPause(bool paused) override;
    void Update(float deltaTime) override;

private:
    void ValidateCatalogue();
    engine::Ref<SoundObject> PlayItemOnce(SoundItem& item, engine::Vec3 position, engine::SceneObject* parent,
                                          SoundObject* existing, const OnLoaded& onLoaded);
    engine::Ref<SoundObject> PlaySubItem(SoundsCategory& category, SoundItem& item, SoundSubItem& subItem,
                                         engine::Vec3 position, engine::SceneObject* parent,
                                         SoundObject* existing, const OnLoaded& onLoaded);
    // The item's parameter set, else its category's, else the manager's; none without any.
    SoundObject* ParameterSetFor(const SoundsCategory& category, const SoundItem& item);
    engine::Task<> PlayRemainingSubItems(SoundItem* item, engine::Vec3 position,
                                         engine::Ref<engine::SceneObject> parent, bool hadParent,
                                         OnLoaded onLoaded);

    engine::Ref<engine::SceneObject> AudioListenerReference;  // Optional: the engine's listener otherwise.
    engine::Ref<StreamingAudioBuffer> streamingAudioBuffer;
    std::vector<SoundsCategory> audioCategories;
    engine::Template<SoundObject> SoundSettings;  // The default parameter set, copied into every sound.
    engine::Template<SingleSoundObject> SimpleSoundTemplate;
    engine::Template<NativeSoundObject> NativeSoundTemplate;
    engine::Template<StreamingSoundObject> StreamingSoundTemplate;
    bool Persistent = false;
    bool UnloadAudioClipsOnDestroy = false;  // Authored, not read.
    bool UsePooledAudioObjects = true;       // Authored, not read.
    bool PlayWithZeroVolume = false;
    bool audioDisabled = false;
    float mainVolume = 1;
    engine::Ref<SoundObject> currentMusic;
    // Inactive copies of the parameter sets in use, by template: the manager's, and the categories' and
    // items' overrides.
    std::unordered_map<std::string, engine::Ref<SoundObject>> parameterSets;
    double systemTime = -1;
    engine::Vec3 listenerLastPosition{0};
    std::vector<SoundObject*> matchesList;
    std::vector<std::string> matchesListString;
    std::unordered_map<std::string, SoundItem*> items;
};

}  // namespace sdk::sound
