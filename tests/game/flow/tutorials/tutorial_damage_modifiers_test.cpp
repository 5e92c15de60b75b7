/*
 * Feeds fixed hits through the two tutorial damage modifiers and checks the damage they return.
 * Each modifier watches a Hull, which supplies just a health number, and reads its limits from a
 * TutorialGameConfig. No damage is ever applied, so health changes only where a test sets it.
 */
#include <gtest/gtest.h>

#include "game/battle/weapons/damage/damage.h"
#include "game/flow/tutorials/tutorial_damage_modifiers.h"
#include "game/tutorials/tutorial_configs.h"

namespace game::tutorials {
namespace {

class Hull final : public weapons::IDamageReceiver {
public:
    int health = 100;

    bool IsEmptyHealthPoints() const override { return health < 1; }
    int CurrentHealthPoints() const override { return health; }
    void ApplyDamage(const weapons::DamageData&) override {}
    void ApplyFatalDamage() override {}
};

weapons::DamageData Hit(int damage) {
    weapons::DamageData hit = weapons::DamageData::From("deck_gun");
    hit.clampedDamage = damage;
    hit.fullDamage = damage;
    return hit;
}

TEST(TutorialDamageModifiers, ThePlayersHullKeepsItsMinimum) {
    Hull hull;
    TutorialGameConfig config;
    config.minPlayerHealthPoints = 30;
    TutorialLeftTeamDamageModifier modifier(hull, config);
    // Health before a hit of 40, and what the hit takes.
    const std::pair<int, int> cases[] = {{100, 40}, {70, 40}, {60, 30}, {20, 0}};
    // The hit is cut to the health above 30: 70 passes all 40 and lands on the minimum, 60 gives
    // 30, and 20, already below it, gives 0 rather than -10.
    for (const auto& [health, dealt] : cases) {
        hull.health = health;
        const weapons::DamageData modified = modifier.ModifyDamage(Hit(40));
        EXPECT_EQ(modified.clampedDamage, dealt) << health;
        EXPECT_EQ(modified.fullDamage, modified.clampedDamage) << health;
    }
}

TEST(TutorialDamageModifiers, TheOpponentsFirstHitIsSetAndTheRestDealNothing) {
    Hull hull;
    hull.health = 80;
    TutorialGameConfig config;
    // A fraction despite its name: 1 turns the first hit of 5 into 80 * 1 = 80.
    config.firstDamageOverridePercent = 1;
    TutorialRightTeamDamageModifier modifier(hull, config);
    EXPECT_FALSE(modifier.IsDamageModifiedOnce());
    EXPECT_EQ(modifier.ModifyDamage(Hit(5)).clampedDamage, 80);
    EXPECT_TRUE(modifier.IsDamageModifiedOnce());
    // The hull still reports 80 health, so the zero comes from the override being spent.
    EXPECT_EQ(modifier.ModifyDamage(Hit(5)).clampedDamage, 0);
    EXPECT_EQ(modifier.ModifyDamage(Hit(5)).fullDamage, 0);
}

}  // namespace
}  // namespace game::tutorials
