#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "game/battle/arena/updater_registration.h"
#include "game/media/sound_handle.h"
#include "game/media/started_sounds.h"
#include "game/services/updater_service.h"

namespace game::level {
struct VehiclePresentationSettings;
}

namespace game::media {
struct SoundConfig;
}

namespace game::vehicles {

// The ids of the sounds that every vehicle has.
struct VehicleSoundIds {
    static constexpr auto Move = "Move";
    static constexpr auto Explosion = "Explosion";
    static constexpr auto Damage = "Damage";
    static constexpr auto WaterSplash = "WaterSplash";
    static constexpr auto TerrainCollision = "TerrainCollide";

    static constexpr std::array AllConstantValues{Move, Explosion, Damage, WaterSplash, TerrainCollision};
};

// The sounds of one id, in content.
struct VehicleSound {
    std::string soundId;
    std::vector<engine::Asset<media::SoundConfig>> configs;  // One is drawn at random for each play.

    static void Describe(engine::Schema<VehicleSound>& schema);
};

// A vehicle's sounds by id. A started sound keeps playing until it is stopped, and starting it again
// meanwhile does nothing, so damage rings once until it is stopped.
class VehicleSoundPlayer final : public engine::Component {
public:
    static void Describe(engine::Schema<VehicleSoundPlayer>& schema);

    // Throws VehicleException for two records of one id.
    void Initialize();
    void Deinitialize();
    // Never throws: a failure goes to the error log.
    void PlaySound(std::string_view soundId);
    // Throws VehicleException for an id without a record.
    void StartSound(std::string_view soundId);
    void StopSound(std::string_view soundId);
    void StopSoundWithFade(std::string_view soundId);
    void StopAllAffectSounds();
    bool IsPlaying(std::string_view soundId) const { return wrappersDictionary.Contains(soundId); }

private:
    media::SoundHandle PlayRandom(std::string_view soundId);

    std::vector<VehicleSound> sounds;
    float fadeDuration = 0.3f;  // Seconds.
    std::map<std::string, const VehicleSound*, std::less<>> soundsDictionary;
    media::StartedSounds wrappersDictionary;
};

// One haptic pattern of a vehicle, in content, by its type.
struct VehicleTapticEntry {
    std::string type;
    bool useMinPlaybackInterval = false;
    float minPlaybackInterval = 0;  // Seconds of wall-clock time.

    static void Describe(engine::Schema<VehicleTapticEntry>& schema);
};

// A vehicle's haptic patterns, each at most once an interval, and repeated while started.
class VehicleTapticPlayer final : public engine::Component, public services::IUpdatable {
public:
    static void Describe(engine::Schema<VehicleTapticPlayer>& schema);

    void Initialize(const level::VehiclePresentationSettings& presentationSettings);
    void Deinitialize();
    // These throw TapticException for a type without an entry, unless haptics are off.
    void PlayTaptic(std::string_view type);
    void StartTaptic(std::string_view type);
    void StopTaptic(std::string_view type);
    void CustomUpdate(float deltaTime) override;

private:
    const VehicleTapticEntry& RequireEntry(std::string_view type) const;

    std::vector<VehicleTapticEntry> taptics;
    const level::VehiclePresentationSettings* vehiclePresentationSettings = nullptr;
    std::map<std::string, const VehicleTapticEntry*, std::less<>> tapticsDictionary;
    std::map<std::string, double, std::less<>> playingTapticsStartDates;  // Wall-clock seconds.
    std::set<std::string, std::less<>> autoplayingTaptics;
    arena::UpdaterRegistration registration;
};

}  // namespace game::vehicles
