#include <optional>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "game/battle/arena/collision_reporter.h"
#include "game/battle/objects/props.h"
#include "game/battle/objects/terrain_object_damage.h"
#include "support/game/game_test.h"

namespace game::objects {
namespace {

// A ship as a blast sees it: armoured, with plenty of health, noting what it is dealt and how it is pushed.
class BlastTarget final : public engine::Component,
                          public weapons::IArmoredDamageReceiver,
                          public weapons::IPushReceiver {
public:
    float armor = 0;
    std::optional<int> dealt;
    std::string damageSourceId;
    std::optional<float> pushForce;
    float pushForceFraction = 0;
    engine::Vec2 pushPoint{};

    bool IsEmptyHealthPoints() const override { return false; }
    int CurrentHealthPoints() const override { return 1000; }
    void ApplyDamage(const weapons::DamageData& damage) override {
        dealt = damage.clampedDamage;
        damageSourceId = damage.damageSourceId;
    }
    void ApplyFatalDamage() override {}
    float ArmorMultiplier() const override { return armor; }
    void RequestPush(float force, engine::Vec2 hitPoint, float fraction) override {
        pushForce = force;
        pushPoint = hitPoint;
        pushForceFraction = fraction;
    }
};

using TerrainObjectBlast = support::GameTest;

// A blast of 200 with a radius of 10 that leaves a quarter at its edge, at the origin; the hull is a circle
// of radius 1 whose nearest point to the blast lies one unit short of its centre. The damage is 200 * (1 -
// 0.75 * (distance / 10) ^ power), less the armour's share.
TEST_F(TerrainObjectBlast, FallsOffTowardsItsBorderThroughArmourAndPushesLessAtTheRim) {
    struct Case {
        const char* what;
        float hullX;
        float powerFactor;
        float armor;
        std::optional<int> damage;
        float pushFraction;
    } cases[] = {
        {"touching the centre", 1, 1, 0, 200, 1},
        {"four units off", 5, 1, 0, 200 - 60, 0.6f},
        {"four units off, squared fall-off", 5, 2, 0, 200 - 24, 0.6f},
        {"nearly at the border", 10.6f, 1, 0, 200 - 144, 0.04f},
        {"at the centre through a third of armour", 1, 1, 0.3f, 200 - 60, 1},
        {"beyond the radius", 12, 1, 0, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SceneObject& ship = engine::SceneObject::Create("Ship");
        auto& target = ship.AddComponent<BlastTarget>();
        target.armor = c.armor;
        engine::SceneObject& hull = Spawn(fmt::format(R"({{ "position": [{}, 0], "components": [
            {{ "type": "CircleCollider", "radius": 1 }}, {{ "type": "CollisionReporter2D" }} ] }})",
                                                      c.hullX));
        hull.RequireComponent<arena::CollisionReporter2D>().SetTarget(&ship);
        engine::SceneObject& mine = Spawn(fmt::format(R"({{ "components": [{{
            "type": "TerrainObjectDamageDealer", "damage": 200, "radius": 10, "borderPercent": 0.25,
            "powerFactor": {}, "pushForce": 40 }}] }})",
                                                      c.powerFactor));
        Step();

        mine.RequireComponent<TerrainObjectDamageDealer>().ApplyDamage();
        EXPECT_EQ(target.dealt, c.damage);
        if (c.damage) {
            EXPECT_EQ(target.damageSourceId, "mine");
            EXPECT_EQ(target.pushForce, 40.f);
            EXPECT_NEAR(target.pushForceFraction, c.pushFraction, 1e-5f);
            EXPECT_NEAR(target.pushPoint.x, c.hullX - 1, 1e-4f);
        } else {
            EXPECT_FALSE(target.pushForce);
        }
        mine.Destroy();
        hull.Destroy();
        ship.Destroy();
        Step();
    }
}

// Each hit's record names its dealer's id and shooter, with both amounts: a mine's blast counts as the
// aggressive environment, a prop's blow as the plain one.
TEST_F(TerrainObjectBlast, TheFactoriesRecordTheDealersIdShooterAndBothAmounts) {
    engine::SceneObject& object = engine::SceneObject::Create("Dealers");
    auto& mine = object.AddComponent<MineTerrainObjectShooter>();
    auto& prop = object.AddComponent<DynamicTerrainObjectShooter>();

    const weapons::DamageData blast = MineTerrainObjectDamageDataFactory(&mine).CreateDamageData(1, 250);
    EXPECT_EQ(blast.damageSourceId, "mine");
    EXPECT_EQ(blast.shooter.Get(), &mine);
    EXPECT_EQ(blast.shooter->GetActorType(), ActorType::AggressiveEnvironment);
    EXPECT_EQ(blast.clampedDamage, 1);
    EXPECT_EQ(blast.fullDamage, 250);
    EXPECT_FALSE(blast.IsShotDamage());

    const weapons::DamageData blow =
        DynamicTerrainObjectDamageDataFactory("log", &prop).CreateDamageData(3, 7);
    EXPECT_EQ(blow.damageSourceId, "log");
    EXPECT_EQ(blow.shooter->GetActorType(), ActorType::Environment);
    EXPECT_EQ(blow.clampedDamage, 3);
    EXPECT_EQ(blow.fullDamage, 7);
}

}  // namespace
}  // namespace game::objects
