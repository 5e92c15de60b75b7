/*
 * Supplies what the common mode adds to the base battle: its turn flow, its rewards and its
 * result. PostInitialize has to run before GetResultData, which uses the generator made there.
 */
#include "game/battle/level/common_level.h"

#include "engine/scene/schema.h"
#include "game/battle/level/common_level_content_controller.h"
#include "game/battle/level/flow/level_flow_builder.h"
#include "game/battle/level/level_configs.h"
#include "game/battle/level/level_init_data.h"
#include "game/battle/level/level_result_data.h"
#include "game/battle/level/matchmaking/vehicle_creation_data.h"
#include "game/battle/level/rewards/level_reward_generators.h"
#include "game/battle/level/team/team.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/common_prefs.h"
#include "game/services/cached_services.h"

namespace game::level {

void CommonLevel::Describe(engine::Schema<CommonLevel>& schema) {
    schema.Base<BaseLevel>().Field("commonLevelConfig", &CommonLevel::commonLevelConfig);
}

// The header just forward-declares the reward generator, and unique_ptr needs the full type to
// delete it, so these two are defined here, where that type is known.
CommonLevel::CommonLevel() = default;
CommonLevel::~CommonLevel() = default;

std::string CommonLevel::LevelName() const {
    // After 12 played battles the name is "CommonLevel_12".
    return "CommonLevel_" +
           std::to_string(services::CachedServices::PlayerPrefs()->Common().PlayedBattlesCount());
}

std::unique_ptr<ILevelFlowBuilder> CommonLevel::CreateLevelFlowBuilder() {
    return std::make_unique<CommonLevelFlowBuilder>(TurnDependencies(true));
}

void CommonLevel::PostInitialize() {
    rewardGenerator = std::make_unique<level::CommonLevelRewardGenerator>(
        level::LevelRewardGeneratorDependencies::CreateInstance(InitData()->mode, GetTeamManager()));
}

std::shared_ptr<LevelResultData> CommonLevel::GetResultData(LevelResultType levelResult) {
    TeamManager& teams = GetTeamManager();
    // Stays empty when the left team has no entity; the result is built all the same.
    std::vector<meta::ArtifactEquipmentData> artifacts;
    if (const VehicleEntity* leader = teams.LeftTeamEntity()) {
        artifacts = leader->GetVehicleCreationData().artifacts;
    }
    // The reward is generated anew at each call, so asking twice for the result runs the generator
    // twice.
    return std::make_shared<CommonLevelResultData>(levelResult, InitData(), teams.GetMatchmakingData(),
                                                   rewardGenerator->GenerateReward(levelResult),
                                                   std::move(artifacts));
}

}  // namespace game::level
