/*
 * Checks how an opponent is chosen and tuned: the impact tables looked up by win rate, streak and
 * rank, the search of presets by power, the direction and control of the two sides, and the
 * computer's rank and level. Most tests fill a config by hand and query it directly. The last one
 * goes the whole way, writing battle results into the player's stored statistics and reading the
 * level that the generator works out from them. The log test also fixes the exact text of the
 * lines and which switch lets them through.
 */
#include "framework/custom_player_prefs.h"
#include "game/battle/level/matchmaking/common_matchmaking.h"
#include "game/battle/level/matchmaking/matchmaking_config.h"
#include "game/battle/level/matchmaking/matchmaking_data.h"
#include "game/battle/level/matchmaking/matchmaking_logger.h"
#include "game/battle/level/matchmaking/matchmaking_retriever.h"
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
    // The two ranges share the bound 0.4, and a rate of exactly 0.4 belongs to the lower one. A
    // rate above the last range, such as 0.9, has no fallback and throws.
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
    // No lose streaks were listed, so there is no last entry to fall back on, and even a streak of
    // 0 throws.
    EXPECT_THROW(config.GetLoseStreakAiLevelImpact(0), std::out_of_range);
    EXPECT_EQ(config.GetHealthImpactByAiLevel(4), 1.25f);
    try {
        // Health is looked up by the exact level: 5 does not borrow the entry of 4, although it is
        // the nearest.
        config.GetHealthImpactByAiLevel(5);
        ADD_FAILURE();
    } catch (const MatchmakingException& error) {
        EXPECT_STREQ(error.what(), "Couldn't find health impact by ai level: 5");
    }
    try {
        // 0.75 lies past the last range, which ends at 0.7. The number is exact in binary, so the
        // message shows it without rounding noise.
        config.GetWinRatePresetRangeImpact(0.75f);
        ADD_FAILURE();
    } catch (const MatchmakingException& error) {
        EXPECT_STREQ(error.what(), "Couldn't find matching win rate: 0.75");
    }
}

TEST_F(Matchmaking, LooksThePresetRangesUpAsTheLevelImpacts) {
    MatchmakingConfig config;
    config.winRatesImpact = {{.rate = {0, 0.5f}, .impactData = {.presetRangeImpact = {0.8f, 0.9f}}},
                             {.rate = {0.5f, 1}, .impactData = {.presetRangeImpact = {1.1f, 1.2f}}}};
    config.loseStreaksImpact = {{.streak = 0, .impactData = {.presetRangeImpact = {1, 1}}},
                                {.streak = 1, .impactData = {.presetRangeImpact = {0.5f, 0.7f}}}};
    // These entries are taken by position, and the last one serves all positions beyond the end: 7
    // gives the second entry, while the reported count stays at 2.
    config.tankUnlockImpactData = {{.impact = {2, 3}}, {.impact = {1, 2}}};

    EXPECT_EQ(config.GetWinRatePresetRangeImpact(0.5f), services::MinMaxFloat(0.8f, 0.9f));
    EXPECT_EQ(config.GetWinRatePresetRangeImpact(0.6f), services::MinMaxFloat(1.1f, 1.2f));
    EXPECT_EQ(config.GetLoseStreakPresetRangeImpact(4), services::MinMaxFloat(0.5f, 0.7f));
    EXPECT_EQ(config.GetTankUnlockImpact(0), services::MinMaxFloat(2, 3));
    EXPECT_EQ(config.GetTankUnlockImpact(7), services::MinMaxFloat(1, 2));
    EXPECT_EQ(config.TankUnlockImpactBattlesCount(), 2);
    // The rank and win streak tables were left empty, and an empty table throws for position 0 as
    // well.
    EXPECT_THROW(config.GetRankPresetRangeImpact(0), std::out_of_range);
    EXPECT_THROW(config.GetWinStreakPresetRangeImpact(0), std::out_of_range);
}

