/*
 * Plays a weapon's sounds and asks for its announcer lines, on initialisation or when triggered as
 * an action. The sound player collects the handles that PlaySound obtains, so that StopSounds can
 * end them later, either on request or on deinitialisation. The announcer keeps no handles and
 * passes its request to the battle's feedback events.
 */
#include "game/battle/weapons/sounds/weapon_sounds.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/feedback_events.h"
#include "game/battle/weapons/upgrade_data.h"
#include "game/media/sound_config.h"
#include "game/media/sound_manager.h"
#include "game/services/cached_services.h"

namespace game::weapons {

void WeaponSoundPlayer::Describe(engine::Schema<WeaponSoundPlayer>& schema) {
    schema.Field("multiSound", &WeaponSoundPlayer::multiSound)
        .Field("config", &WeaponSoundPlayer::config)
        .Field("configs", &WeaponSoundPlayer::configs)
        .Field("activateOnInit", &WeaponSoundPlayer::activateOnInit)
        .Field("stopOnDeinit", &WeaponSoundPlayer::stopOnDeinit)
        .Field("stopWithFade", &WeaponSoundPlayer::stopWithFade)
        .Field("fadeDuration", &WeaponSoundPlayer::fadeDuration)
        .Action("PlaySound", &WeaponSoundPlayer::PlaySound)
        .Action("PlaySingleSound", &WeaponSoundPlayer::PlaySingleSound)
        .Action("StopSounds", &WeaponSoundPlayer::StopSounds);
}

void WeaponSoundPlayer::OnInitialize() {
    // Must come before the automatic PlaySound: clearing afterwards would lose the new handle, and
    // StopSounds could no longer reach that sound.
    playedSounds.clear();
    if (activateOnInit) {
        PlaySound();
    }
}

void WeaponSoundPlayer::OnDeinitialize() {
    if (stopOnDeinit) {
        StopSounds();
    }
}

void WeaponSoundPlayer::PlaySound() {
    const media::SoundHandle sound = multiSound ? PlayRandomSound() : PlaySingleSound();
    // An empty handle, such as the one returned when `configs` is empty, leaves nothing to stop
    // and isn't kept.
    if (!sound.IsEmpty()) {
        playedSounds.push_back(sound);
    }
}

// Called directly, this doesn't record the handle, so StopSounds won't end the sound; only
// PlaySound records it.
media::SoundHandle WeaponSoundPlayer::PlaySingleSound() const {
    return services::CachedServices::SoundManager()->Play(config);
}

media::SoundHandle WeaponSoundPlayer::PlayRandomSound() const {
    if (configs.empty()) {
        // Data() is consulted only while the weapon is in use; otherwise the object's name
        // identifies it in the log.
        const std::string id = IsInUse() && Data().upgradeData ? Data().upgradeData->id : Object().Name();
        engine::LogWarning("No sounds (id: " + id + ")");
        return {};
    }
    // Relies on Range leaving out its upper bound: three configs must give 0, 1 or 2.
    const auto index =
        static_cast<std::size_t>(engine::CosmeticRandom().Range(0, static_cast<int>(configs.size())));
    return services::CachedServices::SoundManager()->Play(configs[index]);
}

// The handles stay in the list after stopping, until the next OnInitialize, so a second call
// passes the same ones again.
void WeaponSoundPlayer::StopSounds() {
    media::ISoundManager& soundManager = *services::CachedServices::SoundManager();
    for (const media::SoundHandle& sound : playedSounds) {
        if (stopWithFade) {
            soundManager.StopSoundWithFade(sound, fadeDuration);
        } else {
            soundManager.Stop(sound);
        }
    }
}

void WeaponAudioAnnouncer::Describe(engine::Schema<WeaponAudioAnnouncer>& schema) {
    schema.Field("activateOnInit", &WeaponAudioAnnouncer::activateOnInit)
        .Field("announcerSoundType", &WeaponAudioAnnouncer::announcerSoundType)
        .Action("RequestAnnounce", &WeaponAudioAnnouncer::RequestAnnounce);
}

void WeaponAudioAnnouncer::OnInitialize() {
    if (activateOnInit) {
        RequestAnnounce();
    }
}

void WeaponAudioAnnouncer::RequestAnnounce() {
    // A request outside the weapon's use, or without feedback events, is dropped silently. The use
    // is checked first because Data() belongs to it.
    if (IsInUse()) {
        if (arena::FeedbackEvents* feedback = Data().feedbackEvents.Get()) {
            feedback->RequestAudioAnnounce(announcerSoundType);
        }
    }
}

}  // namespace game::weapons
