/*
 * Plays sounds through PlayIfPresent and stops them through StopIfPresent, so the components here
 * also work when the game has no sound manager. SoundConfigsPlayer looks a key up in its table,
 * picks one of its configs at random and, for started keys, keeps the handle until a stop takes
 * it. SoundPlayer holds a single handle, which also serves as its "already played" flag, while
 * RandomSoundPlayer drops the handle at once.
 */
#include "game/media/sound_players.h"

#include <optional>
#include <utility>

#include "engine/scene/schema.h"
#include "game/media/sound_manager.h"
#include "game/services/cached_services.h"

namespace game::media {
namespace {

// Where there is no manager, no sound was played that could need stopping.
void StopIfPresent(SoundHandle sound) {
    if (const auto sounds = services::CachedServices::SoundManager()) {
        sounds->Stop(sound);
    }
}

}  // namespace

void SoundEntry::Describe(engine::Schema<SoundEntry>& schema) {
    schema.Field("id", &SoundEntry::id).Field("soundConfigs", &SoundEntry::soundConfigs);
}

// Lets the held handles go without stopping their sounds; Deinitialize is the one that stops them.
void SoundConfigsPlayer::Initialize() {
    wrappersDictionary.Clear();
}

void SoundConfigsPlayer::Deinitialize() {
    StopAllSounds();
}

// The handle goes only to the caller, so StopSound and StopAllSounds do not reach a sound played
// this way.
SoundHandle SoundConfigsPlayer::PlaySound(std::string_view soundId, FinishPlayCallback finishPlayCallback) {
    return PlayIfPresent(RandomSound(ConfigsOf(soundId)), std::move(finishPlayCallback));
}

void SoundConfigsPlayer::StartSound(std::string_view soundId) {
    // PlaySound runs only if the key is free. If it throws, the key stays free; if there is no
    // manager, the key holds an empty handle and still counts as started.
    wrappersDictionary.Start(soundId, [&] { return PlaySound(soundId); });
}

void SoundConfigsPlayer::StopSound(std::string_view soundId) {
    // Taking the handle frees the key, so the next StartSound plays again.
    if (const std::optional<SoundHandle> sound = wrappersDictionary.Take(soundId)) {
        StopIfPresent(*sound);
    }
}

void SoundConfigsPlayer::StopAllSounds() {
    for (const SoundHandle& sound : wrappersDictionary.TakeAll()) {
        StopIfPresent(sound);
    }
}

void SoundConfigsPlayer::SetSoundsDictionary(const std::vector<SoundEntry>& entries) {
    // The new table replaces the old one whole. Sounds already started keep their keys and can
    // still be stopped, since StopSound does not consult the table.
    soundConfigsDictionary.clear();
    for (const SoundEntry& entry : entries) {
        soundConfigsDictionary.Add(entry.id, entry.soundConfigs);
    }
}

const SoundConfigs& SoundConfigsPlayer::ConfigsOf(std::string_view soundId) const {
    const SoundConfigs* configs = soundConfigsDictionary.Find(soundId);
    if (!configs) {
        throw SoundException("Sound with key " + std::string(soundId) + " was not set in SoundConfigsPlayer");
    }
    return *configs;
}

void SoundPlayer::Describe(engine::Schema<SoundPlayer>& schema) {
    // The cast picks the overload without arguments; the bare name would be ambiguous.
    schema.Field("config", &SoundPlayer::config)
        .Action("PlaySound", static_cast<void (SoundPlayer::*)()>(&SoundPlayer::PlaySound))
        .Action("StopSound", &SoundPlayer::StopSound);
}

void SoundPlayer::PlaySound(const engine::Asset<SoundConfig>& selectedConfig) {
    // With no manager the handle stays empty, so a later call tries again.
    if (selectedConfig && sound.IsEmpty()) {
        sound = PlayIfPresent(selectedConfig);
    }
}

void SoundPlayer::StopSound() {
    if (!sound.IsEmpty()) {
        // The member is emptied before the stop, which makes the player ready to play again.
        StopIfPresent(std::exchange(sound, {}));
    }
}

void RandomSoundPlayer::Describe(engine::Schema<RandomSoundPlayer>& schema) {
    schema.Field("configs", &RandomSoundPlayer::configs).Action("PlaySound", &RandomSoundPlayer::PlaySound);
}

void RandomSoundPlayer::PlaySound() {
    PlayIfPresent(RandomSound(configs));
}

}  // namespace game::media
