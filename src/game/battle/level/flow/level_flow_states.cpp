/*
 * Carries out the steps of a battle's turn as sequencer states: OnEnter does the work or starts
 * listening, CloseState ends the step, and OnExit takes down timers and subscriptions. Short steps
 * close within OnEnter, while the intro, the action, the volley, the deaths and a post-turn with
 * mines stay open until a timer or an event handler closes them. The states do not call each
 * other; they meet through the team manager, the camera controller and the battle's events, and
 * the volley is found by asking the vehicles for their shoot requests. Initialize has to run
 * before a state is entered, because the entries use the stored references without testing them.
 * What follows a state is not chosen here.
 */
#include "game/battle/level/flow/level_flow_states.h"

#include "engine/animation/tween.h"
#include "game/analytics/analytics_ids.h"
#include "game/analytics/custom_analytics_service.h"
#include "game/battle/arena/feedback_events.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/camera/camera_controller.h"
#include "game/battle/level/team/team.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/objects/bonus_box/bonus_box_manager.h"
#include "game/battle/objects/level_objects_controller.h"
#include "game/battle/objects/mine.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/vehicles/vehicle_events.h"
#include "game/battle/weapons/affects/affect_events.h"
#include "game/battle/weapons/auxiliary/weapon_camera_controller.h"
#include "game/media/touch_service.h"
#include "game/services/cached_services.h"
#include "game/tutorials/tutorial_service.h"