TEST_F(Matchmaking, WritesItsLinesOnlyUnderTheLogAndHoldsSomeBackUntilTurnedOn) {
    std::vector<std::string> lines;
    GetEngine().OnLog.Add(this, [&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    MatchmakingLogger logger;
    const auto writeAll = [&] {
        logger.LogMessage("a message");
        // Two wins in three is a rate with no short decimal form, so the line shows the rounding
        // to two digits, 0.67.
        logger.LogPlayerStats(4, 2.0f / 3, 2, 0);
        logger.LogAiLevelImpact(3, 1, 2, 0);
        logger.LogPresetRangeImpact({0.5f, 1}, {1, 1.5f}, {0, 0}, 0.9f, 1.25f);
        logger.LogTankUnlockImpact({1, 2}, 0.5f, 2);
    };
    writeAll();
    EXPECT_THAT(lines, testing::IsEmpty()) << "nothing without --log";

    // Two switches decide what is written. The engine's log holds back everything while it is off;
    // the logger's own switch, off at first, also holds back the plain message and the player's
    // statistics. With just the engine's log on, three of the five calls write a line.
    GetEngine().SetLogEnabled(true);
    EXPECT_FALSE(logger.IsLoggingEnabled());
    writeAll();
    const std::vector<std::string> impacts{
        "Matchmaking >>> Ai level: 3 -> winRateImpact: 1, winStreakImpact: 2, loseStreakImpact: 0",
        "Matchmaking >>> Presets range multipliers: 0.90-1.25 -> winRateImpact: (0.5 ; 1), "
        "winStreakImpact: (1 ; 1.5), loseStreakImpact: (0 ; 0)",
        "Matchmaking >>> Presets range multipliers: 0.50-2.00 -> tank unlock impact: (1 ; 2) ",
    };
    EXPECT_EQ(lines, impacts) << "the impacts are written whether the logger is on or not";

    // Without emptying the list, the three earlier lines would be counted along with the five new
    // ones.
    lines.clear();
    logger.SetLoggingEnabled(true);
    writeAll();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Matchmaking >>> a message");
    EXPECT_EQ(lines[1],
              "Matchmaking >>> PlayerStats: Rank - 4, Win Rate - 0.67; Win Streak - 2, Lose Streak - 0");
    // The handler writes into a local list, so it is removed before that list goes out of scope.
    GetEngine().OnLog.RemoveAll(this);
}

// A preset of a given power, told apart by its name.
struct Preset {
    // The retriever is a template, and this method gives it the power to order and search by.
    int Power() const { return power; }

    int power;
    const char* name;
};

TEST_F(Matchmaking, RetrievesPresetsByPower) {
    // The presets come unsorted, and the retriever orders them by power. Of the two with power 30,
    // c1 has to stay ahead of c2, as the range check below expects equal powers to keep their
    // given order.
    const MatchmakingRetriever<Preset> retriever(
        {{40, "d"}, {10, "a"}, {30, "c1"}, {20, "b"}, {30, "c2"}, {50, "e"}});
    const auto names = [](const std::vector<Preset>& presets) {
        std::vector<std::string> names;
        for (const Preset& preset : presets) {
            names.emplace_back(preset.name);
        }
        return names;
    };
    EXPECT_STREQ(retriever.FirstPreset().name, "a") << "the weakest";
    // Both ends of the range count as inside: 20 brings b, and 30 brings c1 and c2.
    EXPECT_EQ(names(retriever.PresetsInRange({20, 30})), (std::vector<std::string>{"b", "c1", "c2"}));
    EXPECT_EQ(names(retriever.PresetsInRange({31, 39})), std::vector<std::string>{});
    // Bounds 1 and 4 (b up to d), so the middle is index 2.
    EXPECT_STREQ(retriever.MiddlePreset({15, 35}).name, "c1");
    EXPECT_STREQ(retriever.MiddlePreset({60, 90}).name, "e") << "past the strongest, kept to the list";
    EXPECT_STREQ(retriever.MiddlePreset({0, 5}).name, "a");

    const MatchmakingRetriever<Preset> empty({});
    // Keeping the index inside the list needs at least one preset, so an empty retriever throws
    // whatever range is asked for.
    EXPECT_THROW(empty.FirstPreset(), MatchmakingException);
    EXPECT_THROW(empty.MiddlePreset({0, 100}), MatchmakingException);
}

TEST_F(Matchmaking, SidesFaceEachOtherAndObeyTheOverrides) {
    using vehicles::VehicleDirection;
    EXPECT_EQ(MatchmakingTeamsHelper::GetTankDirection(TeamType::Left), VehicleDirection::Right);
    EXPECT_EQ(MatchmakingTeamsHelper::GetTankDirection(TeamType::Right), VehicleDirection::Left);
    EXPECT_THROW(MatchmakingTeamsHelper::GetTankDirection(TeamType::None), MatchmakingException);

    EXPECT_EQ(MatchmakingTeamsHelper::GetVehicleActorType(TeamType::Left), ActorType::Player);
    EXPECT_EQ(MatchmakingTeamsHelper::GetVehicleActorType(TeamType::Right), ActorType::Ai);
    // The overrides are read at the time of the call, so the change shows at once. They also
    // outrank the type passed in: the right side is given Ai and comes back as Player.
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
        // The offsets run from -2 to 1 around a base of 0, giving -2, -1, 0 and 1; the negative
        // ones are raised to 0, so the results are 0 and 1. The set gathers both because 200 draws
        // make missing one of them extremely unlikely.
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
    const MatchmakingLogger logger;
    // One generator serves all the cases, since it reads the stored statistics anew on each
    // calculation. A case therefore has to change nothing but the statistics.
    const NormalAiTankCreationDataGenerator generator(config, logger, sides);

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
        // Each case starts from a blank record. The totals and streaks are set to zero, while the
        // statistics by ship sit under a preferences key of their own and are deleted there.
        statistics.SetTotalBattlesCount(0);
        framework::CustomPlayerPrefs::DeleteKey("ferrowind_battle_statistic_by_tank");
        statistics.SetTotalBattlesWon(0);
        statistics.SetWinStreak(0);
        statistics.SetLoseStreak(0);
        // The battles are replayed one at a time because the streaks depend on their order. After
        // WWWWL the rate is 4 / 5 = 0.8, the win streak is back at 0 and the lose streak is 1.
        for (const char* result = c.battles; *result; ++result) {
            statistics.IncrementBattleStatistics(
                "sloop", *result == 'W' ? LevelResultType::Success : LevelResultType::Fail);
        }
        EXPECT_EQ(generator.CalculateAiLevel(), c.aiLevel) << c.battles;
    }
}

}  // namespace
}  // namespace game::level
