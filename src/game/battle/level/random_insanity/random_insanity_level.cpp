#include "game/battle/level/random_insanity/random_insanity_level.h"

#include "engine/scene/schema.h"
#include "game/battle/arena/feedback_events.h"
#include "game/battle/level/camera/camera_controller.h"
#include "game/battle/level/common_level_content_controller.h"
#include "game/battle/level/flow/level_flow_states.h"
#include "game/battle/level/level_result_data.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/objects/bonus_box_manager.h"
#include "game/battle/objects/level_objects_controller.h"
#include "game/battle/terrain/terrain_controller.h"
#include "game/battle/weapons/affects/affect_events.h"
#include "game/flow/rewards/level_reward_generators.h"
#include "game/services/sequencer/flow_sequencer.h"

namespace game::level {

RandomInsanityLevelFlowBuilder::RandomInsanityLevelFlowBuilder(LevelFlowDependencies dependencies)
    : dependencies(std::move(dependencies)), sequencer(services::FlowSequencer::Create(SequencerAlias)) {}

RandomInsanityLevelFlowBuilder::~RandomInsanityLevelFlowBuilder() = default;

void RandomInsanityLevelFlowBuilder::Build() {
    dependencies.Require();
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
    auto& death = sequencer->CreateState<DeathState>("death");
    death.Initialize(*dependencies.feedbackEvents, teams, camera);
    auto& postTurn = sequencer->CreateState<PostTurnState>("post_turn");
    postTurn.Initialize(flow, teams, dependencies.levelObjectsController.Get(), camera);
    auto& switchPlayer = sequencer->CreateState<SwitchPlayerState>("switch_player");
    switchPlayer.Initialize(flow, teams, camera);
    auto& final = sequencer->CreateState<FinalState>("final");
    final.Initialize(flow, teams, camera);

    const services::Predicate newDeath = [&teams] { return teams.HasNewDeath(); };
    const services::Predicate noNewDeath = [&teams] { return !teams.HasNewDeath(); };
    PlayerActionState* action = &playerAction;
    sequencer->SetEntryState(initializeNewVehicles);
    initializeNewVehicles.GoesTo(setFirstPlayer);
    setFirstPlayer.GoesTo(intro);
    intro.GoesTo(preTurn);
    preTurn.GoesTo(affects);
    affects.GoesTo(death, newDeath).GoesTo(playerAction, noNewDeath);
    playerAction.GoesTo(death, newDeath)
        .GoesTo(shoot, noNewDeath, services::Predicate([action] { return action->HasAnyVehicleRequestShot; }))
        .GoesTo(postTurn, noNewDeath,
                services::Predicate([action] { return !action->HasAnyVehicleRequestShot; }));
    shoot.GoesTo(death, newDeath).GoesTo(postTurn, noNewDeath);
    death.GoesTo(postTurn);
    postTurn.GoesTo(final, services::Predicate([&teams] { return teams.HasTotallyDeadTeams(); }))
        .GoesTo(switchPlayer, services::Predicate([&teams] { return !teams.HasTotallyDeadTeams(); }));
    switchPlayer.GoesTo(preTurn);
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

RandomInsanityLevel::RandomInsanityLevel() = default;
RandomInsanityLevel::~RandomInsanityLevel() = default;

std::unique_ptr<ILevelFlowBuilder> RandomInsanityLevel::CreateLevelFlowBuilder() {
    CommonLevelContentController& content = Content();
    return std::make_unique<RandomInsanityLevelFlowBuilder>(LevelFlowDependencies{
        .teamManager = content.GetTeamManager(),
        .cameraController = content.GetCameraController(),
        .levelFlowEvents = GetLevelFlowEvents(),
        .feedbackEvents = content.GetFeedbackEvents(),
        .affectEvents = content.GetAffectEvents(),
        .levelObjectsController = dynamic_cast<objects::LevelObjectsController*>(
            content.GetTerrainController()->GetLevelObjectsController()),
        .bonusBoxManager = {},
    });
}

void RandomInsanityLevel::PostInitialize() {
    rewardGenerator = std::make_unique<flow::RandomInsanityLevelRewardGenerator>(
        flow::LevelRewardGeneratorDependencies::CreateInstance(InitData()->mode, GetTeamManager()));
}

std::shared_ptr<LevelResultData> RandomInsanityLevel::GetResultData(LevelResultType levelResult) {
    return std::make_shared<RandomInsanityLevelResultData>(levelResult, InitData(),
                                                           GetTeamManager().GetMatchmakingData(),
                                                           rewardGenerator->GenerateReward(levelResult));
}

}  // namespace game::level
