/*
 * Steps the physics world and checks how bodies move, what they collide with and which touch
 * events are heard. The fixture supplies a ball and a thin floor, and the tests apply forces, edit
 * colliders or move objects by hand between steps. The last test covers colliders without bodies:
 * it makes random changes and compares the events of each step with a plain search over all pairs.
 * Speeds and distances assume 60 steps a second.
 */
#include <fmt/format.h>

#include <random>
#include <set>
#include <tuple>

#include "engine/core/clock.h"
#include "engine/physics/rigid_body.h"
#include "support/engine_test.h"

namespace engine {
namespace {

class RigidBodies : public support::EngineTest {
protected:
    // With no angular drag the spin is kept, so the angle reached can be worked out exactly. The
    // scale multiplies a gravity of 9.81: 10 gives 98.1 a second, 0 leaves the ball floating.
    RigidBody& MakeBall(Vec2 position, float gravityScale) {
        SceneObject& ball = Spawn(R"({ "name": "Ball", "components": [
            { "type": "CircleCollider", "radius": 1 }, { "type": "RigidBody", "mass": 2, "angularDrag": 0 }] })");
        ball.SetPosition(position);
        ball.GetComponent<RigidBody>()->SetGravityScale(gravityScale);
        return *ball.GetComponent<RigidBody>();
    }

    // The top lies at y = 0 and the slab is only 1 thick. The collider is returned so that a test
    // can replace its paths.
    PolygonCollider& MakeFloor() {
        return Spawn(R"({ "name": "Floor", "layer": "Terrain", "components": [
            { "type": "PolygonCollider", "paths": [[[-50, 0], [50, 0], [50, -1], [-50, -1]]] }] })")
            .RequireComponent<PolygonCollider>();
    }
};

TEST_F(RigidBodies, AnswerForcesInWorldUnitsButNotWhileTimeStandsStill) {
    RigidBody& ball = MakeBall({0, 0}, 10);
    // An impulse of 600 on a mass of 2 gives 300 a second, which is also the distance covered in
    // the 60 steps.
    ball.AddForce({600, 0}, ForceMode::Impulse);
    ball.AddTorque(Pi, ForceMode::Impulse);  // A disc of mass 2 and radius 1 has an inertia of 1.
    Step(60);
    EXPECT_NEAR(ball.Position().x, 300, 0.1f);
    EXPECT_NEAR(ball.Velocity().y, -98.1f, 0.1f);
    EXPECT_NEAR(ball.Object().Rotation(), 180, 0.5f);

    ball.Object().AddComponent<ConstantForce>().SetForce({-200, 0});
    // The force of -200 slows the ball by 100 a second. Only the second at scale 1 may count: 300
    // - 100 = 200. Had force built up while time stood still, the ball would be slower.
    Time().SetScale(0);
    Step(60);
    Time().SetScale(1);
    Step(60);
    EXPECT_NEAR(ball.Velocity().x, 200, 2);
}

TEST_F(RigidBodies, LandOnceOnThinGroundAndFallWhenItGoes) {
    PolygonCollider& floor = MakeFloor();
    RigidBody& ball = MakeBall({0, 30}, 10);
    // More than 4 units a step, so a ball tested only at the ends of its steps could jump the
    // floor. Falling 29 units raises the speed to the root of 250 * 250 + 2 * 98.1 * 29, about
    // 261.
    ball.SetVelocity({0, -250});
    std::vector<Collision> landings;
    ball.OnCollisionEnter.Add(this, [&](const Collision& collision) { landings.push_back(collision); });
    Step(30);
    // The ground is replaced under the resting ball, which may not count as a second landing.
    floor.SetPaths({{{-40, 0}, {40, 0}, {40, -1}, {-40, -1}}});
    Step(30);

    EXPECT_NEAR(ball.Position().y, 1, 0.1f);
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_EQ(landings[0].other.Get(), &floor);
    EXPECT_NEAR(landings[0].relativeVelocity.y, 260, 5);
    EXPECT_NEAR(landings[0].normal.y, 1, 0.01f);

    // Without paths there is no floor, and the ball has to fall even though it had come to rest.
    floor.SetPaths({});
    Step(30);
    EXPECT_LT(ball.Position().y, -5);
}

TEST_F(RigidBodies, PassThroughLayersTheyDoNotCollideWith) {
    MakeFloor();
    // The floor is on the Terrain layer, which this list leaves out.
    SceneObject& ghost = Spawn(R"({ "position": [0, 2], "components": [
        { "type": "BoxCollider" }, { "type": "RigidBody", "collidesWith": ["Default"] }] })");
    Step(90);
    EXPECT_LT(ghost.Position2().y, -5);
}

TEST_F(RigidBodies, HearOfObjectsMovedByHandAndMayBeDestroyedByTheNews) {
    RigidBody& mine = MakeBall({10, 0}, 0);
    SceneObject& ship = Spawn(R"({ "components": [{ "type": "BoxCollider", "size": [4, 2] }] })");
    Collider& gate =
        Spawn(R"({ "position": [20, 0], "components": [{ "type": "BoxCollider", "isTrigger": true }] })")
            .RequireComponent<Collider>();
    std::vector<std::string> heard;
    mine.OnCollisionEnter.Add(this, [&](const Collision& collision) {
        heard.push_back(fmt::format("hit at {:.0f}", collision.relativeVelocity.x));
        // The handler removes its own object while the event is still being delivered. The ship
        // must then go on to the gate, and no further hit may be heard.
        collision.own->Object().SetActive(false);
        collision.own->Object().Destroy();
    });
    gate.OnTriggerEnter.Add(this, [&] { heard.emplace_back("enter"); });
    gate.OnTriggerExit.Add(this, [&] { heard.emplace_back("exit"); });
    for (int step = 0; step < 60; ++step) {
        // Half a unit a step is 30 a second. The ship has no body, so the speed in the event has
        // to come from its change of position.
        ship.SetPosition(ship.Position2() + Vec2(0.5f, 0));
        Step();
    }
    EXPECT_THAT(heard, testing::ElementsAre("hit at 30", "enter", "exit"));
}

