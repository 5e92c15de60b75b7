/*
 * Binds sound settings and configs to their data fields, and supplies the clip a config plays.
 * SoundConfig::GetClip returns either its own clip or the one SoundAssetModel loads by reference.
 * The model keeps its load handle and finished clip in a shared Loading object, so several
 * requests can join one load and a wait can outlast the model. UnloadAsset empties that object,
 * after which the next request loads again. The two holders map keys to configs and log a warning
 * on a duplicate key.
 */
#include "dormant/sdk/sound/sound_config.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"

namespace sdk::sound {
namespace {

// Wraps a clip that is already at hand in a task, so both branches of SoundConfig::GetClip return
// the same type. The parameter is taken by value because a coroutine may run after its caller's
// variables are gone.
engine::Task<engine::Asset<engine::AudioClip>> Held(engine::Asset<engine::AudioClip> clip) {
    co_return clip;
}

}  // namespace

void SoundSettings::Describe(engine::Schema<SoundSettings>& schema) {
    schema.Field("soundType", &SoundSettings::soundType)
        .Field("outputGroup", &SoundSettings::outputGroup)
        .Field("loop", &SoundSettings::loop)
        .Field("priority", &SoundSettings::priority)
        .Field("volume", &SoundSettings::volume)
        .Field("pitch", &SoundSettings::pitch)
        .Field("stereoPan", &SoundSettings::stereoPan)
        .Field("spatialBlend", &SoundSettings::spatialBlend)
        .Field("dopplerLevel", &SoundSettings::dopplerLevel)
        .Field("spread", &SoundSettings::spread)
        .Field("rolloffMode", &SoundSettings::rolloffMode)
        .Field("minDistance", &SoundSettings::minDistance)
        .Field("maxDistance", &SoundSettings::maxDistance)
        .Field("canBeStoppedAutomatically", &SoundSettings::canBeStoppedAutomatically)
        .Field("soundLimit", &SoundSettings::soundLimit);
}

void SoundConfigTemplate::Describe(engine::Schema<SoundConfigTemplate>& schema) {
    schema.Field("settings", &SoundConfigTemplate::settings);
}

void SoundAssetModel::Describe(engine::Schema<SoundAssetModel>& schema) {
    schema.Field("assetReference", &SoundAssetModel::assetReference)
        .Field("onlyManualUnload", &SoundAssetModel::onlyManualUnload)
        .Field("shouldBePreloaded", &SoundAssetModel::shouldBePreloaded);
}

// Starts a load on each call and replaces the stored handle, without checking for an earlier one
// as GetClip does.
engine::LoadHandle<engine::AudioClip> SoundAssetModel::LoadAssetAsync() {
    loading->load = assetReference.LoadAssetAsync<engine::AudioClip>();
    return loading->load;
}

// An ordinary function, not a coroutine, so a needed load starts at the call and not when the task
// is awaited. A stored clip or a load under way is reused. AwaitClip receives the shared state and
// the reference by value and does not touch the model itself.
engine::Task<engine::Asset<engine::AudioClip>> SoundAssetModel::GetClip() {
    if (!loading->clip && !loading->load.IsValid()) {
        LoadAssetAsync();
    }
    return AwaitClip(loading, assetReference.AssetGUID());
}

engine::Task<engine::Asset<engine::AudioClip>> SoundAssetModel::AwaitClip(std::shared_ptr<Loading> loading,
                                                                          std::string reference) {
    if (loading->clip) {
        co_return loading->clip;
    }
    // Kept by value: the model may be unloaded, and its handle replaced, while this waits.
    const engine::LoadHandle<engine::AudioClip> pending = loading->load;
    engine::Asset<engine::AudioClip> clip;
    try {
        co_await pending.Completion();
        // The load has completed by now, so this fetches the result without a further wait.
        clip = pending.WaitForCompletion();
    } catch (const std::exception& error) {
        engine::LogError(engine::Format("The sound's asset reference {0} is not an audio clip: {1}",
                                        reference, error.what()));
        // A failed load ends in a null clip and a log entry rather than an exception, so callers
        // have to check for null. Nothing is cached.
        co_return nullptr;
    }
    // UnloadAsset clears the handle in the shared state; storing the clip after that would keep an
    // unloaded asset in the cache. The caller that waited still receives its clip.
    if (loading->load.IsValid()) {  // Not unloaded meanwhile.
        loading->clip = clip;
    }
    co_return clip;
}

void SoundAssetModel::UnloadAsset() {
    if (assetReference.IsLoaded()) {
        assetReference.ReleaseAsset();
    }
    // Both go together: a clip left here would be returned by the next GetClip, and a handle left
    // here would stop it from starting a new load.
    loading->load = {};
    loading->clip = nullptr;
}

// The data calls the field "template", a reserved word in C++, so the member has another name. The
// override mask is read and written through its accessor pair instead of a field.
void SoundConfig::Describe(engine::Schema<SoundConfig>& schema) {
    schema.Field("isReferencedAsset", &SoundConfig::isReferencedAsset)
        .Field("template", &SoundConfig::soundTemplate)
        .Field("clip", &SoundConfig::clip)
        .Field("settings", &SoundConfig::settings)
        .Field("soundAssetModel", &SoundConfig::soundAssetModel)
        .Property("overrideMask", &SoundConfig::MaskBits, &SoundConfig::SetMaskBits);
}

engine::Task<engine::Asset<engine::AudioClip>> SoundConfig::GetClip() {
    // The flag alone decides: when it is set, the config's own clip is ignored even if one is
    // assigned.
    if (!isReferencedAsset) {
        return Held(clip);
    }
    return soundAssetModel.GetClip();
}

void SoundConfig::LoadReferencedAsset() {
    // Preloads the clip: the handle is kept in the model, so a later GetClip joins this load
    // instead of starting its own. The isReferencedAsset flag is not consulted.
    soundAssetModel.LoadAssetAsync();
}

void SoundConfigsHolder::Describe(engine::Schema<SoundConfigsHolder>& schema) {
    schema.Field("presetSoundConfigs", &SoundConfigsHolder::presetSoundConfigs);
}

void SoundConfigsHolder::Add(const std::string& key, engine::Asset<SoundConfig> soundConfig) {
    // On a duplicate key the first config stays and the new one is dropped with a warning.
    if (!presetSoundConfigs.TryAdd(key, std::move(soundConfig))) {
        engine::LogWarning("Config Holder already has an entry with key: " + key);
    }
}

// True for an empty holder; a single null or invalid config makes it false.
bool SoundConfigsHolder::IsEveryEntryValid() const {
    return std::ranges::all_of(
        presetSoundConfigs, [](const auto& entry) { return entry.second && entry.second->IsValidConfig(); });
}

void InterchangeableSoundConfigsHolder::Describe(engine::Schema<InterchangeableSoundConfigsHolder>& schema) {
    schema.Field("presetSoundConfigs", &InterchangeableSoundConfigsHolder::presetSoundConfigs);
}

// Does not overwrite: to exchange the config under a key, call Remove first and then Add.
void InterchangeableSoundConfigsHolder::Add(const std::string& key, engine::Asset<SoundConfig> soundConfig) {
    if (!presetSoundConfigs.TryAdd(key, std::move(soundConfig))) {
        engine::LogWarning("Config Holder already has an entry with key: " + key);
    }
}

void InterchangeableSoundConfigsHolder::Remove(const std::string& key) {
    // An unknown key changes nothing and is only logged.
    if (!presetSoundConfigs.Remove(key)) {
        engine::LogWarning("There is no entry with this key: " + key);
    }
}

}  // namespace sdk::sound
