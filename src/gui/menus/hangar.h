#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/media/sound_players.h"
#include "game/services/asset_link.h"
#include "game/services/sequencer/sequencer_state.h"

namespace engine {
class EventTrigger;
class Rig;
class RectTransform;
}  // namespace engine

namespace game::services {
class FlowSequencer;
}

namespace gui::menus {

// clang-format off
struct HangarTankException : std::runtime_error { using runtime_error::runtime_error; };
struct MainScreenException : std::runtime_error { using runtime_error::runtime_error; };
struct TankUiSkinException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

// The ids under which a showcase ship's template lists its sounds.
namespace TankUiSkinSoundsIds {
inline constexpr auto Background_Sound = "Background_Sound";
inline constexpr auto Shoot_Sound = "Shoot_Sound";
inline constexpr auto Idle_Sound = "Idle_Sound";
}  // namespace TankUiSkinSoundsIds

// A showcase ship's sounds by id. The idle sound belongs to the animation "idle" and runs while it plays.
class TankUiSkinSoundsPlayer final : public game::media::SoundConfigsPlayer {
public:
    static void Describe(engine::Schema<TankUiSkinSoundsPlayer>& schema);

    void Initialize() override;
    // Stops the idle sound running, then starts the one of this animation, if it has one.
    void StartIdleSoundByAnimationName(const std::string& animationName);
    void StopIdleSound();
    // Stops every sound, and keeps the idle sound from starting again with a later idle: a showcase whose
    // sounds are off stays silent.
    void Silence();
    bool IsSilenced() const { return isSilenced; }

private:
    std::vector<game::media::SoundEntry> tankUiSounds;
    std::string currentIdleAnimationName;  // Empty while no idle sound runs.
    bool isSilenced = false;
};

// The buzz of a showcase ship's shot.
class TankUiSkinTaptic final : public engine::Component {
public:
    static void Describe(engine::Schema<TankUiSkinTaptic>& schema);

    void PlayShot();

private:
    std::string shotTaptic = "weapon_shot";
};

// The menu body of a ship: its rig, which idles and answers a tap with a shot, and the touch area that takes
// the tap. A template per skin sets the rig and its skin; the clips come from the rig.
class TankUiSkin final : public engine::Component {
public:
    static void Describe(engine::Schema<TankUiSkin>& schema);

    engine::EventTrigger& ShootEventTrigger() const { return *shootEventTrigger; }
    TankUiSkinSoundsPlayer* UiSkinSkinSoundsConfigsPlayer() const { return skinSoundsConfigsPlayer.Get(); }
    TankUiSkinTaptic* UiSkinTaptic() const { return tankUiSkinTaptic.Get(); }

    void Initialize(engine::SceneObject& tankRoot);
    void Deinitialize();
    void Idle(bool isLoop, engine::Action<> onCompleteCallback = {});
    void Shoot(bool isLoop, engine::Action<> onCompleteCallback = {});
    void PlayAnimation(const std::string& animationName, bool isLoop,
                       engine::Action<> onCompleteCallback = {});
    void SpawnEffects(std::string_view effectId);
    void StopEffects(std::string_view effectId);
    const std::string& CurrentAnimation() const { return currentAnimation; }

private:
    // Throws TankUiSkinException for an empty list.
    const std::string& RandomName(const std::vector<std::string>& names) const;

    engine::Ref<engine::Rig> rig;
    engine::Ref<engine::EventTrigger> shootEventTrigger;
    engine::Ref<TankUiSkinSoundsPlayer> skinSoundsConfigsPlayer;
    engine::Ref<TankUiSkinTaptic> tankUiSkinTaptic;
    std::vector<std::string> idleAnimationNames;
    std::vector<std::string> shootAnimationNames;
    // Particle effects, each an object kept inactive until first spawned: smoke while idle, the flash of a
    // shot.
    std::vector<engine::Ref<engine::SceneObject>> smokeEffects;
    std::vector<engine::Ref<engine::SceneObject>> shootEffects;
    std::string currentAnimation;
    int animationGeneration = 0;  // Drops the completion of an animation that another replaced.
};

// The two-state life of a showcase ship: it idles, and a tap fires a shot, after which it idles again.
class HangarTankFlow {
public:
    static constexpr auto ToShoot = "to_shoot";

    HangarTankFlow();
    ~HangarTankFlow();

    void SetTankUiSkin(TankUiSkin& skin) { tankUiSkin = skin; }
    bool IsReady() const { return isReady; }
    game::services::FlowSequencer& Sequencer() const { return *sequencer; }