// Touches that no body simulates are found by testing pairs: after each step, every listened collider has
// heard of each pair that began and each that ended, once, the ends first, as comparing the shapes before and
// after says, while colliders move, are disabled and enabled again, or are destroyed (of which nobody hears).
TEST_F(RigidBodies, TouchesWithoutBodiesBeginAndEndOnceAsTheirShapesMeetAndPart) {
    // A fixed seed repeats the same run, so a failing step can be reached again.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(-12, 12);
    std::uniform_real_distribution<float> size(0.5f, 5);
    using Heard = std::tuple<Collider*, Collider*, bool>;  // Who heard, of whom, and whether it began.
    // A multiset, so that an event told twice differs from one told once.
    std::multiset<Heard> heard;
    std::vector<bool> began;  // In the order heard.
    std::vector<Collider*> colliders;
    // These colliders get no handlers. A pair of two of them is expected to stay silent, while a
    // pair with one listener is still told to that listener.
    std::set<Collider*> deaf;
    for (int i = 0; i < 30; ++i) {
        const float s = size(random);
        const bool isTrigger = i % 2 == 0;
        SceneObject& object = Spawn(
            i % 3 == 0
                ? fmt::format(
                      R"({{ "components": [{{ "type": "CircleCollider", "radius": {}, "isTrigger": {} }}] }})",
                      s, isTrigger)
            : i % 3 == 1
                ? fmt::format(
                      R"({{ "components": [{{ "type": "BoxCollider", "size": [{}, {}], "isTrigger": {} }}] }})",
                      s, size(random), isTrigger)
                : fmt::format(R"({{ "components": [{{ "type": "PolygonCollider",
                              "paths": [[[{0},{0}],[{1},{0}],[{1},{1}],[{0},{1}]]] }}] }})",
                              -s, s));
        object.SetPosition(Vec2(place(random), place(random)));
        Collider* collider = object.GetComponent<Collider>();
        colliders.push_back(collider);
        if (i % 4 == 3) {
            deaf.insert(collider);
            continue;
        }
        // The handlers below copy this lambda, since it goes out of scope with each turn of the
        // loop while they live on. Trigger and collision events go into the same record.
        const auto hear = [&heard, &began, collider](Collider* other, bool begins) {
            heard.insert({collider, other, begins});
            began.push_back(begins);
        };
        collider->OnTriggerEnter.Add(this, [hear](Collider& other) { hear(&other, true); });
        collider->OnTriggerExit.Add(this, [hear](Collider& other) { hear(&other, false); });
        collider->OnCollisionEnter.Add(this,
                                       [hear](const Collision& touch) { hear(touch.other.Get(), true); });
        collider->OnCollisionExit.Add(this,
                                      [hear](const Collision& touch) { hear(touch.other.Get(), false); });
    }
    const auto listens = [&](Collider* collider) { return !deaf.contains(collider); };

    std::set<std::pair<Collider*, Collider*>> touching;
    size_t heardInAll = 0;
    for (int step = 0; step < 3000; ++step) {
        Collider& changed = *colliders[random() % colliders.size()];
        if (step % 600 == 599) {
            // Nobody hears of the end of these pairs, so they are forgotten before the comparison.
            // This happens at steps 599, 1199 and so on, five times in all.
            std::erase_if(touching, [&](const auto& pair) {
                return pair.first == &changed || pair.second == &changed;
            });
            std::erase(colliders, &changed);
            changed.Object().Destroy();
        } else if (random() % 5 == 0) {
            changed.SetEnabled(!changed.IsEnabled());
        } else {
            changed.Object().SetPosition(changed.Object().Position2() +
                                         Vec2(place(random), place(random)) * 0.1f);
        }
        // Emptied just before the step, so that what is heard belongs to this step alone.
        heard.clear();
        began.clear();
        Step();

        std::set<std::pair<Collider*, Collider*>> now;
        for (Collider* first : colliders) {
            for (Collider* second : colliders) {
                // Comparing the pointers takes each pair once and leaves out a collider with
                // itself.
                if (first < second && first->IsActiveAndEnabled() && second->IsActiveAndEnabled() &&
                    (listens(first) || listens(second)) &&
                    first->WorldShape().Overlaps(second->WorldShape())) {
                    now.insert({first, second});
                }
            }
        }
        std::multiset<Heard> expected;
        const auto tell = [&](Collider* own, Collider* other, bool begins) {
            // A collider that was just disabled hears nothing of the end, but its partner does.
            if (listens(own) && own->IsActiveAndEnabled()) {
                expected.insert({own, other, begins});
            }
        };
        for (const auto& [first, second] : touching) {
            if (!now.contains({first, second})) {
                tell(first, second, false);
                tell(second, first, false);
            }
        }
        for (const auto& [first, second] : now) {
            if (!touching.contains({first, second})) {
                tell(first, second, true);
                tell(second, first, true);
            }
        }
        ASSERT_EQ(heard, expected) << "step " << step;
        // false sorts before true, so a sorted list has all the ends before the beginnings.
        ASSERT_TRUE(std::ranges::is_sorted(began)) << "step " << step;
        heardInAll += heard.size();
        touching = std::move(now);
    }
    // Guards against a run in which hardly anything touched and the comparisons proved little.
    EXPECT_GT(heardInAll, 1000u);
}

}  // namespace
}  // namespace engine
