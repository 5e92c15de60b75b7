#pragma once

#include "engine/core/function.h"
#include "engine/scene/template.h"
#include "game/services/sequencer/sequencer_state.h"

namespace game::arena {
class FeedbackEvents;
class LevelFlowEvents;
}  // namespace game::arena

namespace game::level {
class TeamFuelController;
}  // namespace game::level

namespace game::terrain {
class TerrainEvents;
}

namespace game::vehicles {

class BaseAimHandler;
class BaseAimTrajectory;
class ExplosionController;
class VehicleSkinBase;
class VehicleController;
class VehicleMotionController;
class VehiclePushController;
class VehicleSoundPlayer;
class VehicleTapticPlayer;
struct VehicleEvents;

// The skin rests.
class IdleState final : public services::SequencerState {
public:
    explicit IdleState(VehicleSkinBase& skin) : skin(skin) {}
    void OnEnter() override;

private:
    engine::Ref<VehicleSkinBase> skin;
};

// Sails on the team's fuel, unless the move is forced; closes when the fuel runs out.
class MoveState final : public services::SequencerState {
public:
    MoveState(VehicleSkinBase& skin, VehicleMotionController& motion, level::TeamFuelController& fuel,
              engine::Function<BaseAimTrajectory*()> getCurrentAimTrajectory, VehicleSoundPlayer& soundPlayer,
              VehicleTapticPlayer& tapticPlayer, VehicleEvents& events, VehicleController& controller);
    void OnEnter() override;
    void OnExit() override;

private:
    engine::Ref<VehicleSkinBase> skin;
    engine::Ref<VehicleMotionController> motion;
    engine::Ref<level::TeamFuelController> fuel;
    engine::Function<BaseAimTrajectory*()> getCurrentAimTrajectory;
    engine::Ref<VehicleSoundPlayer> soundPlayer;
    engine::Ref<VehicleTapticPlayer> tapticPlayer;
    engine::Ref<VehicleEvents> events;
    engine::Ref<VehicleController> controller;
    // What the entry switched on, so that the exit undoes exactly that.
    bool listensForFuel = false;
    bool drainsFuel = false;
};

// Plays the skin's stop and brakes the motion, then closes at once.
class BrakeState final : public services::SequencerState {
public:
    BrakeState(VehicleSkinBase& skin, VehicleMotionController& motion) : skin(skin), motion(motion) {}
    void OnEnter() override;

private:
    engine::Ref<VehicleSkinBase> skin;
    engine::Ref<VehicleMotionController> motion;
};

// Hands a new shot of the selected weapon to the battle.
class ShootState final : public services::SequencerState {
public:
    ShootState(arena::LevelFlowEvents& levelFlowEvents, VehicleController& controller)
        : levelFlowEvents(levelFlowEvents), controller(controller) {}
    void OnEnter() override;

private:
    engine::Ref<arena::LevelFlowEvents> levelFlowEvents;
    engine::Ref<VehicleController> controller;
};

// Applies the push that the push controller prepared, and lands the vehicle back on the ground line.
class PushVehicleState final : public services::SequencerState {
public:
    PushVehicleState(VehicleSkinBase& skin, VehiclePushController& push, VehicleMotionController& motion,
                     terrain::TerrainEvents& terrainEvents,
                     engine::Function<BaseAimHandler*()> getCurrentAimHandler);
    void OnEnter() override;
    void OnExit() override;

private:
    engine::Ref<VehicleSkinBase> skin;
    engine::Ref<VehiclePushController> push;
    engine::Ref<VehicleMotionController> motion;
    engine::Ref<terrain::TerrainEvents> terrainEvents;
    engine::Function<BaseAimHandler*()> getCurrentAimHandler;
};

// Blows the vehicle up after the skin's delay, then leaves a grave or completes the death itself. Final.
class DeathState final : public services::SequencerState {
public:
    DeathState(VehicleController& controller, VehicleSkinBase& skin,
               const engine::Template<ExplosionController>& explosionTemplate,
               engine::SceneObject& explosionRoot, VehicleSoundPlayer& soundPlayer,
               VehicleTapticPlayer& tapticPlayer, arena::FeedbackEvents& feedbackEvents,
               terrain::TerrainEvents& terrainEvents, VehicleEvents& events);
    void OnEnter() override;
    void OnExit() override;

private:
    void Explode();
    void CompleteDeath();
    void HandleDeathCompleted(VehicleController& controller);

    engine::Ref<VehicleController> controller;
    engine::Ref<VehicleSkinBase> skin;
    const engine::Template<ExplosionController>& explosionTemplate;
    engine::Ref<engine::SceneObject> explosionRoot;
    engine::Ref<VehicleSoundPlayer> soundPlayer;
    engine::Ref<VehicleTapticPlayer> tapticPlayer;
    engine::Ref<arena::FeedbackEvents> feedbackEvents;
    engine::Ref<terrain::TerrainEvents> terrainEvents;
    engine::Ref<VehicleEvents> events;
};

}  // namespace game::vehicles
