#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "game/battle/objects/tank_grave_data.h"
#include "game/battle/objects/terrain_object.h"
#include "game/battle/objects/terrain_objects_manager.h"
#include "game/battle/vehicles/vehicle_enums.h"
#include "game/media/sound_config.h"
#include "game/media/sound_handle.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game::arena {
class FeedbackEvents;
}  // namespace game::arena

namespace game::vehicles {
struct VehicleEvents;
}

namespace game::objects {

// clang-format off
struct GraveException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

// A part of a fatality animation set to one of the battle's depths when the animation is initialized.
struct FatalityAnchoredObject {
    arena::AnchorType anchor = arena::AnchorType::None;
    engine::Ref<engine::SceneObject> transform;
    static void Describe(engine::Schema<FatalityAnchoredObject>& schema);
};

// A fatality animation's key and the haptic pattern it stands for.
struct FatalityTapticPair {
    std::string id;
    std::string tapticId;
    static void Describe(engine::Schema<FatalityTapticPair>& schema);
};

// A fatality animation's key and the sounds it draws from.
struct FatalitySoundPair {
    std::string id;
    media::SoundConfigs soundConfig;
    static void Describe(engine::Schema<FatalitySoundPair>& schema);
};

// The short animation on a grave. The animation's events call the four receivers at marked frames: an
// animator below it names them, "Shake" and "Finish" alone, "PlaySound KEY" and "PlayTaptic KEY" with the
// key.
class FatalityAnimationController final : public engine::Component {
public:
    engine::Event<> OnShake;
    engine::Event<const std::string&> OnPlaySound;
    engine::Event<const std::string&> OnPlayTaptic;
    engine::Event<> OnFinished;

    static void Describe(engine::Schema<FatalityAnimationController>& schema);

    void Initialize();
    // Shows it; the ship's death counts as complete from here, while the animation plays on.
    void Activate();
    void Deinitialize();

    void Shake() { OnShake.Raise(); }
    void PlaySound(const std::string& sound) { OnPlaySound.Raise(sound); }
    void PlayTaptic(const std::string& taptic) { OnPlayTaptic.Raise(taptic); }
    void Finish() { OnFinished.Raise(); }

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void AnimationEvent(std::string_view name);

    std::vector<FatalityAnchoredObject> anchoredObjects;
    engine::Ref<engine::Animator> animator;
};

// The haptic patterns that a fatality animation asks for by its own keys.
class FatalityTapticPlayer final : public engine::Component {
public:
    static void Describe(engine::Schema<FatalityTapticPlayer>& schema);

    // Files the patterns by their keys; the first pair of a key counts.
    void Initialize();
    // Throws GraveException for a key it lacks.
    void Play(const std::string& taptic) const;

private:
    std::vector<FatalityTapticPair> fatalityTaptics;
    std::map<std::string, std::string, std::less<>> tapticsById;
};

// The sounds that a fatality animation asks for by its own keys, each key one of several at random. They end
// when the grave leaves the battle, so none outlives the level.
class FatalitySoundPlayer final : public engine::Component {
public:
    static void Describe(engine::Schema<FatalitySoundPlayer>& schema);

    void Initialize();
    // Throws GraveException for a key it lacks.
    void Play(const std::string& sound);

private:
    void OnCreated() override { Initialize(); }
    void OnDisabled() override;

    std::vector<FatalitySoundPair> fatalitySounds;
    std::map<std::string, media::SoundConfigs, std::less<>> soundsById;
    std::vector<media::SoundHandle> playing;
};

// What a sunk ship leaves where it went down: a marker with a short animation. It times the animation and the
// camera's fatality zoom from its own creation, and tells the ship when its death is complete. It stays for
// the rest of the battle.
class TankGrave final : public BaseTerrainObject {
public:
    static constexpr float AnimationEventExceptionTimeout = 30;  // Seconds of game time.

    static void Describe(engine::Schema<TankGrave>& schema);

    void Initialize(engine::Vec3 position, arena::FeedbackEvents& feedbackEvents,
                    engine::SceneObject* vfxRoot, const TankGraveData& data);
    void Deinitialize(bool killVfx) override;
    engine::Vec2 BoundsSize() const override { return engine::Vec2(0); }

    const std::optional<TankGraveData>& GraveData() const { return graveData; }
    vehicles::VehicleDirection GetVehicleDirection() const { return vehicleDirection; }
    // Mirrors the grave too.
    void SetVehicleDirection(vehicles::VehicleDirection direction);
    // Faces the grave the ship's way: mirrored for a ship facing left.
    void FlipScaleX(vehicles::VehicleDirection direction);

private:
    void Shake();
    void PlayTaptic(const std::string& taptic);
    void Finished();
    void Activate();
    void RequestZoom();

    engine::Ref<FatalityAnimationController> fatalityAnimation;
    engine::Ref<FatalityTapticPlayer> fatalityTapticPlayer;
    float bodyMaximumTorque = 180;  // Degrees a second squared, at most, either way.
    engine::Ref<arena::FeedbackEvents> feedbackEvents;
    vehicles::VehicleDirection vehicleDirection = vehicles::VehicleDirection::Right;
    std::optional<TankGraveData> graveData;
    bool deathCompleted = false;
};

// Makes a grave wherever a ship asks for one as it sinks, for the ships of the start and those that come
// later.
class GraveModule final : public ITerrainObjectManagerModule, public engine::Owner {
public:
    GraveModule(ModuleCommonSettings& commonSettings, const std::vector<level::VehicleEntity*>& vehicles);
    void Deinitialize() override;

private:
    void Subscribe(const std::vector<level::VehicleEntity*>& vehicles);
    void HandleVehiclesSpawned(const std::vector<level::VehicleEntity*>& vehicles) { Subscribe(vehicles); }
    void HandleVehicleGraveRequested(const TankGraveData& data);

    ModuleCommonSettings& settings;
    std::vector<engine::Ref<vehicles::VehicleEvents>> vehicleEvents;
    bool subscribed = false;
};

}  // namespace game::objects
