#include "game/battle/level/flow/level_flow_builder.h"

#include "game/battle/level/flow/level_flow_states.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/objects/level_objects_controller.h"
#include "game/services/sequencer/flow_sequencer.h"

namespace game::level {

BaseLevelFlowBuilder::BaseLevelFlowBuilder(LevelFlowDependencies dependencies, std::string sequencerAlias)
    : dependencies(std::move(dependencies)),
      sequencer(services::FlowSequencer::Create(std::move(sequencerAlias))) {}

BaseLevelFlowBuilder::~BaseLevelFlowBuilder() = default;

void LevelFlowDependencies::Require() const {
    if (!teamManager || !cameraController || !levelFlowEvents || !feedbackEvents || !affectEvents) {
        throw LevelFlowDependenciesNotSetException();
    }
}

void BaseLevelFlowBuilder::CheckDependencies() const {
    dependencies.Require();
}

void BaseLevelFlowBuilder::Build() {
    CheckDependencies();
    TeamManager& teams = *dependencies.teamManager;
    CameraController& camera = *dependencies.cameraController;
    arena::LevelFlowEvents& flow = *dependencies.levelFlowEvents;

    auto& initializeNewVehicles =
        sequencer->CreateState<InitializeNewVehiclesState>("initialize_new_vehicles");
    initializeNewVehicles.Initialize(teams);
    auto& setFirstPlayer = sequencer->CreateState<SetFirstPlayerState>("set_first_player");
    setFirstPlayer.Initialize(teams, camera);
    auto& intro = sequencer->CreateState<IntroState>("intro");
    intro.Initialize(teams, camera, flow);
    auto& preTurn = sequencer->CreateState<StartTurnState>("pre_turn");
    preTurn.Initialize(flow, teams);
    auto& affects = sequencer->CreateState<ActAffectsState>("affects");
    affects.Initialize(*dependencies.affectEvents);
    auto& playerAction = sequencer->CreateState<PlayerActionState>("player_action");
    playerAction.Initialize(flow, teams, camera);
    auto& shoot = sequencer->CreateState<ShootState>("shoot");
    shoot.Initialize(flow, teams, camera);
    auto& refreshWeapons = sequencer->CreateState<RefreshWeaponsState>("refresh_weapons");
    refreshWeapons.Initialize(teams);
    auto& death = sequencer->CreateState<DeathState>("death");
    death.Initialize(*dependencies.feedbackEvents, teams, camera);
    auto& postTurn = sequencer->CreateState<PostTurnState>("post_turn");
    postTurn.Initialize(flow, teams, dependencies.levelObjectsController.Get(), camera);
    auto& switchPlayer = sequencer->CreateState<SwitchPlayerState>("switch_player");
    switchPlayer.Initialize(flow, teams, camera);
    auto& dropBonusBox = sequencer->CreateState<DropBonusBoxState>("drop_bonus_box");
    dropBonusBox.Initialize(teams, camera, dependencies.bonusBoxManager.Get());
    auto& final = sequencer->CreateState<FinalState>("final");
    final.Initialize(flow, teams, camera);

    sequencer->SetEntryState(initializeNewVehicles);
    initializeNewVehicles.GoesTo(setFirstPlayer);
    setFirstPlayer.GoesTo(intro);
    intro.GoesTo(dropBonusBox);
    dropBonusBox.GoesTo(preTurn);
    preTurn.GoesTo(affects);

    SetupActAffectsStateTransitions(affects, death, playerAction);
    SetupPlayerActionStateTransitions(playerAction, death, shoot, postTurn);
    SetupShootStateTransitions(shoot, refreshWeapons, death, postTurn);
    SetupDeathStateTransitions(death, postTurn, playerAction);

    services::Predicate hasNewDeath = [&teams] { return teams.HasNewDeath(); };
    postTurn.GoesTo(death, hasNewDeath)
        .GoesTo(final, services::Predicate([&teams] { return teams.HasTotallyDeadTeams(); }))
        .GoesTo(switchPlayer, services::Predicate([&teams] { return !teams.HasTotallyDeadTeams(); }));
    switchPlayer.GoesTo(dropBonusBox);
}

void BaseLevelFlowBuilder::Run() {
    sequencer->Run();
}

void BaseLevelFlowBuilder::Deinitialize() {
    sequencer->Stop();
}

CommonLevelFlowBuilder::CommonLevelFlowBuilder(LevelFlowDependencies dependencies)
    : BaseLevelFlowBuilder(std::move(dependencies), SequencerAlias) {}

namespace {

services::Predicate HasNewDeath(TeamManager& teams) {
    return [&teams] { return teams.HasNewDeath(); };
}

services::Predicate HasNoNewDeath(TeamManager& teams) {
    return [&teams] { return !teams.HasNewDeath(); };
}

}  // namespace

void CommonLevelFlowBuilder::SetupActAffectsStateTransitions(State& actAffectsState, State& deathState,
                                                             PlayerActionState& playerActionState) {
    TeamManager& teams = *Dependencies().teamManager;
    actAffectsState.GoesTo(deathState, HasNewDeath(teams)).GoesTo(playerActionState, HasNoNewDeath(teams));
}

void CommonLevelFlowBuilder::SetupPlayerActionStateTransitions(PlayerActionState& playerActionState,
                                                               State& deathState, State& shootState,
                                                               State& postTurnState) {
    TeamManager& teams = *Dependencies().teamManager;
    PlayerActionState* action = &playerActionState;
    playerActionState.GoesTo(deathState, HasNewDeath(teams))
        .GoesTo(shootState, HasNoNewDeath(teams),
                services::Predicate([action] { return action->HasAnyVehicleRequestShot; }))
        .GoesTo(postTurnState, HasNoNewDeath(teams),
                services::Predicate([action] { return !action->HasAnyVehicleRequestShot; }));
}

void CommonLevelFlowBuilder::SetupShootStateTransitions(State& shootState, State& refreshWeaponsState,
                                                        State& deathState, State& postTurnState) {
    TeamManager& teams = *Dependencies().teamManager;
    shootState.GoesTo(refreshWeaponsState);
    refreshWeaponsState.GoesTo(deathState, HasNewDeath(teams)).GoesTo(postTurnState, HasNoNewDeath(teams));
}

void CommonLevelFlowBuilder::SetupDeathStateTransitions(State& deathState, State& postTurnState,
                                                        PlayerActionState& playerActionState) {
    PlayerActionState* action = &playerActionState;
    deathState.GoesTo(postTurnState, services::Predicate([action] { return action->HasCompletedActions; }))
        .GoesTo(playerActionState, services::Predicate([action] { return !action->HasCompletedActions; }));
}

}  // namespace game::level
