/*
 * Plays a vehicle's sounds and haptic patterns by string id, looked up in maps that each
 * Initialize builds from the content lists. The maps hold pointers into those lists, so the lists
 * must not change while the maps are in use. A started sound leaves its handle in
 * wrappersDictionary until a stop call takes it out. Haptics keep no handle: a started type stays
 * in a set, and CustomUpdate plays it again once its interval has passed.
 */
#include "game/battle/vehicles/sound/vehicle_sound.h"

#include <exception>
#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/schema.h"
#include "game/battle/level/team/vehicle_presentation_settings.h"
#include "game/battle/vehicles/vehicle_errors.h"
#include "game/media/sound_config.h"
#include "game/media/sound_manager.h"
#include "game/media/taptic_service.h"
#include "game/services/cached_services.h"

namespace game::vehicles {

namespace {

// Wall-clock seconds, which the game's pause does not hold.
double WallSeconds() {
    return engine::Time().RealSeconds();
}

}  // namespace

void VehicleSound::Describe(engine::Schema<VehicleSound>& schema) {
    schema.Field("soundId", &VehicleSound::soundId).Field("configs", &VehicleSound::configs);
}

void VehicleSoundPlayer::Describe(engine::Schema<VehicleSoundPlayer>& schema) {
    schema.Field("sounds", &VehicleSoundPlayer::sounds)
        .Field("fadeDuration", &VehicleSoundPlayer::fadeDuration);
}

void VehicleSoundPlayer::Initialize() {
    soundsDictionary.clear();
    wrappersDictionary.Clear();
    for (const VehicleSound& sound : sounds) {
        // For a repeated id emplace keeps the first record and returns false, which is how a
        // duplicate is noticed.
        if (!soundsDictionary.emplace(sound.soundId, &sound).second) {
            throw VehicleException("Sound " + sound.soundId + " is listed twice on " + Object().Path());
        }
    }
}

void VehicleSoundPlayer::Deinitialize() {
    const std::vector<media::SoundHandle> started = wrappersDictionary.TakeAll();
    // At teardown the sound service may already be gone; then no sound is stopped here.
    if (auto manager = services::CachedServices::SoundManager()) {
        for (const media::SoundHandle& sound : started) {
            manager->Stop(sound);
        }
    }
}

// Throws for an unknown id and for a record without configs. PlaySound turns that into a log line,
// StartSound lets it through.
media::SoundHandle VehicleSoundPlayer::PlayRandom(std::string_view soundId) {
    const auto found = soundsDictionary.find(soundId);
    if (found == soundsDictionary.end()) {
        throw VehicleException("There is no sound " + std::string(soundId) + " on " + Object().Path());
    }
    const auto& configs = found->second->configs;
    if (configs.empty()) {
        throw VehicleException("Sound " + std::string(soundId) + " has no configs");
    }
    // Range has to leave out its upper bound: with three configs it is asked for (0, 3), and index
    // 3 would lie past the end.
    const auto& config = configs[engine::CosmeticRandom().Range(0, static_cast<int>(configs.size()))];
    return services::CachedServices::SoundManager()->Play(config);
}

void VehicleSoundPlayer::PlaySound(std::string_view soundId) {
    try {
        // The handle is dropped, so StopSound cannot end a sound played this way and IsPlaying
        // does not report it.
        PlayRandom(soundId);
    } catch (const std::exception& error) {
        engine::LogError("Object " + Object().Name() + " failed to play sound " + std::string(soundId) +
                         ": " + error.what());
    }
}

void VehicleSoundPlayer::StartSound(std::string_view soundId) {
    // The lambda holds soundId by reference, so it must run before this call returns.
    wrappersDictionary.Start(soundId, [&] { return PlayRandom(soundId); });
}

void VehicleSoundPlayer::StopSound(std::string_view soundId) {
    if (const std::optional<media::SoundHandle> sound = wrappersDictionary.Take(soundId)) {
        services::CachedServices::SoundManager()->Stop(*sound);
    }
}

void VehicleSoundPlayer::StopSoundWithFade(std::string_view soundId) {
    if (const std::optional<media::SoundHandle> sound = wrappersDictionary.Take(soundId)) {
        // The handle is taken out before the fade starts, so a new StartSound does not have to
        // wait for the fade to end.
        services::CachedServices::SoundManager()->StopSoundWithFade(*sound, fadeDuration);
    }
}

void VehicleSoundPlayer::StopAllAffectSounds() {
    for (const char* id : VehicleSoundIds::AllConstantValues) {
        StopSound(id);
    }
}

void VehicleTapticEntry::Describe(engine::Schema<VehicleTapticEntry>& schema) {
    schema.Field("type", &VehicleTapticEntry::type)
        .Field("useMinPlaybackInterval", &VehicleTapticEntry::useMinPlaybackInterval)
        .Field("minPlaybackInterval", &VehicleTapticEntry::minPlaybackInterval);
}

void VehicleTapticPlayer::Describe(engine::Schema<VehicleTapticPlayer>& schema) {
    schema.Field("taptics", &VehicleTapticPlayer::taptics);
}

void VehicleTapticPlayer::Initialize(const level::VehiclePresentationSettings& presentationSettings) {
    vehiclePresentationSettings = &presentationSettings;
    tapticsDictionary.clear();
    for (const VehicleTapticEntry& entry : taptics) {
        // Unlike the sounds, a repeated type does not throw: emplace keeps the first entry.
        tapticsDictionary.emplace(entry.type, &entry);
    }
    playingTapticsStartDates.clear();
    autoplayingTaptics.clear();
    // Registered last, so that the first update finds the map built and the old state cleared.
    registration.Register(*this);
}

void VehicleTapticPlayer::Deinitialize() {
    registration.Unregister(*this);
    playingTapticsStartDates.clear();
    autoplayingTaptics.clear();
}

const VehicleTapticEntry& VehicleTapticPlayer::RequireEntry(std::string_view type) const {
    const auto found = tapticsDictionary.find(type);
    if (found == tapticsDictionary.end()) {
        throw TapticException(std::string(type) + " was not set in tank taptics");
    }
    return *found->second;
}

void VehicleTapticPlayer::PlayTaptic(std::string_view type) {
    // Checked before the lookup, so with haptics off a type without an entry passes quietly.
    if (!vehiclePresentationSettings || !vehiclePresentationSettings->isTapticsEnabled) {
        return;
    }
    const VehicleTapticEntry& entry = RequireEntry(type);
    // A type found here is still within its interval. Types without the interval flag are never
    // stamped, so each call plays them, and a started one plays on every update.
    if (playingTapticsStartDates.contains(type)) {
        return;
    }
    if (auto service = services::CachedServices::TapticService()) {
        service->Play(type);
    }
    if (entry.useMinPlaybackInterval) {
        playingTapticsStartDates[std::string(type)] = WallSeconds();
    }
}

void VehicleTapticPlayer::StartTaptic(std::string_view type) {
    // Looked up only for the throw, whatever the haptics setting is.
    RequireEntry(type);
    autoplayingTaptics.emplace(type);
}

void VehicleTapticPlayer::StopTaptic(std::string_view type) {
    RequireEntry(type);
    autoplayingTaptics.erase(std::string(type));
}

void VehicleTapticPlayer::CustomUpdate(float) {
    // Iterates over a copy, so the loop stays valid even if a play changes the set.
    const std::vector<std::string> autoplaying(autoplayingTaptics.begin(), autoplayingTaptics.end());
    for (const std::string& type : autoplaying) {
        PlayTaptic(type);
    }
    const double now = WallSeconds();
    std::erase_if(playingTapticsStartDates, [&](const auto& entry) {
        // A pattern stamped at 10.0 with an interval of 0.5 is released by the first update at
        // 10.5 or later. This comes after the plays above, so the repeat goes out on the next
        // update.
        return now - entry.second >= tapticsDictionary.at(entry.first)->minPlaybackInterval;
    });
}

}  // namespace game::vehicles
