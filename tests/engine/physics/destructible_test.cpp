/*
 * Cuts shapes out of a block of ground and checks the area that is left, the collider made from
 * it, its triangles and what is drawn. Cuts are given in world space, while Area returns outlines
 * in the object's own space, with outer outlines of positive area and holes of negative. Most
 * checks compare sums of areas, which show material lost, gained or covered twice. Later tests
 * take the same outlines through Triangulate and Fatten and on to the draw list.
 */
#include "engine/physics/destructible.h"

#include <cmath>
#include <map>

#include "engine/core/random.h"
#include "engine/physics/outline.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape.h"
#include "engine/render/draw_list.h"
#include "support/engine_test.h"

namespace engine {
namespace {

// The block is spawned anew for each test, so cuts do not carry over from one to the next.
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
    // The block's corner (130, 10) is about 5.66 from this centre, just beyond the radius of 5,
    // although the bounding boxes overlap. A miss returns false and raises no event.
    EXPECT_FALSE(ground.Cut(outlines::Circle({134, 14}, 5)));

    EXPECT_TRUE(ground.Cut(outlines::Circle({100, 0}, 5)));
    ASSERT_EQ(ground.Area().size(), 2u);
    // 60 * 20 = 1200, and positive although the shape was authored clockwise. The hole that
    // follows it is negative.
    EXPECT_NEAR(outlines::SignedArea(ground.Area()[0]), 1200, 0.1f);
    EXPECT_NEAR(outlines::SignedArea(ground.Area()[1]), -25 * Pi, 1);

    // A radius of 12 is more than half the height of 20, so this cuts right through: two outer
    // pieces and no hole.
    ground.Cut(outlines::Circle({100, 0}, 12));
    ASSERT_EQ(ground.Area().size(), 2u);
    EXPECT_GT(outlines::SignedArea(ground.Area()[0]), 0);
    EXPECT_GT(outlines::SignedArea(ground.Area()[1]), 0);

    ground.Cut({{0, -20}, {200, -20}, {200, 9.95f}, {0, 9.95f}});  // Leaves only slivers.
    EXPECT_THAT(ground.Area(), testing::IsEmpty());
    // The miss is not counted, but the cut that removed the last of the ground is.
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
    // Added before the first step, which is when the authored craters are cut.
    struck.OnModified.Add(this, [&] { ++modifications; });
    Step();
    EXPECT_EQ(modifications, 2) << "the crater beside it misses";
    // Measured before scaling: 60 * 10 = 600, less half a disc of radius 3 and a whole one of
    // radius 1.5.
    EXPECT_NEAR(outlines::Area(struck.Area()), 600 - 4.5f * Pi - 2.25f * Pi, 0.5f)
        << "circles are cut as polygons";
    const Shape left = Shape::Area(struck.WorldArea());
    EXPECT_FALSE(left.Overlaps(Shape::Circle({120, 9}, 1)));
    // In the world the second hole is centred at 100 - 2 * 20 = 60 with a radius of 2 * 1.5 = 3,
    // so a probe of 2.5 fits inside. The next probe, of radius 0, tests a single point of solid
    // ground.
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
        // The collider keeps its own paths, so they are renewed after each cut and before the step
        // that uses them.
        collider.SetPaths(outlines::Subdivide(ground.Area(), 0.5f));
        if (i % 25 == 0) {
            Spawn(R"({ "components": [{ "type": "BoxCollider" }, { "type": "RigidBody" }] })")
                .SetPosition(centre);
        }
        Step();

