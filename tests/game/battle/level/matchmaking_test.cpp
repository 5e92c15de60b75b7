#include "game/battle/level/matchmaking/common_matchmaking.h"
#include "game/battle/level/matchmaking/matchmaking_config.h"
#include "game/battle/level/matchmaking/matchmaking_data.h"
#include "game/battle/level/matchmaking/matchmaking_teams_helper.h"
#include "game/battle/level/matchmaking/vehicle_creation_data.h"
#include "game/meta/garage_fixture.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/statistics_prefs.h"
#include "game/overrides/override_dev_content_properties.h"
#include "game/services/cached_services.h"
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

using AdaptiveOpponent = support::GarageTest;

// The computer's level is the range's lowest plus the impacts of the win rate, the win streak and the lose
// streak, kept inside the range.
TEST_F(AdaptiveOpponent, SailsAtTheSumOfTheImpactsKeptInsideTheRange) {
    MatchmakingConfig config;
    config.aiLevelRange = {2, 8};
    config.winRatesImpact = {{.rate = {0, 0.4f}, .impactData = {.aiLevelImpact = -1}},
                             {.rate = {0.4f, 0.7f}, .impactData = {.aiLevelImpact = 1}},
                             {.rate = {0.7f, 1}, .impactData = {.aiLevelImpact = 3}}};
    config.winStreaksImpact = {{.streak = 0, .impactData = {.aiLevelImpact = 0}},
                               {.streak = 1, .impactData = {.aiLevelImpact = 1}},
                               {.streak = 2, .impactData = {.aiLevelImpact = 4}}};
    config.loseStreaksImpact = {{.streak = 0, .impactData = {.aiLevelImpact = 0}},
                                {.streak = 1, .impactData = {.aiLevelImpact = -1}},
                                {.streak = 2, .impactData = {.aiLevelImpact = -3}}};
    const MatchmakingData sides{{TeamType::Left, {std::make_shared<VehicleCreationData>()}}};
    const NormalAiTankCreationDataGenerator generator(config, sides);

    struct Case {
        const char* battles;  // W for a win, L for a loss, oldest first.
        int aiLevel;
    } cases[] = {
        {"", 2},       // 2 - 1 for a win rate of 0, kept at the lowest.
        {"W", 6},      // 2 + 3 + 1.
        {"LWW", 7},    // 2 + 1 for two wins in three, + 4 for a streak of two.
        {"WWWW", 8},   // 2 + 3 + 4 for the longest streak listed and beyond, kept at the highest.
        {"WWWWL", 4},  // 2 + 3 for four in five, - 1 for the lost one.
        {"WLL", 2},    // 2 - 1 - 3, kept at the lowest.
    };
    meta::BattleStatisticPrefs& statistics = services::CachedServices::PlayerPrefs()->BattleStatistic();
    for (const Case& c : cases) {
        statistics.SetTotalBattlesCount(0);
        statistics.SetTotalBattlesWon(0);
        statistics.SetWinStreak(0);
        statistics.SetLoseStreak(0);
        for (const char* result = c.battles; *result; ++result) {
            statistics.IncrementBattleStatistics(
                "sloop", *result == 'W' ? LevelResultType::Success : LevelResultType::Fail);
        }
        EXPECT_EQ(generator.CalculateAiLevel(), c.aiLevel) << c.battles;
    }
}

}  // namespace
}  // namespace game::level
