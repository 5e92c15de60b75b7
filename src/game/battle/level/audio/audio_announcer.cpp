/*
 * Turns battle events into spoken calls and plays them one after another. Turn starts choose the
 * acting team, damage and finished volleys decide between a hit and a miss, and other calls arrive
 * by request or when fuel runs out. Announce either plays a sound at once or puts its id in the
 * queue; there the end of one sound starts the next, through a callback given to the sound
 * manager. Initialize and Deinitialize must alternate, since the first adds subscriptions and
 * watched vehicles without clearing earlier ones.
 */
#include "game/battle/level/audio/audio_announcer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/feedback_events.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/team/team.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/media/sound_manager.h"
#include "game/services/cached_services.h"

namespace game::level {

void AudioAnnouncer::AudioAnnouncerSound::Describe(engine::Schema<AudioAnnouncerSound>& schema) {
    schema.Field("soundId", &AudioAnnouncerSound::soundId).Field("configs", &AudioAnnouncerSound::configs);
}

void AudioAnnouncer::Describe(engine::Schema<AudioAnnouncer>& schema) {
    schema.Field("sounds", &AudioAnnouncer::sounds).Field("maxQueueLength", &AudioAnnouncer::maxQueueLength);
}

void AudioAnnouncer::Initialize(arena::LevelFlowEvents& flow, arena::FeedbackEvents& feedback,
                                const std::vector<VehicleEntity*>& allVehicles, Team& team) {
    // Find returns the first match, so a second set under the same id would never be heard. The
    // check precedes all subscriptions, so a throw leaves nothing to undo.
    for (const AudioAnnouncerSound& sound : sounds) {
        if (std::ranges::count(sounds, sound.soundId, &AudioAnnouncerSound::soundId) > 1) {
            throw AudioAnnouncerException("Two sets of sounds for id " + sound.soundId);
        }
    }
    levelFlowEvents = flow;
    feedbackEvents = feedback;
    // Set at once, so that calls made before the first turn event already have a team to be judged
    // by.
    SetActingTeam(&team);
    queue.clear();
    flow.OnTurnStarted.Add(this, &AudioAnnouncer::HandleTurnStarted);
    flow.OnShootCompleted.Add(this, &AudioAnnouncer::HandleShootCompleted);
    feedback.OnAudioAnnounceRequested.Add(this, &AudioAnnouncer::HandleAnnounceRequested);
    for (VehicleEntity* entity : allVehicles) {
        // The handler captures this reference rather than a bare pointer, and so can tell whether
        // the vehicle still exists.
        engine::Ref<vehicles::VehicleController> vehicle = entity->Controller();
        vehicle->ReadOnlyVehicleEvents().OnVehicleDamaged.Add(
            this, [this, vehicle](const weapons::DamageData& blow) {
                // A heal comes as a record too, negative or, at full health, nothing: no blow.
                if (vehicle && blow.clampedDamage > 0) {
                    HandleVehicleDamaged(*vehicle);
                }
            });
        watchedVehicles.push_back(vehicle);
    }
}

void AudioAnnouncer::Deinitialize() {
    queue.clear();
    // Sounds already playing are not stopped; raising the number makes their callbacks harmless
    // when they end.
    ++playGeneration;
    if (levelFlowEvents) {
        levelFlowEvents->OnTurnStarted.RemoveAll(this);
        levelFlowEvents->OnShootCompleted.RemoveAll(this);
    }
    if (feedbackEvents) {
        feedbackEvents->OnAudioAnnounceRequested.RemoveAll(this);
    }
    for (const auto& vehicle : watchedVehicles) {
        if (vehicle) {
            vehicle->ReadOnlyVehicleEvents().OnVehicleDamaged.RemoveAll(this);
        }
    }
    watchedVehicles.clear();
    SetActingTeam(nullptr);
    levelFlowEvents = nullptr;
    feedbackEvents = nullptr;
}

// Moves the fuel subscription from the old team to the new one. Passing the same team again is
// fine, because the old subscription goes first.
void AudioAnnouncer::SetActingTeam(Team* team) {
    if (actingTeam) {
        actingTeam->Events().OnFuelRanOut.RemoveAll(this);
    }
    actingTeam = team;
    // The permission is tested here, which is why HandleFuelRanOut does not ask again.
    if (team && IsEnabledForActingTeam()) {
        team->Events().OnFuelRanOut.Add(this, &AudioAnnouncer::HandleFuelRanOut);
    }
}

bool AudioAnnouncer::IsEnabledForActingTeam() const {
    return actingTeam && actingTeam->PresentationSettings() &&
           actingTeam->PresentationSettings()->isAudioAnnouncersEnabled;
}

void AudioAnnouncer::HandleTurnStarted(Team& team) {
    SetActingTeam(&team);
    enemyWasDamagedDuringCurrentTurn = false;
}

// The bell skips the queue and rings for every blow, even over a call. "Hit" is said at most once
// a turn, however many vehicles the volley damages.
void AudioAnnouncer::HandleVehicleDamaged(const vehicles::VehicleController& damaged) {
    Announce(AudioAnnouncerSoundIds::DamageBell, AnnounceMode::None);
    if (!actingTeam || enemyWasDamagedDuringCurrentTurn || !IsEnabledForActingTeam()) {
        return;
    }
    const VehicleEntity* acting = actingTeam->ActingVehicleEntity();
    // Damage to the acting vehicle itself does not count, so a shot that hurts only its own
    // shooter ends in "Miss".
    if (acting && &acting->Controller() != &damaged) {
        enemyWasDamagedDuringCurrentTurn = true;
        Announce(AudioAnnouncerSoundIds::Hit, AnnounceMode::UseQueue | AnnounceMode::IgnoreIfAlreadyAdded);
    }
}

void AudioAnnouncer::HandleShootCompleted(Team&) {
    // The flag lasts until the next turn starts, so once a turn has had its hit, a later volley in
    // it brings no "Miss".
    if (!enemyWasDamagedDuringCurrentTurn && IsEnabledForActingTeam()) {
        Announce(AudioAnnouncerSoundIds::Miss, AnnounceMode::UseQueue | AnnounceMode::IgnoreIfAlreadyAdded);
    }
}

void AudioAnnouncer::HandleAnnounceRequested(const std::string& soundId) {
    if (IsEnabledForActingTeam()) {
        Announce(soundId, AnnounceMode::UseQueue | AnnounceMode::IgnoreIfAlreadyAdded);
    }
}

void AudioAnnouncer::HandleFuelRanOut(Team&) {
    Announce(AudioAnnouncerSoundIds::NoFuel, AnnounceMode::UseQueue | AnnounceMode::IgnoreIfAlreadyAdded);
}

// A queued id stays at the front while its sound plays and is removed when the sound ends, so the
// queue also shows whether something is being said.
void AudioAnnouncer::Announce(const std::string& soundId, AnnounceMode mode) {
    if (!HasFlag(mode, AnnounceMode::UseQueue)) {
        TryPlaySound(soundId, false);
        return;
    }
    // Compares with the last entry only: after "Hit", "Miss", another "Miss" is dropped but
    // another "Hit" is added.
    if (HasFlag(mode, AnnounceMode::IgnoreIfAlreadyAdded) && !queue.empty() && queue.back() == soundId) {
        return;
    }
    // Waiting calls go, the one being said stays: A, B, C becomes A, and the new id then follows
    // it.
    if (HasFlag(mode, AnnounceMode::CleanAllExceptCurrent) && queue.size() > 1) {
        queue.erase(queue.begin() + 1, queue.end());
    }
    queue.push_back(soundId);
    if (static_cast<int>(queue.size()) > maxQueueLength) {
        queue.erase(queue.begin(), queue.end() - maxQueueLength);
    }
    // At the default length, a single entry means nothing was being said, so this call must start
    // itself; later ones are started by HandleSoundFinished.
    if (queue.size() == 1) {
        TryPlaySound(soundId, true);
    }
}

const AudioAnnouncer::AudioAnnouncerSound* AudioAnnouncer::Find(const std::string& soundId) const {
    const auto found = std::ranges::find(sounds, soundId, &AudioAnnouncerSound::soundId);
    return found == sounds.end() ? nullptr : &*found;
}

void AudioAnnouncer::TryPlaySound(const std::string& soundId, bool useQueue) {
    if (soundId.empty()) {
        throw AudioAnnouncerException("soundId is null, can't play it");
    }
    const AudioAnnouncerSound* sound = Find(soundId);
    const engine::Asset<media::SoundConfig> config = sound ? media::RandomSound(sound->configs) : nullptr;
    // Covers an unknown id as well as a pick that yields no recording.
    if (!config) {
        engine::LogWarning("Sounds for id " + soundId + " not found");
        // No sound means no callback, so the entry is finished by hand; otherwise the queue would
        // wait on it for good.
        if (useQueue) {
            HandleSoundFinished();
        }
        return;
    }
    media::FinishPlayCallback finished;
    if (useQueue) {
        // A sound of a queue that has since been cleared must not advance the new one.
        finished = {this, [this, generation = playGeneration] {
                        if (generation == playGeneration) {
                            HandleSoundFinished();
                        }
                    }};
    }
    // Outside the queue the callback is empty, so the end of a bell does not advance the calls.
    services::CachedServices::SoundManager()->Play(config, std::move(finished));
}

void AudioAnnouncer::HandleSoundFinished() {
    if (queue.empty()) {
        return;
    }
    // The finished call leaves before the next starts. If several ids in a row have no sound, each
    // pass removes one, so the chain of calls ends.
    queue.erase(queue.begin());
    if (!queue.empty()) {
        TryPlaySound(queue.front(), true);
    }
}

}  // namespace game::level
