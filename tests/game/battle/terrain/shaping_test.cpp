#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/level/color_scheme.h"
#include "game/battle/terrain/marks/pebbles.h"
#include "game/battle/terrain/motion/motion_resolver.h"
#include "game/battle/terrain/shaping/terrain_meshes.h"
#include "game/battle/terrain/spline_controller.h"
#include "game/battle/terrain/terrain_spline.h"
#include "terrain_test.h"

namespace game::terrain {
namespace {

using engine::Vec2;

TEST(TerrainMeshGenerators, GiveTwoVerticesAndSixIndicesASample) {
    const std::vector<Vec2> curve{{0, 0}, {1, 1}, {2.5f, 1}};
    TerrainSpline line(curve, 1);
    ASSERT_EQ(line.SplinePointsCount(), 3);
    TerrainMeshGenerator fill(line, 10, {20, 10});
    fill.GenerateMesh();
    const engine::Mesh& mesh = *fill.GeneratedMesh();
    ASSERT_EQ(mesh.vertices.size(), 6u);
    ASSERT_EQ(mesh.triangles.size(), 18u);
    EXPECT_EQ(std::vector<std::uint32_t>(mesh.triangles.begin(), mesh.triangles.begin() + 12),
              (std::vector<std::uint32_t>{0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5}));
    EXPECT_EQ(mesh.vertices[3].position, Vec2(1, -10)) << "the bottom lies the height below the first sample";
    EXPECT_EQ(mesh.vertices[2].uv, Vec2(1, 1) / Vec2(20, 10));
}

TEST(TerrainMeshGenerators, KeepTheBandsThicknessOnStraightGround) {
    const std::vector<Vec2> curve{{0, 0}, {3.5f, 0}};
    TerrainSpline line(curve, 1);
    SplineMeshGenerator band(line, 0.5f, 2);
    band.GenerateMesh();
    for (int i = 0; i < line.SplinePointsCount(); ++i) {
        EXPECT_NEAR(band.GeneratedMesh()->vertices[2 * i].position.y, 0.5f, 1e-5f);
        EXPECT_NEAR(band.GeneratedMesh()->vertices[2 * i + 1].position.y, -2, 1e-5f);
    }
}

class PebblesTest : public TerrainTest {};

TEST_F(PebblesTest, StrewPebblesUnderTheLineAndFollowACrater) {
    WriteContent("test/pebble.json", R"({
        "components": [
            { "type": "SplinePathManualResolver", "targetTransform": "." },
            { "type": "Pebble", "spriteRenderer": "Picture", "resolver": "." }
        ],
        "children": [{ "name": "Picture", "components": [{ "type": "SpriteRenderer" }] }]
    })");
    WriteContent("test/pebbles.json", R"({
        "components": [{ "type": "PebblesController", "pebbleTemplate": "test/pebble",
                         "pebbleSprites": ["ground/debris/soil"], "pebbleMinScale": 1, "pebbleMaxScale": 1 }]
    })");
    TerrainController& ground = Load("terrain/fields/high_island");
    TerrainSpline& line = ground.SplineModule().GetTerrainSpline();
    auto& pebbles = engine::Template<PebblesController>("test/pebbles").Instantiate();
    level::ColorScheme scheme;
    scheme.pebblesColor = engine::Color(1, 0, 0, 1);
    pebbles.Initialize(ground.GetMotionResolver(), line, terrainEvents, scheme);

    const std::vector<Pebble*> strewn = pebbles.Object().GetComponentsInChildren<Pebble>();
    // 10 % to 90 % of the line, 1.5 to 6 apart.
    const float stretch = 0.8f * line.TotalSplineDistance();
    EXPECT_GE(strewn.size(), static_cast<std::size_t>(stretch / 6));
    EXPECT_LE(strewn.size(), static_cast<std::size_t>(stretch / 1.5f) + 2);
    Pebble* onTop = nullptr;
    for (Pebble* pebble : strewn) {
        const Vec2 at = pebble->Object().Position2();
        ASSERT_NEAR(at.y, line.GetPositionOnSplineFromPositionX(at.x).y, 0.05f);
        if (!onTop || at.y > onTop->Object().Position2().y) {
            onTop = pebble;
        }
    }
    ASSERT_TRUE(onTop);
    const Vec2 before = onTop->Object().Position2();
    TerrainRefreshData dig(line.SplinePointsCount(), TerrainRefreshData::SourceType::Indent);
    for (int i = onTop->startIndex; i <= onTop->endIndex; ++i) {
        line.MovePoint(i, line.SplinePoints()[i].position.y - 2, dig);
    }
    ground.Refresh(dig);
    EXPECT_NEAR(onTop->Object().Position2().y, before.y - 2, 0.05f);
    pebbles.Deinitialize();
}

}  // namespace
}  // namespace game::terrain
