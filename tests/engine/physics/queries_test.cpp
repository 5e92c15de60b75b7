/*
 * Checks overlaps, casts and closest points of the physics world, first against a small scene
 * worked out by hand and then against a plain loop over every collider. The fixture spawns the
 * scene before each of its tests, so a test may move, disable or resize what it finds. Lists are
 * compared in order: overlaps come in the order colliders were last enabled, casts by distance.
 * The closest-point and extent tests at the end of the hand-made part ask shapes directly. The
 * random test keeps its own record of the enabling order and must update it with every toggle.
 */
#include <fmt/format.h>

#include <random>

#include "engine/physics/physics.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Tolerance for computed contact points and distances. Where an answer involves no rounding, such
// as a cast that starts inside, the tests compare exactly instead.
constexpr float Hair = 0.01f;

class PhysicsQueries : public support::EngineTest {
protected:
    // A ball of radius 2 at (10, 0), a 4 by 4 crate at (20, 0), and a 20 by 20 frame around (50, 0) with a
    // 10 by 10 hole.
    PhysicsQueries() {
        // The order of these three spawns is what the tests expect from overlaps: Ball, Frame,
        // Crate, although the crate stands between the other two.
        Spawn(
            R"({ "name": "Ball", "position": [10, 0], "components": [{ "type": "CircleCollider", "radius": 2 }] })");
        // The first path is the outer square and the second the hole, wound the other way round.
        // The walls are 5 thick, so along y = 0 the frame is solid from x = 40 to 45 and from 55
        // to 60.
        Spawn(
            R"({ "name": "Frame", "layer": "Terrain", "position": [50, 0], "components": [{ "type": "PolygonCollider",
            "paths": [[[-10, -10], [10, -10], [10, 10], [-10, 10]], [[-5, -5], [-5, 5], [5, 5], [5, -5]]] }] })");
        // Size 2 times scale 2 gives the 4 by 4 box, from x = 18 to 22. It is the only trigger, so
        // a filter without triggers drops just this one.
        crate = Spawn(R"({ "name": "Crate", "position": [20, 0], "scale": 2,
            "components": [{ "type": "BoxCollider", "size": 2, "isTrigger": true }] })");
    }

    // Keeps the order in which the query listed the colliders, so that ElementsAre checks the
    // order as well as the names.
    static std::vector<std::string> Overlapping(const Shape& shape, const ContactFilter& filter = {}) {
        Physics::Colliders found;
        GetPhysics().Overlap(shape, filter, found);
        std::vector<std::string> names;
        for (const Ref<Collider>& collider : found) {
            names.push_back(collider->Object().Name());
        }
        return names;
    }

    Ref<SceneObject> crate;
    // Reused by successive queries in a test. An expected count is for the latest call alone: a
    // cast that finds nothing must return 0 even right after one that found three.
    Physics::Hits hits;
};

TEST_F(PhysicsQueries, OverlapsSeeSolidsAndHolesThroughTheirFilter) {
    // A circle of radius 0 serves as a point test; (58, 0) lies within the right wall.
    EXPECT_THAT(Overlapping(Shape::Circle({58, 0}, 0)), ElementsAre("Frame"));
    EXPECT_THAT(Overlapping(Shape::Circle({50, 0}, 4.9f)), IsEmpty());
    // Half of 9 is 4.5, which fits the hole's 5. Turned by 45 degrees, the box's corners reach 4.5
    // * 1.414 = 6.36 along the axes and enter the walls.
    EXPECT_THAT(Overlapping(Shape::Box({50, 0}, {9, 9}, 0)), IsEmpty());
    EXPECT_THAT(Overlapping(Shape::Box({50, 0}, {9, 9}, 45)), ElementsAre("Frame"));
    // The crate's nearest corner is (22, 2), 1.414 away. At radius 1.3 the bounding boxes overlap
    // but the shapes do not, so comparing extents alone would give a wrong hit.
    EXPECT_THAT(Overlapping(Shape::Circle({23, 3}, 1.3f)), IsEmpty());
    EXPECT_THAT(Overlapping(Shape::Circle({23, 3}, 1.5f)), ElementsAre("Crate"));

    const Shape everywhere = Shape::Area({{{-99, -99}, {99, -99}, {99, 99}, {-99, 99}}});
    EXPECT_THAT(Overlapping(everywhere), ElementsAre("Ball", "Frame", "Crate"));
    EXPECT_THAT(Overlapping(everywhere, {.useTriggers = false}), ElementsAre("Ball", "Frame"));
    EXPECT_THAT(Overlapping(everywhere, {LayerMask::Named({"Terrain"})}), ElementsAre("Frame"));
}

