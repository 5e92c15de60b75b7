/*
 * Checks how weapons aim and fly. The `ArcAim` tests call the aim solvers with a query built by
 * hand, then put the solved aim back into the prediction to see where the arc really goes. The
 * `MotionTest` tests spawn a motion from JSON, give it its speed and usually its use data, launch
 * it and step it by hand, comparing velocity and position with worked numbers. Modifiers and water
 * regulators are tried by setting or passing a velocity and reading the result, mostly without any
 * flight.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/codec.h"
#include "engine/core/function.h"
#include "engine/physics/collider.h"
#include "flight_test.h"
#include "game/battle/terrain/terrain_spline.h"
#include "game/battle/weapons/combatants.h"
#include "game/battle/weapons/contact_data.h"
#include "game/battle/weapons/motion/motion_modifiers.h"
#include "game/battle/weapons/motion/other_motions.h"
#include "game/battle/weapons/motion/trajectories.h"
#include "game/battle/weapons/motion/underwater_motion.h"
#include "game/battle/weapons/weapon_errors.h"
#include "game/content/settings/weapon_settings.h"

namespace game::weapons {
namespace {

using engine::Vec2;

// Fills the shooter's place in an aim query. It needs no scene object, as the arc tests run
// without a scene.
class Member final : public ITeamMember {
public:
    int TeamId() const override { return 1; }
    int OrderInTeam() const override { return 0; }
};

// Flat ground 3 units below the shooter from -100 to 100, with a hill of `hill` at x = 20 when asked.
terrain::TerrainSpline Ground(float hill = -3) {
    std::vector<Vec2> curve;
    // Points lie 2 units apart and x = 20 is one of them, so a hill is a single raised point whose
    // slopes begin at 18 and 22. With the default of -3 that point is level with the rest.
    for (int x = -100; x <= 100; x += 2) {
        curve.push_back({static_cast<float>(x), x == 20 ? hill : -3.f});
    }
    return terrain::TerrainSpline(curve, 2);
}

// Where a launch at `angle` degrees and full power lands back at the height it started, for speed v and g.
float RangeAt45(float speed, float gravity) {
    // Gravity is negative when it pulls down, hence the minus. A speed of 20 and a gravity of -10
    // give 400 / 10 = 40 units.
    return speed * speed / -gravity;
}

// One target to aim at from the origin. The two arc tests share it, each with its own solver.
struct ArcCase {
    const char* name;
    Vec2 target;
    Vec2 tankNormal;
    float hill;
    bool found;
    float aimLength;  // Checked when found; 0 skips it.
};

TEST(ArcAim, FindsOrRefusesTheArcsThatTheGroundAllows) {
    const float speed = 20;
    const float gravity = -10;
    const float range = RangeAt45(speed, gravity);  // 40 units.
    // At full power and 45 degrees the arc comes down at x = 40, within a unit of the first
    // target. The hill of 30 cannot be flown over at any angle, since even a shot straight up
    // rises just 400 / 20 = 20 units. The ship with the normal (-1, 0) faces away from a target on
    // its right.
    const std::vector<ArcCase> cases{
        {"full power at 45 lands on the target", {range, 0.5f}, {0, 1}, -3, true, 1},
        {"a nearer target takes less power", {range / 2, 0}, {0, 1}, -3, true, 0},
        {"out of reach and already falling", {range * 2, 5}, {0, 1}, -3, false, 0},
        {"a ship tilted away from every angle", {range, 0}, {-1, 0}, -3, false, 0},
        {"a hill in the way", {range, 0}, {0, 1}, 30, false, 0},
    };
    const Member shooter;
    for (const ArcCase& test : cases) {
        const terrain::TerrainSpline ground = Ground(test.hill);
        const AimQuery query{shooter, test.tankNormal, {0, 0}, test.target, ground, std::nullopt};
        const AimSolution solution = ArcTrajectory::TryGetAimVector(query, speed, {0, gravity}, 90);
        EXPECT_EQ(solution.isFound, test.found) << test.name;
        if (solution && test.aimLength > 0) {
            // The length of the aim vector is the share of the full speed, so 1 means full power.
            EXPECT_NEAR(engine::Length(solution.aimVector), test.aimLength, 1e-4f) << test.name;
        }
        if (solution) {
            // It must really come down within a unit of the target.
            const float time = (test.target.x) / (solution.aimVector.x * speed);
            const Vec2 landing =
                ArcTrajectory::PredictTrajectoryAtTime(time, solution.aimVector, speed, {0, gravity});
            EXPECT_NEAR(landing.y, test.target.y, 1.0f) << test.name;
            EXPECT_GT(solution.trajectoryLength, 0) << test.name;
        }
    }
}

TEST(ArcAim, MirrorsForATargetOnTheLeftAndMeasuresNothingWithinOneSegment) {
    const Member shooter;
    const terrain::TerrainSpline ground = Ground();
    const AimSolution left =
        ArcTrajectory::TryGetAimVector({shooter, {0, 1}, {0, 0}, {-40, 0.5f}, ground, {}}, 20, {0, -10}, 135);
    ASSERT_TRUE(left);
    EXPECT_LT(left.aimVector.x, 0);
    // Start and target are 0.2 apart, too short for a single segment of the path. The aim counts
    // as found with a length of 0, so success has to be read from the solution and not from its
    // length.
    const AimSolution near = ArcTrajectory::TryGetAimVector(
        {shooter, {0, 1}, {0.2f, 0}, {0.4f, 0}, ground, {}}, 20, {0, -10}, 135);
    EXPECT_TRUE(near);
    EXPECT_EQ(near.trajectoryLength, 0);
}

// Where the top of the arc of a solved aim lies, for speed v and gravity g.
Vec2 TopOfArc(Vec2 aimVector, float speed, float gravity) {
    // The climb ends when gravity has used up the upward speed. A full-power aim at 45 degrees
    // rises at 14.14, which takes 1.41 s and puts the top at (20, 10).
    const float time = aimVector.y * speed / -gravity;
    return ArcTrajectory::PredictTrajectoryAtTime(time, aimVector, speed, {0, gravity});
}

TEST(ArcAim, PutsTheTopOfTheArcAboveATargetWhenTheWeaponStrikesFromThere) {
    const float speed = 20;
    const float gravity = -10;
    const float reach = RangeAt45(speed, gravity) / 2;  // The top of the flattest full-power arc: 20 units.
    // At full power the top lies 20 * sin(2 * angle) units away, never more than 20, so 22 is
    // refused. For the target at (10, 12) a launch at 45 degrees would peak at a height of just 5,
    // while 75 degrees at full power peaks above x = 10 at about 18.7.
    const std::vector<ArcCase> cases{
        {"within reach at 45", {reach * 0.75f, 0}, {0, 1}, -3, true, 0},
        {"to the left", {-reach * 0.75f, 0}, {0, 1}, -3, true, 0},
        {"high above takes a steeper launch", {10, 12}, {0, 1}, -3, true, 0},
        {"past the top of every arc", {reach * 1.1f, 0}, {0, 1}, -3, false, 0},
        {"a hill on the way up", {reach * 0.75f, 0}, {0, 1}, 30, false, 0},
    };
    const Member shooter;
    for (const ArcCase& test : cases) {
        const terrain::TerrainSpline ground = Ground(test.hill);
        const AimQuery query{shooter, test.tankNormal, {0, 0}, test.target, ground, std::nullopt, true};
        const AimSolution solution = ArcTrajectory::TryGetTopOfArcAimVector(query, speed, {0, gravity}, 90);
        EXPECT_EQ(solution.isFound, test.found) << test.name;
        if (solution) {
            const Vec2 top = TopOfArc(solution.aimVector, speed, gravity);
            // The top must stand straight over the target and strictly higher, as a strike from
            // there has to go down.
            EXPECT_NEAR(top.x, test.target.x, 1e-3f) << test.name;
            EXPECT_GT(top.y, test.target.y) << test.name;
        }
    }
}

class MotionTest : public FlightTest {
protected:
    template <class T>
    T& Make(std::string_view json) {
        // The component is dereferenced unchecked, so `json` must contain a `T`. The scene object
        // behind it can be reached with `Object()`.
        return *Spawn(json).GetComponent<T>();
    }
};

TEST_F(MotionTest, AnArcFliesWhereItsPredictionSays) {
    auto& motion = Make<ArcMotion>(R"({ "components": [{ "type": "ArcMotion" }] })");
    motion.SetMaxSpeed(30);
    motion.OverrideGravity({0, -9});
    motion.Initialize(MakeData());
    const Vec2 aim = engine::Normalized(Vec2{1, 1}) * 0.8f;
    // Set after `Initialize` so that no other factor is left in the launch speed: 30 at a power of
    // 0.8 gives 24.
    motion.SetSpeedMultiplier(1);
    motion.Launch(aim);
    // 90 frames are 1.5 s of flight.
    const int frames = 90;
    for (int frame = 0; frame < frames; ++frame) {
        StepMotion(motion, FrameTime);
    }
    const Vec2 predicted = motion.PredictTrajectoryAtTime(frames * FrameTime, aim);
    // Velocity changes before the move in every frame, so the flight runs a little below the curve.
    EXPECT_NEAR(motion.Object().Position2().x, predicted.x, 1e-3f);
    // The lag is half a frame's worth of gravity for each second flown: 9 / 60 * 1.5 / 2 = 0.11
    // units, well within the tolerance.
    EXPECT_NEAR(motion.Object().Position2().y, predicted.y, 0.5f);
    // It points its nose along the flight.
    EXPECT_NEAR(motion.Object().Up().x, engine::Normalized(motion.Velocity()).x, 1e-4f);
}

TEST_F(MotionTest, SleepsOnceALaunchAndStaysStillOnceBackInThePool) {
    auto& motion = Make<ArcMotion>(R"({ "components": [{ "type": "ArcMotion" }] })");
    int slept = 0;
    motion.OnSleep.Add(this, [&] { ++slept; });
    motion.SetMaxSpeed(10);
    motion.Initialize(MakeData());
    motion.Launch({1, 0});
    motion.Sleep();
    // Already asleep, so this second call must not raise the event again. The launch below arms it
    // for one more.
    motion.Sleep();
    EXPECT_EQ(slept, 1);
    EXPECT_EQ(motion.Velocity(), Vec2(0));
    motion.Launch({1, 0});
    motion.Sleep();
    EXPECT_EQ(slept, 2);

    motion.Deinitialize();
    // Read after `Deinitialize`, so whatever that does to the position is not taken for movement
    // by the step that follows.
    const Vec2 parked = motion.Object().Position2();
    StepMotion(motion, FrameTime);
    EXPECT_EQ(motion.Object().Position2(), parked);
}

TEST_F(MotionTest, WithoutTranslationTheVelocityChangesButTheObjectStays) {
    auto& motion =
        Make<ArcMotion>(R"({ "components": [{ "type": "ArcMotion", "enableTranslation": false }] })");
    motion.SetMaxSpeed(10);
    motion.OverrideGravity({0, -10});
    motion.Initialize(MakeData());
    // Launched level, so the vertical speed starts at 0 and a value below it can come from gravity
    // alone, here about -0.17 after one frame.
    motion.Launch({1, 0});
    StepMotion(motion, FrameTime);
    EXPECT_EQ(motion.Object().Position2(), Vec2(0));
    EXPECT_LT(motion.Velocity().y, 0);
}

TEST_F(MotionTest, AStraightFlightIgnoresThePowerThatAnArcTakes) {
    auto& straight = Make<StraightMotion>(R"({ "components": [{ "type": "StraightMotion" }] })");
    // Speed and maximum speed are both 40, so the two motions differ below just in what they make
    // of an aim of length 0.5: 40 for the straight one, 20 for the arc.
    const auto settings = engine::FromJsonText<content::ExternalWeaponSettings>(
        R"({ "Speed": 40, "ActivationDistance": 25, "Gravity": -9, "MaxSpeed": 40 })");
    straight.SetExternalSettings(settings);
    straight.Initialize(MakeData());
    straight.Launch({0.5f, 0});
    // Read right after the launch, before a step could let gravity change the speed.
    EXPECT_FLOAT_EQ(engine::Length(straight.Velocity()), 40);

    // The multiplier for the ship's order is switched off, so that power is all that scales the
    // speed.
    auto& arc =
        Make<ArcMotion>(R"({ "components": [{ "type": "ArcMotion", "useShipOrderMultiplier": false }] })");
    arc.SetExternalSettings(settings);
    arc.Initialize(MakeData());
    arc.Launch({0.5f, 0});
    EXPECT_FLOAT_EQ(engine::Length(arc.Velocity()), 20);
}

TEST_F(MotionTest, HomingTurnsTowardsItsTargetAndKeepsItsSpeed) {
    auto& motion = Make<HomingMotion>(R"({ "components": [{ "type": "HomingMotion" }] })");
    motion.SetExternalSettings(
        engine::FromJsonText<content::ExternalWeaponSettings>(R"({ "Gravity": 0, "MaxSpeed": 20 })"));
    // The target comes from the payload of the current stage, a point 50 units straight up, at a
    // right angle to the launch.
    motion.Initialize(MakeData({1, 0}, PositionPayload{{0, 50}}));
    motion.Launch({1, 0});
    // One second at a speed of 20 covers 20 units at most, so the flight is still on its way to
    // the point when it is checked.
    for (int frame = 0; frame < 60; ++frame) {
        StepMotion(motion, FrameTime);
    }
    EXPECT_NEAR(engine::Length(motion.Velocity()), 20, 1e-3f);
    EXPECT_GT(motion.Velocity().y, motion.Velocity().x) << "it should have turned up towards the point";
    EXPECT_THROW(motion.GetTrajectoryViewType(), WeaponException);
    motion.Deinitialize();
    // A `ShiftPayload` gives nothing to home in on, and that is refused at `Initialize`, before
    // any launch.
    EXPECT_THROW(motion.Initialize(MakeData({1, 0}, ShiftPayload{})), WeaponException);
}

TEST_F(MotionTest, ABackflipLoopsAheadAndAboveOnTheSideItIsFired) {
    auto& motion = Make<BackflipMotion>(R"({ "components": [{ "type": "BackflipMotion", "radius": 5 }] })");
    motion.SetMaxSpeed(10);
    motion.Initialize(MakeData());
    motion.Launch({-1, 0});
    EXPECT_TRUE(motion.RotatesClockwise());
    // The centre lies one radius to the side of the aim and one radius up from the start at the
    // origin.
    EXPECT_EQ(motion.Center(), Vec2(-5, 5));
    // Straight up has no side of its own and counts as right. No step has run since the first
    // launch, so the object is still at the origin.
    motion.Launch({0, 1});
    EXPECT_FALSE(motion.RotatesClockwise());
    EXPECT_EQ(motion.Center(), Vec2(5, 5));
}

TEST_F(MotionTest, TorpedoesSpeedUpToTheirLimitAndArcsUnderWaterMirrorTheirPush) {
    auto& torpedo = Make<TorpedoHydroVelocityRegulator>(
        R"({ "components": [{ "type": "TorpedoHydroVelocityRegulator", "maxVelocityX": 12, "speedImpact": 60 }] })");
    // Each call adds 60 * 0.1 = 6 to the sideways speed in the direction it already has, up to 12
    // either way: -10 would become -16 and is held at -12, and 15 is cut down to 12. The vertical
    // speed is left alone.
    EXPECT_EQ(torpedo.CalculateVelocity({0, -3}, 0.1f), Vec2(6, -3)) << "straight down still runs right";
    EXPECT_EQ(torpedo.CalculateVelocity({-10, 0}, 0.1f), Vec2(-12, 0));
    EXPECT_EQ(torpedo.CalculateVelocity({15, 0}, 0.1f), Vec2(12, 0));
    // The speed of 99 passed in plays no part: the prediction runs at the limit of 12, so 2 s make
    // 24 units.
    EXPECT_EQ(torpedo.PredictTrajectoryAtTime(2, {1, 0}, 99), Vec2(24, 0));

    auto& arc = Make<ArcHydroVelocityRegulator>(
        R"({ "components": [{ "type": "ArcHydroVelocityRegulator", "resistance": [-4, 2] }] })");
    const Vec2 right = arc.PredictTrajectoryAtTime(1, {1, 0}, 10);
    const Vec2 left = arc.PredictTrajectoryAtTime(1, {-1, 0}, 10);
    EXPECT_EQ(left, Vec2(-right.x, right.y));
    // The flight agrees: leftwards, the drag slows it too.
    EXPECT_EQ(arc.CalculateVelocity({-10, 0}, 0.5f), Vec2(-8, 1));
}

TEST_F(MotionTest, APayloadYieldsItsColliderOrNamesItsKind) {
    engine::SceneObject& target = Spawn(R"({ "components": [{ "type": "CircleCollider", "radius": 1 }] })");
    engine::Collider& collider = *target.GetComponent<engine::Collider>();
    EXPECT_EQ(&ExtractPayload(ColliderPayload{&collider}), &collider);
    // Turns the exception into its text, so a payload that is wrongly accepted shows up as "no
    // failure" in the comparison. An exception of another type passes through and fails the test.
    const auto failure = [](const Payload& payload) {
        try {
            ExtractPayload(payload);
        } catch (const WeaponException& error) {
            return std::string(error.what());
        }
        return std::string("no failure");
    };
    EXPECT_EQ(failure(PositionPayload{{0, 5}}), "Can't process passed payload: PositionPayload");
    EXPECT_EQ(failure(ColliderPayload{}), "Can't process passed payload: ColliderPayload")
        << "its collider is gone";
}

TEST_F(MotionTest, AResistingMotionBrakesAndSleepsOnce) {
    auto& object = Spawn(R"({ "components": [
        { "type": "ResistanceHydroVelocityRegulator", "id": "Brake", "maxSmoothSpeed": 50, "sleepThreshold": 0.5 },
        { "type": "UnderwaterMotion", "regulator": "Brake" } ] })");
    // The motion finds its regulator through the id "Brake", and the test looks the motion up as
    // `WaterMotion`.
    auto& motion = *object.GetComponent<WaterMotion>();
    motion.SetExternalSettings(engine::FromJsonText<content::ExternalWeaponSettings>(R"({ "MaxSpeed": 8 })"));
    int slept = 0;
    motion.OnSleep.Add(this, [&] { ++slept; });
    motion.Initialize(MakeData());
    motion.Launch({1, 0});
    // Two seconds leave frames to spare after the speed has dropped below the threshold, so a
    // motion that went to sleep again in each of them would be counted more than once.
    for (int frame = 0; frame < 120; ++frame) {
        StepMotion(motion, FrameTime);
    }
    EXPECT_TRUE(motion.IsSleeping());
    EXPECT_EQ(slept, 1);
    // It must have glided some way first, not slept from the start.
    EXPECT_GT(motion.Object().Position2().x, 0);
}

TEST_F(MotionTest, ModifiersThrowTheFlightAsTheirNumbersSay) {
    auto& object = Spawn(R"({ "components": [
        { "type": "ArcMotion", "id": "Motion" },
        { "type": "ArcMotionJumpModifier", "arcMotion": "Motion" },
        { "type": "MotionReboundModifier", "motion": "Motion" },
        { "type": "AbstractMotionSpeedModifier", "abstractMotion": "Motion" } ] })");
    auto& motion = *object.GetComponent<ArcMotion>();
    auto jump = [&] { object.GetComponent<ArcMotionJumpModifier>()->Jump(); };
    auto rebound = [&] { object.GetComponent<MotionReboundModifier>()->Rebound(); };
    auto speedUp = [&] { object.GetComponent<AbstractMotionSpeedModifier>()->SpeedUp(); };
    struct Case {
        const char* name;
        engine::Function<void()> modify;
        Vec2 from;
        Vec2 expected;
    };
    // A jump gives each axis half the speed: (-8, -6) is 10 fast and becomes (-5, 5), and (0, -6)
    // becomes (3, 3). A rebound keeps half the speed too, but as a length: 10 becomes 5 at 45
    // degrees, which is 3.5355 on each axis.
    const std::vector<Case> cases{
        {"a jump keeps the way it goes", jump, {-8, -6}, {-5, 5}},
        {"a jump from no sideways speed goes right", jump, {0, -6}, {3, 3}},
        {"a rebound turns back and down", rebound, {10, 0}, {-3.5355f, -3.5355f}},
        {"a speed-up doubles", speedUp, {3, -4}, {6, -8}},
    };
    for (const Case& test : cases) {
        // The cases share one motion, so this replaces what the last one left behind. No frame is
        // stepped before the check, which keeps gravity out of the numbers.
        motion.QueueVelocityChange(test.from);
        test.modify();
        EXPECT_NEAR(motion.Velocity().x, test.expected.x, 1e-3f) << test.name;
        EXPECT_NEAR(motion.Velocity().y, test.expected.y, 1e-3f) << test.name;
    }
}

TEST_F(MotionTest, ASpinAndAGravityTurnStartAfreshWithEveryUse) {
    auto& object = Spawn(R"({ "components": [
        { "type": "ArcMotion", "id": "Motion" },
        { "type": "ArcMotionVelocityRotatorModifier", "arcMotion": "Motion" },
        { "type": "ArcMotionGravityRotatorModifier", "arcMotion": "Motion" } ] })");
    auto& motion = *object.GetComponent<ArcMotion>();
    auto& spin = *object.GetComponent<ArcMotionVelocityRotatorModifier>();
    auto& turn = *object.GetComponent<ArcMotionGravityRotatorModifier>();
    auto& use = MakeData();
    spin.Initialize(use);
    turn.Initialize(use);

    motion.QueueVelocityChange({10, 0});
    spin.PerformModifier();
    spin.CustomFixedUpdate(0.02f);
    // One step of 0.02 s turns a flight that pointed at 0 degrees by 180 * 0.8 * 0.02 = 2.88
    // degrees clockwise.
    EXPECT_NEAR(engine::AngleOf(motion.Velocity()), -180 * 0.8f * 0.02f, 1e-3f);

    // Leaves both modifiers in a changed state, the spin running and the angle inverted, so that
    // the second use shows whether ending the first one resets them.
    turn.InverseAngle();
    spin.Deinitialize();
    turn.Deinitialize();

    spin.Initialize(use);
    turn.Initialize(use);
    motion.QueueVelocityChange({10, 0});
    // `PerformModifier` has not been called in this use, so the step must leave the velocity as it
    // is.
    spin.CustomFixedUpdate(0.02f);
    EXPECT_EQ(motion.Velocity(), Vec2(10, 0)) << "a spin of the last use must not carry over";

    motion.OverrideGravity({0, -10});
    turn.PerformModifier();
    // Performing the modifier doubles gravity at once, and the turn follows over time.
    EXPECT_EQ(motion.Gravity(), Vec2(0, -20));
    Step(70);
    // Turned by +89 degrees, (0, -20) becomes about (20, -0.35). With the angle still inverted x
    // would be near -20.
    EXPECT_GT(motion.Gravity().x, 19) << "the turn goes by +89 degrees again, not the inverted angle";
}

}  // namespace
}  // namespace game::weapons
