/*
 * Checks the tuning records of battles: the soft currency paid for a result, the level chosen from
 * the number of levels played, and the ships drawn for a survival wave. Bonuses and waves are
 * drawn at random, so their tests repeat the draw and check bounds that hold whatever comes up.
 * The records are filled in inside the tests, so the expected numbers depend on nothing loaded
 * from content.
 */
#include "game/battle/level/level_configs.h"
#include "support/game/game_test.h"

namespace game::level {
namespace {

class ModeConfig : public support::GameTest {};

TEST_F(ModeConfig, PaysABonusByResult) {
    CommonModeConfig config;
    // The upper bound is exclusive, so 10 to 11 leaves the single value 10 and a random draw can
    // be checked exactly. The losing range 3 to 6 leaves 3, 4 and 5.
    config.winSoftCurrencyBonusMin = 10;
    config.winSoftCurrencyBonusMax = 11;
    config.loseSoftCurrencyBonusMin = 3;
    config.loseSoftCurrencyBonusMax = 6;
    for (int draw = 0; draw < 50; ++draw) {
        EXPECT_EQ(config.TryGetSoftCurrencyBonus(LevelResultType::Success), 10)
            << "the maximum is never reached";
        for (LevelResultType result : {LevelResultType::Fail, LevelResultType::Draw}) {
            const int bonus = config.TryGetSoftCurrencyBonus(result);
            EXPECT_GE(bonus, 3);
            EXPECT_LT(bonus, 6);
        }
        EXPECT_EQ(config.TryGetSoftCurrencyBonus(LevelResultType::Exit), 0);
    }
    // Equal bounds leave the half-open range empty, and the minimum must still be paid.
    config.winSoftCurrencyBonusMax = 10;
    EXPECT_EQ(config.TryGetSoftCurrencyBonus(LevelResultType::Success), 10);
    try {
        config.TryGetSoftCurrencyBonus(LevelResultType::None);
        ADD_FAILURE() << "no bonus for no result";
    } catch (const GameModeException& error) {
        EXPECT_STREQ(error.what(), "Common: Unexpected level result passed: None");
    }
}

TEST(LevelSequence, GoesThroughTheTutorialOnceAndThenRoundTheLevels) {
    LevelSequenceConfig sequence;
    sequence.tutorialLevelConfigs = {{.levelNumber = 100}, {.levelNumber = 101}};
    sequence.levelConfigs = {{.levelNumber = 0}, {.levelNumber = 1}, {.levelNumber = 2}};
    // Pairs of levels played and expected level number. Past the two tutorials the count wraps
    // over three levels: 4 played gives (4 - 2) % 3 = 2, and 5 gives (5 - 2) % 3 = 0, the start of
    // a new round.
    const std::pair<int, int> cases[] = {{0, 100}, {1, 101}, {2, 0}, {4, 2}, {5, 0}, {7, 2}};
    for (const auto& [played, level] : cases) {
        EXPECT_EQ(sequence.GetCurrentLevelConfig(played).levelNumber, level) << played;
    }
}

}  // namespace
}  // namespace game::level

namespace game::level {
namespace {

class SurvivalWave : public support::GameTest {};

TEST_F(SurvivalWave, NeverBringsAlmostAFullWaveOfOneShipNorTwoRareOnes) {
    const auto rarityOf = [](const std::string& id) {
        return id == "galleon" || id == "phantom" ? TankRarity::Epic : TankRarity::Common;
    };
    WaveConfig twoShips{.enemiesCount = 5,
                        .enemiesPool = {{.id = "sloop", .probability = 1}, {.id = "tug", .probability = 1}}};
    // The two epic ships hold 10 of the 12 parts of weight, so a plain weighted draw of three
    // would often bring both.
    WaveConfig rare{.enemiesCount = 3,
                    .enemiesPool = {{.id = "galleon", .probability = 5},
                                    {.id = "phantom", .probability = 5},
                                    {.id = "sloop", .probability = 1},
                                    {.id = "tug", .probability = 1}}};
    for (int draw = 0; draw < 40; ++draw) {
        // The call adds its picks to this list, so it starts empty for each draw; kept between
        // draws, it would grow past the five checked below.
        std::vector<std::string> exclude;
        const std::vector<std::string> wave = twoShips.GetRarityOrderedTankIds(exclude, rarityOf);
        ASSERT_EQ(wave.size(), 5u);
        EXPECT_LT(std::ranges::count(wave, "sloop"), 5);
        EXPECT_LT(std::ranges::count(wave, "tug"), 5);
        EXPECT_EQ(exclude.size(), 5u) << "the next wave avoids this one";

        std::vector<std::string> none;
        const std::vector<std::string> mixed = rare.GetRarityOrderedTankIds(none, rarityOf);
        EXPECT_LE(std::ranges::count_if(
                      mixed, [&](const std::string& id) { return rarityOf(id) == TankRarity::Epic; }),
                  1);
        EXPECT_TRUE(std::ranges::is_sorted(mixed, {}, [&](const std::string& id) {
            return static_cast<int>(rarityOf(id));
        })) << "rarest last";
    }
    // An empty pool and a pool whose weights add up to zero leave nothing to choose from, and both
    // are refused.
    EXPECT_THROW(WaveConfig::GetRandomWeightedId({}), std::invalid_argument);
    EXPECT_THROW(WaveConfig::GetRandomWeightedId({{.id = "sloop", .probability = 0}}), std::invalid_argument);
}

}  // namespace
}  // namespace game::level