namespace game::level {
namespace {

constexpr engine::Vec2 Up{0, 1};
constexpr float VolleyInterval = 0.1f;  // Seconds between two ships' shots.
constexpr auto InGameUiTutorial = "in_game";

engine::Vec2 PositionOf(const VehicleEntity* entity) {
    return entity->Controller().Object().Position2();
}

// The vehicle camera whose turn it is follows the acting vehicle, a little above it, and keeps the
// opponents it is to aim at in view.
void ShowActingVehicle(TeamManager& teams, CameraController& camera) {
    // Read before the setup calls, so the camera activated at the end is the one that was current
    // when the function began, whatever those calls change.
    const InGameCameraType type = camera.CurrentTankCameraType();
    camera.SetupTankViewpoint(teams.ActingVehicleEntity()->Controller().Object(),
                              Up * camera.GetCameraConfig().introFirstPlayerViewpointHeight);
    std::vector<engine::Ref<engine::SceneObject>> opponents;
    // Dead opponents are left out, so the framing does not stretch to wrecks.
    for (const vehicles::VehicleController* opponent : teams.OpponentTeam().GetAliveTeamVehicles()) {
        opponents.emplace_back(opponent->Object());
    }
    camera.SetupTankFramedObjects(std::move(opponents));
    // Activation comes last, when the viewpoint and the framed objects are already in place.
    camera.ActivateCamera(type);
}

}  // namespace

void InitializeNewVehiclesState::OnEnter() {
    SequencerState::OnEnter();
    teamManager->InitializeNewVehicles();
    CloseState();
}

void SetFirstPlayerState::Initialize(TeamManager& manager, CameraController& camera) {
    teamManager = manager;
    cameraController = camera;
}

void SetFirstPlayerState::OnEnter() {
    SequencerState::OnEnter();
    ShowActingVehicle(*teamManager, *cameraController);
    CloseState();
}

void IntroState::Initialize(TeamManager& manager, CameraController& camera, arena::LevelFlowEvents& flow) {
    teamManager = manager;
    cameraController = camera;
    levelFlowEvents = flow;
}

// Works out all four viewpoints at once, then lets a timed sequence step the camera through them.
// The positions are those at entry; a vehicle that moves during the intro does not shift them.
void IntroState::OnEnter() {
    SequencerState::OnEnter();
    const CameraConfig& config = cameraController->GetCameraConfig();
    const engine::Vec2 acting = PositionOf(teamManager->ActingVehicleEntity());
    const engine::Vec2 opponent = PositionOf(teamManager->OpponentVehicleEntity());
    // A point on the line from the acting vehicle to its opponent. With the acting one at x = 0,
    // the opponent at x = 40 and a coefficient of 0.25, the middle is at x = 10; the clamp keeps a
    // coefficient above 1 from going past the opponent.
    const engine::Vec2 middle =
        acting + (opponent - acting) * engine::Clamp01(config.firstPlayerViewpointPositionLerpCoefficient);
    // The first two viewpoints share this middle and differ only in height, so the first move is
    // purely vertical.
    startPosition = middle + Up * config.introStartCameraHeight;
    lowStartPosition = middle + Up * config.introCameraHeight;
    rightSidePosition = PositionOf(teamManager->RightTeamEntity()) + Up * config.introCameraHeight;
    leftSidePosition = PositionOf(teamManager->LeftTeamEntity()) + Up * config.introCameraHeight;

    CameraController& camera = *cameraController;
    IntroCameraController& introCamera = camera.GetIntroCameraController();
    camera.SetupIntroViewport(InGameCameraType::Intro_Level, startPosition);
    camera.ActivateCamera(InGameCameraType::Intro_Level);
    introCamera.SetCameraSize(config.introStartCameraSize);

    // The delays add up. With a start delay of 1, a states delay of 2 and an end delay of 1, the
    // camera goes low at 1 s, shows the right side at 3 s and the left side at 5 s, and the state
    // closes at 6 s.
    engine::Sequence(this)
        .AppendInterval(config.introStartDelay)
        .AppendCallback(
            [this] { cameraController->SetupIntroViewport(InGameCameraType::Intro_Level, lowStartPosition); })
        .AppendInterval(config.introStatesDelay)
        .AppendCallback([this] {
            // The size goes with the side of the battlefield, not with who acts: the right side
            // takes the first player's size and the left side the second's.
            ShowSide(rightSidePosition, cameraController->GetCameraConfig().introFirstPlayerCameraSize);
        })
        .AppendInterval(config.introStatesDelay)
        .AppendCallback([this] {
            ShowSide(leftSidePosition, cameraController->GetCameraConfig().introSecondPlayerCameraSize);
        })
        .AppendInterval(config.introEndDelay)
        .AppendCallback([this] {
            cameraController->ResetCamera(InGameCameraType::Intro_Level);
            CloseState();
        })
        .SetId(this);
    // Announced once the camera is placed and the sequence is queued, so a listener finds the
    // intro fully set up.
    levelFlowEvents->StartIntro();
}

void IntroState::ShowSide(engine::Vec2 position, float cameraSize) {
    cameraController->SetupIntroViewport(InGameCameraType::Intro_Level, position);
    cameraController->GetIntroCameraController().SetCameraSize(cameraSize);
}

// StartLevel is sent from the exit and not from the sequence's last callback, so leaving the intro
// early announces the level too. The tweens are killed first, and no later camera step can then
// run over the started level.
void IntroState::OnExit() {
    if (cameraController) {
        cameraController->SetVirtualCameraFollowTarget(InGameCameraType::Intro_Level, nullptr);
    }
    engine::KillTweens(this);
    levelFlowEvents->StartLevel();
    SequencerState::OnExit();
}

void DropBonusBoxState::Initialize(TeamManager& manager, CameraController& camera,
                                   objects::BonusBoxManager* boxes) {
    teamManager = manager;
    cameraController = camera;
    bonusBoxManager = boxes;
}

void DropBonusBoxState::OnEnter() {
    SequencerState::OnEnter();
    // While the battle screen's tutorial is to be shown, no box distracts from it.
    const auto tutorial = services::CachedServices::TutorialService();
    // Without a manager nothing is dropped. A missing tutorial service does not hold the boxes
    // back: only a service that answers yes does.
    if (bonusBoxManager && !(tutorial && tutorial->ShouldShowUiTutorial(InGameUiTutorial))) {
        bonusBoxManager->TryCreateBonusBoxes();
    }
    CloseState();
}

void StartTurnState::Initialize(arena::LevelFlowEvents& flow, TeamManager& manager) {
    levelFlowEvents = flow;
    teamManager = manager;
}

void StartTurnState::OnEnter() {
    SequencerState::OnEnter();
    levelFlowEvents->StartTurn(teamManager->ActingTeam());
    CloseState();
}

void ActAffectsState::OnEnter() {
    SequencerState::OnEnter();
    affectEvents->ActAffects();
    CloseState();
}

void PlayerActionState::Initialize(arena::LevelFlowEvents& flow, TeamManager& manager,
                                   CameraController& camera) {
    levelFlowEvents = flow;
    teamManager = manager;
    cameraController = camera;
}

// Starts the count of shots and finished actions afresh, hands the controls to the living vehicles
// and listens to both sides. Nothing closes the state here; the handlers below do, through
// Complete.
void PlayerActionState::OnEnter() {
    SequencerState::OnEnter();
    initialActingTanksCount = currentActingTanksCount = actingTankActionsFinished = actingTankShotsRequested =
        0;
    // Cleared on entry and not on exit, since both are still read after this state has closed.
    hasAnyVehicleRequestShot = hasCompletedActions = false;
    // Drops what an earlier entry may have left, so a second entry cannot count one shot twice. It
    // must come before actingTeam is replaced below, because it unsubscribes from the team stored
    // there.
    Unsubscribe();

    Team& team = teamManager->ActingTeam();
    actingTeam = team;
    team.RefreshFuel();
    for (VehicleEntity* entity : team.VehicleEntities()) {
        vehicles::VehicleController& vehicle = entity->Controller();
        // A dead vehicle gets no controls and is not counted; it could not ask for a shot, and
        // counting it would keep the shot total out of reach.
        if (!vehicle.IsAlive()) {
            continue;
        }
        entity->Actor().StartTurn();
        vehicle.SetControlsEnabled(true);
        vehicles::VehicleEvents& events = vehicle.ReadOnlyVehicleEvents();
        events.OnLethalDamage.Add(this, &PlayerActionState::HandleActingLethalDamage);
        events.OnShotReady.Add(this, &PlayerActionState::HandleShotReady);
        events.OnActionFinished.Add(this, &PlayerActionState::HandleActionFinished);
        actingVehicles.emplace_back(vehicle);
        // Both counts start equal, but lethal damage lowers only the current one. Shot requests
        // are measured against the current count, finished actions against the initial one.
        ++initialActingTanksCount;
        ++currentActingTanksCount;
    }
    levelFlowEvents->OnActingEntityChanged.Add(this, &PlayerActionState::HandleActingEntityChanged);
    team.OnAimChanged.Add(this, &PlayerActionState::HandleAimChanged);
    // Opponents are watched whether alive or not, and only for lethal damage: they have no part in
    // the counts.
    for (VehicleEntity* entity : teamManager->OpponentTeam().VehicleEntities()) {
        entity->Controller().ReadOnlyVehicleEvents().OnLethalDamage.Add(
            this, &PlayerActionState::HandleOpponentLethalDamage);
        opponentVehicles.emplace_back(entity->Controller());
    }
    // Comes after the subscriptions, so a vehicle that reacts within this call is already heard.
    levelFlowEvents->StartPlayerAction(team.ActingVehicleEntity());
}

// The flag is set before closing, so that it already holds when the choice of the next state reads
// it.
void PlayerActionState::Complete() {
    hasCompletedActions = true;
    CloseState();
}

// The first request already sets the flag, even if the action later ends for another reason. With
// three living vehicles the first two requests leave the state open and the third, 3 >= 3,
// completes it. If one of the three was lost beforehand, the second request is enough.
void PlayerActionState::HandleShotReady() {
    hasAnyVehicleRequestShot = true;
    if (++actingTankShotsRequested >= currentActingTanksCount) {
        Complete();
    }
}

// While the team as a whole is not ready to die, the loss is shown inside this state and the
// action goes on. Once it is, no death is shown here and the state completes.
void PlayerActionState::HandleActingLethalDamage() {
    --currentActingTanksCount;
    if (!teamManager->ActingTeam().IsReadyToDie()) {
        teamManager->ShowNewDeath();
    } else {
        Complete();
    }
}

void PlayerActionState::HandleOpponentLethalDamage() {
    if (!teamManager->OpponentTeam().IsReadyToDie()) {
        teamManager->ShowNewDeath();
    } else {
        Complete();
    }
}

void PlayerActionState::HandleActionFinished() {
    if (++actingTankActionsFinished >= initialActingTanksCount) {
        Complete();
    }
}

// Ignores its arguments and asks the team for its leader, which may be null when nobody is left to
// lead.
void PlayerActionState::HandleActingEntityChanged(Team&, VehicleEntity*) {
    if (VehicleEntity* leader = teamManager->ActingTeam().ActingVehicleEntity()) {
        leader->Controller().SetControlsEnabled(true);
    }
}

void PlayerActionState::HandleAimChanged(engine::Vec2 aim) {
    cameraController->SetAimVector(aim);
}

// Works from the recorded vehicles and team, not from the current ones, and passes over references
// that have become null. It may run repeatedly: the lists are emptied, and removing an absent
// subscription changes nothing.
void PlayerActionState::Unsubscribe() {
    for (const auto& vehicle : actingVehicles) {
        if (vehicle) {
            vehicles::VehicleEvents& events = vehicle->ReadOnlyVehicleEvents();
            events.OnLethalDamage.RemoveAll(this);
            events.OnShotReady.RemoveAll(this);
            events.OnActionFinished.RemoveAll(this);
        }
    }
    for (const auto& vehicle : opponentVehicles) {
        if (vehicle) {
            vehicle->ReadOnlyVehicleEvents().OnLethalDamage.RemoveAll(this);
        }
    }
    actingVehicles.clear();
    opponentVehicles.clear();
    if (levelFlowEvents) {
        levelFlowEvents->OnActingEntityChanged.RemoveAll(this);
    }
    if (actingTeam) {
        actingTeam->OnAimChanged.RemoveAll(this);
    }
}

void PlayerActionState::OnExit() {
    engine::KillTweens(this);
    levelFlowEvents->CompletePlayerAction();
    Unsubscribe();
    cameraController->ResetAimZoom();
    // The state does not record which vehicle camera the turn used, so both are reset.
    cameraController->ResetCamera(InGameCameraType::Vehicle_Main);
    cameraController->ResetCamera(InGameCameraType::Vehicle_Additional);
    if (actingTeam) {
        if (VehicleEntity* leader = actingTeam->ActingVehicleEntity()) {
            leader->Controller().SetControlsEnabled(false);
        }
    }
    // Forgotten only now, since both Unsubscribe and the leader's lookup above need it.
    actingTeam = nullptr;
    SequencerState::OnExit();
}

void ShootState::Initialize(arena::LevelFlowEvents& flow, TeamManager& manager, CameraController& camera) {
    levelFlowEvents = flow;
    teamManager = manager;
    cameraController = camera;
}

// Collects the vehicles that are to fire, queues their shots and then waits for OnShootCompleted
// to close the state.
void ShootState::OnEnter() {
    SequencerState::OnEnter();
    std::vector<engine::Ref<vehicles::VehicleController>> shooters;
    for (VehicleEntity* entity : teamManager->ActingTeam().VehicleEntities()) {
        vehicles::VehicleController& vehicle = entity->Controller();
        // A vehicle may have asked to shoot and died since, so the request alone is not enough.
        if (vehicle.IsAlive() && vehicle.HasShootRequest()) {
            shooters.emplace_back(vehicle);
        }
    }
    // With nobody to fire, no weapon would ever report completion and the state would wait
    // forever. It closes before touching the camera or subscribing.
    if (shooters.empty()) {
        CloseState();
        return;
    }
    cameraController->ActivateCamera(InGameCameraType::Weapon);
    for (std::size_t i = 0; i < shooters.size(); ++i) {
        // The delay follows the place among the shooters, not in the team, so a dead vehicle
        // leaves no gap: three shooters fire at 0, 0.1 and 0.2 s. The callback holds its own
        // reference, as the list is gone by then, and tests it in case the vehicle is too.
        engine::DelayedCall(this, static_cast<float>(i) * VolleyInterval, [shooter = shooters[i]] {
            if (shooter) {
                shooter->DoShot();
            }
        }).SetId(this);
    }
    levelFlowEvents->OnShootCompleted.Add(this, [this] { CloseState(); });
    VehicleEntity* leader = teamManager->ActingVehicleEntity();
    // Remembered for the exit, which must know whether touches were subscribed to even if the
    // leader has changed by then.
    isWatchingTouches = leader && leader->GetActorType() == ActorType::Player;
    if (isWatchingTouches) {
        isTouched = false;
        services::CachedServices::TouchService()->OnTouchEnded.Add(this, &ShootState::HandleTouchEnded);
        analytics::SendAnalyticsEvent(analytics::AnalyticsEvents::PlayerShot);
    }
}

// Only the first touch that ends during a volley is reported; isTouched swallows the rest until
// the next player volley.
void ShootState::HandleTouchEnded(int, const media::TouchInfo&) {
    if (!isTouched) {
        isTouched = true;
        analytics::SendAnalyticsEvent(analytics::AnalyticsEvents::PlayerActivatedWeapon);
    }
}

void ShootState::OnExit() {
    if (isWatchingTouches) {
        // The service may already be gone when the battle is torn down, so it is tested before
        // use.
        if (auto touches = services::CachedServices::TouchService()) {
            touches->OnTouchEnded.RemoveAll(this);
        }
        isWatchingTouches = false;
    }
    levelFlowEvents->OnShootCompleted.RemoveAll(this);
    cameraController->ResetCamera(InGameCameraType::Weapon);
    // Shots still waiting for their delay are cancelled with the state.
    engine::KillTweens(this);
    SequencerState::OnExit();
}

void RefreshWeaponsState::OnEnter() {
    SequencerState::OnEnter();
    teamManager->ActingVehicleEntity()->Controller().RefreshWeapons();
    CloseState();
}

void DeathState::Initialize(arena::FeedbackEvents& feedback, TeamManager& manager, CameraController& camera) {
    feedbackEvents = feedback;
    teamManager = manager;
    cameraController = camera;
}

// Listens to the vehicles of both sides before asking for the first death, so a kill reported
// within ShowNewDeath is not missed.
void DeathState::OnEnter() {
    SequencerState::OnEnter();
    for (VehicleEntity* entity : teamManager->AllVehicleEntities()) {
        vehicles::VehicleEvents& events = entity->Controller().ReadOnlyVehicleEvents();
        events.OnVehicleKilled.Add(this, &DeathState::HandleVehicleKilled);
        events.OnVehicleDeathCompleted.Add(this, &DeathState::HandleVehicleDeathCompleted);
        watchedVehicles.emplace_back(entity->Controller());
    }
    feedbackEvents->OnCameraFatalityZoomRequested.Add(this, &DeathState::HandleFatalityZoom);
    teamManager->ShowNewDeath();
}

// Only aims the death camera at the latest victim; HandleFatalityZoom decides whether that camera
// is shown.
void DeathState::HandleVehicleKilled(vehicles::VehicleController& vehicle) {
    cameraController->SetVirtualCameraFollowTarget(InGameCameraType::Death, &vehicle.Object());
}

// Deaths are chained: while another is pending it is shown and the state stays open, and the first
// completion that finds none closes it.
void DeathState::HandleVehicleDeathCompleted(vehicles::VehicleController&) {
    if (teamManager->HasNewDeath()) {
        teamManager->ShowNewDeath();
    } else {
        CloseState();
    }
}

void DeathState::HandleFatalityZoom() {
    // A loss that leaves both teams with survivors keeps the current camera.
    if (teamManager->HasTotallyDeadTeams()) {
        cameraController->ActivateCamera(InGameCameraType::Death);
    }
}

// Goes through the vehicles recorded on entry, because the team manager's list may have changed in
// the meantime.
void DeathState::OnExit() {
    SequencerState::OnExit();
    for (const auto& vehicle : watchedVehicles) {
        if (vehicle) {
            vehicle->ReadOnlyVehicleEvents().OnVehicleKilled.RemoveAll(this);
            vehicle->ReadOnlyVehicleEvents().OnVehicleDeathCompleted.RemoveAll(this);
        }
    }
    watchedVehicles.clear();
    if (feedbackEvents) {
        feedbackEvents->OnCameraFatalityZoomRequested.RemoveAll(this);
    }
    cameraController->ResetCamera(InGameCameraType::Death);
    // Otherwise the death camera would keep following the last vehicle killed.
    cameraController->SetVirtualCameraFollowTarget(InGameCameraType::Death, nullptr);
}

void PostTurnState::Initialize(arena::LevelFlowEvents& flow, TeamManager& manager,
                               objects::LevelObjectsController* objects, CameraController& camera) {
    levelFlowEvents = flow;
    teamManager = manager;
    levelObjectsController = objects;
    cameraController = camera;
}

// Picks the mines about to explode that were set off by the same type of actor as the one whose
// turn it is. It compares with turnActorType, so OnEnter sets that first. Without an objects
// controller the result is empty, which OnEnter treats as a turn without mines.
std::vector<objects::MineTerrainObject*> PostTurnState::BlowingMines() const {
    std::vector<objects::MineTerrainObject*> blowing;
    if (!levelObjectsController) {
        return blowing;
    }
    for (const engine::Ref<objects::MineTerrainObject>& mine : levelObjectsController->ActiveMines()) {
        if (mine && mine->CurrentState() == objects::MineTerrainObject::MineState::GoingToExplode &&
            mine->TriggeredByActor() == turnActorType) {
            blowing.push_back(mine.Get());
        }
    }
    return blowing;
}

void PostTurnState::OnEnter() {
    SequencerState::OnEnter();
    VehicleEntity* acting = teamManager->ActingVehicleEntity();
    turnActorType = acting ? acting->GetActorType() : ActorType::None;
    const std::vector<objects::MineTerrainObject*> blowing = BlowingMines();
    // With no mine to show, the post-turn is announced at once and the state closes without any
    // delay.
    if (blowing.empty()) {
        levelFlowEvents->StartPostTurn(acting);
        CloseState();
        return;
    }
    // The weapon camera frames the mines about to go; they go on the post-turn's start, a second later.
    weapons::WeaponCameraController& weaponCamera = cameraController->GetWeaponCameraController();
    cameraController->ActivateCamera(InGameCameraType::Weapon);
    // The volley uses this camera too, so targets left from it would pull the framing away from
    // the mines.
    weaponCamera.ClearCameraTargets();
    for (objects::MineTerrainObject* mine : blowing) {
        weaponCamera.AddCameraTarget(mine->WeaponCameraWrapper(), MinesCameraWeight, MinesCameraRadius);
        shownMines.emplace_back(mine);
    }
    // Held as a reference and not as a bare pointer, since the callback runs a second later and
    // the vehicle may be gone by then.
    engine::Ref<VehicleEntity> actingEntity = acting;
    // The post-turn is announced at 1 s and the state closes at 3 s, which leaves 2 s to watch the
    // explosions.
    engine::Sequence(this)
        .AppendInterval(MinesBlowingStartDelay)
        .AppendCallback([this, actingEntity] { levelFlowEvents->StartPostTurn(actingEntity.Get()); })
        .AppendInterval(MinesBlowingDuration)
        .AppendCallback([this] {
            weapons::WeaponCameraController& camera = cameraController->GetWeaponCameraController();
            for (const engine::Ref<objects::MineTerrainObject>& mine : shownMines) {
                // A mine that has blown up may no longer exist, so each is tested before its
                // target is removed.
                if (mine) {
                    camera.RemoveCameraTarget(mine->WeaponCameraWrapper());
                }
            }
            cameraController->ResetCamera(InGameCameraType::Weapon);
            CloseState();
        })
        .SetId(this);
}

void PostTurnState::OnExit() {
    engine::KillTweens(this);
    shownMines.clear();
    SequencerState::OnExit();
}

void SwitchPlayerState::Initialize(arena::LevelFlowEvents& flow, TeamManager& manager,
                                   CameraController& camera) {
    levelFlowEvents = flow;
    teamManager = manager;
    cameraController = camera;
}

// The order matters: the teams are switched first, so the camera goes to the new acting vehicle
// and frames the side that has just played as its opponents. The event follows when both are
// settled.
void SwitchPlayerState::OnEnter() {
    SequencerState::OnEnter();
    teamManager->SwitchActingTeam();
    ShowActingVehicle(*teamManager, *cameraController);
    levelFlowEvents->SwitchPlayerState();
    CloseState();
}

void FinalState::Initialize(arena::LevelFlowEvents& flow, TeamManager& manager, CameraController& camera) {
    levelFlowEvents = flow;
    teamManager = manager;
    cameraController = camera;
}

// The result is read when the delay runs out, not on entry, so it reflects the teams as they stand
// at that moment.
void FinalState::OnEnter() {
    SequencerState::OnEnter();
    engine::DelayedCall(this, cameraController->GetCameraConfig().endOfLevelDelay, [this] {
        levelFlowEvents->FinishLevel(teamManager->GetResult());
    }).SetId(this);
}

void FinalState::OnExit() {
    engine::KillTweens(this);
    SequencerState::OnExit();
}

// Closes whether or not a new wave came of the call.
void SwitchWaveState::OnEnter() {
    SequencerState::OnEnter();
    teamManager->TryCreateNextWave();
    CloseState();
}

}  // namespace game::level
