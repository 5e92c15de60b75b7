/*
 * Runs the components that let a weapon hit things against box colliders placed by hand, and
 * checks which events they raise and how often. A test spawns objects from JSON, hands them the
 * use data from `MakeData`, subscribes counters or lists to the events and then steps the
 * components itself, so time moves just as far as the loops say. In the shell tests the cast
 * detector reports to the resolver, which puts the motion to sleep. The filter, the bounce
 * settings and the bounce resolver are fed made-up hits instead, without a sweep.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/codec.h"

#include "engine/physics/collider.h"
#include "flight_test.h"
#include "game/battle/arena/collision_reporter.h"
#include "game/battle/terrain/terrain_spline.h"
#include "game/battle/weapons/collision/bounds_checker.h"
#include "game/battle/weapons/collision/cast_collision_detection.h"
#include "game/battle/weapons/collision/circle_enter_exit_trigger.h"
#include "game/battle/weapons/collision/collision_resolvers.h"
#include "game/battle/weapons/collision/water_collision_detector.h"
#include "game/battle/weapons/combatants.h"
#include "game/battle/weapons/motion/trajectories.h"

namespace game::weapons {
namespace {

using engine::Vec2;

class CollisionTest : public FlightTest {
protected:
    // The box is 1 wide and 20 high around `at`, so a wall at x = 10 shows its near face at 9.5
    // and reaches from y = -10 to 10. The layer decides who sees it: the shell's cast looks for
    // "Terrain", its water detector for "Water".
    engine::Collider& Wall(Vec2 at, const char* layer = "Terrain") {
        auto& wall = Spawn(std::string(R"({ "layer": ")") + layer +
                           R"(", "components": [{ "type": "BoxCollider", "size": [1, 20] }] })");
        wall.SetPosition(at);
        return *wall.GetComponent<engine::Collider>();
    }

    // A shell of radius 0.5 that flies right at one unit a frame and stops at what it hits.
    engine::SceneObject& Shell() {
        auto& shell = Spawn(R"({ "layer": "Weapons", "components": [
            { "type": "ArcMotion", "id": "Motion" },
            { "type": "CircleCollider", "radius": 0.5, "isTrigger": true },
            { "type": "CircleCastCollisionDetection", "motion": "Motion", "circleCollider": ".",
              "contactFilter": { "layerMask": ["Terrain"] }, "onCollided": ["BasicCollisionResolver.ResolveCollisions"] },
            { "type": "BasicCollisionResolver", "activeMotion": "Motion", "onCollided": ["Motion.Sleep"] },
            { "type": "WaterCollisionDetector", "targetCollider": ".", "contactFilter2D": { "layerMask": ["Water"] } }
        ] })");
        // At 60 units a second and 1/60 s a frame, a launch with an aim of length 1 covers one
        // unit a frame, so frame counts in the tests read as distances.
        shell.GetComponent<ArcMotion>()->SetMaxSpeed(60);
        return shell;
    }

    // One frame as the holder runs it: velocities, then the detectors, then the moves.
    static void Frame(engine::SceneObject& shell) {
        // The detectors need the velocity of this frame and the position from before the move.
        // Were the translation to run first, the shell could already be inside the wall by the
        // time the sweep looks for it.
        auto& motion = *shell.GetComponent<ArcMotion>();
        motion.UpdateVelocity(FrameTime);
        shell.GetComponent<CircleCastCollisionDetection>()->CustomFixedUpdate(FrameTime);
        shell.GetComponent<WaterCollisionDetector>()->CustomFixedUpdate(FrameTime);
        motion.UpdateTranslation(FrameTime);
        motion.UpdatePosition(FrameTime);
        motion.UpdateRotation(FrameTime);
    }

    static void InitializeAll(engine::SceneObject& object, const WeaponComponentData& use) {
        // Every component gets the same `use`, which the fixture owns. The next `MakeData`
        // destroys it, so no reference to it may be used after that.
        for (IInitializable* component : object.GetComponents<IInitializable>()) {
            component->Initialize(use);
        }
    }
};

TEST_F(CollisionTest, AShellStopsAtTheWallItSweepsIntoAndReportsWhereAndWhat) {
    engine::Collider& wall = Wall({10, 0});
    engine::SceneObject& shell = Shell();
    InitializeAll(shell, MakeData());
    std::vector<ContactData> contacts;
    // Listens to the resolver and not to the detector, so a contact counted here has gone through
    // the whole chain from the sweep to the collision response.
    shell.GetComponent<BasicCollisionResolver>()->OnCollided.Add(
        this, [&](const ContactData& hit) { contacts.push_back(hit); });
    shell.GetComponent<ArcMotion>()->Launch({1, 0});
    // Thirty frames would carry the shell to about x = 30, far past the wall, if nothing stopped
    // it.
    for (int frame = 0; frame < 30; ++frame) {
        Frame(shell);
    }
    // An assert and not an expect, because the lines below read `contacts[0]`, which does not
    // exist if nothing was hit.
    ASSERT_EQ(contacts.size(), 1u) << "asleep, it sweeps no further";
    EXPECT_NEAR(contacts[0].point.x, 9.5f, 1e-3f);
    EXPECT_EQ(ColliderOf(contacts[0].payload), &wall);
    EXPECT_LT(shell.Position2().x, 9.5f) << "it must not pass into the wall";
}

TEST_F(CollisionTest, AShellPassesThroughItsShooterOnlyUntilItIsFreeOfIt) {
    engine::Collider& shooter = Wall({0, 0});
    engine::Physics::Hits hits;
    // With default settings no timeout takes part: the ignoring ends with the first step in which
    // the shooter is not among the hits.
    CollisionDetectionFilter filter;
    filter.Initialize({engine::Ref<engine::Collider>(shooter)});
    // The filter removes entries from the list it is given, so the hit has to be put back before a
    // step that should see the shooter.
    auto onShooter = [&] { hits = {{engine::Ref<engine::Collider>(shooter)}}; };

    onShooter();
    filter.FilterCollisionResults(hits, FrameTime);
    EXPECT_TRUE(hits.empty()) << "still inside its own ship";
    hits.clear();
    // This step without hits is what frees the shell. Without it the third call would still drop
    // the shooter.
    filter.FilterCollisionResults(hits, FrameTime);
    onShooter();
    filter.FilterCollisionResults(hits, FrameTime);
    EXPECT_EQ(hits.size(), 1u) << "once free, coming back it hits its own ship";
}

TEST_F(CollisionTest, AResetTimeoutEndsTheIgnoringInTheFifthStep) {
    engine::Collider& shooter = Wall({0, 0});
    auto filter =
        engine::FromJsonText<CollisionDetectionFilter>(R"({ "useResetTimeout": true, "resetTimeout": 0.1 })");
    filter.Initialize({engine::Ref<engine::Collider>(shooter)});
    int ignored = 0;
    // The shooter is hit in each of the 8 steps, so leaving it cannot end the ignoring and the
    // timeout alone does. Steps of 0.02 s add up to 0.1 s in the fifth, which already keeps its
    // hit: steps 1 to 4 are ignored, 5 to 8 are not.
    for (int step = 0; step < 8; ++step) {
        engine::Physics::Hits hits{{engine::Ref<engine::Collider>(shooter)}};
        filter.FilterCollisionResults(hits, 0.02f);
        ignored += hits.empty() ? 1 : 0;
    }
    EXPECT_EQ(ignored, 4);
}

TEST_F(CollisionTest, ThereIsNoSplashForAShellLaunchedUnderWater) {
    engine::SceneObject& shell = Shell();
    // The water covers x from -0.5 to 0.5 and the shell starts at the origin, inside it. It is
    // placed before the components are initialized, so the overlap exists from the first check on.
    Wall({0, 0}, "Water");
    InitializeAll(shell, MakeData());
    int entered = 0;
    int exited = 0;
    auto& detector = *shell.GetComponent<WaterCollisionDetector>();
    detector.OnWaterEnter.Add(this, [&] { ++entered; });
    detector.OnWaterExit.Add(this, [&] { ++exited; });
    shell.GetComponent<ArcMotion>()->Launch({1, 0});
    // At one unit a frame the shell, of radius 0.5, has left the water behind by x = 2, so four
    // frames are enough for the exit.
    for (int frame = 0; frame < 4; ++frame) {
        Frame(shell);
    }
    EXPECT_EQ(entered, 0);
    EXPECT_EQ(exited, 1);
    EXPECT_FALSE(detector.IsInsideWater());
}

// A velocity that meets a surface with the normal (0, 1), and what the settings given as JSON
// should make of it.
struct BounceCase {
    const char* name;
    const char* settings;
    Vec2 velocity;
    Vec2 expected;
};

TEST(BounceSettings, TurnAVelocityOffASurface) {
    // The default reflects and keeps 0.7 of the speed: (10, -10) turns to (10, 10) and then to (7,
    // 7). With the normal (1, 0) x flips instead, giving (-7, -7). For (2, -2) the damped result
    // is (1.4, 1.4), whose y is then raised to 5 while x stays. The mode "None" does not damp
    // either.
    const std::vector<BounceCase> cases{
        {"reflect and damp", R"({})", {10, -10}, {7, 7}},
        {"no bounce at all", R"({ "bounceMode": "None" })", {10, -10}, {10, -10}},
        {"a normal of its own",
         R"({ "bounceMode": "OverrideNormal", "overrideNormal": [1, 0] })",
         {10, -10},
         {-7, -7}},
        {"at least a vertical speed",
         R"({ "useMinVerticalBounceSpeed": true, "minVerticalBounceSpeed": 5 })",
         {2, -2},
         {1.4f, 5}},
    };
    for (const BounceCase& test : cases) {
        const auto settings = engine::FromJsonText<BounceSettings>(test.settings);
        const Vec2 result = settings.GetResultVector(test.velocity, {0, 1}, false);
        EXPECT_NEAR(result.x, test.expected.x, 1e-4f) << test.name;
        EXPECT_NEAR(result.y, test.expected.y, 1e-4f) << test.name;
    }
    // With the last argument true both parts of the velocity are reversed, whatever the normal,
    // and the same 0.7 applies.
    EXPECT_EQ(BounceSettings{}.GetResultVector({10, -10}, {0, 1}, true), Vec2(-7, 7))
        << "back along its path";
}

TEST_F(CollisionTest, BouncesAreCountedUpToTheTargetAndASlowOneLands) {
    engine::Collider& ground = Wall({0, -10});
    auto& parent = Spawn(R"({ "name": "Parent" })");
    // The shell sits at its parent's origin, so its local position is (0, 0) and its world
    // position (100, 50). The landing check at the end tells the two apart.
    parent.SetPosition(Vec2{100, 50});
    auto& shell = Spawn(R"({ "components": [
        { "type": "ArcMotion", "id": "Motion" },
        { "type": "CircleCollider", "radius": 0.5 },
        { "type": "BounceCollisionResolver", "activeMotion": "Motion", "activeCollider": "CircleCollider",
          "targetBounces": 2 } ] })",
                        &parent);
    auto& resolver = *shell.GetComponent<BounceCollisionResolver>();
    auto& motion = *shell.GetComponent<ArcMotion>();
    InitializeAll(shell, MakeData());
    std::vector<std::string> events;
    std::vector<Vec2> landings;
    resolver.OnBounced.Add(this, [&] { events.push_back("bounced"); });
    resolver.OnTargetBouncesReached.Add(this, [&] { events.push_back("reached"); });
    resolver.OnLanded.Add(this, [&](const ContactData& contact) { landings.push_back(contact.point); });

    // A hit made by hand: its point (100, 49) differs on purpose from the shell's own position,
    // and the ground collider far away just serves as the thing that was hit.
    const engine::Physics::Hits hits{{engine::Ref<engine::Collider>(ground), {100, 49}, {0, 1}, 0.5f}};
    // The velocity is set anew before each hit, so the (7, 7) below is the third hit's doing: past
    // the target of 2 it still turns the flight but raises no further event.
    for (int bounce = 0; bounce < 3; ++bounce) {
        motion.QueueVelocityChange({10, -10});
        resolver.ResolveCollisions({hits});
    }
    EXPECT_EQ(events, (std::vector<std::string>{"bounced", "reached"}));
    EXPECT_EQ(motion.Velocity(), Vec2(7, 7));

    // Starts the count of bounces afresh, so that the next hit is a first one again.
    resolver.Deinitialize();
    motion.Launch({0, 0});
    // Slow enough to land: the motion goes to sleep instead of bouncing. That `landings` holds one
    // entry afterwards also shows that the three fast hits did not land.
    motion.QueueVelocityChange({2, -1});
    resolver.ResolveCollisions({hits});
    EXPECT_TRUE(motion.IsSleeping());
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_EQ(landings[0], Vec2(100, 50)) << "a first hit lands where the resolver is in the world";
}

TEST_F(CollisionTest, BoundsAreCheckedAtOnceAndThenEveryInterval) {
    auto& object = Spawn(R"({ "components": [{ "type": "BoundsChecker", "checkInterval": 0.1 }] })");
    auto& checker = *object.GetComponent<BoundsChecker>();
    int outside = 0;
    checker.OnOutOfBounds.Add(this, [&] { ++outside; });
    checker.Initialize(MakeData());
    // Moved out after `Initialize`, and far beyond the 1000 units of the bounds from `MakeData`,
    // so the first report comes from a step.
    object.SetPosition(Vec2{5000, 0});
    // Twelve steps end just short of step 13, where the same rhythm of six steps would bring a
    // third report.
    for (int step = 0; step < 12; ++step) {
        checker.CustomFixedUpdate(0.02f);
    }
    EXPECT_EQ(outside, 2) << "steps 1 and 7, with 0.1 s between";
}

// A ship of a team, as a straight shot's line of fire sees it.
class Member final : public engine::Component, public ITeamMember {
public:
    int TeamId() const override { return team; }
    int OrderInTeam() const override { return 0; }

    // Set after `AddComponent`, which creates the component without arguments.
    int team = 0;
};

TEST_F(CollisionTest, AStraightShotNeedsAClearLineToAnOpponent) {
    auto member = [this](Vec2 at, int team, const char* layer = "Shooter") -> Member& {
        engine::Collider& collider = Wall(at, layer);
        auto& ship = collider.Object().AddComponent<Member>();
        ship.team = team;
        // The reporter leads from the collider that the line of fire meets to the object carrying
        // the `Member`, whose team then decides whether it is an opponent.
        collider.Object().AddComponent<arena::CollisionReporter2D>().SetTarget(&collider.Object());
        return ship;
    };
    const Member& shooter = member({0, 0}, 0);
    member({20, 0}, 1);
    // The ground lies at y = -20, well under the shots along y = 0, so the spline itself blocks
    // none of them.
    const std::vector<Vec2> flat{{-100, -20}, {100, -20}};
    const terrain::TerrainSpline ground(flat, 2);
    const auto aim = [&](Vec2 target, float maxDistance) {
        return StraightTrajectory::TryGetAimVector({shooter, {0, 1}, {0, 0}, target, ground, {}}, maxDistance,
                                                   135);
    };
    EXPECT_TRUE(aim({20, 0}, 50)) << "its own hull is skipped";
    // The opponent's near face is at 19.5, out of reach for 10 units. The solution still carries a
    // length, the full distance tried, so a length above 0 does not mean that a target was found.
    const AimSolution far = aim({20, 0}, 10);
    EXPECT_FALSE(far);
    EXPECT_EQ(far.trajectoryLength, 10);

    member({10, 0}, 0);
    EXPECT_FALSE(aim({20, 0}, 50)) << "a team-mate is in the way";
    // Solved before the wall at x = -15 goes up, so this result stands for a line that meets
    // nothing.
    const AimSolution behind = aim({-30, 0}, 50);
    Wall({-15, 0});
    EXPECT_FALSE(aim({-30, 0}, 50)) << "the ground is in the way";
    EXPECT_FALSE(behind) << "nothing at all is no opponent";
}

TEST_F(CollisionTest, ATriggerSwitchedOffLetsGoOfAllItCovers) {
    auto& trigger = Spawn(R"({ "components": [{ "type": "CircleEnterExitTrigger", "triggerRadius": 5,
        "contactFilter": { "layerMask": ["Shooter"] } }] })")
                        .RequireComponent<CircleEnterExitTrigger>();
    for (const Vec2& at : {Vec2{2, 0}, Vec2{-2, 0}}) {
        engine::Collider& collider = Wall(at, "Shooter");
        collider.Object().AddComponent<arena::CollisionReporter2D>().SetTarget(&collider.Object());
    }
    Wall({0, 3}, "Shooter");  // No reporter: covered, but never told of.
    std::vector<std::size_t> entered;
    std::vector<std::size_t> exited;
    trigger.OnEnteredTrigger.Add(this, [&](const auto& reporters) { entered.push_back(reporters.size()); });
    trigger.OnExitedTrigger.Add(this, [&](const auto& reporters) { exited.push_back(reporters.size()); });
    trigger.Initialize(MakeData());
    trigger.CustomFixedUpdate(FrameTime);
    // The second step finds the same colliders and must not announce them again.
    trigger.CustomFixedUpdate(FrameTime);
    trigger.SetActive(false);
    // Braces make this a list with the one element 2, not two zeros: one event that named two
    // reporters.
    EXPECT_EQ(entered, std::vector<std::size_t>{2});
    EXPECT_EQ(exited, std::vector<std::size_t>{2});

    // A weapon that ends while the trigger still covers them lets them go too, once, and is whole again for
    // its next use.
    trigger.Deinitialize();
    // The trigger was switched off in the last use, and this use has to find it active again to
    // report the two colliders a second time.
    trigger.Initialize(MakeData());
    trigger.CustomFixedUpdate(FrameTime);
    trigger.Deinitialize();
    // The second call has nothing left to let go of, so it must not raise another exit.
    trigger.Deinitialize();
    EXPECT_EQ(entered, (std::vector<std::size_t>{2, 2}));
    EXPECT_EQ(exited, (std::vector<std::size_t>{2, 2}));
    EXPECT_TRUE(trigger.IsActive());
}

}  // namespace
}  // namespace game::weapons
