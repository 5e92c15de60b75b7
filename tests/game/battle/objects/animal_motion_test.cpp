#include <gtest/gtest.h>

#include <utility>

#include "engine/core/random.h"
#include "game/battle/objects/animal.h"
#include "game/battle/terrain/motion/terrain_motion.h"
#include "support/game/game_test.h"

namespace game::objects {
namespace {

// An animal standing still at a distance along its ground.
class Standing final : public terrain::ITerrainMotion {
public:
    explicit Standing(float distance) : distance(distance) {}

    float SplinePosition() const override { return distance; }
    engine::Vec2 ChunkPosition() const override { return {}; }
    float Speed() const override { return 0; }
    void SetNearestSplinePosition() override {}
    float GetDistanceOnChunk() const override { return distance; }

private:
    float distance;
};

using AnimalMotion = support::GameTest;

// With the draw fixed at 0.75, the right end lies at 75 and the left at 25 of a ground of 100. An end
// already passed keeps the animal where it is; a closed side is taken only when the other is closed too.
TEST_F(AnimalMotion, AWaypointLiesTowardsTheWantedSideUnlessDangerClosesIt) {
    const services::MinMaxFloat draw{0.75f, 0.75f};
    const DirectionsWithoutHazards free;
    const DirectionsWithoutHazards leftClosed{false, true};
    const DirectionsWithoutHazards bothClosed{false, false};
    const struct {
        float standing;
        DirectionsWithoutHazards directions;
        engine::Vec2 hazard;
        float walk;
        float runLeft;
    } cases[] = {
        {10, free, {}, 75, 10},               // Near the start it walks right; running left it stays.
        {90, free, {}, 25, 25},               // Near the end it walks left.
        {90, leftClosed, {-3, 0}, 90, 90},    // Danger on the left: right, which it has passed already.
        {90, leftClosed, {3, 0}, 25, 25},     // The nearest danger lies right, so the left stays open.
        {40, bothClosed, {0.5f, 0}, 25, 25},  // Dangers both ways, the nearest right: only left is open.
    };
    for (const auto& row : cases) {
        const Standing motion(row.standing);
        const AnimalMotionHelper helper(motion);
        EXPECT_FLOAT_EQ(helper.GetRandomWaypoint(0, 100, draw, row.directions, row.hazard), row.walk)
            << row.standing;
        EXPECT_FLOAT_EQ(helper.GetRandomWaypoint(0, 100, draw, row.directions, row.hazard, -1), row.runLeft)
            << row.standing;
    }

    // A ground without length leaves one place to go, and draws nothing for it.
    const Standing motion(0);
    const AnimalMotionHelper helper(motion);
    engine::RandomSource before = engine::Random();
    EXPECT_EQ(helper.GetRandomWaypoint(5, 5, draw, free, {}), 5);
    EXPECT_EQ(engine::Random().NextBits(), before.NextBits());
    EXPECT_EQ(helper.GetAvailableMotionInterval(2, 9), std::make_pair(2.f, 9.f));
}

}  // namespace
}  // namespace game::objects
