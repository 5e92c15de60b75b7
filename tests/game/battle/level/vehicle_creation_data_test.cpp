/*
 * Checks how a vehicle's creation record prints itself and how a tank record is copied. Record
 * fills in one vehicle by hand; the tests compare its long and short texts, then change single
 * fields and compare again.
 */
#include "game/battle/level/matchmaking/vehicle_creation_data.h"
#include "support/game/game_test.h"

namespace game::level {
namespace {

VehicleCreationData Record() {
    VehicleCreationData record;
    record.id = "brig";
    record.level = 4;
    record.weapons = {meta::WeaponEquipmentData("deck_gun", "a", 2, WeaponRarity::Rare),
                      meta::WeaponEquipmentData("skipper", "b", 1, WeaponRarity::Common)};
    record.skin = meta::SkinEquipmentData("brig_red", "c");
    record.tankRarity = TankRarity::Epic;
    record.tankType = TankType::Medium;
    record.actorType = ActorType::Ai;
    record.spawnDirection = vehicles::VehicleDirection::Left;
    record.spawnSplinePositionNormalized = 0.25f;
    record.rank = 3;
    record.rankCounter = 7;
    record.power = 120;
    return record;
}

TEST(VehicleCreationRecord, PrintsItselfForTheLog) {
    VehicleCreationData record = Record();
    EXPECT_EQ(record.ToString(),
              "Level: 4, Weapons: (deck_gun, 2, Rare),(skipper, 1, Common), Id: brig, Skin: brig_red, "
              "TankRarity: Epic, TankType: Medium, ActorType: Ai, SpawnSplinePositionNormalized: 0.25, "
              "SpawnDirection: Left, Rank: 3-7, Power: 120");
    EXPECT_EQ(record.ToShortString(),
              "Level: 4, Weapons: (deck_gun, 2, Rare),(skipper, 1, Common), Id: brig, Skin: brig_red, "
              "TankRarity: Epic, TankType: Medium, ActorType: Ai, Rank: 3-7, Power: 120");

    // A multiplier alone adds nothing to the text. It appears once aiDifficulty is set, and then
    // the whole group is printed: the unset levelMultiplier leaves a blank after its label, while
    // 1.5 follows HealthMultiplier.
    record.healthMultiplier = 1.5f;
    EXPECT_EQ(record.ToShortString().find("Multiplier"), std::string::npos) << "no AI level, no multipliers";
    record.aiDifficulty = 3;
    EXPECT_TRUE(record.ToShortString().ends_with(
        "Power: 120, AiDifficulty: 3, LevelMultiplier: , HealthMultiplier: 1.5"));

    // With no weapons the label stays and its value is empty.
    record.weapons.clear();
    EXPECT_NE(record.ToString().find("Weapons: , Id: brig"), std::string::npos);
}

TEST(VehicleCreationRecord, ATankCopyStartsUnpromoted) {
    TankCreationData prototype;
    // Assigning through the base reference fills the shared fields and leaves those of
    // TankCreationData as they were.
    static_cast<VehicleCreationData&>(prototype) = Record();
    prototype.canUseLockedWeapons = true;
    prototype.tankPromotion = 4;
    prototype.damageMultiplier = 2;
    const TankCreationData copy(prototype);
    // The texts match although tankPromotion goes from 4 to 0, so the text does not show the
    // promotion.
    EXPECT_EQ(copy.ToString(), prototype.ToString());
    EXPECT_TRUE(copy.canUseLockedWeapons);
    EXPECT_EQ(copy.tankPromotion, 0);
    EXPECT_EQ(copy.damageMultiplier, 2.f);
    EXPECT_FALSE(copy.levelMultiplier.has_value());
    // True here with damageMultiplier set and levelMultiplier empty.
    EXPECT_TRUE(copy.UsesLevelMultipliers());
}

}  // namespace
}  // namespace game::level
