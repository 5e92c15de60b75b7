/*
 * Plays whole computer turns in a stepped battle and checks how they end: with a shot request,
 * without one, or cancelled. The fixture places the computer's ship and an opponent, counts the
 * ship's OnShotReady events and builds behaviours around that ship. SetUpShips has to come first,
 * since Parameters reads the reference it sets; a test then runs Act as a task while frames go by,
 * and deinitializes the behaviour when done. The turn itself stops at the request: Fire asks the
 * planner whether the final aim would reach the target and applies the damage by hand.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/assets/assets.h"
#include "engine/physics/physics.h"
#include "game/battle/arena/contact_filter_helper.h"
#include "game/battle/level/team/team_meters.h"
#include "game/battle/terrain/spline_controller.h"
#include "game/battle/terrain/terrain_spline.h"
#include "game/battle/vehicles/ai/ai_config.h"
#include "game/battle/vehicles/ai/tank_ai.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/battle/weapons/damage/damage.h"
#include "game/battle/weapons/motion/arc_motion.h"
#include "game/battle/weapons/motion/trajectories.h"
#include "ship_test.h"

namespace game::vehicles {
namespace {

// The computer's ship and its opponent on a battlefield, by default the open sea.
class AiTurn : public ShipTest {
protected:
    // The path is handed on to ShipTest, so a derived fixture can run the same turns on another
    // battlefield.
    explicit AiTurn(const std::string& field = "terrain/fields/open_sea") : ShipTest(field) {}

    // The computer's ship is on team 0 and its opponent on team 1, each with a fuel controller of
    // its own. Neither tank is filled here: a test that wants the ship to sail has to call
    // FillFullTank itself.
    void SetUpShips(float aiPosition = 0.3f, float targetPosition = 0.6f) {
        ai = &MakeShip(aiPosition, VehicleDirection::Right, 1000, &fuel, 0);
        target = &MakeShip(targetPosition, VehicleDirection::Left, 1000, &opponentFuel, 1);
        Frames(240);  // Let both settle on the water.
        ai->ReadOnlyVehicleEvents().OnShotReady.Add(this, [this] { ++shotRequests; });
    }

    std::shared_ptr<TankAiBehaviour> MakeBehaviour(int difficulty) {
        return std::make_shared<TankAiBehaviour>(Parameters(difficulty));
    }

    // Call it after SetUpShips, which sets the `ai` that becomes ownVehicle. The spline and the
    // flow events are passed as plain pointers to what the fixture holds, so a behaviour must not
    // be used beyond the test.
    AiBehaviourParameters Parameters(int difficulty) {
        AiBehaviourParameters parameters;
        parameters.aiConfig = engine::LoadAsset<AiConfigs>("ships/ai/ai_configs")->GetConfig(difficulty);
        parameters.moveConfigs = engine::LoadAsset<AiMoveConfig>("ships/ai/move_config");
        parameters.aimConfigs = engine::LoadAsset<AiAimConfig>("ships/ai/aim_config");
        parameters.levelFlowEvents = &flowEvents;
        parameters.ownVehicle = ai;
        parameters.terrainSpline = &terrain->SplineModule().GetTerrainSpline();
        parameters.motionBounds = commonData->motionBounds;
        return parameters;
    }

    // Plays one turn; true once the ship asked to fire within the time.
    bool PlayTurn(TankAiBehaviour& behaviour, double seconds = 30) {
        // The counter runs on through the whole test, so a turn is judged by its growth. That
        // keeps the result right when a test plays many turns.
        const int before = shotRequests;
        engine::Task<> turn = behaviour.Act({target}, {});
        const bool ended = RunUntil([&] { return turn.IsDone(); }, seconds);
        // EXPECT rather than ASSERT, because an ASSERT cannot return from a function that has a
        // result. A turn that hangs thus fails the test even where the caller looks only at the
        // shot.
        EXPECT_TRUE(ended) << "the turn must end by itself";
        return shotRequests > before;
    }

    // Fires the planned weapon along the ship's aim as the physics scene sees it, hurts the target when the
    // arc reaches it first, as the weapons would.
    bool Fire(TankAiBehaviour& behaviour) {
        // Needs a played turn before it: the planned weapon is dereferenced, and the aim tested is
        // the one that turn left on the ship.
        TankAiPlanner& planner = behaviour.Planner();
        const bool hit =
            planner.CanShoot(ai->AimVector(), *planner.CurrentWeapon(), ai->WeaponSpawnAnchor().Position2());
        // In this function a hit differs from a miss by this damage alone, so it has to be applied
        // before ConfigureAccuracy runs. The test over many turns relies on that: it expects the
        // first spread again after a hit, and no wider one after a miss.
        if (hit) {
            weapons::DamageData damage;
            damage.clampedDamage = damage.fullDamage = 10;
            target->ApplyDamage(damage);
        }
        ai->FinishAction();
        planner.ConfigureAccuracy();  // What the shot's completion tells it.
        return hit;
    }

    // Separate from the computer's `fuel`, so filling one side's tank leaves the other's as it is.
    level::TeamFuelController opponentFuel;
    // Grows by one with each OnShotReady of the computer's ship once SetUpShips is through, and is
    // never set back.
    int shotRequests = 0;
    engine::Ref<TankController> ai;
    engine::Ref<TankController> target;
};

TEST_F(AiTurn, FiresAtItsTargetAcrossOpenWater) {
    SetUpShips();
    fuel.FillFullTank();
    auto behaviour = MakeBehaviour(5);
    EXPECT_TRUE(PlayTurn(*behaviour));
    EXPECT_EQ(behaviour->Planner().TargetVehicle(), target.Get());
    // The length of the aim is the strength of the shot. It has to reach about 0.05, with 1e-4
    // left for rounding.
    EXPECT_GT(engine::Length(ai->AimVector()), 0.05f - 1e-4f);
    behaviour->Deinitialize();
}

// The battle makes the behaviour for a garage ship's definition as for a custom ship's own.
TEST_F(AiTurn, EveryShipDefinitionGivesTheTankBehaviour) {
    SetUpShips();
    const auto garageShip = engine::LoadAsset<meta::TankConfig>("ships/sloop/config");
    const auto customShip = engine::LoadAsset<CustomVehicleConfig>("ships/random_insanity_ai/config");
    // The list's type is spelled out because the two pointers differ in type and only share the
    // VehicleConfig base. Both assets are held in locals, which keeps the raw pointers valid
    // through the loop.
    for (const meta::VehicleConfig* definition :
         std::initializer_list<const meta::VehicleConfig*>{garageShip.Get(), customShip.Get()}) {
        const std::shared_ptr<IAiBehaviour> behaviour = definition->GetAiBehaviour(Parameters(5));
        // GetAiBehaviour returns the bare interface, so the cast tells which kind was made: for
        // another kind it gives null, and the message names the definition.
        EXPECT_TRUE(std::dynamic_pointer_cast<TankAiBehaviour>(behaviour)) << definition->Id();
        behaviour->Deinitialize();
    }
}

// Sailing in legs, with one stop at the whole of the planned move, ends where the planned move does. The
// target stands too far to reach from anywhere, so the plan is a random move.
TEST_F(AiTurn, SailingInLegsStopsAtEachPointOfThePlannedMove) {
    // With both fractions at 1 the only stop is the end of the move, which makes the stopping
    // place predictable. The document must be written before LoadAsset asks for it below.
    WriteContent("test/one_stop_move.json", R"({ "pointStopDelay": 0.2, "moveDistanceThreshold": 1.2,
        "moveConfigs": [{ "minMoveDistanceFraction": 0, "stopPoints": [{ "moveFractionsToStop": [1, 1] }] }] })");
    SetUpShips(0.05f, 0.95f);
    fuel.FillFullTank();
    // The same values as Parameters(5) gives, except that the move config is the one written above
    // instead of the game's own.
    AiBehaviourParameters parameters;
    parameters.aiConfig = engine::LoadAsset<AiConfigs>("ships/ai/ai_configs")->GetConfig(5);
    parameters.moveConfigs = engine::LoadAsset<AiMoveConfig>("test/one_stop_move");
    parameters.aimConfigs = engine::LoadAsset<AiAimConfig>("ships/ai/aim_config");
    parameters.levelFlowEvents = &flowEvents;
    parameters.ownVehicle = ai;
    parameters.terrainSpline = &terrain->SplineModule().GetTerrainSpline();
    parameters.motionBounds = commonData->motionBounds;
    TankAiBehaviour behaviour(parameters);
    // Plan is run by itself rather than through Act, so that the planned end can be read while the
    // ship still lies at its start.
    engine::Task<> plan = behaviour.Planner().Plan({target}, {});
    ASSERT_TRUE(RunUntil([&] { return plan.IsDone(); }, 5));
    const TankAiPlanner& planner = behaviour.Planner();
    // Worked out before sailing, as SplinePosition changes with the ship. A ship at 20 with a
    // longest move of 50 and a fraction of 0.5 would end at 20 + 25 = 45 along the spline; the
    // spline then turns that distance into the x to compare.
    const float end = ai->SplinePosition() + planner.MaxSplineMoveDistance() * planner.MoveFraction();
    const float endX = parameters.terrainSpline->GetPositionFromDistance(end).x;
    const float startX = ai->Object().Position2().x;
    engine::Task<> legs = behaviour.MoveThroughIntermediatePoints({});
    ASSERT_TRUE(RunUntil([&] { return legs.IsDone(); }, 10));
    // This measures the plan, not the distance sailed. With a plan shorter than the 2.5 allowed
    // below, a ship that never moved would pass too.
    ASSERT_GT(std::abs(endX - startX), 3) << "a move worth the name";
    EXPECT_NEAR(ai->Object().Position2().x, endX, 2.5f) << "within reach, and the half second it brakes for";
    behaviour.Deinitialize();
}

// Being unable to sail must not keep the turn waiting: the ship still has to aim and ask to fire
// from where it is. The first turn runs on the tank as SetUpShips leaves it, which is empty.
TEST_F(AiTurn, FinishesItsTurnOutOfFuelOrFrozen) {
    SetUpShips();
    auto behaviour = MakeBehaviour(3);
    const float startX = ai->Object().Position2().x;
    EXPECT_TRUE(PlayTurn(*behaviour)) << "out of fuel";
    EXPECT_NEAR(ai->Object().Position2().x, startX, 1) << "it had nothing to sail on";

    // Now there is fuel, so only the block holds the ship. startX is still from before the first
    // turn, so the drift of both turns together has to stay within 1.
    fuel.FillFullTank();
    ai->SetMovementBlocked(true);
    EXPECT_TRUE(PlayTurn(*behaviour)) << "frozen";
    EXPECT_NEAR(ai->Object().Position2().x, startX, 1);
    behaviour->Deinitialize();
}

// The ship is lost 0.3 seconds into the turn, still within the start delay that the next test
// asserts for the same difficulty. The task has to finish all the same, or whoever waits for it
// would hang.
TEST_F(AiTurn, AShipThatSinksDuringItsTurnRequestsNoShot) {
    SetUpShips();
    fuel.FillFullTank();
    auto behaviour = MakeBehaviour(3);
    engine::Task<> turn = behaviour->Act({target}, {});
    RunFor(0.3);
    ai->ApplyFatalDamage();
    ai->Kill();
    EXPECT_TRUE(RunUntil([&] { return turn.IsDone(); }, 30));
    EXPECT_EQ(shotRequests, 0);
    behaviour->Deinitialize();
}

// The turn belongs to the behaviour: once that is gone, the turn is never resumed.
TEST_F(AiTurn, ADroppedBehaviourEndsItsTurnCancelledWithoutAShot) {
    SetUpShips();
    fuel.FillFullTank();
    auto behaviour = MakeBehaviour(3);
    engine::Task<> turn = behaviour->Act({target}, {});
    RunFor(0.3);
    ASSERT_FALSE(turn.IsDone()) << "the turn waits out its start delay";
    // The task handle is kept while the last pointer to the behaviour held here is dropped, so
    // that its status can still be read afterwards.
    behaviour->Deinitialize();
    behaviour.reset();
    // Thirty seconds is what PlayTurn allows a whole turn by default, so a turn that was still
    // being resumed would have shown its shot request by now.
    RunFor(30);
    EXPECT_EQ(turn.Status(), engine::TaskStatus::Cancelled);
    EXPECT_EQ(shotRequests, 0);
}

// The sunk ship is listed first and also stands nearer, at 0.6 against 0.75 from a start of 0.3.
// Choosing by order or by distance alone would therefore pick the wrong one.
TEST_F(AiTurn, SinkingOpponentsAreNoTargets) {
    SetUpShips();
    TankController& other = MakeShip(0.75f, VehicleDirection::Left, 1000, &opponentFuel, 1);
    target->ApplyFatalDamage();
    target->Kill();
    auto behaviour = MakeBehaviour(5);
    engine::Task<> turn = behaviour->Act({target, &other}, {});
    EXPECT_TRUE(RunUntil([&] { return turn.IsDone(); }, 30));
    EXPECT_EQ(shotRequests, 1);
    EXPECT_EQ(behaviour->Planner().TargetVehicle(), &other);
    behaviour->Deinitialize();
}

// The figures of docs/performance.md: the share of seeded turns whose final aim reaches the target first.
TEST_F(AiTurn, AimsBetterAtHigherDifficultiesAndAfterMisses) {
    SetUpShips(0.3f, 0.62f);
    // Nothing fills the tank in this test, so the ship fires from where it floats and the rates
    // compare aiming rather than sailing. One turn is worth 1/40, or 0.025, of a rate.
    constexpr int Turns = 40;
    std::vector<double> rates;
    int pooledFresh = 0, pooledFreshHits = 0, pooledAfterMiss = 0, pooledAfterMissHits = 0;
    for (const int difficulty : {1, 5, 10}) {
        // A new behaviour for each difficulty, so no narrowed spread is carried over from the one
        // before. The ships stay the same.
        auto behaviour = MakeBehaviour(difficulty);
        int hits = 0;
        int missesInARow = 0;
        int freshTurns = 0, freshHits = 0, afterMissTurns = 0, afterMissHits = 0;
        const float firstSpread = behaviour->Planner().CurrentAngleSpread();
        bool narrowedAfterMiss = false;
        for (int turn = 0; turn < Turns; ++turn) {
            // An ASSERT, because Fire below needs the weapon and the aim of a completed turn.
            ASSERT_TRUE(PlayTurn(*behaviour));
            // Read after the turn and before the shot, so the comparison below shows what the
            // shot's outcome did to the spread and leaves out what planning did.
            const float before = behaviour->Planner().CurrentAngleSpread();
            const bool hit = Fire(*behaviour);
            // A turn is filed by the misses before it, so missesInARow may change only after the
            // two counts below. For hit, miss, miss, hit the first two turns are fresh with one
            // hit, and the last two come after a miss with one hit.
            hits += hit ? 1 : 0;
            (missesInARow == 0 ? freshTurns : afterMissTurns) += 1;
            (missesInARow == 0 ? freshHits : afterMissHits) += hit ? 1 : 0;
            missesInARow = hit ? 0 : missesInARow + 1;
            const float after = behaviour->Planner().CurrentAngleSpread();
            if (hit) {
                EXPECT_FLOAT_EQ(after, firstSpread) << "a hit resets the spread";
            } else {
                // A single miss may leave the spread as it was, but must not widen it;
                // narrowedAfterMiss remembers whether it shrank at least once.
                EXPECT_LE(after, before);
                narrowedAfterMiss = narrowedAfterMiss || after < before;
            }
        }
        rates.push_back(static_cast<double>(hits) / Turns);
        std::printf(
            "difficulty %d: %d of %d turns on target; %d of %d after a hit or at first, %d of %d after "
            "misses\n",
            difficulty, hits, Turns, freshHits, freshTurns, afterMissHits, afterMissTurns);
        pooledFresh += freshTurns;
        pooledFreshHits += freshHits;
        pooledAfterMiss += afterMissTurns;
        pooledAfterMissHits += afterMissHits;
        // With 40 hits in 40 turns there was no miss to narrow anything, so that case passes as
        // well.
        EXPECT_TRUE(narrowedAfterMiss || hits == Turns);
        behaviour->Deinitialize();
    }
    // Only difficulties 1 and 10 are compared. The rate of 5 and the pooled figures are printed
    // for the reader and not checked.
    EXPECT_LT(rates.front(), rates.back());
    std::printf("pooled: %d of %d after a hit or at first, %d of %d after misses\n", pooledFreshHits,
                pooledFresh, pooledAfterMissHits, pooledAfterMiss);
}

// A lance that calls its strike straight down from the top of its arc: the computer puts that top above its
// target, where an aim that lands on the target would strike halfway there.
TEST_F(AiTurn, AimsAStrikeFromTheTopOfTheArcByThatTop) {
    // Replaces the fixture's gun before SetUpShips, because the ships are armed with it when they
    // are made. The speed and gravity below go onto the template's prototype for the same reason.
    gun = engine::Template<weapons::Weapon>(MakeTemplate(R"({ "name": "TestLance", "components": [
        { "type": "Weapon", "spawnPointType": "TankGun" }, { "type": "WeaponComponentsHolder" },
        { "type": "AiAimCorrection", "strikesAtTopOfArc": true },
        { "type": "ArcMotion", "maxAimAngleFromShipNormal": 80 } ] })")
                                                .Id());
    auto& arc = *gun.PrototypeObject().GetComponent<weapons::ArcMotion>();
    arc.SetMaxSpeed(170);
    arc.OverrideGravity({0, -100});
    SetUpShips(0.3f, 0.5f);
    auto behaviour = MakeBehaviour(5);
    ASSERT_TRUE(PlayTurn(*behaviour));
    TankAiPlanner& planner = behaviour->Planner();
    const TankAiPlanner::AimResult aim =
        planner.TryCalculateAimFromPosition(*planner.CurrentWeapon(), ai->Object().Position(), {0, 1});
    ASSERT_TRUE(aim.isFound);
    const engine::Vec2 spawn = ai->WeaponSpawnAnchor().Position2();
    // The arc peaks when gravity has used up the upward speed: an aim with y = 0.5 climbs at 85,
    // and 85 / 100 gives 0.85 seconds. The predicted point is relative to the muzzle, hence the
    // spawn added to it.
    const float topTime = aim.aimVector.y * 170 / 100;
    const engine::Vec2 top = spawn + planner.CurrentWeapon()->PredictTrajectoryAtTime(topTime, aim.aimVector);
    EXPECT_NEAR(top.x, target->CenterPosition().x, 1);
    EXPECT_GT(top.y, target->CenterPosition().y);
    EXPECT_TRUE(planner.CanShoot(aim.aimVector, *planner.CurrentWeapon(), spawn));

    // The arc that would come down on the target has its top halfway there: that strike finds nothing.
    const weapons::AimSolution landing = weapons::ArcTrajectory::TryGetAimVector(
        {*ai, {0, 1}, spawn, target->CenterPosition(), terrain->SplineModule().GetTerrainSpline(), {}}, 170,
        {0, -100}, 80);
    // Without a landing aim the check below would prove nothing. The solver was given the gun's
    // own speed, gravity and 80 degree limit, so the two aims differ only in what they put on the
    // target.
    ASSERT_TRUE(landing);
    EXPECT_FALSE(planner.CanShoot(landing.aimVector, *planner.CurrentWeapon(), spawn));
    behaviour->Deinitialize();
}

// On every battlefield, with its island between the two ships, the turn ends with a shot.
class AiTurnOnEachField : public AiTurn, public testing::WithParamInterface<const char*> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam can already
    // choose the field that the base class is built with.
    AiTurnOnEachField() : AiTurn(std::string("terrain/fields/") + GetParam()) {}
};

TEST_P(AiTurnOnEachField, EndsWithAShotFromEitherSide) {
    SetUpShips(0.35f, 0.65f);
    fuel.FillFullTank();
    opponentFuel.FillFullTank();
    // A check of the battlefield before the turn: a ray from centre to centre, filtered to the
    // terrain layer so that the ships' own colliders do not count. If it met nothing, a shot would
    // say little about getting over an island.
    const engine::Vec2 from = ai->CenterPosition();
    const engine::Vec2 to = target->CenterPosition();
    const auto between =
        engine::GetPhysics().Raycast(from, to - from, engine::Distance(from, to),
                                     arena::ContactFilterHelper::GetContactFilterForLayer("Terrain"));
    ASSERT_TRUE(between) << "an island stands between them";
    auto behaviour = MakeBehaviour(5);
    EXPECT_TRUE(PlayTurn(*behaviour, 40));
    behaviour->Deinitialize();
}

// Each name completes the path in the constructor and runs as a test of its own. A new battlefield
// is covered once its name is added here.
INSTANTIATE_TEST_SUITE_P(Battlefields, AiTurnOnEachField,
                         testing::Values("archipelago", "canyon", "high_island", "ice", "open_sea",
                                         "random_insanity", "tutorial"));

}  // namespace
}  // namespace game::vehicles
