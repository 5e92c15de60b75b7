/*
 * Checks how a ship's controller handles sailing, fuel, damage, death, firing, aiming, obstacles
 * and pushes. No battle surrounds the ship, so the tests play that part: they call the controller
 * directly, step the frames, and count the events of the ship, of its team's fuel and of the level
 * flow. The tank starts empty, so a test that wants the ship to sail has to add fuel first. Death
 * takes two steps: lethal damage leaves the ship afloat and ready to die, and Kill then sinks it.
 */
#include <gtest/gtest.h>

#include "game/battle/objects/tank_grave_data.h"
#include "game/battle/vehicles/aim/aim.h"
#include "game/battle/vehicles/inventory/weapons_inventory.h"
#include "game/battle/vehicles/skin/vehicle_skin.h"
#include "game/battle/vehicles/vehicle_damage_receiver.h"
#include "game/battle/weapons/damage/damage.h"
#include "game/battle/weapons/shot_data.h"
#include "ship_test.h"

namespace game::vehicles {
namespace {

// Clamped and full damage are set alike, so the amount a ship announces can be compared directly
// with the number passed in here.
weapons::DamageData Hit(int damage) {
    weapons::DamageData record;
    record.damageSourceId = "test_gun_0";
    record.clampedDamage = damage;
    record.fullDamage = damage;
    return record;
}

using ShipController = ShipTest;

TEST_F(ShipController, SailsOnItsTeamsFuelAndStopsWhenItRunsOut) {
    TankController& ship = MakeShip(0.3f);
    Frames(120);
    fuel.FuelIncrease(25);  // Half a second of sailing.
    int finished = 0;
    int ranOut = 0;
    ship.ReadOnlyVehicleEvents().OnMoveFinished.Add(this, [&] { ++finished; });
    fuel.OnFuelRanOut.Add(this, [&] { ++ranOut; });
    const float startX = ship.Object().Position2().x;

    ship.StartMove(1);
    EXPECT_TRUE(ship.IsMoving());
    Frames(20);
    EXPECT_GT(ship.Object().Position2().x, startX);
    EXPECT_LT(fuel.CurrentFuelAmount(), 25.f);
    // The frames before this one show the fuel falling; these must take it to zero and stop the
    // ship without a call to FinishMove.
    Frames(60);

    EXPECT_FALSE(ship.IsMoving());
    EXPECT_FLOAT_EQ(fuel.CurrentFuelAmount(), 0);
    EXPECT_EQ(finished, 1);
    // Running out may be announced more than once, while the stop above must come exactly once.
    EXPECT_GE(ranOut, 1);
    const float stoppedX = ship.Object().Position2().x;
    Frames(120);
    EXPECT_NEAR(ship.Object().Position2().x, stoppedX, 1.5f) << "it drifts to a halt, no further";
}

// Both ships share one empty tank, and infinite fuel is all that sets the follower apart. The
// leader's refused start announces the shortage although nothing was drawn, and the follower's
// start must not add a second announcement.
TEST_F(ShipController, WithoutFuelOnlyTheLeaderIsHeldBack) {
    TankController& leader = MakeShip(0.3f);
    TankController& follower = MakeShip(0.4f);
    follower.SetInfiniteFuel(true);
    int ranOut = 0;
    fuel.OnFuelRanOut.Add(this, [&] { ++ranOut; });

    leader.StartMove(1);
    follower.StartMove(1);

    EXPECT_FALSE(leader.IsMoving());
    EXPECT_EQ(ranOut, 1);
    EXPECT_TRUE(follower.IsMoving());
}

TEST_F(ShipController, DropsMovesWhileFrozenOrDead) {
    TankController& ship = MakeShip(0.3f);
    fuel.FillFullTank();
    int started = 0;
    ship.ReadOnlyVehicleEvents().OnMoveStarted.Add(this, [&] { ++started; });
    int blockings = 0;
    ship.ReadOnlyVehicleEvents().OnMovementBlockingChanged.Add(this, [&] { ++blockings; });

    ship.SetMovementBlocked(true);
    ship.SetMovementBlocked(true);
    ship.StartMove(1);
    // Checked before the block is lifted below, as that is a change of its own and would be
    // counted too.
    EXPECT_EQ(blockings, 1) << "only a change is announced";
    EXPECT_FALSE(ship.IsMoving());

    // Lifted first, so that the next refusal is owed to the ship's death and not to the block.
    ship.SetMovementBlocked(false);
    ship.ApplyFatalDamage();
    ship.Kill();
    ship.StartMove(1);
    EXPECT_FALSE(ship.IsMoving());
    EXPECT_EQ(started, 0);
}

TEST_F(ShipController, StoppingUndoesWhatTheDriveStarted) {
    TankController& ship = MakeShip(0.3f);
    fuel.FillFullTank();
    int finished = 0;
    ship.ReadOnlyVehicleEvents().OnMoveFinished.Add(this, [&] { ++finished; });

    // A drive that becomes a towed one on the way still stops drawing on the team's fuel.
    ship.StartMove(1);
    EXPECT_TRUE(fuel.IsReductionAvailable());
    // The towed move begins while the drive is still on. FinishMove then has to undo what the
    // drive switched on, or the tank would go on draining behind a ship that no longer sails.
    ship.StartForcedMove(*levelRoot);
    ship.FinishMove();
    EXPECT_FALSE(ship.IsMoving());
    EXPECT_FALSE(fuel.IsReductionAvailable());
    const float left = fuel.CurrentFuelAmount();
    Frames(30);
    EXPECT_FLOAT_EQ(fuel.CurrentFuelAmount(), left);
    // Ends the towing as well, so the second half starts from a ship at rest.
    ship.FinishForcedMove();

    // A ship stopped as it is killed goes down, rather than sailing off again before it sinks.
    ship.StartMove(1);
    ship.ReadOnlyVehicleEvents().OnVehicleKilled.Add(this,
                                                     [&ship](VehicleController&) { ship.FinishMove(); });
    // Forgets the stop of the first half. The listener above calls FinishMove from inside Kill,
    // and the two together may report only one stop.
    finished = 0;
    ship.Kill();
    EXPECT_FALSE(ship.IsMoving());
    EXPECT_EQ(finished, 1) << "one stop, no second drive";
}

// Follows a ship of 100 health to its end: 60 leaves 40 and it sails on, then 40 more is lethal.
// From there it is neither alive nor dead but ready to die, until Kill makes it dead; the wreck
// goes only after a delay.
TEST_F(ShipController, ALethalHitStopsItAndItsTeamSinksIt) {
    TankController& ship = MakeShip(0.3f, VehicleDirection::Right, 100);
    fuel.FillFullTank();
    int lethal = 0;
    int completed = 0;
    std::vector<int> announced;
    VehicleEvents& events = ship.ReadOnlyVehicleEvents();
    events.OnLethalDamage.Add(this, [&] { ++lethal; });
    events.OnVehicleDamaged.Add(
        this, [&](const weapons::DamageData& damage) { announced.push_back(damage.clampedDamage); });
    events.OnVehicleDeathCompleted.Add(this, [&] { ++completed; });
    // No battle here makes the grave that the ship asks for; answer as its grave would.
    events.OnVehicleGraveRequested.Add(
        this, [](const objects::TankGraveData& grave) { grave.targetVehicle->CompleteVehicleDeath(); });

    ship.StartMove(1);
    ship.ApplyDamage(Hit(60));
    EXPECT_TRUE(ship.IsMoving());
    ship.ApplyDamage(Hit(40));

    EXPECT_EQ(lethal, 1);
    EXPECT_FALSE(ship.IsMoving());
    EXPECT_FALSE(ship.IsAlive());
    EXPECT_TRUE(ship.IsReadyToDie()) << "it floats on until its team kills it";
    EXPECT_EQ(announced, (std::vector<int>{60, 40}));

    ship.Kill();
    EXPECT_TRUE(ship.IsDead());
    EXPECT_FALSE(ship.IsReadyToDie());
    RunFor(0.5);
    EXPECT_TRUE(ship.CurrentSkin().Collider().Object().IsActiveInHierarchy()) << "not before the delay";
    ASSERT_TRUE(RunUntil([&] { return completed > 0; }, 5));
    EXPECT_FALSE(ship.CurrentSkin().Collider().Object().IsActiveInHierarchy()) << "the wreck is gone";
    // Runs on after the first completion, so that a second one would be seen.
    RunFor(2);
    EXPECT_EQ(completed, 1);
}

TEST_F(ShipController, AHealShowsAsNegativeDamageUpToWhatIsMissing) {
    TankController& ship = MakeShip(0.3f, VehicleDirection::Right, 100);
    std::vector<int> announced;
    ship.ReadOnlyVehicleEvents().OnVehicleDamaged.Add(
        this, [&](const weapons::DamageData& damage) { announced.push_back(damage.clampedDamage); });

    // At full health there is nothing to mend, so this heal announces 0. The hit then leaves 80,
    // and of the next 50 only the missing 20 count, announced as -20.
    ship.Heal(10);
    ship.ApplyDamage(Hit(20));
    ship.Heal(50);

    EXPECT_EQ(announced, (std::vector<int>{0, 20, -20}));
    EXPECT_EQ(ship.HealthPoints(), 100);
}

TEST_F(ShipController, FiresTheSelectedWeaponFromItsMuzzleWithItsAim) {
    TankController& ship = MakeShip(0.3f);
    std::shared_ptr<weapons::ShotData> fired;
    flowEvents.OnShotStarted.Add(this, [&](const std::shared_ptr<weapons::ShotData>& shot) { fired = shot; });
    ship.SetAim({0.3f, 0.5f});

    // The 1.5 given with the request has to come back as the shot's DeltaDistanceFromCenter once
    // DoShot has fired.
    ship.RequestShot(1.5f);
    EXPECT_TRUE(ship.HasShootRequest());
    ship.DoShot();

    ASSERT_TRUE(fired);
    EXPECT_EQ(fired->WeaponId(), "test_gun_0");
    EXPECT_EQ(fired->WeaponLevel(), 3);
    EXPECT_EQ(fired->GetWeaponRarity(), WeaponRarity::Rare);
    EXPECT_FLOAT_EQ(fired->DeltaDistanceFromCenter(), 1.5f);
    const weapons::ShotIterationData& iteration = fired->CurrentIteration();
    EXPECT_EQ(iteration.weaponTemplate, gun);
    // Compared with the ship's own aim and not with the {0.3, 0.5} passed in, because SetAim may
    // adjust what it is given.
    EXPECT_NEAR(iteration.aimVector.x, ship.AimVector().x, 1e-5f);
    EXPECT_NEAR(iteration.aimVector.y, ship.AimVector().y, 1e-5f);
    // An exact comparison works here because no frame has run since the shot, so the muzzle has
    // not moved.
    EXPECT_EQ(iteration.spawnPosition, ship.WeaponSpawnAnchor().Position2());
    EXPECT_GT(iteration.spawnPosition.y, ship.Object().Position2().y + 0.5f)
        << "the muzzle stands over the water";
}

TEST_F(ShipController, ADeadShipNeitherRequestsNorFires) {
    TankController& ship = MakeShip(0.3f);
    int shots = 0;
    flowEvents.OnShotStarted.Add(this, [&] { ++shots; });
    // Fatal damage without Kill: a ship that is merely ready to die must already hold its fire.
    ship.ApplyFatalDamage();
    ship.DoShot();
    ship.canRequestShot = false;
    int ready = 0;
    ship.ReadOnlyVehicleEvents().OnShotReady.Add(this, [&] { ++ready; });
    ship.RequestShot(0);
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(ready, 0);
    EXPECT_FALSE(ship.HasShootRequest());
}

TEST_F(ShipController, AimsWithinTheWeaponsReachAndFacesItsAim) {
    TankController& ship = MakeShip(0.3f);
    int moved = 0;
    ship.ReadOnlyVehicleEvents().OnAimMoved.Add(this, [&] { ++moved; });

    // This aim is 45 degrees off the vertical and about 0.85 long, inside both limits, so it must
    // turn the ship and keep its strength.
    ship.SetAim({-0.6f, 0.6f});
    EXPECT_EQ(ship.Direction(), VehicleDirection::Left);
    EXPECT_NEAR(engine::Length(ship.AimVector()), engine::Length(engine::Vec2(-0.6f, 0.6f)), 1e-3f);

    ship.SetAim({2, -0.1f});  // Far below the 80 degrees from the vertical, and beyond full power.
    const engine::Vec2 aim = ship.AimVector();
    EXPECT_EQ(ship.Direction(), VehicleDirection::Right);
    EXPECT_NEAR(engine::Length(aim), 1, 2e-3f);
    // The aim asked for lies about 93 degrees from the vertical. Angles to the right are negative
    // here, so the limit on that side reads -80.
    EXPECT_NEAR(engine::SignedAngle({0, 1}, aim), -80, 1.5f) << "pulled back onto the limit on its own side";
    EXPECT_EQ(moved, 2);

    ship.ResetAim();
    EXPECT_NEAR(engine::Length(ship.AimVector()), 0.1f / 30, 1e-4f) << "least strength, same way";
}

// The other ships start well out of the way and are then set 13 and 15 to the right. No frame runs
// in between, so each check has to see the new positions at once. The left side is asked as well,
// to show that only the blocked direction closes.
TEST_F(ShipController, OneShipAheadLetsItSailButTwoBlockIt) {
    TankController& ship = MakeShip(0.3f);
    TankController& first = MakeShip(0.6f);
    TankController& second = MakeShip(0.7f);
    const engine::Vec2 at = ship.Object().Position2();
    EXPECT_TRUE(ship.IsDirectionEnabled(1));

    first.Object().SetPosition(at + engine::Vec2(13, 0));
    EXPECT_TRUE(ship.IsDirectionEnabled(1)) << "a single collider that is not the island's wall";
    EXPECT_TRUE(ship.IsDirectionEnabled(-1));

    second.Object().SetPosition(at + engine::Vec2(15, 0));
    EXPECT_FALSE(ship.IsDirectionEnabled(1));
    EXPECT_TRUE(ship.IsDirectionEnabled(-1));
}

TEST_F(ShipController, ABlastBelowLiftsItAndOneBesideShovesItAway) {
    TankController& ship = MakeShip(0.3f);
    // Lets the ship settle first, so that its bobbing is not taken for the effect of a push.
    Frames(240);
    const engine::Vec2 at = ship.Object().Position2();
    auto& push = *ship.GetComponent<VehiclePushReceiver>();

    push.RequestPush(5, at - engine::Vec2(3, 0), 1);
    Frames(40);
    EXPECT_GT(ship.Object().Position2().x, at.x + 0.5f) << "shoved away from the blast";

    // Measured anew, since the first push has moved the ship; the second blast is placed 4 below
    // where it is now. Only three frames follow, to catch the rise before the ship can fall back.
    const float before = ship.Object().Position2().y;
    push.RequestPush(5, ship.Object().Position2() - engine::Vec2(0, 4), 1);
    Frames(3);
    EXPECT_GT(ship.Object().Position2().y, before) << "lifted off the water";
}

}  // namespace
}  // namespace game::vehicles
