/*
 * Wires the turn states of a random insanity battle into a sequencer and supplies the level's own
 * rewards and result. The level hands its turn dependencies to the flow builder, whose Build must
 * come before Run, since Build sets the entry state and the transitions. Whether a ship has newly
 * died or a whole team is dead is asked of the shared TeamManager when a transition is tested. The
 * reward generator made in PostInitialize is used again when the result is asked for.
 */
#include "game/battle/level/random_insanity/random_insanity_level.h"

#include "engine/scene/schema.h"
#include "game/battle/level/common_level_content_controller.h"
#include "game/battle/level/flow/level_flow_states.h"
#include "game/battle/level/level_result_data.h"
#include "game/battle/level/rewards/level_reward_generators.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/weapons/affects/affect_events.h"
#include "game/services/sequencer/flow_sequencer.h"

namespace game::level {

RandomInsanityLevelFlowBuilder::RandomInsanityLevelFlowBuilder(LevelFlowDependencies dependencies)
    : dependencies(std::move(dependencies)), sequencer(services::FlowSequencer::Create(SequencerAlias)) {}

RandomInsanityLevelFlowBuilder::~RandomInsanityLevelFlowBuilder() = default;

void RandomInsanityLevelFlowBuilder::Build() {
    // Must stay ahead of the next line, which dereferences the team manager.
    dependencies.Require();
    TeamManager& teams = *dependencies.teamManager;
    const TurnStates states = CreateTurnStates(*sequencer, dependencies, false);

    const services::Predicate newDeath = [&teams] { return teams.HasNewDeath(); };
    const services::Predicate noNewDeath = [&teams] { return !teams.HasNewDeath(); };
    // The predicates outlive the local `states`, so they capture the address of the state itself
    // and read its flag when tested, not its value now.
    PlayerActionState* action = &states.playerAction;
    sequencer->SetEntryState(states.initializeNewVehicles);
    states.initializeNewVehicles.GoesTo(states.setFirstPlayer);
    states.setFirstPlayer.GoesTo(states.intro);
    states.intro.GoesTo(states.preTurn);
    states.preTurn.GoesTo(states.affects);
    states.affects.GoesTo(states.death, newDeath).GoesTo(states.playerAction, noNewDeath);
    // The three exits exclude one another: a new death wins even when a shot was requested, and
    // the request decides only when nobody has newly died.
    states.playerAction.GoesTo(states.death, newDeath)
        .GoesTo(states.shoot, noNewDeath,
                services::Predicate([action] { return action->hasAnyVehicleRequestShot; }))
        .GoesTo(states.postTurn, noNewDeath,
                services::Predicate([action] { return !action->hasAnyVehicleRequestShot; }));
    states.shoot.GoesTo(states.death, newDeath).GoesTo(states.postTurn, noNewDeath);
    states.death.GoesTo(states.postTurn);
    // Each path through a turn ends here, deaths included, so this is the one place where the
    // battle can end. With a totally dead team it goes to `final`, which gets no way out.
    states.postTurn
        .GoesTo(states.final, services::Predicate([&teams] { return teams.HasTotallyDeadTeams(); }))
        .GoesTo(states.switchPlayer, services::Predicate([&teams] { return !teams.HasTotallyDeadTeams(); }));
    // The loop re-enters at the pre-turn, so vehicle initialization, the choice of first player
    // and the intro run once per battle.
    states.switchPlayer.GoesTo(states.preTurn);
}

void RandomInsanityLevelFlowBuilder::Run() {
    sequencer->Run();
}

void RandomInsanityLevelFlowBuilder::Deinitialize() {
    sequencer->Stop();
}

void RandomInsanityLevel::Describe(engine::Schema<RandomInsanityLevel>& schema) {
    schema.Base<BaseLevel>();
}

// Defined here and not in the header, where the reward generator is only forward declared: the
// unique_ptr needs its full type to destroy it.
RandomInsanityLevel::RandomInsanityLevel() = default;
RandomInsanityLevel::~RandomInsanityLevel() = default;

std::unique_ptr<ILevelFlowBuilder> RandomInsanityLevel::CreateLevelFlowBuilder() {
    return std::make_unique<RandomInsanityLevelFlowBuilder>(TurnDependencies(false));
}

void RandomInsanityLevel::PostInitialize() {
    rewardGenerator = std::make_unique<level::RandomInsanityLevelRewardGenerator>(
        level::LevelRewardGeneratorDependencies::CreateInstance(InitData()->mode, GetTeamManager()));
}

// Needs PostInitialize to have run, as the generator is dereferenced without a check.
std::shared_ptr<LevelResultData> RandomInsanityLevel::GetResultData(LevelResultType levelResult) {
    return std::make_shared<RandomInsanityLevelResultData>(levelResult, InitData(),
                                                           GetTeamManager().GetMatchmakingData(),
                                                           rewardGenerator->GenerateReward(levelResult));
}

}  // namespace game::level