TEST_F(PhysicsQueries, CastsListOneHitForEachColliderNearestFirst) {
    const struct {
        const char* name;
        Shape shape;
        // How far the shape reaches ahead of its centre along x. It touches a face that much
        // sooner, while the contact point stays on the face.
        float halfWidth;
    } cases[] = {
        {"ray", Shape::Circle({0, 0}, 0), 0},
        {"circle", Shape::Circle({0, 0}, 1), 1},
        {"box", Shape::Box({0, 0}, {3, 1}, 0), 1.5f},
        {"box without width", Shape::Box({0, 0}, {0, 1}, 0), 0},
    };
    for (const auto& [name, shape, halfWidth] : cases) {
        SCOPED_TRACE(name);
        // The direction is 7 long on purpose: distances must come out in world units, whatever its
        // length. The frame counts once, although the path enters it again beyond the hole.
        ASSERT_EQ(GetPhysics().Cast(shape, {7, 0}, Physics::Unlimited, {}, hits), 3);
        const float faces[] = {8, 18, 40};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(hits[i].distance, faces[i] - halfWidth, Hair);
            EXPECT_NEAR(hits[i].point.x, faces[i], Hair);
            EXPECT_NEAR(hits[i].normal.x, -1, Hair);
        }
        // The ball is touched after 8 - halfWidth, so this range ends 0.1 short of it. For the
        // wide box that is 6.4 against 6.5.
        EXPECT_EQ(GetPhysics().Cast(shape, {1, 0}, 7.9f - halfWidth, {}, hits), 0);
        EXPECT_TRUE(GetPhysics().AnyCast(shape, {7, 0}, Physics::Unlimited, {}));
        EXPECT_FALSE(GetPhysics().AnyCast(shape, {1, 0}, 7.9f - halfWidth, {}));
        EXPECT_FALSE(GetPhysics().AnyCast(shape, {0, 1}, Physics::Unlimited, {}));
    }
}

TEST_F(PhysicsQueries, ASlantedHitHasTheSurfacesNormalAndLeavesRoomToBounce) {
    // This is (0.6, -0.8). After 10 units the centre is at (48, 11), and the circle of radius 1
    // touches the frame's top at (48, 10).
    const Vec2 direction = Normalized(Vec2(3, -4));
    ASSERT_EQ(GetPhysics().CircleCast({42, 19}, 1, direction, 50, {}, hits), 1);
    EXPECT_NEAR(hits[0].distance, 10, Hair);
    EXPECT_NEAR(Distance(hits[0].point, {48, 10}), 0, Hair);
    EXPECT_NEAR(hits[0].normal.y, 1, Hair);
    const Vec2 landed = Vec2(42, 19) + direction * hits[0].distance;
    // Starting from the reported distance and heading away from the surface must hit nothing. If
    // the landed circle counted as overlapping, a bouncing object would be caught at distance 0.
    EXPECT_EQ(GetPhysics().CircleCast(landed, 1, {3, 4}, 50, {}, hits), 0);

    // The ray passes 1 to the right of the centre of a ball of radius 2, so the normal's cosine is
    // 1/2 and its angle 60 degrees.
    ASSERT_EQ(GetPhysics().Raycast({11, 9}, {0, -1}, 50, {}, hits), 1);
    EXPECT_NEAR(AngleOf(hits[0].normal), 60, 0.2f);
}

