/*
 * The surface line and the records of its changes are tested on lines of a few samples, where each
 * expected value can be worked out by hand. MovePoint changes a sample and writes its old and new
 * position to a TerrainRefreshData, which is built before its indices and bounds are read. From
 * such a record the delta grid finds the ground dug away. The remaining tests cover the circle
 * that decides where a crater moves a sample, and the level's bounds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/battle/terrain/shapes.h"
#include "game/battle/terrain/terrain_controller.h"
#include "game/battle/terrain/terrain_errors.h"
#include "game/battle/terrain/terrain_refresh_data.h"
#include "game/battle/terrain/terrain_spline.h"
#include "support/game/game_test.h"

namespace game::terrain {
namespace {

using engine::Vec2;

// Flat from x 0 to 4 at height 0, sampled every unit: five samples.
TerrainSpline FlatLine() {
    // The curve runs half a unit past the last sample, because sampling leaves out a remainder
    // shorter than the spacing.
    const std::vector<Vec2> curve{{0, 0}, {4.5f, 0}};
    return TerrainSpline(curve, 1);
}

TEST(TerrainSpline, AnswersForItsEndsBeyondThem) {
    TerrainSpline line = FlatLine();
    ASSERT_EQ(line.SplinePointsCount(), 5);
    EXPECT_FLOAT_EQ(line.TotalSplineDistance(), 4);
    EXPECT_EQ(line.GetPositionFromDistance(-3), Vec2(0, 0));
    EXPECT_EQ(line.GetPositionFromDistance(99), Vec2(4, 0));
    EXPECT_EQ(line.GetDistanceFromPositionX(-10), 0);
    EXPECT_EQ(line.GetDistanceFromPositionX(10), 4);
    // Distances beyond the ends still give two neighbouring samples, never one index twice or one
    // out of range.
    EXPECT_EQ(line.GetPointIndicesFromDistance(-1), std::make_pair(0, 1));
    EXPECT_EQ(line.GetPointIndicesFromDistance(99), std::make_pair(3, 4));
    EXPECT_EQ(line.GetNormalFromDistance(1.5f), Vec2(0, 1));
    // Nearest to the last sample: matched against the samples before it, and clamped to the line.
    EXPECT_FLOAT_EQ(line.GetNearestSplinePointDistance({6, 3}), 4);
    EXPECT_EQ(line.GetNearestSplineWorldPosition({2.25f, 3}), engine::Vec3(2.25f, 0, 0));
}

TEST(TerrainSpline, KeepsItsDistancesWhenSamplesMove) {
    TerrainSpline line = FlatLine();
    TerrainRefreshData change(line.SplinePointsCount(), TerrainRefreshData::SourceType::Indent);
    line.MovePoint(2, -3, change);
    // The segment from (1, 0) to (2, -3) is about 3.16 long, so measuring anew would give 4.16.
    // The distance stays 2, and positions stored as distances keep their place when the ground is
    // dug.
    EXPECT_FLOAT_EQ(line.GetDistanceFromPositionX(2), 2);
    EXPECT_EQ(line.GetPositionOnSplineFromPositionX(2), Vec2(2, -3));
}

TEST(TerrainSpline, FlattensOneSamplePeaksAndPitsBesideAChange) {
    TerrainSpline line = FlatLine();
    TerrainRefreshData empty(line.SplinePointsCount(), TerrainRefreshData::SourceType::Indent);
    // With no changed samples there is nothing to look beside, and the result is empty rather than
    // a record without points.
    EXPECT_FALSE(line.FixSplinePeaks(empty, TerrainRefreshData::SourceType::Indent).has_value());

    // A bump at sample 1, then a crater over samples 2 to 4 that leaves it standing alone at the rim.
    const std::vector<Vec2> curve{{0, 0}, {6.5f, 0}};
    TerrainSpline wide(curve, 1);
    // The bump goes into a record of its own, so sample 1 is not part of the change examined
    // below.
    TerrainRefreshData before(wide.SplinePointsCount(), TerrainRefreshData::SourceType::Other);
    wide.MovePoint(1, 1, before);
    TerrainRefreshData change(wide.SplinePointsCount(), TerrainRefreshData::SourceType::Indent);
    wide.MovePoint(2, -2, change);
    wide.MovePoint(3, -3, change);
    wide.MovePoint(4, -2, change);
    // The heights are now 0, 1, -2, -3, -2, 0, 0. Sample 1 stands above both neighbours, 0 and -2,
    // and comes down to 0.
    const std::optional<TerrainRefreshData> flattened =
        wide.FixSplinePeaks(change, TerrainRefreshData::SourceType::Indent);
    ASSERT_TRUE(flattened.has_value());
    EXPECT_EQ(wide.SplinePoints()[1].position.y, 0) << "down to the higher of its neighbours";
    change.Merge(flattened);
    change.Build();
    // Sample 1 is here only through the merge. The extended list adds one neighbour on each side,
    // 0 and 5.
    EXPECT_EQ(change.AffectedPointIndices(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(change.ExtendedPointIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(TerrainRefreshData, KeepsTheFirstOldPositionAndRefusesUnknownSamples) {
    TerrainRefreshData change(10, TerrainRefreshData::SourceType::Indent);
    change.AddControlPoint(4, {4, 5}, {4, 3});
    // Adding a sample again keeps the old height of 5 and replaces the new one, 3, with 1; the
    // update then makes it 0.
    change.AddControlPoint(4, {4, 3}, {4, 1});
    change.UpdateControlPoint(4, {4, 0});
    // Only a sample already added can be updated; sample 5 never was.
    EXPECT_THROW(change.UpdateControlPoint(5, {5, 0}), TerrainSplineException);
    change.Build();
    ASSERT_EQ(change.AffectedPointsCount(), 1);
    EXPECT_EQ(change.AffectedPoints()[0].oldPosition, Vec2(4, 5));
    EXPECT_EQ(change.AffectedPoints()[0].newPosition, Vec2(4, 0));
    // The bounds run from the final height, 0, to the first old height, 5, and so cover the whole
    // move.
    EXPECT_EQ(change.DeltaBounds().Min().y, 0);
    EXPECT_EQ(change.DeltaBounds().Max().y, 5);
}

// A crater 4 deep under five samples from x 0 to 4, on a grid of one unit without jitter or border: the
// region is x 0 to 4 and y -4 to 0, and the columns walk out from its middle, left then right.
class DeltaGrid : public support::GameTest {};

TEST_F(DeltaGrid, SamplesAndDrawsTheSameColumnsOfADugOutRegion) {
    TerrainRefreshData crater(5, TerrainRefreshData::SourceType::Indent);
    for (int i = 0; i < 5; ++i) {
        crater.AddControlPoint(i, {static_cast<float>(i), 0}, {static_cast<float>(i), -4});
    }
    crater.Build();
    const std::vector<Vec2> points =
        TerrainDeltaGridGenerator::CalculateDeltaGridPoints(crater, Vec2(0), Vec2(1), Vec2(0));
    std::vector<TerrainDeltaGridGenerator::DeltaGridColumn> grid;
    engine::Bounds region;
    TerrainDeltaGridGenerator::CalculateDeltaGrid(crater, Vec2(0), Vec2(1), grid, region);
    EXPECT_EQ(region.Min(), engine::Vec3(0, -4, 0));
    EXPECT_EQ(region.Max(), engine::Vec3(4, 0, 0));
    ASSERT_EQ(grid.size(), 4u);
    ASSERT_EQ(points.size(), 16u) << "rows -4 to -1 in each column";
    // Around the middle at x 2 the order is 1, 2, 0, 3; the region's right edge at x 4 gets no
    // column.
    const float columnXs[] = {1, 2, 0, 3};
    for (std::size_t c = 0; c < 4; ++c) {
        EXPECT_EQ(grid[c].from, Vec2(columnXs[c], -4));
        EXPECT_EQ(grid[c].to, Vec2(columnXs[c], -1));
        for (std::size_t row = 0; row < 4; ++row) {
            // Points come column by column, from the bottom up: point 5 is row 1 of the second
            // column, at (2, -3).
            EXPECT_EQ(points[c * 4 + row], Vec2(columnXs[c], -4 + static_cast<float>(row)));
        }
    }

    // The grid still holds four columns from the call above, so finding it empty shows that the
    // output is cleared. The border of 1 is shared between both sides, 0.5 each.
    TerrainDeltaGridGenerator::CalculateDeltaGrid(crater, Vec2(1), Vec2(0.005f, 1), grid, region);
    EXPECT_TRUE(grid.empty()) << "a grid too fine to draw";
    EXPECT_EQ(region.Max(), engine::Vec3(4.5f, 0.5f, 0)) << "the region is grown all the same";

    TerrainRefreshData mound(5, TerrainRefreshData::SourceType::Indent);
    // Here the new height, 3, is above the old one, 0.
    mound.AddControlPoint(2, {2, 0}, {2, 3});
    mound.Build();
    TerrainDeltaGridGenerator::CalculateDeltaGrid(mound, Vec2(0), Vec2(1), grid, region);
    EXPECT_TRUE(grid.empty()) << "where the ground rose nothing lies between the new ground and the old";
}

class CraterShapeTest : public support::GameTest {};

// A crater of radius 3 whose centre stands 1 above flat ground.
TEST_F(CraterShapeTest, TakesTheColumnAboveTheLowerHalfCircle) {
    engine::SceneObject& object = engine::SceneObject::Create("Indent");
    object.SetPosition(Vec2(10, 1));
    auto& indent = object.AddComponent<CircleIndentInternalSettings>();
    indent.SetRadius(3);
    struct Case {
        Vec2 sample;
        bool contained;
        float movedTo;
    };
    // The lower half-circle lies at 1 - sqrt(9 - dx * dx). At x 12 that is about -1.24, under the
    // sample, which moves down to it. At x 12.9 it is about 0.23, above a sample at 0 but below
    // one at 2.
    const Case cases[] = {
        {{10, 0}, true, -2},    {{12, 0}, true, 1 - std::sqrt(5.f)},
        {{12.9f, 0}, false, 0},  // Beyond the square root of 8.
        {{12.9f, 2}, true, 0},   // Above the centre, the whole column counts.
        {{13.1f, 2}, false, 0}, {{7, 0}, false, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << each.sample.x << ", " << each.sample.y);
        ASSERT_EQ(indent.ContainsPoint(each.sample, false), each.contained);
        // Samples outside the shape, or above its centre, are checked for containment only; their
        // movedTo is a filler.
        if (each.contained && each.sample.y < 1) {
            EXPECT_NEAR(indent.ChangeVerticalPosition(each.sample, false).y, each.movedTo, 1e-5f);
        }
    }
    EXPECT_TRUE(indent.ContainsPoint({10, 3}, true)) << "a mound takes the column below its upper half";
    // A mound lifts the sample to the upper half-circle, at 1 + 3.
    EXPECT_NEAR(indent.ChangeVerticalPosition({10, 0}, true).y, 4, 1e-5f);
    // A negative scale is refused with an exception, while a negative radius is quietly raised to
    // 0.
    EXPECT_THROW(indent.SetScale(-1, 1), IndentException);
    indent.SetRadius(-2);
    EXPECT_EQ(indent.Radius(), 0);
}

TEST(TerrainBoundsHolder, NarrowsTheMotionAndWeaponRectangles) {
    const engine::Bounds level{{5, 10, 0}, {100, 40, 100}};
    const TerrainBoundsHolder holder(level, 2, 0);
    // The margin of 2 comes off both sides, 100 - 2 * 2, and only in width. The weapon margin is
    // 0, so that rectangle equals the level.
    EXPECT_EQ(holder.motionBounds.size, engine::Vec3(96, 40, 100));
    EXPECT_EQ(holder.motionBounds.center, level.center);
    EXPECT_EQ(holder.weaponBounds, level);
    EXPECT_EQ(holder.destructibleTerrainBounds, level);
}

}  // namespace
}  // namespace game::terrain