    // Throws HangarTankException when built already or without a skin.
    void Build();
    // Both throw HangarTankException before the build.
    void CloseCurrentState();
    void ExecuteTransition(std::string_view alias);
    void Deinitialize();

private:
    engine::Ref<TankUiSkin> tankUiSkin;
    // Shared: it keeps itself alive while it runs.
    std::shared_ptr<game::services::FlowSequencer> sequencer;
    bool isReady = false;
};

namespace hangar {

// The ship idles, smoking, with its idle sound; a tap leaves for the shot.
class IdleState final : public game::services::SequencerState {
public:
    static constexpr auto Alias = "idle_state";
    void Initialize(TankUiSkin& skin) { currentSkin = skin; }
    void OnEnter() override;
    void OnExit() override;

private:
    engine::Ref<TankUiSkin> currentSkin;
};

// One shot, with its flash, sound and buzz; the shot's animation ending closes it, back to idling.
class ShootState final : public game::services::SequencerState {
public:
    static constexpr auto Alias = "shoot_state";
    void Initialize(TankUiSkin& skin) { currentSkin = skin; }
    void OnEnter() override;
    void OnExit() override;

private:
    engine::Ref<TankUiSkin> currentSkin;
    int shotGeneration = 0;  // A restarted shot's first animation must not close the second.
};

}  // namespace hangar

// Owns one created showcase skin and its flow, and turns taps on it into shots.
class HangarTankController final : public engine::Component {
public:
    static void Describe(engine::Schema<HangarTankController>& schema);

    // Throws HangarTankException for a missing skin.
    void Initialize(const engine::Template<>& skinTemplate, bool shootEnabled);
    void Deinitialize();
    void DisableAllTankSounds();
    // The harbour around the showcase: its loop runs while asked for, from the skin's "Background_Sound".
    void SetBackgroundSoundPlaying(bool playing);
    TankUiSkin* CreatedSkin() const { return createdSkin.Get(); }
    HangarTankFlow* Flow() const { return flow.get(); }

private:
    void HandleClick();

    engine::Ref<engine::RectTransform> skinAnchor;
    engine::Ref<TankUiSkin> createdSkin;
    std::unique_ptr<HangarTankFlow> flow;
    bool isShootEnabled = false;
};

// Shows a ship's showcase skin, named by an asset link, under its own object. A new link replaces the ship;
// the creation waits a frame and is cancelled by a newer link or by Deinitialize.
class HangarTankLoader final : public engine::Component {
public:
    static void Describe(engine::Schema<HangarTankLoader>& schema);

    void Initialize(const game::services::AssetLink& currentSkinLink) {
        SetCurrentTankUiSkinLink(currentSkinLink);
    }
    // Throws MainScreenException for an empty link; the same link changes nothing.
    void SetCurrentTankUiSkinLink(const game::services::AssetLink& link);
    void Deinitialize();
    void TryCancelLoading();
    // Silences the shown ship, and every ship this loader makes from now on.
    void DisableAllTankSounds();
    // The harbour's sound around the shown ship and any made later, while the screen that owns it is shown.
    void SetBackgroundSoundPlaying(bool playing);
    HangarTankController* CreatedHangarTank() const { return createdHangarTank.Get(); }

protected:
    void OnDestroyed() override;

private:
    engine::Task<> LoadAndCreate(engine::CancellationToken token);
    void ReleaseSkin();
    void DestroyCreatedTank();

    engine::Template<HangarTankController> hangarTankControllerTemplate;
    bool isShootEnabled = true;
    bool isSoundsEnabled = true;
    bool isBackgroundSoundWanted = false;
    std::optional<engine::CancellationSource> cancellationTokenSource;
    engine::Ref<HangarTankController> createdHangarTank;
    std::optional<engine::Template<>> loadedTankUiSkin;
    game::services::AssetLink currentTankUiSkinLink;
};

// Shows the captain of a skin beside the showcase ship. It loads at once.
class HangarCaptainLoader final : public engine::Component {
public:
    static void Describe(engine::Schema<HangarCaptainLoader>& schema);

    // Throws std::invalid_argument when a captain is shown already or for an empty link.
    void Initialize(const game::services::AssetLink& currentSkinLink);
    void Deinitialize();

private:
    game::services::AssetLink currentCaptainUiSkinLink;
    std::optional<engine::Template<>> loadedCaptainUiSkin;
    engine::Ref<engine::SceneObject> createdHangarCaptain;
};

}  // namespace gui::menus
