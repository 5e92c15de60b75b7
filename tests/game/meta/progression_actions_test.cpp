/*
 * Checks how much experience deeds in battle earn: fixed bonuses are read straight from the
 * config, while damage is gathered per opponent and paid by whole chunks of lost health.
 */
#include "game/meta/garage/progression_actions.h"

#include "game/meta/garage/experience_config.h"
#include "support/game/game_test.h"

namespace game::meta {
namespace {

TEST(ProgressionActions, PayForDeedsAndForEveryFullChunkOfAnOpponentsHealth) {
    ExperienceConfig config;
    config.perfectShotBonus = 7;
    config.deconstructionAnimalBonus = 3;
    config.deconstructionInanimateBonus = 1;
    config.enemyHpChunkForBonus = 10;
    config.enemyHpExperienceForChunk = 4;
    EXPECT_EQ(PerfectShotProgressionAction{}.GetExperienceBonus(config), 7);
    EXPECT_EQ(DeconstructionProgressionAction{.isAnimal = true}.GetExperienceBonus(config), 3);
    EXPECT_EQ(DeconstructionProgressionAction{.isAnimal = false}.GetExperienceBonus(config), 1);

    EnemyDamagedActionAggregator aggregator;
    aggregator.AddAction({.damage = 30, .initialHp = 200});
    EXPECT_EQ(aggregator.GetExperienceBonus(config), 4) << "15 per cent holds one chunk of 10";
    // Pooling both ships would give 15 + 9 = 24 per cent, two chunks and 8 points; the unchanged 4
    // shows that percentages are kept apart.
    aggregator.AddAction({.damage = 9, .initialHp = 100});
    EXPECT_EQ(aggregator.GetExperienceBonus(config), 4) << "9 per cent of another ship is no chunk yet";
    aggregator.AddAction({.damage = 12, .initialHp = 200});
    aggregator.AddAction({.damage = 11, .initialHp = 100});
    // The first ship has lost 30 + 12 of 200, the second 9 + 11 of 100.
    EXPECT_EQ(aggregator.GetExperienceBonus(config), (2 + 2) * 4) << "21 and 20 per cent, chunked apart";
}

}  // namespace
}  // namespace game::meta
