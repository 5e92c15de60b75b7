#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "game/battle/weapons/weapon_component.h"
#include "game/media/sound_handle.h"

namespace game::media {
struct SoundConfig;
}

namespace game::weapons {

// The weapon's own voice: a launch, a flight, a burn or a blast, through the game's sound service.
class WeaponSoundPlayer final : public WeaponComponent {
public:
    static void Describe(engine::Schema<WeaponSoundPlayer>& schema);

    // One of `configs` at random with `multiSound`, else `config`; kept, to stop with the weapon.
    void PlaySound();
    media::SoundHandle PlaySingleSound() const;
    media::SoundHandle PlayRandomSound() const;
    void StopSounds();

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    bool multiSound = false;
    engine::Asset<media::SoundConfig> config;
    std::vector<engine::Asset<media::SoundConfig>> configs;
    bool activateOnInit = true;
    bool stopOnDeinit = false;
    bool stopWithFade = false;
    float fadeDuration = 0;  // Seconds.

    std::vector<media::SoundHandle> playedSounds;
};

// The battle's announcer calls out the weapon.
class WeaponAudioAnnouncer final : public WeaponComponent {
public:
    static constexpr std::array AllAnnouncerSoundIDs{
        "Defeat", "Fire_Announcer", "FireShells", "FireMissile", "FireMissiles",
        "Hit",    "Miss",           "NoFuel",     "Victory",     "DamageBell"};

    static void Describe(engine::Schema<WeaponAudioAnnouncer>& schema);

    void RequestAnnounce();

protected:
    void OnInitialize() override;

private:
    bool activateOnInit = true;
    std::string announcerSoundType;
};

}  // namespace game::weapons
