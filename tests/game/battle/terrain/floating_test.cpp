/*
 * A trigger hull is dropped onto a water area, and its height is compared with the target that the
 * floating object reports. The fixture initializes the water before the hull's FloatingObject,
 * which takes it as an argument. Float then alternates a physics step with a manual update, so
 * both advance together.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "game/battle/terrain/water/floating_object.h"
#include "game/battle/terrain/water/water_area.h"
#include "terrain_test.h"

namespace game::terrain {
namespace {

class FloatingTest : public TerrainTest {
protected:
    FloatingTest() {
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
            // The floating object is advanced by hand, at 1/60 of a second for each step.
            floating->CustomUpdate(1 / 60.f);
        }
    }

    engine::Ref<WaterArea> water;
    engine::Ref<engine::SceneObject> hull;
    engine::Ref<FloatingObject> floating;
};

TEST_F(FloatingTest, ADroppedHullFallsOntoTheWavesAndRidesThem) {
    // Tracked at every update, because the dip is brief and the final height would not show it.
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

TEST_F(FloatingTest, APushLiftsItOffTheSurface) {
    // Fifteen seconds let the fall from height 12 die down, so the change measured next comes from
    // the push.
    Float(900);
    const float before = hull->Position2().y;
    floating->Push(0.5f);
    Float(1);
    EXPECT_NEAR(hull->Position2().y - before, 0.5f, 0.1f);
}

}  // namespace
}  // namespace game::terrain
