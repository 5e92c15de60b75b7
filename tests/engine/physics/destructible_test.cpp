#include "engine/physics/destructible.h"

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape.h"
#include "support/engine_test.h"

namespace engine {
namespace {

class DestructibleGround : public support::EngineTest {
protected:
    // 60 by 20 around (100, 0), authored clockwise.
    Destructible& ground = Spawn(R"({ "position": [100, 0], "components": [
        { "type": "Destructible", "shape": [[[-30, -10], [-30, 10], [30, 10], [30, -10]]] }] })")
                               .RequireComponent<Destructible>();
};

TEST_F(DestructibleGround, GetsHolesSplitsAndVanishes) {
    int modifications = 0;
    ground.OnModified.Add(this, [&] { ++modifications; });
    EXPECT_FALSE(ground.Cut(outlines::Circle({134, 14}, 5)));

    EXPECT_TRUE(ground.Cut(outlines::Circle({100, 0}, 5)));
    ASSERT_EQ(ground.Area().size(), 2u);
    EXPECT_NEAR(outlines::SignedArea(ground.Area()[0]), 1200, 0.1f);
    EXPECT_NEAR(outlines::SignedArea(ground.Area()[1]), -25 * Pi, 1);

    ground.Cut(outlines::Circle({100, 0}, 12));
    ASSERT_EQ(ground.Area().size(), 2u);
    EXPECT_GT(outlines::SignedArea(ground.Area()[0]), 0);
    EXPECT_GT(outlines::SignedArea(ground.Area()[1]), 0);

    ground.Cut({{0, -20}, {200, -20}, {200, 9.95f}, {0, 9.95f}});  // Leaves only slivers.
    EXPECT_THAT(ground.Area(), testing::IsEmpty());
    EXPECT_EQ(modifications, 3);
}

TEST_F(DestructibleGround, StartsWithItsAuthoredCratersCutOut) {
    // Scaled by 2: the craters are in its own space, so one at (10, 5) of radius 3 bites half a disc out of
    // the top edge at (120, 10) and one at (-20, 0) makes a hole of radius 6.
    Destructible& struck =
        Spawn(R"({ "position": [100, 0], "scale": 2, "components": [{ "type": "Destructible",
        "shape": [[[-30, -5], [30, -5], [30, 5], [-30, 5]]], "craters": [[10, 5, 3], [-20, 0, 1.5], [90, 0, 2]] }] })")
            .RequireComponent<Destructible>();
    int modifications = 0;
    struck.OnModified.Add(this, [&] { ++modifications; });
    Step();
    EXPECT_EQ(modifications, 2) << "the crater beside it misses";
    EXPECT_NEAR(outlines::Area(struck.Area()), 600 - 4.5f * Pi - 2.25f * Pi, 0.5f)
        << "circles are cut as polygons";
    const Shape left = Shape::Area(struck.WorldArea());
    EXPECT_FALSE(left.Overlaps(Shape::Circle({120, 9}, 1)));
    EXPECT_FALSE(left.Overlaps(Shape::Circle({60, 0}, 2.5f)));
    EXPECT_TRUE(left.Overlaps(Shape::Circle({100, 0}, 0)));
    Step();
    EXPECT_EQ(modifications, 2) << "cut once, not every step";
}

TEST_F(DestructibleGround, StaysSoundThroughFiveHundredCratersWithBodiesOnIt) {
    auto& collider = ground.Object().AddComponent<PolygonCollider>();
    for (int i = 0; i < 500; ++i) {
        const Vec2 centre{Random().Range(70.f, 130.f), Random().Range(-10.f, 10.f)};
        const float before = outlines::Area(ground.Area());
        ground.Cut(outlines::Circle(centre, Random().Range(0.5f, 1.6f)));
        collider.SetPaths(outlines::Subdivide(ground.Area(), 0.5f));
        if (i % 25 == 0) {
            Spawn(R"({ "components": [{ "type": "BoxCollider" }, { "type": "RigidBody" }] })")
                .SetPosition(centre);
        }
        Step();

        ASSERT_LE(outlines::Area(ground.Area()), before + 0.5f);
        ASSERT_FALSE(collider.WorldShape().Overlaps(Shape::Circle(centre, 0.3f)));
        if (i % 50 == 0) {
            const std::vector<Vec2> corners = outlines::Triangulate(ground.Area());
            float covered = 0;
            for (size_t c = 0; c < corners.size(); c += 3) {
                covered += outlines::SignedArea({corners[c], corners[c + 1], corners[c + 2]});
            }
            ASSERT_NEAR(covered, outlines::Area(ground.Area()), 0.5f);
        }
    }
}

}  // namespace
}  // namespace engine
