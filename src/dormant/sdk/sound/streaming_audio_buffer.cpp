/*
 * Loads audio clips on request, keeps them by name and lets the oldest unused ones go when they
 * take up too much memory. LoadClip answers from the cache or queues the request; Load fetches
 * once per name, answers the whole queue and adds the clip's size to the total, which can start
 * UnloadPass. That pass drops entries from the cache at once and releases the assets after
 * staggered delays. The NxSoundManager half forwards native reports as events; with the native
 * entry point empty here, its play, stop and pause calls do no more than initialize.
 */
#include "dormant/sdk/sound/streaming_audio_buffer.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "engine/core/global.h"
#include "engine/core/log.h"
#include "engine/scene/schema.h"
#include "framework/singletons.h"
#include "framework/util/path_utils.h"

namespace sdk::sound {
namespace {

const NxSoundsSettings& Settings() {
    return framework::ScriptableSingleton<NxSoundsSettings>::Instance();
}

// "…/content/sounds/ui/click_1.ogg" and "/sounds/ui/click_1" both name the shipped clip "sounds/ui/click_1".
std::string ClipPathOf(std::string_view path) {
    // A leading slash would make the path a rooted one, which is not how clips are named.
    while (path.starts_with('/')) {
        path.remove_prefix(1);
    }
    // Whatever follows the last dot of the file name counts as its extension, so "sounds/a.b"
    // becomes "sounds/a".
    return std::filesystem::path(path).replace_extension().generic_string();
}

}  // namespace

void NxSoundsSettings::Describe(engine::Schema<NxSoundsSettings>& schema) {
    schema.Field("maxBufferSize", &NxSoundsSettings::maxBufferSize)
        .Field("clipsSizeToUnload", &NxSoundsSettings::clipsSizeToUnload)
        .Field("delayToUnloadClip", &NxSoundsSettings::delayToUnloadClip);
}

// UnloadPass sorts by this stamp, and the smallest goes first.
void StreamingAudioBuffer::BufferItem::UpdateLastLoadTime() {
    LastLoadTime = static_cast<float>(engine::Time().RealSeconds());
}

// The last part of the data root: "/game/content" gives "content". A root ending in a slash gives
// an empty name, which Load checks for.
std::string StreamingAudioBuffer::StreamingAssetsFolder() {
    return std::filesystem::path(framework::PathUtils::GetDataRoot()).filename().string();
}

void StreamingAudioBuffer::OnCreated() {
    streamingAssetsPath = framework::PathUtils::AppendWwwFilePrefix(framework::PathUtils::GetDataRoot());
}

// A cached clip is answered inside the call, so onFinish may run before LoadClip returns. Requests
// for a name already loading join its queue, and the path they bring is not used.
void StreamingAudioBuffer::LoadClip(const std::string& clipName, const std::string& clipPath, bool,
                                    OnFinish onFinish) {
    if (const BufferItem* cached = cachedClips.Find(clipName)) {
        onFinish(cached->Clip);
        return;
    }
    waiting[clipName].push_back(std::move(onFinish));
    if (std::ranges::find(loadingClips, clipName) != loadingClips.end()) {
        return;
    }
    loadingClips.push_back(clipName);
    Load(clipName, clipPath);
}

// The strings are taken by value because the task outlives the call, and the view below points
// into clipPath.
engine::Task<> StreamingAudioBuffer::Load(std::string clipName, std::string clipPath) {
    co_await engine::NextFrame();  // A fetch takes a step at least, so others may ask meanwhile.
    std::string_view path = clipPath;
    const std::string folder = StreamingAssetsFolder();
    // Cuts up to and including the first occurrence of the folder: with "content",
    // "/game/content/sounds/a.ogg" leaves "/sounds/a.ogg". A path without the folder is used
    // whole.
    if (const std::size_t at = path.find(folder); !folder.empty() && at != std::string_view::npos) {
        path.remove_prefix(at + folder.size());
    }
    engine::Asset<engine::AudioClip> clip;
    float size = 0;
    try {
        clip = engine::LoadAsset<engine::AudioClip>(ClipPathOf(path));
        // Counted as 16-bit samples, in double until the end: 441000 stereo frames make 441000 * 2
        // * 2 = 1764000 bytes before MB_MULTIPLIER is applied.
        size = static_cast<float>(static_cast<double>(clip->FrameCount()) * clip->Channels() *
                                  sizeof(std::int16_t) * MB_MULTIPLIER);
    } catch (const std::exception& error) {
        // A failed fetch caches nothing, so that a later request tries again.
        engine::LogError("StreamingAudioBuffer: " + clipName + " cannot be loaded: " + error.what());
        clip = nullptr;
    }
    // The bookkeeping is finished before anyone is answered. A callback that asks for the same
    // clip again then finds it in the cache or, after a failure, starts a new load instead of
    // joining a finished one.
    std::erase(loadingClips, clipName);
    std::vector<OnFinish> answers = std::move(waiting[clipName]);
    waiting.Remove(clipName);
    if (clip) {
        cachedClips.Add(clipName, BufferItem(clip, size));
    }
    // After a failure the waiting requests are answered as well, with a null clip.
    for (const OnFinish& answer : answers) {
        engine::Guarded(this, [&] { answer(clip); });
    }
    // Comes after the answers, because it may start an unload pass: a sound that began to play in
    // its answer can by then be reported as in use.
    if (clip) {
        IncreaseBufferSize(size);
    }
}

void StreamingAudioBuffer::IncreaseBufferSize(float newAudioClipSize) {
    currentBufferSize += newAudioClipSize;
    if (currentBufferSize > Settings().MaxBufferSize()) {
        SetIsBufferUnloadingAssets(true);
    }
}

void StreamingAudioBuffer::UnloadAssets() {
    SetIsBufferUnloadingAssets(true);
}

// Only the change to true starts a pass. UnloadPass finishes within this call and resets the flag
// itself, so the flag just keeps a second pass from starting inside the first.
void StreamingAudioBuffer::SetIsBufferUnloadingAssets(bool value) {
    if (value == isBufferUnloadingAssets) {
        return;
    }
    isBufferUnloadingAssets = value;
    if (value) {
        UnloadPass();
    }
}

void StreamingAudioBuffer::UnloadPass() {
    const std::vector<std::string> inUse = clipsInUse ? clipsInUse() : std::vector<std::string>();
    // Works on a copy, since the order by age is needed here and UnloadClip removes entries from
    // the cache.
    std::vector<std::pair<std::string, BufferItem>> items(cachedClips.begin(), cachedClips.end());
    std::ranges::stable_sort(items, {}, [](const auto& item) { return item.second.LastLoadTime; });
    std::vector<std::string> names;
    float sum = 0;
    for (const auto& [name, item] : items) {
        if (std::ranges::find(inUse, name) != inUse.end()) {
            continue;
        }
        names.push_back(name);
        sum += item.MemorySize;
        // The clip that crosses the limit still goes. With a limit of 10 and unused clips of 4, 5,
        // 3 and 6, oldest first, the sums are 4, 9 and 12, so three are unloaded.
        if (sum > Settings().ClipsSizeToUnload()) {
            break;
        }
    }
    for (std::size_t index = 0; index < names.size(); ++index) {
        // Spreads the releases out: a delay of 0.5 gives 0, 0.5 and 1.0 seconds.
        UnloadClip(names[index], static_cast<float>(index) * Settings().DelayToUnloadClip());
    }
    isBufferUnloadingAssets = false;
}

// The entry and its size leave the books now, though the asset is released later, so a request
// made in between loads the clip anew. The item points into the cache and must be read before
// Remove.
void StreamingAudioBuffer::UnloadClip(const std::string& clipName, float time) {
    const BufferItem* item = cachedClips.Find(clipName);
    if (!item) {
        return;
    }
    currentBufferSize -= item->MemorySize;
    ReleaseLater(item->Clip, time);
    cachedClips.Remove(clipName);
}

engine::Task<> StreamingAudioBuffer::ReleaseLater(engine::Asset<engine::AudioClip> clip, float seconds) {
    if (seconds > 0) {
        co_await engine::WaitSeconds(seconds);
    }
    // The path has to be read while the handle is set, and the handle dropped before the release,
    // or this task would itself still hold the clip.
    const std::string path = clip.Path();
    clip = nullptr;
    engine::ReleaseAsset(path);  // Gone once no sound holds it either.
}

namespace {

struct NativeSoundState {
    engine::Event<std::string> onStoppedSound;
    engine::Event<std::string> onErrorSound;
    bool initialized = false;
};

NativeSoundState& NativeState() {
    return engine::Global<NativeSoundState>();
}

// The native side's entry points, empty on this desktop.
void NxSoundsManagerInit(int, void (*)(const std::string&), void (*)(const std::string&)) {}

}  // namespace

engine::Event<std::string>& NxSoundManager::OnStoppedSound() {
    return NativeState().onStoppedSound;
}

engine::Event<std::string>& NxSoundManager::OnErrorSound() {
    return NativeState().onErrorSound;
}

bool NxSoundManager::IsInitialized() {
    return NativeState().initialized;
}

void NxSoundManager::Initialize() {
    if (NativeState().initialized) {
        return;
    }
    // Set before the native call, so that a call coming back in during it does not initialize
    // twice.
    NativeState().initialized = true;
    NxSoundsManagerInit(SOURCE_AMOUNT, &ReportStopped, &ReportError);
}

void NxSoundManager::PlaySound(const std::string&, const std::string&, float, float, bool, engine::Vec3,
                               float, float, int) {
    Initialize();
}

void NxSoundManager::PlaySound(const std::string& fileName) {
    PlaySound(fileName, fileName, 1, 1, false, engine::Vec3(0), 1, 500, 0);
}

void NxSoundManager::UpdateSound(const std::string&, float, float, bool, engine::Vec3, float, float, int) {
    Initialize();
}

void NxSoundManager::StopSound(const std::string&) {
    Initialize();
}

void NxSoundManager::PauseSound(const std::string&, bool) {
    Initialize();
}

void NxSoundManager::SetListenerPosition(engine::Vec3) {
    Initialize();
}

void NxSoundManager::ReportStopped(const std::string& uid) {
    NativeState().onStoppedSound.Raise(uid);
}

void NxSoundManager::ReportError(const std::string& message) {
    // Logged first, so the message is kept even when nobody listens to the event.
    engine::LogError(message);
    NativeState().onErrorSound.Raise(message);
}

}  // namespace sdk::sound
