#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "game/battle/terrain/water/floating_object.h"
#include "game/battle/terrain/water/water_area.h"
#include "terrain_test.h"

namespace game::terrain {
namespace {

class WaterTest : public TerrainTest {
protected:
    WaterTest() {
        water = &engine::Template<WaterArea>("terrain/water").Instantiate();
        water->Initialize(flowEvents);
        hull = &Spawn(R"({ "position": [60, 12], "components": [
            { "type": "BoxCollider", "size": [3, 1], "isTrigger": true },
            { "type": "FloatingObject", "colliderRadius": 0.4 } ] })");
        floating = hull->GetComponent<FloatingObject>();
        floating->Initialize(*water, *hull, hull->RequireComponent<engine::BoxCollider>());
    }

    void Float(int updates) {
        for (int i = 0; i < updates; ++i) {
            Step();
            floating->CustomUpdate(1 / 60.f);
        }
    }

    engine::Ref<WaterArea> water;
    engine::Ref<engine::SceneObject> hull;
    engine::Ref<FloatingObject> floating;
};

TEST_F(WaterTest, ADroppedHullFallsOntoTheWavesAndRidesThem) {
    float lowest = hull->Position2().y;
    for (int i = 0; i < 600; ++i) {
        Float(1);
        lowest = std::min(lowest, hull->Position2().y);
    }
    EXPECT_LT(lowest, floating->TargetPosition()) << "it dips under before it settles";
    for (int i = 0; i < 120; ++i) {
        Float(1);
        ASSERT_NEAR(hull->Position2().y, floating->TargetPosition(), 0.3f);
    }
    EXPECT_NEAR(floating->TargetPosition(), 0, 0.6f) << "the sea rests at height 0";
}

TEST_F(WaterTest, APushLiftsItOffTheSurface) {
    Float(900);
    const float before = hull->Position2().y;
    floating->Push(0.5f);
    Float(1);
    EXPECT_NEAR(hull->Position2().y - before, 0.5f, 0.1f);
}

// The trigger follows the simulated heights of every column, then closes along the bottom of the strip.
TEST_F(WaterTest, TheWaterTriggerFollowsTheColumns) {
    water->AddWeaponImpact(10, 0.3f);
    Step(3);
    const engine::Outlines& paths = water->Object().RequireComponent<engine::PolygonCollider>().Paths();
    const std::vector<WaterColumn>& columns = water->ColumnData();
    ASSERT_EQ(paths.size(), 1u);
    ASSERT_EQ(paths[0].size(), columns.size() + 2);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        ASSERT_EQ(paths[0][i], engine::Vec2(columns[i].xPosition, columns[i].currentHeight)) << i;
    }
    const engine::Rect strip = water->WaterRect();
    EXPECT_EQ(paths[0][columns.size()], engine::Vec2(strip.x + strip.width / 2, strip.y - strip.height / 2));
    EXPECT_EQ(paths[0].back(), engine::Vec2(strip.x - strip.width / 2, strip.y - strip.height / 2));
}

}  // namespace
}  // namespace game::terrain
