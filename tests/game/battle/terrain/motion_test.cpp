/*
 * Movers are driven along the surface line by hand-fed ticks of 1/60 of a second, and their
 * distance, speed and reports are checked. SplinePathMotion turns a distance on the line into a
 * position through the MotionResolver, and WaterMotion works on top of it for ships. The resolver
 * is also tested alone on a small hand-made line.
 */
#include <gtest/gtest.h>

#include "game/battle/terrain/motion/motion_resolver.h"
#include "game/battle/terrain/motion/path_motion.h"
#include "game/battle/terrain/terrain_spline.h"
#include "game/battle/terrain/water/water_motion.h"
#include "terrain_test.h"

namespace game::terrain {
namespace {

using engine::Vec2;

class GroundMotionTest : public TerrainTest {};

TEST_F(GroundMotionTest, AMoverReachesItsSpeedInHalfASecondAndStopsInAnother) {
    TerrainController& ground = Load("terrain/fields/open_sea");
    auto& mover = Spawn(R"({ "components": [{ "type": "SplinePathMotion", "targetTransform": "." }] })")
                      .RequireComponent<SplinePathMotion>();
    mover.Initialize(10, 0.25f, 0, ground.GetMotionResolver(), terrainEvents);
    mover.SetSpeedDirection(1);
    int reports = 0;
    terrainEvents.OnObjectMoved.Add(this,
                                    [&](engine::Vec3, float, const TerrainSmoothSettings&) { ++reports; });

    const float start = mover.SplinePosition();
    mover.Move();
    for (int tick = 0; tick < 30; ++tick) {
        mover.CustomUpdate(1 / 60.f);
    }
    // Rising evenly from 0 to 10 over 30 ticks averages 5 for half a second, which is 2.5 units;
    // braking covers the same stretch.
    EXPECT_NEAR(mover.SplinePosition() - start, 0.25f * 10, 0.1f);
    EXPECT_FLOAT_EQ(mover.CurrentSpeed(), 10);
    EXPECT_EQ(reports, 30);
    const float moving = mover.SplinePosition();
    mover.Brake();
    // Ten ticks more than the half second needed, so rounding cannot leave a remnant of speed.
    for (int tick = 0; tick < 40; ++tick) {
        mover.CustomUpdate(1 / 60.f);
    }
    EXPECT_EQ(mover.CurrentSpeed(), 0);
    EXPECT_NEAR(mover.SplinePosition() - moving, 0.25f * 10, 0.1f);
    const int reportsAtRest = reports;
    mover.CustomUpdate(1 / 60.f);
    EXPECT_EQ(reports, reportsAtRest) << "at rest it reports nothing";
    EXPECT_NEAR(mover.Object().Position2().x,
                ground.GetMotionResolver().ResolvePosition(mover.SplinePosition()).x, 1e-4f);
}

// A ship sails towards the sandbar until its bow would touch the ground, and complains once.
TEST_F(GroundMotionTest, AShipOnTheWaterStopsAtTheShore) {
    TerrainController& ground = Load("terrain/fields/open_sea");
    engine::SceneObject& ship = Spawn(R"({ "components": [
        { "type": "SplinePathMotion", "targetTransform": "." },
        { "type": "WaterMotion", "targetTransform": ".", "splinePathMotion": ".", "colliderRadius": 1.5 } ] })");
    // The path motion is initialized first, since WaterMotion refers to it on the same object.
    ship.RequireComponent<SplinePathMotion>().Initialize(8, 0.3f, 0, ground.GetMotionResolver(),
                                                         terrainEvents);
    auto& sailing = ship.RequireComponent<WaterMotion>();
    sailing.Initialize(8, {-60, 0});
    int stuck = 0;
    sailing.OnStuck.Add(this, [&] { ++stuck; });
    sailing.Move();
    // At speed 8 the 43 units to the shore take under 6 of these 10 seconds; the rest shows that
    // being stuck is not reported again.
    for (int tick = 0; tick < 600; ++tick) {
        sailing.CustomUpdate(1 / 60.f);
    }
    EXPECT_TRUE(sailing.IsStucked());
    EXPECT_EQ(stuck, 1);
    EXPECT_LT(ship.Position2().x, -17) << "the sandbar's shore lies at about x -17";
    EXPECT_GT(ship.Position2().x, -22);
}

TEST_F(GroundMotionTest, TheResolverTiltsWithTheGroundAndFindsWhereTheLineCrossesACircle) {
    // Flat, then rising at 45 degrees from x 10.
    const std::vector<Vec2> curve{{0, 0}, {10, 0}, {20, 10}};
    TerrainSpline line(curve, 0.5f);
    auto& resolver = engine::SceneObject::Create("Resolver").AddComponent<MotionResolver>();
    resolver.Initialize(line, {{10, 5, 0}, {20, 20, 100}});
    EXPECT_NEAR(resolver.ResolveRotation(line.GetDistanceFromPositionX(5)), 0, 1e-4f);
    EXPECT_NEAR(resolver.ResolveRotation(line.GetDistanceFromPositionX(15)), 45, 1e-3f);
    EXPECT_FLOAT_EQ(resolver.ClampPosition(-5), 0);

    const std::vector<services::MinMaxFloat> ranges = resolver.GetAffectedZoneRangesX({5, 0}, 2.2f);
    ASSERT_EQ(ranges.size(), 1u);
    // The circle spans x 2.8 to 7.2, but ranges end on samples, which lie 0.5 apart: the outermost
    // ones inside are 3 and 7.
    EXPECT_FLOAT_EQ(ranges[0].MinValue(), 3);
    EXPECT_FLOAT_EQ(ranges[0].MaxValue(), 7);
    // With a radius of 0.4 the circle holds sample 0 alone, as the next lies at 0.5.
    EXPECT_TRUE(resolver.GetAffectedZoneRangesX({0, 0}, 0.4f).empty()) << "sample 0 never opens a range";
    EXPECT_TRUE(resolver.GetAffectedZoneRangesX({20, 10}, 2).empty()) << "nor does one left open at the end";
}

}  // namespace
}  // namespace game::terrain
