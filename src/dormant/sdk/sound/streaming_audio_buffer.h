#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/event.h"
#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/core/ordered_map.h"
#include "engine/core/schema_fwd.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"

namespace sdk::sound {

// The budget of the older sound system's clip buffer, from content/settings/nx_sounds_settings.json.
struct NxSoundsSettings {
    static void Describe(engine::Schema<NxSoundsSettings>& schema);

    float MaxBufferSize() const { return maxBufferSize; }
    float ClipsSizeToUnload() const { return clipsSizeToUnload; }
    float DelayToUnloadClip() const { return delayToUnloadClip; }

    float maxBufferSize = 10;        // In the buffer's size unit, about a megabyte.
    float clipsSizeToUnload = 5;     // How much one unload pass frees, at least.
    float delayToUnloadClip = 0.5f;  // Seconds between the clips that one pass lets go.
};

// Loads clips that ship with the game when they are first asked for, and keeps them within a size budget:
// when it is exceeded, clips that no sound uses are let go, a few at a time.
class StreamingAudioBuffer final : public engine::Component {
public:
    using OnFinish = engine::Action<engine::Asset<engine::AudioClip>>;

    // One clip in the buffer, its size and when it was last asked for.
    struct BufferItem {
        BufferItem(engine::Asset<engine::AudioClip> clip, float memorySize)
            : Clip(std::move(clip)), MemorySize(memorySize) {}
        void UpdateLastLoadTime();

        engine::Asset<engine::AudioClip> Clip;
        float MemorySize = 0;  // In the size unit.
        float LastLoadTime = std::numeric_limits<float>::max();
    };

    static constexpr double MB_MULTIPLIER = 0.00000097;  // Bytes to the size unit.

    // The name of the folder of the shipped content, which a clip's path may contain.
    static std::string StreamingAssetsFolder();

    // Answers at once from the cache; otherwise when the load ends, with nothing if it failed. Requests that
    // arrive while the name loads are all answered then.
    void LoadClip(const std::string& clipName, const std::string& clipPath, bool isStreaming,
                  OnFinish onFinish);
    void IncreaseBufferSize(float newAudioClipSize);
    void UnloadAssets();
    bool IsBufferUnloadingAssets() const { return isBufferUnloadingAssets; }
    void SetIsBufferUnloadingAssets(bool value);
    // Lets the clip go after that many seconds.
    void UnloadClip(const std::string& clipName, float time);

    // The names of the clips that playing or paused sounds use; the owner of the buffer tells.
    void SetClipsInUse(engine::Function<std::vector<std::string>()> value) { clipsInUse = std::move(value); }

    float CurrentBufferSize() const { return currentBufferSize; }
    const engine::OrderedMap<std::string, BufferItem>& CachedClips() const { return cachedClips; }
    const std::vector<std::string>& LoadingClips() const { return loadingClips; }
    const std::string& StreamingAssetsPath() const { return streamingAssetsPath; }

protected:
    void OnCreated() override;

private:
    engine::Task<> Load(std::string clipName, std::string clipPath);
    engine::Task<> ReleaseLater(engine::Asset<engine::AudioClip> clip, float seconds);
    void UnloadPass();

    engine::OrderedMap<std::string, BufferItem> cachedClips;
    std::vector<std::string> loadingClips;
    engine::OrderedMap<std::string, std::vector<OnFinish>> waiting;  // By clip name, in the order asked.
    std::string streamingAssetsPath;
    float currentBufferSize = 0;
    bool isBufferUnloadingAssets = false;
    engine::Function<std::vector<std::string>()> clipsInUse;
};

// The bridge to the native sound engine of the maker's plug-ins, which addresses sounds by unique id. On this
// desktop its native side does nothing, so native sounds neither play nor report.
class NxSoundManager {
public:
    static constexpr int SOURCE_AMOUNT = 28;

    static engine::Event<std::string>& OnStoppedSound();
    static engine::Event<std::string>& OnErrorSound();

    static void Initialize();
    static void PlaySound(const std::string& uid, const std::string& filePath, float volume, float pitch,
                          bool looped, engine::Vec3 position, float minDistance, float maxDistance,
                          int rolloff);
    static void PlaySound(const std::string& fileName);
    static void UpdateSound(const std::string& uid, float volume, float pitch, bool looped,
                            engine::Vec3 position, float minDistance, float maxDistance, int rolloff);
    static void StopSound(const std::string& uid);
    static void PauseSound(const std::string& uid, bool pause);
    static void SetListenerPosition(engine::Vec3 position);

    // What the native side calls back with.
    static void ReportStopped(const std::string& uid);
    static void ReportError(const std::string& message);

    static bool IsInitialized();
};

}  // namespace sdk::sound
