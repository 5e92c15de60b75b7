#pragma once

#include <vector>

#include "engine/core/math.h"
#include "game/battle/level/flow/level_flow_builder.h"
#include "game/enums.h"
#include "game/services/sequencer/sequencer_state.h"

namespace game::media {
struct TouchInfo;
}

namespace game::objects {
class BonusBoxManager;
class LevelObjectsController;
class MineTerrainObject;
}  // namespace game::objects

namespace game::vehicles {
class VehicleController;
}

namespace game::level {

class Team;
class VehicleEntity;

// The states of a battle's turns. Each does its work on entry and leaves by closing itself; every timer it
// starts has the state as its id, and its exit removes every subscription its entry made, from the very
// objects it subscribed to.

// Makes the vehicles created since the last time ready, and gives each side its leader.
class InitializeNewVehiclesState final : public services::SequencerState {
public:
    void Initialize(TeamManager& manager) { teamManager = manager; }
    void OnEnter() override;

private:
    engine::Ref<TeamManager> teamManager;
};

// Puts the next vehicle camera on the acting vehicle.
class SetFirstPlayerState final : public services::SequencerState {
public:
    void Initialize(TeamManager& teamManager, CameraController& cameraController);
    void OnEnter() override;

private:
    engine::Ref<TeamManager> teamManager;
    engine::Ref<CameraController> cameraController;
};

// Flies the intro camera down over the battlefield, then over the right column and the left one.
class IntroState final : public services::SequencerState {
public:
    void Initialize(TeamManager& teamManager, CameraController& cameraController,
                    arena::LevelFlowEvents& levelFlowEvents);
    void OnEnter() override;
    void OnExit() override;

private:
    // Frames one team's side of the sea, at the intro camera's size for it.
    void ShowSide(engine::Vec2 position, float cameraSize);

    engine::Ref<TeamManager> teamManager;
    engine::Ref<CameraController> cameraController;
    engine::Ref<arena::LevelFlowEvents> levelFlowEvents;
    engine::Vec2 startPosition{0};
    engine::Vec2 lowStartPosition{0};
    engine::Vec2 rightSidePosition{0};
    engine::Vec2 leftSidePosition{0};
};

// Where the turn's supply boxes are dropped. The drop falls while the turn goes on: nothing hands this state
// boxes to wait for, so it closes at once.
class DropBonusBoxState final : public services::SequencerState {
public:
    void Initialize(TeamManager& teamManager, CameraController& cameraController,
                    objects::BonusBoxManager* bonusBoxManager);
    void OnEnter() override;

private:
    engine::Ref<TeamManager> teamManager;
    engine::Ref<CameraController> cameraController;
    engine::Ref<objects::BonusBoxManager> bonusBoxManager;
};

// Announces the acting side's turn.
class StartTurnState final : public services::SequencerState {
public:
    void Initialize(arena::LevelFlowEvents& levelFlowEvents, TeamManager& teamManager);
    void OnEnter() override;

private:
    engine::Ref<arena::LevelFlowEvents> levelFlowEvents;
    engine::Ref<TeamManager> teamManager;
};

// Lets every area affect act once.
class ActAffectsState final : public services::SequencerState {
public:
    void Initialize(weapons::AffectEvents& events) { affectEvents = events; }
    void OnEnter() override;

private:
    engine::Ref<weapons::AffectEvents> affectEvents;
};

// The acting side moves and aims until every living vehicle of it has asked to shoot or finished, or a
// side runs out of health. Its two flags outlive its exit: the transitions read them later in the turn and
// at the start of the next.
class PlayerActionState final : public services::SequencerState {
public:
    bool hasAnyVehicleRequestShot = false;
    bool hasCompletedActions = false;

    void Initialize(arena::LevelFlowEvents& levelFlowEvents, TeamManager& teamManager,
                    CameraController& cameraController);
    void OnEnter() override;
    void OnExit() override;

    TeamManager& GetTeamManager() const { return *teamManager; }
    CameraController& GetCameraController() const { return *cameraController; }
    arena::LevelFlowEvents& GetLevelFlowEvents() const { return *levelFlowEvents; }

private:
    void Complete();
    void HandleShotReady();
    void HandleActingLethalDamage();
    void HandleOpponentLethalDamage();
    void HandleActionFinished();
    void HandleActingEntityChanged(Team& team, VehicleEntity* entity);
    void HandleAimChanged(engine::Vec2 aim);
    void Unsubscribe();

    engine::Ref<arena::LevelFlowEvents> levelFlowEvents;
    engine::Ref<TeamManager> teamManager;
    engine::Ref<CameraController> cameraController;
    // What the entry subscribed to, so that the exit leaves nothing behind even if the leader changed.
    std::vector<engine::Ref<vehicles::VehicleController>> actingVehicles;
    std::vector<engine::Ref<vehicles::VehicleController>> opponentVehicles;
    engine::Ref<Team> actingTeam;
    int initialActingTanksCount = 0;
    int currentActingTanksCount = 0;
    int actingTankActionsFinished = 0;
    int actingTankShotsRequested = 0;
};

// Fires the column's volley, 0.1 s apart in the column's order, and waits for the weapons to be done.
class ShootState final : public services::SequencerState {
public:
    void Initialize(arena::LevelFlowEvents& levelFlowEvents, TeamManager& teamManager,
                    CameraController& cameraController);
    void OnEnter() override;
    void OnExit() override;

private:
    void HandleTouchEnded(int fingerId, const media::TouchInfo& touch);