TEST_F(PhysicsQueries, ACastThatStartsInsideHitsAtOnceEvenWithoutMoving) {
    // A normal range, a range of zero and a direction of zero. The last two sweep no distance, so
    // only the overlap at the start can give a hit.
    for (const auto& [direction, length] : {std::pair(Vec2(0, 1), 5.f), {Vec2(0, 1), 0.f}, {Vec2(0), 5.f}}) {
        ASSERT_EQ(GetPhysics().BoxCast({58, 0}, {1, 1}, 30, direction, length, {}, hits), 1);
        EXPECT_EQ(hits[0].distance, 0);
        EXPECT_EQ(GetPhysics().BoxCast({70, 0}, {1, 1}, 30, direction, length, {}, hits), 0);
        EXPECT_TRUE(GetPhysics().AnyCast(Shape::Box({58, 0}, {1, 1}, 30), direction, length, {}));
        EXPECT_FALSE(GetPhysics().AnyCast(Shape::Box({70, 0}, {1, 1}, 30), direction, length, {}));
    }
    // A start that is not a number hits nothing.
    EXPECT_EQ(GetPhysics().Raycast({std::nanf(""), 0}, {1, 0}, 50, {}, hits), 0);
}

TEST_F(PhysicsQueries, SeeAMovedObjectAtOnceAndAnInactiveOneNever) {
    SceneObject& carrier = SceneObject::Create("Carrier");
    crate->SetParent(&carrier);
    for (const float y : {100.f, 200.f}) {
        // Only the parent moves, so the crate's world shape has to follow a change made above it.
        // The second check asks at the place just left: (20, 0) in the first turn, (20, 100) in
        // the second.
        carrier.SetPosition(Vec2(0, y));
        EXPECT_THAT(Overlapping(Shape::Circle({20, y}, 0)), ElementsAre("Crate"));
        EXPECT_THAT(Overlapping(Shape::Circle({20, y - 100}, 0)), IsEmpty());
    }
    // Scaled by 2, the box is now 40 by 4 and spans x = 0 to 40, which takes in the point at 39.
    crate->GetComponent<BoxCollider>()->SetSize({20, 2});
    EXPECT_THAT(Overlapping(Shape::Circle({39, 200}, 0)), ElementsAre("Crate"));
    carrier.SetActive(false);
    EXPECT_THAT(Overlapping(Shape::Circle({20, 200}, 0)), IsEmpty());
    // Bounds can still be read while the object is inactive, and have the new size.
    EXPECT_EQ(crate->GetComponent<Collider>()->GetBounds().size, Vec3(40, 4, 0));
}

// Each collider's extent is kept beside it; one leaving from the middle must take only its own away.
TEST_F(PhysicsQueries, AColliderThatLeavesAndComesBackIsFoundWhereItIsAndListedLast) {
    const Shape everywhere = Shape::Area({{{-99, -99}, {99, -99}, {99, 99}, {-99, 99}}});
    // Found by a ray that starts beyond the crate, and held by reference, since no query returns
    // the frame once it is disabled.
    Collider& frame = *GetPhysics().Raycast({30, 0}, {1, 0}, 50, {})->collider;
    // The frame is the middle one of three. The crate, listed after it, must still be found by its
    // own extent, and nothing may answer at the frame's place.
    frame.SetEnabled(false);
    EXPECT_THAT(Overlapping(everywhere), ElementsAre("Ball", "Crate"));
    EXPECT_THAT(Overlapping(Shape::Circle({20, 0}, 0)), ElementsAre("Crate"));
    EXPECT_THAT(Overlapping(Shape::Circle({58, 0}, 0)), IsEmpty());

    // Moved while disabled, so enabling has to take the new position: the right wall now spans x =
    // -45 to -40. The crate moves as well, before any query runs.
    frame.Object().SetPosition(Vec2(-50, 0));
    frame.SetEnabled(true);
    crate->SetPosition(Vec2(20, 30));
    EXPECT_THAT(Overlapping(everywhere), ElementsAre("Ball", "Crate", "Frame"));
    EXPECT_THAT(Overlapping(Shape::Circle({-42, 0}, 0)), ElementsAre("Frame"));
    EXPECT_THAT(Overlapping(Shape::Circle({20, 30}, 0)), ElementsAre("Crate"));
    EXPECT_THAT(Overlapping(Shape::Circle({10, 0}, 0)), ElementsAre("Ball"));
}

