#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "game/battle/terrain/water/floating_object.h"
#include "game/battle/terrain/water/water_area.h"
#include "game/battle/terrain/water/water_settings.h"
#include "game/battle/terrain/water/waves_generator.h"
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

// The sea's mesh fills its strip from the waves down, without gap or overlap however it is cut into
// triangles, and the sheen drawn from it stays a band from the waves up to the bottom moved by its offset.
// The steps leave both meshes behind the waves until a picture is taken.
TEST_F(WaterTest, TheSeaFillsItsStripAndTheSheenHugsTheWaves) {
    water->AddWeaponImpact(10, 0.3f);
    Step(3);
    engine::Global<engine::Graphics>().Capture();
    const engine::Mesh& sea = *water->GetSharedMesh();
    const std::vector<WaterColumn>& columns = water->ColumnData();
    const engine::Rect strip = water->WaterRect();
    const float bottom = strip.y - strip.height / 2;
    const auto area = [](const engine::Mesh& mesh) {
        double total = 0;
        for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
            const engine::Vec2 a = mesh.vertices[mesh.triangles[i]].position;
            const engine::Vec2 b = mesh.vertices[mesh.triangles[i + 1]].position;
            const engine::Vec2 c = mesh.vertices[mesh.triangles[i + 2]].position;
            total += std::abs(double((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y))) / 2;
        }
        return total;
    };
    double underWaves = 0;
    for (std::size_t i = 1; i < columns.size(); ++i) {
        const WaterColumn& left = columns[i - 1];
        const WaterColumn& right = columns[i];
        underWaves += double(right.xPosition - left.xPosition) *
                      ((left.interpolatedHeight + right.interpolatedHeight) / 2 - bottom);
    }
    EXPECT_NEAR(area(sea), underWaves, underWaves * 1e-5);

    const auto* sheen =
        water->Object().Find("Sheen")->RequireComponent<engine::MeshRenderer>().GetMesh().get();
    ASSERT_NE(sheen, nullptr);
    const float sheenFoot = bottom + 41.22f;  // The offset of content/terrain/water.json.
    for (std::size_t i = 0; i < sheen->vertices.size(); ++i) {
        const float y = sheen->vertices[i].position.y;
        ASSERT_TRUE((y == sea.vertices[i].position.y && y > 0) || std::abs(y - sheenFoot) < 1e-4f)
            << i << ": " << y;
    }
    double betweenWavesAndFoot = 0;
    for (std::size_t i = 1; i < columns.size(); ++i) {
        betweenWavesAndFoot +=
            double(columns[i].xPosition - columns[i - 1].xPosition) *
            std::abs(sheenFoot - (columns[i - 1].interpolatedHeight + columns[i].interpolatedHeight) / 2);
    }
    EXPECT_LT(area(*sheen), betweenWavesAndFoot * 1.05 + 1);
}

// The row is what the water ticks with; a battle's log stays the same only if it gives each place the very
// float that the pattern gives it alone, a still wave in the middle and its kept terms included.
// Three slots at a fifth, a half and four fifths of the strip, a press every frame: in three frames each slot
// is pressed once, pushing its columns down, and nothing between them moves.
TEST_F(TerrainTest, TheWavesGeneratorPressesEachSlotOnceInACycle) {
    WriteContent("test/stirred_water.json", R"({ "extends": "terrain/water", "components": [{
        "type": "WavesGenerator", "affectionDelay": 0, "affectorsCount": 3, "firstAffectorPos": 0.2,
        "distanceBetweenAffectors": 0.3, "waveArm": 2, "taskDuration": 1 }] })");
    auto& water = engine::Template<WaterArea>("test/stirred_water").Instantiate();
    auto& generator = *water.Object().GetComponent<WavesGenerator>();
    Step();
    const auto velocities = [&] {
        std::vector<float> each;
        for (const WaterColumn& column : water.ColumnData()) {
            each.push_back(column.velocity);
        }
        return each;
    };
    const std::vector<float> before = velocities();
    for (int frame = 0; frame < 3; ++frame) {
        generator.CustomUpdate();
    }
    const std::vector<float> after = velocities();
    const auto n = static_cast<float>(before.size());
    for (const float share : {0.2f, 0.5f, 0.8f}) {
        const auto slot = static_cast<std::size_t>(share * n);
        EXPECT_LT(after[slot], before[slot]) << share;
    }
    const auto between = static_cast<std::size_t>(0.35f * n);
    EXPECT_EQ(after[between], before[between]);
}

TEST(WaterSurfaceTest, ARowOfHeightsIsTheSameToTheBitAsEachPlaceAlone) {
    SinWaterSurface surface;
    surface.timeSpeed = 1.3f;
    surface.waves = {{0.075f, 0.8f, 1.5f, 0}, {1, 0.0001f, 0, 15708}, {0.04f, 1.9f, -0.9f, 0.3f}};
    const std::vector<float> xs{-33.1f, -0.4f, 0, 2.25f, 17.9f, 61.7f};
    std::vector<float> heights(xs.size());
    std::vector<float> still;
    for (const float time : {0.f, 0.0166f, 7.5f, 412.3f}) {
        surface.CalculateHeights(xs, time, heights, still);
        for (size_t i = 0; i < xs.size(); ++i) {
            EXPECT_EQ(heights[i], surface.CalculateHeight(xs[i], time)) << xs[i] << " at " << time;
        }
    }
    EXPECT_EQ(still.size(), xs.size());

    surface.waves[1].speed = 0.2f;  // The caller empties `still` when the pattern changes.
    still.clear();
    surface.CalculateHeights(xs, 3, heights, still);
    EXPECT_EQ(heights[4], surface.CalculateHeight(xs[4], 3));
    EXPECT_TRUE(still.empty());
}

}  // namespace
}  // namespace game::terrain
