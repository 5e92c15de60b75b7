/*
 * Runs one music track as two simultaneous sounds of the sound manager and switches between them
 * by muting. At start-up the template's list is indexed by id; a change of track then stops the
 * old pair, looks up the new entry and keeps the two handles that later calls stop or mute.
 */
#include "game/media/music_manager.h"

#include "engine/scene/schema.h"
#include "game/media/sound_manager.h"
#include "game/services/cached_services.h"

namespace game::media {
namespace {

constexpr std::string_view MuteReason = "music_manager_music_version_switching";

}  // namespace

void MusicEntry::Describe(engine::Schema<MusicEntry>& schema) {
    schema.Field("id", &MusicEntry::id)
        .Field("normalVersionConfig", &MusicEntry::normalVersionConfig)
        .Field("radioVersionConfig", &MusicEntry::radioVersionConfig);
}

void MusicManager::Describe(engine::Schema<MusicManager>& schema) {
    schema.Field("musicList", &MusicManager::musicList);
}

void MusicManager::InitializeService(framework::IServiceContainer&, OnComplete onComplete, OnError) {
    soundManager = services::CachedServices::SoundManager();
    for (const MusicEntry& entry : musicList) {
        musicDictionary.Add(entry.id, entry);
    }
    onComplete();
}

// Asking for the current id returns early, so neither version restarts and the muting stays as it
// was. For an unknown id the exception comes after the old track has been stopped, which leaves no
// track active.
void MusicManager::ChangeMusicTrack(std::string_view id) {
    if (activeMusicEntry && activeMusicEntry->id == id) {
        return;
    }
    StopActiveMusicTrack();
    const MusicEntry* entry = musicDictionary.Find(id);
    if (!entry) {
        throw MusicException("Couldn't find music with id " + std::string(id));
    }
    activeMusicEntry = {entry->id, soundManager->Play(entry->normalVersionConfig),
                        soundManager->Play(entry->radioVersionConfig)};
}

void MusicManager::StopActiveMusicTrack() {
    if (activeMusicEntry) {
        soundManager->Stop(activeMusicEntry->normalVersionWrapper);
        soundManager->Stop(activeMusicEntry->radioVersionWrapper);
        activeMusicEntry.reset();
    }
}

// With isRadio true the normal version is muted and the radio one unmuted; false does the reverse.
// The choice is not stored, so without an active track the call has no effect on one started
// later.
void MusicManager::SelectVersion(bool isRadio) {
    if (activeMusicEntry) {
        soundManager->SetMuted(activeMusicEntry->normalVersionWrapper, isRadio, MuteReason);
        soundManager->SetMuted(activeMusicEntry->radioVersionWrapper, !isRadio, MuteReason);
    }
}

}  // namespace game::media
