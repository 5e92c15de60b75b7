/*
 * Checks the building blocks of weapons in isolation: level tables, shot records, spread
 * regulators, spawn and water formulas, damage dealing and component filtering. Static functions
 * and plain records need no engine and use TEST, while parts that live on scene objects go through
 * the WeaponParts fixture. The damage tests share one path: BasicDamageDealer takes a raw hit, a
 * receiver and a factory for the record, and Hull keeps the records that reach it so that a test
 * can read them back. Gun exists to be the shooter that a shot points to.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/scene_object.h"
#include "game/battle/weapons/combatants.h"
#include "game/battle/weapons/damage/damage.h"
#include "game/battle/weapons/damage/weapon_damage_dealer.h"
#include "game/battle/weapons/impacts/weapon_impacts.h"
#include "game/battle/weapons/shot_data.h"
#include "game/battle/weapons/spawning/spawn_algorithms.h"
#include "game/battle/weapons/spawning/spread_regulators.h"
#include "game/battle/weapons/upgrade_data.h"
#include "game/battle/weapons/weapon.h"
#include "game/battle/weapons/weapon_errors.h"
#include "game/content/settings/weapon_settings.h"
#include "support/engine_test.h"

namespace game::weapons {
namespace {

using engine::Vec2;
using testing::ElementsAre;
using testing::FloatNear;

class WeaponParts : public support::EngineTest {
protected:
    // Each call creates an object of its own, so two parts made in one test are not siblings.
    // Tests whose parts must share an object build it themselves.
    template <class T>
    T& Make() {
        return engine::SceneObject::Create("Part").AddComponent<T>();
    }

    // In degrees counter-clockwise from +X, within -180 to 180: (0, 1) gives 90. The division and
    // the shortened pi cost some precision, so callers compare with a tolerance or round first.
    static float AngleOf(Vec2 vector) { return std::atan2(vector.y, vector.x) * 180 / 3.14159265f; }
};

TEST(ValueByLevel, TakesTheGreatestListedLevelNotAboveTheWeapons) {
    const ValueByLevel<float> radius{{1, 2.0f}, {5, 2.5f}, {9, 3.0f}};
    const struct {
        int level;
        float expected;
    } rows[] = {{1, 2.0f}, {4, 2.0f}, {5, 2.5f}, {8, 2.5f}, {9, 3.0f}, {10, 3.0f}};
    // Levels between two entries take the lower entry and are not blended: level 4 gives 2.0,
    // where a blend of levels 1 and 5 would give 2.375. Values come straight from the table, so
    // exact float comparison holds.
    for (const auto& row : rows) {
        const UpgradeData data{.id = "hailstorm", .currentLevel = row.level, .maxLevel = 10};
        EXPECT_EQ(GetValueByLevel(radius, data), row.expected) << "level " << row.level;
    }
    // One entry at the lowest level is a complete table: it serves level 6 as well.
    EXPECT_EQ(
        GetValueByLevel(ValueByLevel<int>{{1, 7}}, UpgradeData{.id = "x", .currentLevel = 6, .maxLevel = 10}),
        7);
}

TEST(ValueByLevel, RefusesMalformedTablesAndLevelsOutOfRange) {
    const struct {
        ValueByLevel<int> table;
        int level;
        int minLevel;
        const char* message;
    } rows[] = {
        {{}, 1, 1, "Upgrade dictionary is empty (id: w)."},
        {{{1, 3}}, 1, 2, "Upgrade dictionary must contain min level = 2 (id: w)."},
        {{{0, 3}, {1, 4}}, 0, 1, "Incorrect level (level: 0, maxLevel: 10, id: w)."},
        {{{1, 3}}, 11, 1, "Incorrect level (level: 11, maxLevel: 10, id: w)."},
    };
    // The second row has two faults, a table without level 2 and a level below the minimum, and
    // expects the table's message, so the table is checked before the level. In the third row the
    // table does list level 0, yet the minimum of 1 still rules it out.
    for (const auto& row : rows) {
        const UpgradeData data{
            .id = "w", .currentLevel = row.level, .maxLevel = 10, .minLevel = row.minLevel};
        try {
            GetValueByLevel(row.table, data);
            ADD_FAILURE() << "expected a failure: " << row.message;
        } catch (const UpgradeValueException& error) {
            EXPECT_STREQ(error.what(), row.message);
        }
    }
}

TEST(ShotRecord, BranchesKeepTheirOwnIterationsAndCountOn) {
    ShotData shot({.weaponId = "hailstorm"});
    // A record starts without stages, and asking for the current one throws instead of returning a
    // blank.
    EXPECT_THROW(shot.CurrentIteration(), WeaponDataException);
    EXPECT_FALSE(shot.WeaponDamageMultiplier().has_value());
    shot.AddIteration({.iterationNumber = 1, .cameraPriority = 2000});
    // ChildOf numbers the new stage one above its parent, so these two become 2 and 3. The
    // trailing 40 in the next call is the damage handed down to the child.
    shot.AddIteration(ShotIterationData::ChildOf(shot.CurrentIteration(), {}, {1, 2}, {0, 1}));
    shot.AddIteration(ShotIterationData::ChildOf(shot.CurrentIteration(), {}, {3, 4}, {0, 1}, {}, 40));

    const std::shared_ptr<ShotData> branch = shot.Clone();
    branch->AddIteration(ShotIterationData::ChildOf(branch->CurrentIteration(), {}, {5, 6}, {1, 0}));
    // Checked after the branch has grown: had the clone shared its list with the original, the
    // original would now hold four stages and stand at number 4.
    EXPECT_EQ(shot.Iterations().size(), 3u);
    EXPECT_EQ(shot.CurrentIteration().iterationNumber, 3);
    EXPECT_EQ(shot.CurrentIteration().inheritedDamage, 40);
    EXPECT_EQ(branch->CurrentIteration().iterationNumber, 4);
    // The priority was set on the first stage alone and has come down through three ChildOf calls,
    // the last of them on the clone.
    EXPECT_EQ(branch->CurrentIteration().cameraPriority, 2000);
    EXPECT_EQ(branch->CurrentIteration().spawnPosition, Vec2(5, 6));
    // Nothing in this record can deal damage, so no stage is graded.
    EXPECT_FALSE(branch->IsCurrentIterationFirstDamaging());
    try {
        ShotData({.weaponId = "deck_gun"}).Iterations();
        ADD_FAILURE();
    } catch (const WeaponDataException& error) {
        EXPECT_STREQ(error.what(), "deck_gun shot data has no iterations");
    }
}

TEST_F(WeaponParts, AngleRegulatorsFanChildrenOut) {
    // Normal spread of 30 degrees: three children at -20, 0 and +20, a single one straight on.
    WriteContent("settings/spread.json", R"({ "AngleSpread": 30 })");
    auto& normal = Make<NormalAngleSpreadRegulator>();
    normal.SetExternalSettings(*engine::LoadNow<content::ExternalWeaponSettings>("settings/spread"));
    for (int i = 0; i < 3; ++i) {
        // The angles fit 60 degrees, from -30 to +30, cut into three slices of 20 with a child
        // through the middle of each: -30 + 20 * (i + 0.5) gives -20, 0 and 20. A single child
        // gets one slice of 60, whose middle is 0.
        EXPECT_THAT(AngleOf(normal.GetAimVector(3, i, {1, 0}, {}, {})), FloatNear(-20.f + 20.f * i, 1e-3f));
    }
    EXPECT_THAT(AngleOf(normal.GetAimVector(1, 0, {1, 0}, {}, {})), FloatNear(0, 1e-3f));

    // Children of the homing spread aim at the contact, unless they stand on it, and keep the base aim's
    // length however far the contact is: it scales the child's speed.
    auto& homing = Make<HomingAngleSpreadRegulator>();
    EXPECT_EQ(homing.GetAimVector(2, 0, {1, 0}, {4, 4}, {4, 4}), Vec2(1, 0));
    // The fourth argument is the contact and the fifth the child's position: (4, 7) - (4, 4) is
    // (0, 3), cut to the base aim's length of 1. In the next line (-100, 0) is cut to 0.5.
    EXPECT_EQ(homing.GetAimVector(2, 0, {1, 0}, {4, 7}, {4, 4}), Vec2(0, 1));
    EXPECT_EQ(homing.GetAimVector(2, 0, {0, 0.5f}, {-96, 4}, {4, 4}), Vec2(-0.5f, 0));
}

TEST_F(WeaponParts, OrderedRegulatorsSweepAndSlowDown) {
    WriteContent("weapons/test_ordered.json", R"({
        "components": [
            { "type": "OrderedAngleSpreadRegulator", "linesCount": 3, "fromToAngle": [0, 30] },
            { "type": "OrderedBySpeedAngleSpreadRegulator", "fromToSpreadSpeedMultiplier": [0, 0.6] }
        ] })");
    // The template names its components by string, so both types must be registered before it is
    // instantiated.
    engine::Types().Add<OrderedAngleSpreadRegulator>("OrderedAngleSpreadRegulator");
    engine::Types().Add<OrderedBySpeedAngleSpreadRegulator>("OrderedBySpeedAngleSpreadRegulator");
    engine::SceneObject& object = engine::Template<>("weapons/test_ordered").Instantiate();
    const auto& sweep = *object.GetComponent<OrderedAngleSpreadRegulator>();
    std::vector<float> angles;
    for (int i = 0; i < 7; ++i) {
        angles.push_back(std::round(AngleOf(sweep.GetAimVector(7, i, {1, 0}, {}, {}))));
    }
    // The sweep turns back at its ends without repeating them, so three lines have a period of 4:
    // child 5 stands where child 1 does, at 15, and child 6 where child 2 does, at 30. Rounding
    // beforehand lets whole degrees match exactly.
    EXPECT_THAT(angles, ElementsAre(0, 15, 30, 15, 0, 15, 30));

    const auto& slower = *object.GetComponent<OrderedBySpeedAngleSpreadRegulator>();
    std::vector<float> speeds;
    for (int i = 0; i < 4; ++i) {
        speeds.push_back(slower.GetAimVector(4, i, {1, 0}, {}, {}).x);
    }
    // Child i loses 0.6 * i / 4 of its speed. The divisor is the number of children, not one less,
    // so the last loses 0.45 and stays short of the full 0.6. The base aim has length 1 along X,
    // so x alone shows the speed.
    EXPECT_THAT(speeds, ElementsAre(FloatNear(1, 1e-5f), FloatNear(0.85f, 1e-5f), FloatNear(0.7f, 1e-5f),
                                    FloatNear(0.55f, 1e-5f)));
}

TEST_F(WeaponParts, PositionAndIndexRegulatorsPlaceARow) {
    // Even turns count up from the near edge and odd ones down from the far edge: turn 2 gives 1
    // and turn 3 gives 3. With five children the middle, index 2, comes last.
    EXPECT_THAT((std::vector{GetSpreadOrderIndex(SpreadOrderType::EdgeToCenter, 5, 0),
                             GetSpreadOrderIndex(SpreadOrderType::EdgeToCenter, 5, 1),
                             GetSpreadOrderIndex(SpreadOrderType::EdgeToCenter, 5, 2),
                             GetSpreadOrderIndex(SpreadOrderType::EdgeToCenter, 5, 3),
                             GetSpreadOrderIndex(SpreadOrderType::EdgeToCenter, 5, 4)}),
                ElementsAre(0, 4, 1, 3, 2));
    EXPECT_EQ(GetSpreadOrderIndex(SpreadOrderType::Reverse, 4, 0), 3);

    // Three children 10 apart around x 100; the bounds end at 105, and they keep half a unit inside.
    auto& row = Make<HorizontalPositionSpreadRegulator>();
    // A centre and a size, not two corners: the right edge is 50 + 110 / 2 = 105. The third child
    // would stand at 110 and is pulled in to 104.5.
    const engine::Bounds bounds{{50, 0, 0}, {110, 100, 0}};
    EXPECT_EQ(row.GetPosition(3, 0, {100, 10}, bounds), Vec2(90, 10));
    EXPECT_EQ(row.GetPosition(3, 1, {100, 10}, bounds), Vec2(100, 10));
    EXPECT_EQ(row.GetPosition(3, 2, {100, 10}, bounds), Vec2(104.5f, 10));

    auto& shuffled = Make<RandomIndexSpreadRegulator>();
    // The arguments are the first index and the count, so the result is 2 to 5, each once. The
    // order is random, hence the unordered match.
    EXPECT_THAT(shuffled.GetIndices(2, 4), testing::UnorderedElementsAre(2, 3, 4, 5));
}

TEST(ShiftSpawn, SpreadsShiftsEvenlyAndNeverDividesByZero) {
    std::vector<float> shares;
    for (int i = 0; i < 5; ++i) {
        // The shares run from -1 to 1 in steps of 0.5, which floats hold exactly, so the doubled
        // values can be compared without a tolerance.
        shares.push_back(ShiftSpawnAlgorithm::ShiftShare(i, 5) * 2);
    }
    EXPECT_THAT(shares, ElementsAre(-2, -1, 0, 1, 2));
    // With one child there is no gap to spread over: a step of 2 / (count - 1) would divide by
    // zero. It gets no shift.
    EXPECT_EQ(ShiftSpawnAlgorithm::ShiftShare(0, 1), 0);
}

TEST(WaterImpact, SinksTheMiddleColumnsMost) {
    std::vector<float> factors;
    for (int i = 0; i < 4; ++i) {
        factors.push_back(WaterCollisionImpact::ColumnFactor(i, 4));
    }
    // The factor peaks at 1.15 on column count / 2 and drops by 0.5 per column away from it. With
    // four columns the peak is column 2, so the row is lopsided: column 0 is two away and gets
    // 0.15, while column 3 is one away and gets 0.65.
    EXPECT_THAT(factors, ElementsAre(FloatNear(0.15f, 1e-5f), FloatNear(0.65f, 1e-5f),
                                     FloatNear(1.15f, 1e-5f), FloatNear(0.65f, 1e-5f)));
}

// A hull with health and armour, as damage dealers see it.
class Hull final : public IArmoredDamageReceiver {
public:
    Hull(int health, float armor) : health(health), armor(armor) {}

    bool IsEmptyHealthPoints() const override { return health <= 0; }
    int CurrentHealthPoints() const override { return health; }
    // Only the clamped part is subtracted, so health stops at zero as long as the dealer clamps
    // correctly. The whole record is kept, since tests also check its full damage, source and
    // shooter.
    void ApplyDamage(const DamageData& damage) override {
        received.push_back(damage);
        health -= damage.clampedDamage;
    }
    void ApplyFatalDamage() override { health = 0; }
    // The share of a hit that armour absorbs, not the share let through: 0.25 turns 100 into 75,
    // and 1 stops the hit altogether.
    float ArmorMultiplier() const override { return armor; }

    int health;
    float armor;
    std::vector<DamageData> received;
};

TEST(BasicDamage, TakesArmourFirstAndNeverMoreThanTheHealthLeft) {
    const BasicDamageDealer dealer;
    const struct {
        int health;
        float armor;
        int hit;
        int full;     // After armour; -1 for no record.
        int clamped;  // What the hull loses.
    } rows[] = {
        {40, 0.25f, 100, 75, 40}, {200, 0.25f, 100, 75, 75},
        {200, 0.5f, 5, 3, 3},  // Armour takes 2.5, rounded to the even 2.
        {200, 1.0f, 100, -1, 0},  {0, 0.0f, 100, -1, 0},
    };
    // A hit lowers the hull's health, so each row gets a new hull. In the first row 75 gets past
    // the armour but only 40 health is left, so 40 is the clamped damage. The last two rows expect
    // no record at all, one for armour that absorbs everything and one for a hull already at zero.
    for (const auto& row : rows) {
        Hull hull(row.health, row.armor);
        dealer.ApplyDamage(row.hit, hull, BasicDamageDataFactory("deck_gun"));
        if (row.full < 0) {
            EXPECT_TRUE(hull.received.empty()) << row.health << " " << row.armor;
            continue;
        }
        ASSERT_EQ(hull.received.size(), 1u);
        EXPECT_EQ(hull.received[0].fullDamage, row.full);
        EXPECT_EQ(hull.received[0].clampedDamage, row.clamped);
        EXPECT_EQ(hull.received[0].damageSourceId, "deck_gun");
    }
}

// A gun that fired a shot, for the records that take their shooter from the shot.
class Gun final : public engine::Component, public IShooter {
public:
    ActorType GetActorType() const override { return ActorType::Player; }
    engine::SceneObject& SceneTransform() const override { return Object(); }
    engine::Collider* GetCollider() const override { return nullptr; }
    terrain::ITerrainMotion* Motion() const override { return nullptr; }
    void PlayShootAnimation() override {}
};

TEST_F(WeaponParts, AShotsRecordTakesItsShooterFromTheShotAndAPlainOneHasNoShot) {
    auto& gun = Make<Gun>();
    // The shot gets no weapon id and no stages, so the "skipper" found in the record can only come
    // from the factory.
    const auto shot = std::make_shared<ShotData>(ShotOrigin{.shooter = engine::Ref<IShooter>(&gun)});
    Hull hull(200, 0.5f);
    const BasicDamageDealer dealer;
    dealer.ApplyDamage(30, hull, ShotDamageDataFactory("skipper", 0.25f, shot));
    dealer.ApplyDamage(30, hull, BasicDamageDataFactory("falling"));
    // An assertion, because the lines below index both records.
    ASSERT_EQ(hull.received.size(), 2u);
    const DamageData& hit = hull.received[0];
    EXPECT_TRUE(hit.IsShotDamage());
    EXPECT_EQ(hit.damageSourceId, "skipper") << "the factory's id, not the shot's";
    EXPECT_EQ(hit.shooter.Get(), &gun);
    EXPECT_EQ(hit.shotData, shot);
    EXPECT_FLOAT_EQ(hit.distanceFraction, 0.25f);
    EXPECT_EQ(hit.fullDamage, 15);
    EXPECT_EQ(hit.clampedDamage, 15);
    EXPECT_FALSE(hull.received[1].IsShotDamage());
    EXPECT_EQ(hull.received[1].damageSourceId, "falling");
    EXPECT_EQ(hull.received[1].shooter.Get(), nullptr);
}

TEST_F(WeaponParts, MineTakesAnyRealHitAsOne) {
    auto& mine = Make<MineDamageReceiver>();
    int setOff = 0;
    mine.OnDamaged.Add(this, [&] { ++setOff; });
    const BasicDamageDealer dealer;
    dealer.ApplyDamage(0, mine, BasicDamageDataFactory("x"));
    // A hit of 0 must not set the mine off, while one of 250 raises the event once, whatever its
    // size.
    EXPECT_EQ(setOff, 0);
    dealer.ApplyDamage(250, mine, BasicDamageDataFactory("x"));
    EXPECT_EQ(setOff, 1);
}

// The holder sorts neither the weapon nor itself; a forced exclusion also keeps each component once.
TEST_F(WeaponParts, TheHolderLeavesOutTheWeaponItselfAndWhatIsExcluded) {
    engine::SceneObject& shell = engine::SceneObject::Create("Shell");
    engine::Component& weapon = shell.AddComponent<Weapon>();
    engine::Component& holder = shell.AddComponent<WeaponComponentsHolder>();
    engine::Component& mine = shell.AddComponent<MineDamageReceiver>();
    engine::Component& gun = shell.AddComponent<Gun>();
    // Without a second argument the weapon and the holder are dropped and the rest keep their
    // order.
    EXPECT_THAT(GetFilteredComponents({&weapon, &mine, &holder, &gun}), ElementsAre(&mine, &gun));
    EXPECT_THAT(GetFilteredComponents({&gun, &weapon, &mine, &gun, &mine}, {&mine}), ElementsAre(&gun));
    // An empty exclusion list is not the same as leaving it out: it still goes the way that
    // removes duplicates, keeping the first of each.
    EXPECT_THAT(GetFilteredComponents({&mine, &gun, &mine}, {}), ElementsAre(&mine, &gun));
}

}  // namespace
}  // namespace game::weapons