        // A cut may only take away; the margin allows for rounding.
        ASSERT_LE(outlines::Area(ground.Area()), before + 0.5f);
        // The smallest cut has a radius of 0.5, so a probe of 0.3 at its centre has to find
        // nothing.
        ASSERT_FALSE(collider.WorldShape().Overlaps(Shape::Circle(centre, 0.3f)));
        if (i % 50 == 0) {
            const std::vector<Vec2> corners = outlines::Triangulate(ground.Area());
            float covered = 0;
            for (size_t c = 0; c < corners.size(); c += 3) {
                // Signed areas are added, so a triangle turned the wrong way lowers the sum and an
                // overlap raises it.
                covered += outlines::SignedArea({corners[c], corners[c + 1], corners[c + 2]});
            }
            ASSERT_NEAR(covered, outlines::Area(ground.Area()), 0.5f);
        }
    }
}

// The edges that only one triangle has, each with its ends in order.
std::map<std::pair<std::pair<float, float>, std::pair<float, float>>, int> OuterEdges(
    const std::vector<Vec2>& corners) {
    std::map<std::pair<std::pair<float, float>, std::pair<float, float>>, int> edges;
    for (size_t c = 0; c < corners.size(); c += 3) {
        for (size_t i = 0; i < 3; ++i) {
            std::pair<float, float> from{corners[c + i].x, corners[c + i].y};
            std::pair<float, float> to{corners[c + (i + 1) % 3].x, corners[c + (i + 1) % 3].y};
            // Sorting the ends gives one key for an edge whichever way a triangle runs along it.
            // Keys are compared exactly, so neighbours must share identical corners.
            ++edges[std::minmax(from, to)];
        }
    }
    // An edge inside the area is counted twice, once from each side, and drops out here.
    std::erase_if(edges, [](const auto& edge) { return edge.second != 1; });
    return edges;
}

TEST_F(DestructibleGround, FattensItsTrianglesOverTheSameAreaWithTheSameEdges) {
    ground.Cut(outlines::Circle({100, 0}, 4));     // A hole.
    ground.Cut(outlines::Circle({85, 10}, 3));     // A bite out of the top.
    ground.Cut({{110, 5}, {112, 11}, {108, 11}});  // A notch.
    Outline ellipse;
    for (int i = 0; i < 24; ++i) {
        ellipse.push_back(Vec2(200, 0) + Vec2(10 * std::cos(i * Pi / 12), 3 * std::sin(i * Pi / 12)));
    }
    std::vector<Vec2> fanned;  // Slivers from one corner.
    for (size_t i = 1; i + 1 < ellipse.size(); ++i) {
        // The 22 triangles all meet in the first corner, which makes them long and thin: a hard
        // case beside the swept triangles of the ground.
        fanned.insert(fanned.end(), {ellipse[0], ellipse[i], ellipse[i + 1]});
    }
    for (const auto& [swept, area] :
         {std::pair{outlines::Triangulate(ground.Area()), outlines::Area(ground.Area())},
          std::pair{fanned, outlines::SignedArea(ellipse)}}) {
        std::vector<Vec2> corners = swept;
        // Works in place, so the swept triangles are kept for comparison.
        outlines::Fatten(corners);

        ASSERT_EQ(corners.size(), swept.size());
        EXPECT_EQ(OuterEdges(corners), OuterEdges(swept)) << "the outline is drawn along the same edges";
        float covered = 0;
        for (size_t c = 0; c < corners.size(); c += 3) {
            const float triangle = outlines::SignedArea({corners[c], corners[c + 1], corners[c + 2]});
            EXPECT_GE(triangle, 0) << "each turns counter-clockwise";
            covered += triangle;
        }
        EXPECT_NEAR(covered, area, 0.01f);
        // No two triangles that share an edge would be fatter with the other diagonal: neither has the
        // other's far corner inside the circle through its own.
        std::map<std::pair<std::pair<float, float>, std::pair<float, float>>, Vec2> across;
        for (size_t c = 0; c < corners.size(); c += 3) {
            const Vec2 a = corners[c], b = corners[c + 1], p = corners[c + 2];
            // Four times the triangle's signed area. Near zero the circle through the corners is
            // useless, so such triangles skip the check below.
            const float d = 2 * (a.x * (b.y - p.y) + b.x * (p.y - a.y) + p.x * (a.y - b.y));
            const float aa = glm::dot(a, a), bb = glm::dot(b, b), pp = glm::dot(p, p);
            const Vec2 centre{(aa * (b.y - p.y) + bb * (p.y - a.y) + pp * (a.y - b.y)) / d,
                              (aa * (p.x - b.x) + bb * (a.x - p.x) + pp * (b.x - a.x)) / d};
            for (size_t i = 0; i < 3; ++i) {
                const Vec2 from = corners[c + i], to = corners[c + (i + 1) % 3],
                           far = corners[c + (i + 2) % 3];
                // The first triangle on an edge stores its far corner; the second finds it there
                // and measures it against its own circle, so each shared edge is checked once. The
                // minmax result refers to temporaries and may not be kept beyond this statement.
                const auto [found, isNew] =
                    across.try_emplace(std::minmax(std::pair{from.x, from.y}, std::pair{to.x, to.y}), far);
                if (!isNew && std::abs(d) > 1e-6f) {
                    EXPECT_GE(glm::distance(centre, found->second), glm::distance(centre, a) * (1 - 1e-3f))
                        << "a sliver is left beside the edge from " << from.x << ", " << from.y;
                }
            }
        }
    }
}

