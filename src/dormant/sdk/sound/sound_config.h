#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/assets/asset_reference.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_settings.h"
#include "engine/core/enum.h"
#include "engine/core/ordered_map.h"
#include "engine/core/schema_fwd.h"
#include "engine/core/task.h"

namespace sdk::sound {

enum class SoundType { Common = 0, Music = 1 };
BOOST_DESCRIBE_ENUM(SoundType, Common, Music)

// Which settings a config takes from itself rather than from its template.
enum class SoundConfigPropertyFlags : int {
    None = 0,
    SoundType = 1,
    OutputGroup = 2,
    Loop = 4,
    Priority = 8,
    Volume = 16,
    Pitch = 32,
    StereoPan = 64,
    SpatialBlend = 128,
    DopplerLevel = 256,
    Spread = 512,
    RolloffMode = 1024,
    MinDistance = 2048,
    MaxDistance = 4096,
    CanBeStoppedAutomatically = 8192,
    SoundLimit = 16384,
};

constexpr SoundConfigPropertyFlags operator|(SoundConfigPropertyFlags left, SoundConfigPropertyFlags right) {
    return static_cast<SoundConfigPropertyFlags>(static_cast<int>(left) | static_cast<int>(right));
}

constexpr bool HasFlag(SoundConfigPropertyFlags mask, SoundConfigPropertyFlags flag) {
    return (static_cast<int>(mask) & static_cast<int>(flag)) != 0;
}

// The fifteen settings that a config or a template gives a sound.
struct SoundSettings {
    static void Describe(engine::Schema<SoundSettings>& schema);

    SoundType soundType = SoundType::Common;  // Which switch, sound or music, governs it.
    std::string outputGroup;
    bool loop = false;
    int priority = 128;  // 0 to 256.
    float volume = 1;    // 0 to 1.
    float pitch = 1;     // -3 to 3.
    float stereoPan = 0;
    float spatialBlend = 0;
    float dopplerLevel = 1;
    int spread = 0;  // Degrees.
    engine::RolloffMode rolloffMode = engine::RolloffMode::Logarithmic;
    float minDistance = 1;
    float maxDistance = 500;
    bool canBeStoppedAutomatically = true;  // The limiter may cut it.
    int soundLimit = -1;                    // Most sounds of its key at once; 0 or less is no limit.
};

// Settings that many configs share unless they override them one by one.
struct SoundConfigTemplate {
    static void Describe(engine::Schema<SoundConfigTemplate>& schema);

    SoundSettings settings;
};

// Where a config's clip comes from when it is not held directly: an asset loaded on demand.
class SoundAssetModel {
public:
    static void Describe(engine::Schema<SoundAssetModel>& schema);

    bool OnlyManualUnload() const { return onlyManualUnload; }
    bool ShouldBePreloaded() const { return shouldBePreloaded; }
    bool IsValid() const { return static_cast<bool>(assetReference); }

    // Nothing, with an error in the log, when the reference does not lead to a clip.
    engine::Task<engine::Asset<engine::AudioClip>> GetClip();
    engine::LoadHandle<engine::AudioClip> LoadAssetAsync();
    void UnloadAsset();

private:
    engine::AssetReference assetReference;
    bool onlyManualUnload = false;
    bool shouldBePreloaded = false;

    // Shared with a GetClip that is waiting, which may outlive the model.
    struct Loading {
        engine::LoadHandle<engine::AudioClip> load;  // The latest, until unloaded.
        engine::Asset<engine::AudioClip> clip;
    };

    static engine::Task<engine::Asset<engine::AudioClip>> AwaitClip(std::shared_ptr<Loading> loading,
                                                                    std::string reference);

    std::shared_ptr<Loading> loading = std::make_shared<Loading>();
};

// One sound: its clip and how the audio player is set for it. Configs are shared, and changed in place by
// whoever holds one, as settings assets are.
class SoundConfig {
public:
    static void Describe(engine::Schema<SoundConfig>& schema);

