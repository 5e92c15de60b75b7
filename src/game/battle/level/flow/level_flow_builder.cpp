/*
 * Turns a battle into a graph of states held by one sequencer. Build checks the dependencies,
 * creates the states and joins the fixed part of the turn, then leaves the branches to the Setup
 * methods of the derived builder. The predicates hold the team manager by reference and the action
 * state by pointer, so both must live as long as the sequencer may test them. Build has to come
 * before Run, and Deinitialize stops the sequencer.
 */
#include "game/battle/level/flow/level_flow_builder.h"

#include "game/battle/level/flow/level_flow_states.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/objects/level_objects_controller.h"
#include "game/battle/weapons/affects/affect_events.h"
#include "game/services/sequencer/flow_sequencer.h"

namespace game::level {

BaseLevelFlowBuilder::BaseLevelFlowBuilder(LevelFlowDependencies dependencies, std::string sequencerAlias)
    : dependencies(std::move(dependencies)),
      sequencer(services::FlowSequencer::Create(std::move(sequencerAlias))) {}

BaseLevelFlowBuilder::~BaseLevelFlowBuilder() = default;

void LevelFlowDependencies::Require() const {
    // These five are dereferenced when the states are created. levelObjectsController and
    // bonusBoxManager are not checked because they may be missing: they are passed on as pointers,
    // and the post-turn and bonus box states receive null.
    if (!teamManager || !cameraController || !levelFlowEvents || !feedbackEvents || !affectEvents) {
        throw LevelFlowDependenciesNotSetException();
    }
}

void BaseLevelFlowBuilder::CheckDependencies() const {
    dependencies.Require();
}

namespace {

// Tested when the sequencer asks, not when the graph is built. HasNoNewDeath is its exact
// opposite, so of two transitions guarded by this pair one is open at any moment.
services::Predicate HasNewDeath(TeamManager& teams) {
    return [&teams] { return teams.HasNewDeath(); };
}

services::Predicate HasNoNewDeath(TeamManager& teams) {
    return [&teams] { return !teams.HasNewDeath(); };
}

// Creates a state inside the sequencer and initializes it at once, so no state is joined to others
// before it has its inputs. The inputs must match the parameters of that state's Initialize.
template <class State, class... Inputs>
State& CreateState(services::FlowSequencer& sequencer, const char* alias, Inputs&&... inputs) {
    State& state = sequencer.CreateState<State>(alias);
    state.Initialize(std::forward<Inputs>(inputs)...);
    return state;
}

}  // namespace

// Without supplies, refreshWeapons and dropBonusBox are null, and a caller that passes false has
// to join the neighbouring states directly.
TurnStates CreateTurnStates(services::FlowSequencer& sequencer, const LevelFlowDependencies& dependencies,
                            bool withSupplies) {
    TeamManager& teams = *dependencies.teamManager;
    CameraController& camera = *dependencies.cameraController;
    arena::LevelFlowEvents& flow = *dependencies.levelFlowEvents;
    // A braced list runs its initializers in order, so the states are created as they are listed.
    return TurnStates{
        .initializeNewVehicles =
            CreateState<InitializeNewVehiclesState>(sequencer, "initialize_new_vehicles", teams),
        .setFirstPlayer = CreateState<SetFirstPlayerState>(sequencer, "set_first_player", teams, camera),
        .intro = CreateState<IntroState>(sequencer, "intro", teams, camera, flow),
        .preTurn = CreateState<StartTurnState>(sequencer, "pre_turn", flow, teams),
        .affects = CreateState<ActAffectsState>(sequencer, "affects", *dependencies.affectEvents),
        .playerAction = CreateState<PlayerActionState>(sequencer, "player_action", flow, teams, camera),
        .shoot = CreateState<ShootState>(sequencer, "shoot", flow, teams, camera),
        .refreshWeapons =
            withSupplies ? &CreateState<RefreshWeaponsState>(sequencer, "refresh_weapons", teams) : nullptr,
        .death = CreateState<DeathState>(sequencer, "death", *dependencies.feedbackEvents, teams, camera),
        .postTurn = CreateState<PostTurnState>(sequencer, "post_turn", flow, teams,
                                               dependencies.levelObjectsController.Get(), camera),
        .switchPlayer = CreateState<SwitchPlayerState>(sequencer, "switch_player", flow, teams, camera),
        .dropBonusBox = withSupplies
                            ? &CreateState<DropBonusBoxState>(sequencer, "drop_bonus_box", teams, camera,
                                                              dependencies.bonusBoxManager.Get())
                            : nullptr,
        .final = CreateState<FinalState>(sequencer, "final", flow, teams, camera),
    };
}

void BaseLevelFlowBuilder::Build() {
    // Must stay ahead of the next line, which dereferences the team manager.
    CheckDependencies();
    TeamManager& teams = *dependencies.teamManager;
    const TurnStates states = CreateTurnStates(*sequencer, dependencies, true);

    sequencer->SetEntryState(states.initializeNewVehicles);
    states.initializeNewVehicles.GoesTo(states.setFirstPlayer);
    states.setFirstPlayer.GoesTo(states.intro);
    // The states up to the intro are passed once per battle. Later turns re-enter the ring at
    // dropBonusBox, coming from switchPlayer. Both pointers are set because Build asks for
    // supplies.
    states.intro.GoesTo(*states.dropBonusBox);
    states.dropBonusBox->GoesTo(states.preTurn);
    states.preTurn.GoesTo(states.affects);

    // These calls are virtual and belong in Build: from the base constructor they would not reach
    // the derived builder's versions.
    SetupActAffectsStateTransitions(states.affects, states.death, states.playerAction);
    SetupPlayerActionStateTransitions(states.playerAction, states.death, states.shoot, states.postTurn);
    SetupShootStateTransitions(states.shoot, *states.refreshWeapons, states.death, states.postTurn);
    SetupDeathStateTransitions(states.death, states.postTurn, states.playerAction);

    // The first two guards can hold together, for instance when a fresh death wipes out a team, so
    // keep the death transition listed first. The last two are opposites. The way back from death
    // leads here again, so the round ends once HasNewDeath turns false. The final state gets no
    // transition out.
    states.postTurn.GoesTo(states.death, HasNewDeath(teams))
        .GoesTo(states.final, services::Predicate([&teams] { return teams.HasTotallyDeadTeams(); }))
        .GoesTo(states.switchPlayer, services::Predicate([&teams] { return !teams.HasTotallyDeadTeams(); }));
    states.switchPlayer.GoesTo(*states.dropBonusBox);
}

void BaseLevelFlowBuilder::Run() {
    sequencer->Run();
}

void BaseLevelFlowBuilder::Deinitialize() {
    sequencer->Stop();
}

CommonLevelFlowBuilder::CommonLevelFlowBuilder(LevelFlowDependencies dependencies)
    : BaseLevelFlowBuilder(std::move(dependencies), SequencerAlias) {}

void CommonLevelFlowBuilder::SetupActAffectsStateTransitions(State& actAffectsState, State& deathState,
                                                             PlayerActionState& playerActionState) {
    TeamManager& teams = *Dependencies().teamManager;
    // An affect can kill before anyone has acted; the death state then decides whether the player
    // action still follows.
    actAffectsState.GoesTo(deathState, HasNewDeath(teams)).GoesTo(playerActionState, HasNoNewDeath(teams));
}

void CommonLevelFlowBuilder::SetupPlayerActionStateTransitions(PlayerActionState& playerActionState,
                                                               State& deathState, State& shootState,
                                                               State& postTurnState) {
    TeamManager& teams = *Dependencies().teamManager;
    // The lambdas copy this pointer and read the flag when a transition is tested, so they see
    // what the player did in the current turn.
    PlayerActionState* action = &playerActionState;
    // The three cases exclude each other. A new death wins even if a shot was requested; without
    // one, a requested shot leads to shoot, and no request leads straight to the end of the turn.
    playerActionState.GoesTo(deathState, HasNewDeath(teams))
        .GoesTo(shootState, HasNoNewDeath(teams),
                services::Predicate([action] { return action->hasAnyVehicleRequestShot; }))
        .GoesTo(postTurnState, HasNoNewDeath(teams),
                services::Predicate([action] { return !action->hasAnyVehicleRequestShot; }));
}

void CommonLevelFlowBuilder::SetupShootStateTransitions(State& shootState, State& refreshWeaponsState,
                                                        State& deathState, State& postTurnState) {
    TeamManager& teams = *Dependencies().teamManager;
    // Unconditional, so the weapons are refreshed after each shot, even one that killed; deaths
    // are looked at afterwards.
    shootState.GoesTo(refreshWeaponsState);
    refreshWeaponsState.GoesTo(deathState, HasNewDeath(teams)).GoesTo(postTurnState, HasNoNewDeath(teams));
}

void CommonLevelFlowBuilder::SetupDeathStateTransitions(State& deathState, State& postTurnState,
                                                        PlayerActionState& playerActionState) {
    PlayerActionState* action = &playerActionState;
    // Death is entered from the affects, the player action, the weapon refresh and the post-turn
    // state, and this flag picks the way on. While it is false, as when an affect kills before the
    // action is done, play goes to the player action; once it is true, the turn ends.
    deathState.GoesTo(postTurnState, services::Predicate([action] { return action->hasCompletedActions; }))
        .GoesTo(playerActionState, services::Predicate([action] { return !action->hasCompletedActions; }));
}

}  // namespace game::level