TEST_F(DestructibleGround, DrawsItsFillAndBevelsOverTheirAreaWithEachCornerOnce) {
    Destructible& drawn = Spawn(R"({ "position": [100, 0], "components": [
        { "type": "Destructible", "shape": [[[-30, -10], [-30, 10], [30, 10], [30, -10]]], "sprite": "ui/white",
          "bevels": [{ "offset": [1, -1], "color": "#ff0000" }] }] })")
                              .RequireComponent<Destructible>();
    drawn.Cut(outlines::Circle({100, 0}, 4));
    drawn.Cut(outlines::Circle({85, 10}, 3));
    DrawList list;
    list.Begin({0, -100, 200, 200}, 200, 200);
    drawn.Emit(list);
    // The fill is white and the bevel red; each is drawn whole.
    std::map<bool, float> covered;
    for (const DrawList::Batch& batch : list.Batches()) {
        // Keyed by the bytes of the whole packed vertex and begun afresh for each batch: equal
        // bytes under two indices mean that a vertex was not shared.
        std::map<std::vector<std::uint8_t>, std::uint32_t> corners;
        for (std::size_t at = 0; at < batch.indices.size(); at += 3) {
            const DrawList::PackedVertex* corner[3];
            for (std::size_t i = 0; i < 3; ++i) {
                corner[i] = &list.Vertices()[batch.indices[at + i]];
                const auto* bytes = reinterpret_cast<const std::uint8_t*>(corner[i]);
                const auto [found, isNew] = corners.try_emplace(
                    std::vector<std::uint8_t>(bytes, bytes + sizeof(DrawList::PackedVertex)),
                    batch.indices[at + i]);
                EXPECT_EQ(found->second, batch.indices[at + i]) << "a corner packed twice";
            }
            // White has full green and red has none, so the key is true for the bevel. The
            // absolute value leaves the winding of the triangles open.
            covered[corner[0]->color[1] == 0] += std::abs(
                outlines::SignedArea({corner[0]->position, corner[1]->position, corner[2]->position}));
        }
    }
    EXPECT_NEAR(covered[false], outlines::Area(drawn.Area()), 0.01f);
    // The bevel is what the area keeps after a copy of it, moved by the offset, is taken away. On
    // the uncut block that would be a strip along the top and left: 1200 - 59 * 19 = 79.
    const Outlines shifted = outlines::Transform(drawn.Area(), {.origin = {1, -1}});
    EXPECT_NEAR(covered[true], outlines::Area(outlines::Subtract(drawn.Area(), shifted)), 0.01f);
}

}  // namespace
}  // namespace engine
