/*
 * What is built from the surface line is checked here: the fill and band meshes, the rows of
 * colliders, the smoothing under landing objects and the pebbles. Short hand-made lines keep the
 * expected vertices and indices easy to work out. Changes follow one order: MovePoint alters the
 * line and notes the move in a TerrainRefreshData, then the dependent part is told to refresh. The
 * pebble test does the same on a loaded field, through the terrain controller.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/arena/color_scheme.h"
#include "game/battle/terrain/marks/pebbles.h"
#include "game/battle/terrain/motion/motion_resolver.h"
#include "game/battle/terrain/shaping/terrain_meshes.h"
#include "game/battle/terrain/shaping/terrain_smoother.h"
#include "game/battle/terrain/spline_controller.h"
#include "game/battle/terrain/terrain_spline.h"
#include "terrain_test.h"

namespace game::terrain {
namespace {

using engine::Vec2;

TEST(TerrainMeshGenerators, GiveTwoVerticesAndSixIndicesASample) {
    const std::vector<Vec2> curve{{0, 0}, {1, 1}, {2.5f, 1}};
    TerrainSpline line(curve, 1);
    // Samples lie at x 0, 1 and 2; the curve's end at 2.5 falls between samples and is left out.
    ASSERT_EQ(line.SplinePointsCount(), 3);
    TerrainMeshGenerator fill(line, 10, {20, 10});
    fill.GenerateMesh();
    const engine::Mesh& mesh = *fill.GeneratedMesh();
    ASSERT_EQ(mesh.vertices.size(), 6u);
    ASSERT_EQ(mesh.triangles.size(), 18u);
    // Even vertices run along the top and odd ones along the bottom. Samples 0 and 1 give the quad
    // 0, 2, 1 and 1, 2, 3; the next quad adds 2 to each index. Three samples have only two gaps,
    // so just the first 12 of the 18 indices are compared.
    EXPECT_EQ(std::vector<std::uint32_t>(mesh.triangles.begin(), mesh.triangles.begin() + 12),
              (std::vector<std::uint32_t>{0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5}));
    // The bottom is flat: sample 1 stands at height 1, yet its lower vertex is at 0 - 10 and not
    // at 1 - 10.
    EXPECT_EQ(mesh.vertices[3].position, Vec2(1, -10)) << "the bottom lies the height below the first sample";
    // Texture coordinates are the position divided by the texture's size, here 0.05 and 0.1.
    EXPECT_EQ(mesh.vertices[2].uv, Vec2(1, 1) / Vec2(20, 10));
}

TEST(TerrainMeshGenerators, KeepTheBandsThicknessOnStraightGround) {
    const std::vector<Vec2> curve{{0, 0}, {3.5f, 0}};
    TerrainSpline line(curve, 1);
    SplineMeshGenerator band(line, 0.5f, 2);
    band.GenerateMesh();
    for (int i = 0; i < line.SplinePointsCount(); ++i) {
        // The upper edge lies 0.5 above the line and the lower edge 2 below it, in the same even
        // and odd order as the fill.
        EXPECT_NEAR(band.GeneratedMesh()->vertices[2 * i].position.y, 0.5f, 1e-5f);
        EXPECT_NEAR(band.GeneratedMesh()->vertices[2 * i + 1].position.y, -2, 1e-5f);
    }
}

class TerrainCollidersTest : public TerrainTest {};

TEST_F(TerrainCollidersTest, CoverTheGroundInRowsThatShareASampleAndFollowTheirOwnSamples) {
    const std::vector<Vec2> curve{{0, 2}, {30, 2}};
    TerrainSpline line(curve, 0.25f);
    ASSERT_EQ(line.SplinePointsCount(), 120);
    engine::SceneObject& parent = engine::SceneObject::Create("Colliders");
    WriteContent("test/collider.json", R"({ "components": [{ "type": "PolygonCollider" }] })");
    // Colliders are 20 wide and reach 10 below the line, so at 0.25 a sample one spans 80 segments
    // and its bottom lies at 2 - 10 = -8.
    TerrainCollidersGenerator row(engine::Template<engine::PolygonCollider>("test/collider"), line, 10, 20,
                                  parent);
    row.InitializeAllColliders();
    const std::vector<engine::PolygonCollider*> colliders =
        parent.GetComponentsInChildren<engine::PolygonCollider>();
    // The 120 samples make 119 segments: 80 for the first collider and 39 for the second.
    ASSERT_EQ(colliders.size(), 2u) << "80 segments each, the last one takes what remains";
    const engine::Outline& first = colliders[0]->Paths().at(0);
    ASSERT_EQ(first.size(), 81u + 2);
    EXPECT_EQ(first[80], line.SplinePoints()[80].position) << "shared with the next collider";
    // The outline follows the samples from left to right, then closes along the bottom from right
    // to left.
    EXPECT_EQ(first[81], Vec2(20, -8));
    EXPECT_EQ(first[82], Vec2(0, -8));
    EXPECT_EQ(colliders[1]->Paths().at(0).front(), line.SplinePoints()[80].position);
    // Samples 80 to 119 are 40 points, plus the two bottom corners.
    EXPECT_EQ(colliders[1]->Paths().at(0).size(), 40u + 2);

    TerrainRefreshData dig(line.SplinePointsCount(), TerrainRefreshData::SourceType::Indent);
    line.MovePoint(100, -3, dig);
    line.MovePoint(101, -3, dig);
    const std::vector<int> moved{100, 101};
    row.RefreshColliders(moved);
    // The second collider starts at sample 80, so samples 100 and 101 are its points 20 and 21.
    EXPECT_EQ(colliders[1]->Paths().at(0)[20].y, -3);
    EXPECT_EQ(colliders[1]->Paths().at(0)[21].y, -3);
}

class TerrainSmootherTest : public TerrainTest {};

TEST_F(TerrainSmootherTest, CutsANarrowSpikeUnderALandingObjectStandingAboveItsFoot) {
    const std::vector<Vec2> curve{{0, 0}, {20, 0}};
    TerrainSpline line(curve, 0.25f);
    // MovePoint needs a record to write to; this one only serves to build the spike and is never
    // passed on.
    TerrainRefreshData build(line.SplinePointsCount(), TerrainRefreshData::SourceType::Indent);
    line.MovePoint(40, 5, build);  // x 10 and 10.25: a spike two samples wide
    line.MovePoint(41, 5, build);
    auto& smoother = engine::SceneObject::Create("Smoother").AddComponent<TerrainSmoother>();
    std::vector<TerrainRefreshData::SourceType> refreshes;
    smoother.Initialize(terrainEvents, line,
                        [&refreshes](TerrainRefreshData& record) { refreshes.push_back(record.Source()); });

    TerrainSmoothSettings cutOnly;
    cutOnly.terrainSmoothFactor = 0;  // The spread smoothing moves nothing.
    cutOnly.enableSmoothing = false;
    // The landing at x 10.1 falls between the spike's two samples, at 10 and 10.25.
    terrainEvents.OnObjectLanded.Raise({10.1f, 6, 0}, cutOnly);
    EXPECT_TRUE(refreshes.empty()) << "smoothing is off for this object";

    cutOnly.enableSmoothing = true;
    terrainEvents.OnObjectLanded.Raise({10.1f, -1, 0}, cutOnly);
    EXPECT_EQ(line.SplinePoints()[40].position.y, 5) << "below the spike's foot, nothing is cut";
    // At 0.5 the object stands above the foot at height 0 but well under the tip at 5, so the
    // spike is cut.
    terrainEvents.OnObjectLanded.Raise({10.1f, 0.5f, 0}, cutOnly);
    EXPECT_LE(line.SplinePoints()[40].position.y, 2);
    EXPECT_LE(line.SplinePoints()[41].position.y, 2);
    EXPECT_GT(line.SplinePoints()[41].position.y, 0) << "cut to its foot and the added height, then smoothed";
    // The total covers the two landings with smoothing on; the one with it off added none.
    EXPECT_EQ(refreshes, std::vector(2, TerrainRefreshData::SourceType::TerrainSmoother));
    // Done while line and refreshes still exist, because the callback holds a reference to the
    // latter.
    smoother.Deinitialize();
}

class PebblesTest : public TerrainTest {};

TEST_F(PebblesTest, StrewPebblesUnderTheLineAndFollowACrater) {
    // The pebble and its resolver share one object, while the sprite sits on a child named
    // Picture, which the Pebble finds by that name.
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
    arena::ColorScheme scheme;
    scheme.pebblesColor = engine::Color(1, 0, 0, 1);
    pebbles.Initialize(ground.GetMotionResolver(), line, terrainEvents, scheme);

    const std::vector<Pebble*> strewn = pebbles.Object().GetComponentsInChildren<Pebble>();
    // 10 % to 90 % of the line, 1.5 to 6 apart.
    const float stretch = 0.8f * line.TotalSplineDistance();
    // The widest gaps give the fewest pebbles and the narrowest the most; the extra 2 allow for
    // the ends of the stretch.
    EXPECT_GE(strewn.size(), static_cast<std::size_t>(stretch / 6));
    EXPECT_LE(strewn.size(), static_cast<std::size_t>(stretch / 1.5f) + 2);
    Pebble* onTop = nullptr;
    for (Pebble* pebble : strewn) {
        const Vec2 at = pebble->Object().Position2();
        // Holds for every pebble before the dig, so the later drop is measured from a sound start.
        ASSERT_NEAR(at.y, line.GetPositionOnSplineFromPositionX(at.x).y, 0.05f);
        if (!onTop || at.y > onTop->Object().Position2().y) {
            onTop = pebble;
        }
    }
    ASSERT_TRUE(onTop);
    const Vec2 before = onTop->Object().Position2();
    TerrainRefreshData dig(line.SplinePointsCount(), TerrainRefreshData::SourceType::Indent);
    // All samples from startIndex to endIndex sink by the same 2, so the ground under the pebble
    // keeps its slope and the pebble should drop by exactly that much.
    for (int i = onTop->startIndex; i <= onTop->endIndex; ++i) {
        line.MovePoint(i, line.SplinePoints()[i].position.y - 2, dig);
    }
    // Moving the samples alone does not tell the pebbles; the refresh passes the record on to
    // them.
    ground.Refresh(dig);
    EXPECT_NEAR(onTop->Object().Position2().y, before.y - 2, 0.05f);
    pebbles.Deinitialize();
}

}  // namespace
}  // namespace game::terrain