TEST_F(PhysicsQueries, APointInsideIsItsOwnClosestPoint) {
    const Shape& frame = GetPhysics().Raycast({30, 0}, {1, 0}, 50, {})->collider->WorldShape();
    const Shape ball = Shape::Circle({10, 0}, 2);
    EXPECT_EQ(frame.ClosestPoint({58, 1}), Vec2(58, 1));
    EXPECT_EQ(ball.ClosestPoint({11, 1}), Vec2(11, 1));
    // The point is in the hole, which is outside the shape: the wall above is 2 away, the one to
    // the right 4.
    EXPECT_NEAR(Distance(frame.ClosestPoint({51, 3}), {51, 5}), 0, Hair);
    EXPECT_NEAR(Distance(frame.ClosestPoint({70, 30}), {60, 10}), 0, Hair);
    // The offset from the centre is (3, 4), of length 5; cut to the radius 2 it is (1.2, 1.6).
    EXPECT_NEAR(Distance(ball.ClosestPoint({13, 4}), {11.2f, 1.6f}), 0, Hair);
}

// A coast of many short edges and one long one, whose middle lies far from every corner.
TEST_F(PhysicsQueries, TheClosestPointOfALongCoastIsOnItsNearestEdge) {
    Outline coast{{-100, -50}, {100, -50}};
    for (int i = 0; i <= 200; ++i) {
        coast.push_back({100 - i, 20 + 3 * std::sin(i * 0.7f)});
    }
    const Shape island = Shape::Area({coast});
    // Projects the point onto each edge, clamped to the edge's ends, and keeps the nearest result.
    // It answers with a point on the outline, so it agrees with ClosestPoint only for points
    // outside the island; one inside would be its own closest point.
    const auto bruteForce = [&](Vec2 point) {
        Vec2 best{0};
        for (std::size_t i = 0; i < coast.size(); ++i) {
            const Vec2 from = coast[i];
            // The remainder joins the last corner to the first, closing the outline.
            const Vec2 along = coast[(i + 1) % coast.size()] - from;
            const Vec2 onEdge = from + along * Clamp01(glm::dot(point - from, along) / SqrLength(along));
            // The first edge is taken unconditionally, because the initial (0, 0) lies inside the
            // island and could otherwise win without being on any edge.
            if (i == 0 || Distance(point, onEdge) < Distance(point, best)) {
                best = onEdge;
            }
        }
        return best;
    };
    // All lie outside. For (0, -60) the answer is (0, -50), 100 away from both corners of the
    // bottom edge, so a search by nearest corner would go wrong.
    for (const Vec2& point : {Vec2(0, -60), Vec2(3, -51), Vec2(40, 30), Vec2(-120, 0), Vec2(0, 400)}) {
        EXPECT_NEAR(Distance(island.ClosestPoint(point), bruteForce(point)), 0, Hair)
            << point.x << ", " << point.y;
    }
}

// An area's extent holds its finite corners alone, however its edges fall into runs: a run of corners that
// are all unknown adds nothing to it.
TEST(ShapeExtent, AnAreasExtentLeavesOutARunOfUnknownCorners) {
    const float unknown = std::numeric_limits<float>::quiet_NaN();
    const Outline lost(20, Vec2(unknown));
    const Shape area = Shape::Area({{{0, 0}, {4, 0}, {0, 2}}, lost});
    EXPECT_EQ(area.GetExtent().min, Vec2(0, 0));
    EXPECT_EQ(area.GetExtent().max, Vec2(4, 2));
    EXPECT_TRUE(Shape::Area({lost}).IsEmpty());
}

// Which colliders a query tries first must change no answer: after random moves, turns, rescalings and
// re-enablings, overlaps and casts list exactly what testing every enabled collider in turn lists, in the
// same order, near the origin and far from it.
class PhysicsQueriesAtRandom : public support::EngineTest {};