    const std::string& OutputGroup() const { return Read(&SoundSettings::outputGroup, Flag::OutputGroup); }
    bool Loop() const { return Read(&SoundSettings::loop, Flag::Loop); }
    void SetLoop(bool value) { Write(&SoundSettings::loop, Flag::Loop, value); }
    int Priority() const { return Read(&SoundSettings::priority, Flag::Priority); }
    void SetPriority(int value) { Write(&SoundSettings::priority, Flag::Priority, value); }
    float Volume() const { return Read(&SoundSettings::volume, Flag::Volume); }
    void SetVolume(float value) { Write(&SoundSettings::volume, Flag::Volume, value); }
    float Pitch() const { return Read(&SoundSettings::pitch, Flag::Pitch); }
    void SetPitch(float value) { Write(&SoundSettings::pitch, Flag::Pitch, value); }
    float StereoPan() const { return Read(&SoundSettings::stereoPan, Flag::StereoPan); }
    float SpatialBlend() const { return Read(&SoundSettings::spatialBlend, Flag::SpatialBlend); }
    void SetSpatialBlend(float value) { Write(&SoundSettings::spatialBlend, Flag::SpatialBlend, value); }
    float DopplerLevel() const { return Read(&SoundSettings::dopplerLevel, Flag::DopplerLevel); }
    int Spread() const { return Read(&SoundSettings::spread, Flag::Spread); }
    void SetSpread(int value) { Write(&SoundSettings::spread, Flag::Spread, value); }
    engine::RolloffMode RolloffMode() const { return Read(&SoundSettings::rolloffMode, Flag::RolloffMode); }
    void SetRolloffMode(engine::RolloffMode value) {
        Write(&SoundSettings::rolloffMode, Flag::RolloffMode, value);
    }
    float MinDistance() const { return Read(&SoundSettings::minDistance, Flag::MinDistance); }
    void SetMinDistance(float value) { Write(&SoundSettings::minDistance, Flag::MinDistance, value); }
    float MaxDistance() const { return Read(&SoundSettings::maxDistance, Flag::MaxDistance); }
    void SetMaxDistance(float value) { Write(&SoundSettings::maxDistance, Flag::MaxDistance, value); }
    SoundType TypeOfSound() const { return Read(&SoundSettings::soundType, Flag::SoundType); }
    void SetTypeOfSound(SoundType value) { Write(&SoundSettings::soundType, Flag::SoundType, value); }
    bool CanBeStoppedAutomatically() const {
        return Read(&SoundSettings::canBeStoppedAutomatically, Flag::CanBeStoppedAutomatically);
    }
    int SoundLimit() const { return Read(&SoundSettings::soundLimit, Flag::SoundLimit); }
    void SetSoundLimit(int value) { Write(&SoundSettings::soundLimit, Flag::SoundLimit, value); }

    bool ShouldPreloadAsset() const { return soundAssetModel.ShouldBePreloaded(); }
    bool IsReferencedAsset() const { return isReferencedAsset; }
    bool OnlyManualUnloadAsset() const { return soundAssetModel.OnlyManualUnload(); }
    bool IsValidConfig() const { return clip || soundAssetModel.IsValid(); }

    const engine::Asset<SoundConfigTemplate>& Template() const { return soundTemplate; }
    void SetTemplate(engine::Asset<SoundConfigTemplate> value) { soundTemplate = std::move(value); }
    SoundConfigPropertyFlags Mask() const { return overrideMask; }

    // For a config made around a bare clip.
    void Initialize(engine::Asset<engine::AudioClip> currentClip) { clip = std::move(currentClip); }
    // The held clip at once, or the referenced one once it has loaded; nothing when there is none.
    engine::Task<engine::Asset<engine::AudioClip>> GetClip();
    void LoadReferencedAsset();
    void UnloadReferencedAsset() { soundAssetModel.UnloadAsset(); }

private:
    using Flag = SoundConfigPropertyFlags;

    // The mask as content writes it: the sum of the flags.
    int MaskBits() const { return static_cast<int>(overrideMask); }
    void SetMaskBits(int value) { overrideMask = static_cast<Flag>(value); }

    template <class V>
    const V& Read(V SoundSettings::* field, Flag flag) const {
        return soundTemplate && !HasFlag(overrideMask, flag) ? soundTemplate->settings.*field
                                                             : settings.*field;
    }

    template <class V>
    void Write(V SoundSettings::* field, Flag flag, V value) {
        settings.*field = std::move(value);
        overrideMask = overrideMask | flag;
    }

    bool isReferencedAsset = false;
    engine::Asset<SoundConfigTemplate> soundTemplate;
    engine::Asset<engine::AudioClip> clip;
    SoundSettings settings;
    SoundAssetModel soundAssetModel;
    SoundConfigPropertyFlags overrideMask = Flag::None;
};

using SoundDictionary = engine::OrderedMap<std::string, engine::Asset<SoundConfig>>;

// Gives write access to a config that arrived as a shared asset: configs are changed in place (see
// SoundConfig).
inline std::shared_ptr<SoundConfig> Editable(const engine::Asset<SoundConfig>& config) {
    return std::const_pointer_cast<SoundConfig>(config.Shared());
}

// The one preset table of the kit's sound service, read from content/settings/sound_configs_holder.json.
class SoundConfigsHolder {
public:
    static void Describe(engine::Schema<SoundConfigsHolder>& schema);

    const SoundDictionary& PresetSoundConfigs() const { return presetSoundConfigs; }
    int Size() const { return static_cast<int>(presetSoundConfigs.size()); }
    // Warns and keeps the first config when the key is taken.
    void Add(const std::string& key, engine::Asset<SoundConfig> soundConfig);
    bool IsEveryEntryValid() const;

private:
    SoundDictionary presetSoundConfigs;
};

// A further table that callers lend the service while it runs, for instance for one scene. The service knows
// it by its path.
class InterchangeableSoundConfigsHolder {
public:
    static void Describe(engine::Schema<InterchangeableSoundConfigsHolder>& schema);

    const SoundDictionary& PresetSoundConfigs() const { return presetSoundConfigs; }
    int Size() const { return static_cast<int>(presetSoundConfigs.size()); }
    // Warns and keeps the first config when the key is taken.
    void Add(const std::string& key, engine::Asset<SoundConfig> soundConfig);
    // Warns when there is no such key.
    void Remove(const std::string& key);

private:
    SoundDictionary presetSoundConfigs;
};

}  // namespace sdk::sound
