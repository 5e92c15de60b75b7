#include "game/battle/level/level_configs.h"
#include "support/game/game_test.h"

namespace game::level {
namespace {

class ModeConfig : public support::GameTest {};

TEST_F(ModeConfig, PaysABonusByResult) {
    CommonModeConfig config;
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
    const std::pair<int, int> cases[] = {{0, 100}, {1, 101}, {2, 0}, {4, 2}, {5, 0}, {7, 2}};
    for (const auto& [played, level] : cases) {
        EXPECT_EQ(sequence.GetCurrentLevelConfig(played).levelNumber, level) << played;
    }
}

}  // namespace
}  // namespace game::level