    engine::Ref<arena::LevelFlowEvents> levelFlowEvents;
    engine::Ref<TeamManager> teamManager;
    engine::Ref<CameraController> cameraController;
    bool isTouched = false;
    bool isWatchingTouches = false;
};

// Refreshes the acting vehicle's weapons after its volley.
class RefreshWeaponsState final : public services::SequencerState {
public:
    void Initialize(TeamManager& manager) { teamManager = manager; }
    void OnEnter() override;

private:
    engine::Ref<TeamManager> teamManager;
};

// Kills every vehicle without health and waits for the first death to be played out.
class DeathState final : public services::SequencerState {
public:
    void Initialize(arena::FeedbackEvents& feedbackEvents, TeamManager& teamManager,
                    CameraController& cameraController);
    void OnEnter() override;
    void OnExit() override;

private:
    void HandleVehicleKilled(vehicles::VehicleController& vehicle);
    void HandleVehicleDeathCompleted(vehicles::VehicleController& vehicle);
    void HandleFatalityZoom();

    engine::Ref<arena::FeedbackEvents> feedbackEvents;
    engine::Ref<TeamManager> teamManager;
    engine::Ref<CameraController> cameraController;
    std::vector<engine::Ref<vehicles::VehicleController>> watchedVehicles;
};

// Shows the mines that the turn's side set off, lets them blow, and reports the post-turn.
class PostTurnState final : public services::SequencerState {
public:
    static constexpr float MinesBlowingStartDelay = 1;  // Seconds.
    static constexpr float MinesBlowingDuration = 2;    // Seconds.

    void Initialize(arena::LevelFlowEvents& levelFlowEvents, TeamManager& teamManager,
                    objects::LevelObjectsController* levelObjectsController,
                    CameraController& cameraController);
    void OnEnter() override;
    void OnExit() override;

private:
    std::vector<objects::MineTerrainObject*> BlowingMines() const;

    engine::Ref<arena::LevelFlowEvents> levelFlowEvents;
    engine::Ref<TeamManager> teamManager;
    engine::Ref<objects::LevelObjectsController> levelObjectsController;
    engine::Ref<CameraController> cameraController;
    static constexpr float MinesCameraWeight = 5000;
    static constexpr float MinesCameraRadius = 80;  // World units.

    ActorType turnActorType = ActorType::None;
    std::vector<engine::Ref<objects::MineTerrainObject>> shownMines;
};

// Hands the turn to the other side.
class SwitchPlayerState final : public services::SequencerState {
public:
    void Initialize(arena::LevelFlowEvents& levelFlowEvents, TeamManager& teamManager,
                    CameraController& cameraController);
    void OnEnter() override;

private:
    engine::Ref<arena::LevelFlowEvents> levelFlowEvents;
    engine::Ref<TeamManager> teamManager;
    engine::Ref<CameraController> cameraController;
};

// Lingers on the end, then reports the result. It never closes; the level's finish ends the battle.
class FinalState final : public services::SequencerState {
public:
    void Initialize(arena::LevelFlowEvents& levelFlowEvents, TeamManager& teamManager,
                    CameraController& cameraController);
    void OnEnter() override;
    // Cancels the pending report, which would otherwise read a torn-down battle.
    void OnExit() override;

private:
    engine::Ref<arena::LevelFlowEvents> levelFlowEvents;
    engine::Ref<TeamManager> teamManager;
    engine::Ref<CameraController> cameraController;
};

// Creates the next wave of each side whose wave is dead. No common battle has waves.
class SwitchWaveState final : public services::SequencerState {
public:
    void Initialize(TeamManager& manager) { teamManager = manager; }
    void OnEnter() override;

private:
    engine::Ref<TeamManager> teamManager;
};

// The states of a battle's turn, created in this order. The weapons' refresh and the supply drop belong to
// the common turn only and are null where a mode goes without them.
struct TurnStates {
    InitializeNewVehiclesState& initializeNewVehicles;
    SetFirstPlayerState& setFirstPlayer;
    IntroState& intro;
    StartTurnState& preTurn;
    ActAffectsState& affects;
    PlayerActionState& playerAction;
    ShootState& shoot;
    RefreshWeaponsState* refreshWeapons;
    DeathState& death;
    PostTurnState& postTurn;
    SwitchPlayerState& switchPlayer;
    DropBonusBoxState* dropBonusBox;
    FinalState& final;
};

// Creates the turn's states in `sequencer` over dependencies that Require has passed.
TurnStates CreateTurnStates(services::FlowSequencer& sequencer, const LevelFlowDependencies& dependencies,
                            bool withSupplies);

}  // namespace game::level
