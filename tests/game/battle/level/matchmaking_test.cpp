#include "game/battle/level/matchmaking/matchmaking_config.h"
#include "game/battle/level/matchmaking/matchmaking_data.h"
#include "game/battle/level/matchmaking/matchmaking_teams_helper.h"
#include "game/overrides/override_dev_content_properties.h"
#include "support/game/game_test.h"

namespace game::level {
namespace {

class Matchmaking : public support::GameTest {};

TEST_F(Matchmaking, LooksTheOpponentsTuningUp) {
    MatchmakingConfig config;
    config.winRatesImpact = {{.rate = {0, 0.4f}, .impactData = {.aiLevelImpact = -1}},
                             {.rate = {0.4f, 0.7f}, .impactData = {.aiLevelImpact = 2}}};
    config.winStreaksImpact = {{.streak = 0, .impactData = {.aiLevelImpact = 0}},
                               {.streak = 1, .impactData = {.aiLevelImpact = 3}}};
    config.aiLevelHealthImpactData = {{.aiLevel = 4, .healthMultiplier = 1.25f}};

    EXPECT_EQ(config.GetWinRateAiLevelImpact(0.4f), -1) << "an upper bound counts as inside";
    EXPECT_EQ(config.GetWinRateAiLevelImpact(0.41f), 2);
    EXPECT_THROW(config.GetWinRateAiLevelImpact(0.9f), MatchmakingException);
    EXPECT_EQ(config.GetWinStreakAiLevelImpact(0), 0);
    EXPECT_EQ(config.GetWinStreakAiLevelImpact(9), 3) << "the last entry serves every longer streak";
    EXPECT_THROW(config.GetLoseStreakAiLevelImpact(0), std::out_of_range);
    EXPECT_EQ(config.GetHealthImpactByAiLevel(4), 1.25f);
    try {
        config.GetHealthImpactByAiLevel(5);
        ADD_FAILURE();
    } catch (const MatchmakingException& error) {
        EXPECT_STREQ(error.what(), "Couldn't find health impact by ai level: 5");
    }
}

TEST_F(Matchmaking, SidesFaceEachOtherAndObeyTheOverrides) {
    using vehicles::VehicleDirection;
    EXPECT_EQ(MatchmakingTeamsHelper::GetTankDirection(TeamType::Left), VehicleDirection::Right);
    EXPECT_EQ(MatchmakingTeamsHelper::GetTankDirection(TeamType::Right), VehicleDirection::Left);
    EXPECT_THROW(MatchmakingTeamsHelper::GetTankDirection(TeamType::None), MatchmakingException);

    EXPECT_EQ(MatchmakingTeamsHelper::GetVehicleActorType(TeamType::Left), ActorType::Player);
    EXPECT_EQ(MatchmakingTeamsHelper::GetVehicleActorType(TeamType::Right), ActorType::Ai);
    overrides::DevOverrides().left.isPlayerControlled = false;
    overrides::DevOverrides().right.isPlayerControlled = true;
    EXPECT_EQ(MatchmakingTeamsHelper::GetVehicleActorType(TeamType::Left), ActorType::Ai);
    EXPECT_EQ(MatchmakingTeamsHelper::OverrideActorType(TeamType::Right, ActorType::Ai), ActorType::Player);
    EXPECT_THROW(MatchmakingTeamsHelper::OverrideActorType(TeamType::None, ActorType::Ai),
                 MatchmakingException);
}

TEST_F(Matchmaking, DrawsTheComputersRankAroundItsBase) {
    std::set<int> ranks;
    for (int draw = 0; draw < 200; ++draw) {
        ranks.insert(MatchmakingTeamsHelper::GetAiRank(-2, 2, 0, 10));
    }
    EXPECT_EQ(ranks, (std::set<int>{0, 1})) << "below 0 is clamped, and the upper offset is left out";
}

}  // namespace
}  // namespace game::level
