#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/physics/rigid_body.h"
#include "support/engine_test.h"

namespace engine {
namespace {

class RigidBodies : public support::EngineTest {
protected:
    RigidBody& MakeBall(Vec2 position, float gravityScale) {
        SceneObject& ball = Spawn(R"({ "name": "Ball", "components": [
            { "type": "CircleCollider", "radius": 1 }, { "type": "RigidBody", "mass": 2, "angularDrag": 0 }] })");
        ball.SetPosition(position);
        ball.GetComponent<RigidBody>()->SetGravityScale(gravityScale);
        return *ball.GetComponent<RigidBody>();
    }

    PolygonCollider& MakeFloor() {
        return Spawn(R"({ "name": "Floor", "layer": "Terrain", "components": [
            { "type": "PolygonCollider", "paths": [[[-50, 0], [50, 0], [50, -1], [-50, -1]]] }] })")
            .RequireComponent<PolygonCollider>();
    }
};

TEST_F(RigidBodies, AnswerForcesInWorldUnitsButNotWhileTimeStandsStill) {
    RigidBody& ball = MakeBall({0, 0}, 10);
    ball.AddForce({600, 0}, ForceMode::Impulse);
    ball.AddTorque(Pi, ForceMode::Impulse);  // A disc of mass 2 and radius 1 has an inertia of 1.
    Step(60);
    EXPECT_NEAR(ball.Position().x, 300, 0.1f);
    EXPECT_NEAR(ball.Velocity().y, -98.1f, 0.1f);
    EXPECT_NEAR(ball.Object().Rotation(), 180, 0.5f);

    ball.Object().AddComponent<ConstantForce>().SetForce({-200, 0});
    Time().SetScale(0);
    Step(60);
    Time().SetScale(1);
    Step(60);
    EXPECT_NEAR(ball.Velocity().x, 200, 2);
}

TEST_F(RigidBodies, LandOnceOnThinGroundAndFallWhenItGoes) {
    PolygonCollider& floor = MakeFloor();
    RigidBody& ball = MakeBall({0, 30}, 10);
    ball.SetVelocity({0, -250});
    std::vector<Collision> landings;
    ball.OnCollisionEnter.Add(this, [&](const Collision& collision) { landings.push_back(collision); });
    Step(30);
    floor.SetPaths({{{-40, 0}, {40, 0}, {40, -1}, {-40, -1}}});
    Step(30);

    EXPECT_NEAR(ball.Position().y, 1, 0.1f);
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_EQ(landings[0].other.Get(), &floor);
    EXPECT_NEAR(landings[0].relativeVelocity.y, 260, 5);
    EXPECT_NEAR(landings[0].normal.y, 1, 0.01f);

    floor.SetPaths({});
    Step(30);
    EXPECT_LT(ball.Position().y, -5);
}

TEST_F(RigidBodies, PassThroughLayersTheyDoNotCollideWith) {
    MakeFloor();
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
        collision.own->Object().SetActive(false);
        collision.own->Object().Destroy();
    });
    gate.OnTriggerEnter.Add(this, [&] { heard.emplace_back("enter"); });
    gate.OnTriggerExit.Add(this, [&] { heard.emplace_back("exit"); });
    for (int step = 0; step < 60; ++step) {
        ship.SetPosition(ship.Position2() + Vec2(0.5f, 0));
        Step();
    }
    EXPECT_THAT(heard, testing::ElementsAre("hit at 30", "enter", "exit"));
}

}  // namespace
}  // namespace engine
