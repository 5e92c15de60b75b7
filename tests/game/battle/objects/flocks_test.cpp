/*
 * Checks the two calculations behind the flocks: the fixed fan of view directions, and the
 * neighbour sums that ComputeFlockmates writes back into the boids it is given.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/battle/objects/flocks/boids.h"
#include "support/game/game_test.h"

namespace game::objects {
namespace {

class BoidViewDirections : public support::GameTest {};

TEST_F(BoidViewDirections, StartStraightAheadAndSpiralOutward) {
    const auto& directions = BoidHelper::Directions();
    EXPECT_FLOAT_EQ(directions[0].z, 1);
    EXPECT_NEAR(directions[0].x, 0, 1e-6);
    // Unit length lets a direction be scaled by a distance as it stands.
    for (const engine::Vec3& direction : directions) {
        EXPECT_NEAR(
            std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z), 1,
            1e-5);
    }
    EXPECT_LT(directions[299].z, -0.99f) << "the last points back";
}

TEST(BoidNeighbourSearch, CountsOnlyThoseInViewAndPushesAwayFromTheNearest) {
    std::vector<BoidData> boids(3);
    boids[0] = {.position = {0, 0}, .direction = {1, 0}};
    boids[1] = {.position = {0.5f, 0}, .direction = {0, 1}};
    boids[2] = {.position = {10, 0}, .direction = {-1, 0}};
    // With a view radius of 2.5, boids 0 and 1 see each other at 0.5, while boid 2 at 10 sees
    // nobody. Boid 0's heading and centre come from its neighbour alone, without itself.
    ComputeFlockmates(boids, 2.5f, 1);

    EXPECT_EQ(boids[0].numFlockmates, 1);
    EXPECT_EQ(boids[0].flockHeading, engine::Vec2(0, 1));
    EXPECT_EQ(boids[0].flockCentre, engine::Vec2(0.5f, 0));
    EXPECT_LT(boids[0].avoidanceHeading.x, 0) << "away from its close neighbour";
    EXPECT_EQ(boids[2].numFlockmates, 0);
    EXPECT_EQ(boids[2].avoidanceHeading, engine::Vec2(0));
    EXPECT_EQ(boids[1].position, engine::Vec2(0.5f, 0)) << "positions are left alone";
}

}  // namespace
}  // namespace game::objects