// Each round changes one collider, works out the expected lists by brute force and compares them
// with the queries' answers.
TEST_F(PhysicsQueriesAtRandom, AnswerAsTestingEveryColliderWould) {
    // At 1e5 neighbouring floats are 1/128 apart, so rounding in extents is far coarser there.
    // Nothing here removes the first pass's objects, but they are out of reach of queries made
    // around the second base.
    for (const float base : {0.f, 1e5f}) {
        // The fixed seed makes a failing round repeatable, and each base restarts the sequence.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> place(-30, 30);
        std::uniform_real_distribution<float> size(0, 6);
        // Colliders by when they were last enabled, which is the order overlaps must follow.
        std::vector<Collider*> enablingOrder;
        for (int i = 0; i < 40; ++i) {
            const float s = size(random) + 0.5f;
            const std::string json =
                i % 3 == 0
                    ? fmt::format(R"({{ "components": [{{ "type": "CircleCollider", "radius": {} }}] }})",
                                  i % 7 == 0 ? 0 : s)
                : i % 3 == 1
                    ? fmt::format(
                          R"({{ "components": [{{ "type": "BoxCollider", "size": [{}, {}], "isTrigger": {} }}] }})",
                          s, size(random), i % 2 == 0)
                    : fmt::format(R"({{ "layer": "Terrain", "components": [{{ "type": "PolygonCollider",
                                  "paths": [[[{0},{0}],[{1},{0}],[{1},{1}],[{0},{1}]]] }}] }})",
                                  -s, s);
            SceneObject& object = Spawn(json);
            object.SetPosition(Vec2(base + place(random), place(random)));
            object.SetRotation(place(random) * 6);
            enablingOrder.push_back(object.GetComponent<Collider>());
        }
        for (int round = 0; round < 2000; ++round) {
            Collider& changed = *enablingOrder[random() % enablingOrder.size()];
            SceneObject& object = changed.Object();
            switch (random() % 4) {
                case 0:
                    object.SetPosition(object.Position2() + Vec2(place(random), place(random)) * 0.1f);
                    break;
                case 1:
                    object.SetRotation(object.Rotation() + 13);
                    break;
                case 2:
                    // Sets the scale, between 0.5 and 1.5, rather than multiplying it, so sizes
                    // cannot drift over 2,000 rounds.
                    object.SetLocalScale(Vec2(0.5f + size(random) / 6));
                    break;
                default:
                    changed.SetEnabled(!changed.IsEnabled());
                    // Enabling again moves a collider to the end. A disabled one keeps its place
                    // in the record and is skipped below.
                    if (changed.IsEnabled()) {
                        std::erase(enablingOrder, &changed);
                        enablingOrder.push_back(&changed);
                    }
            }
            ContactFilter filter;
            filter.useTriggers = round % 5 != 0;
            const Vec2 at(base + place(random), place(random));
            // Every eleventh round uses radius 0, making the query a point or a box without width,
            // and the cast a ray.
            const float radius = round % 11 == 0 ? 0 : size(random);
            const Shape query = round % 2 ? Shape::Circle(at, radius)
                                          : Shape::Box(at, Vec2(radius, size(random)), place(random));
            const Vec2 direction = Normalized(Vec2(place(random), place(random)));
            const float distance = size(random) * 5;

            std::vector<Collider*> overlapping;
            std::vector<std::pair<Collider*, float>> hit;
            for (Collider* collider : enablingOrder) {
                if (!collider->IsActiveAndEnabled() || !filter.Accepts(*collider)) {
                    continue;
                }
                if (query.Overlaps(collider->WorldShape())) {
                    overlapping.push_back(collider);
                }
                // The direction is normalized a second time because distances are compared exactly
                // below, and another rounding can change the last bit.
                const auto sweep = Shape::Circle(at, radius)
                                       .SweepAgainst(collider->WorldShape(), Normalized(direction), distance);
                if (sweep) {
                    // upper_bound inserts after equal distances, so ties stay in enabling order.
                    // This matters for casts that start inside several colliders, all hit at 0.
                    hit.insert(std::ranges::upper_bound(hit, sweep->distance, {},
                                                        &std::pair<Collider*, float>::second),
                               {collider, sweep->distance});
                }
            }
            Physics::Colliders found;
            Physics::Hits hits;
            GetPhysics().Overlap(query, filter, found);
            GetPhysics().CircleCast(at, radius, direction, distance, filter, hits);
            std::vector<Collider*> foundColliders;
            std::ranges::transform(found, std::back_inserter(foundColliders), &Ref<Collider>::Get);
            std::vector<std::pair<Collider*, float>> hitColliders;
            std::ranges::transform(hits, std::back_inserter(hitColliders), [](const RaycastHit& each) {
                return std::pair(each.collider.Get(), each.distance);
            });
            ASSERT_EQ(foundColliders, overlapping) << "round " << round << " near " << base;
            ASSERT_EQ(hitColliders, hit) << "round " << round << " near " << base;
            // The yes-or-no cast must agree with whether the full list has an entry.
            ASSERT_EQ(GetPhysics().AnyCircleCast(at, radius, direction, distance, filter), !hit.empty())
                << "round " << round << " near " << base;
        }
    }
}

}  // namespace
}  // namespace engine
