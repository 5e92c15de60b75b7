/*
 * Runs kamikaze units on the game's own templates against ordinary ships, and checks their fuel,
 * their drive, their blast and the errors of their flow. A test that makes a unit first
 * initializes unitFuel from the config, as MakeKamikaze hands that fuel to the unit. It then
 * either lets the behaviour play a turn as a task, or sets ships onto the unit and listens for
 * OnShotStarted. The destructor takes the units down before their fuel. The last test uses bare
 * flow objects and needs no unit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/assets/assets.h"
#include "game/battle/terrain/spline_controller.h"
#include "game/battle/vehicles/ai/ai_config.h"
#include "game/battle/vehicles/kamikaze/kamikaze.h"
#include "game/battle/vehicles/vehicle_errors.h"
#include "game/battle/weapons/shot_data.h"
#include "ship_test.h"

namespace game::vehicles {
namespace {

// A kamikaze of the game's own definition and template, its numbers from the balance settings.
class Kamikaze : public ShipTest {
protected:
    Kamikaze() {
        RunFor(0.5);  // The settings documents load over a few steps.
        // Loaded only after the wait, since its numbers come from the settings that are still
        // arriving until then.
        definition = engine::LoadAsset<CustomVehicleConfig>("ships/kamikaze/config");
    }

    // Puts together by hand the data, weapon and level links a battle would supply. teamFuel must
    // already be initialized, and the unit is remembered so that the destructor can take it down.
    KamikadzeController& MakeKamikaze(float startPosition, level::TeamFuelController& teamFuel) {
        auto data = std::make_shared<KamikadzeData>();
        data->id = "kamikaze";
        data->startPosition = startPosition;
        data->direction = VehicleDirection::Left;
        data->commonData = commonData;
        data->skinTemplate = engine::Template<>("ships/kamikaze/skin_red");
        data->SetConfig(definition.Shared());
        auto weaponConfig = std::make_shared<content::WeaponConfig>();
        // The contact test looks for this id to tell that the shot came from the unit's weapon;
        // the gameplay template behind it is the fixture's ordinary gun.
        weaponConfig->id = "test_blast";
        auto assets = std::make_shared<weapons::WeaponAssets>();
        assets->gameplayWeaponTemplate = gun;
        auto weapon = std::make_shared<weapons::WeaponData>();
        weapon->config = engine::Asset<content::WeaponConfig>(weaponConfig);
        weapon->assets = engine::Asset<weapons::WeaponAssets>(assets);
        data->weapons.push_back(weapon);
        data->upgradeData = FixedHealth(50);

        level::VehicleInitializationData init;
        init.levelRoot = levelRoot;
        init.levelFlowEvents = &flowEvents;
        init.feedbackEvents = &feedbackEvents;
        init.terrainEvents = &terrainEvents;
        init.colorScheme = engine::LoadAsset<arena::ColorScheme>("terrain/schemes/open_sea");
        init.gameMode = GameMode::Common;
        auto& unit =
            engine::Template<KamikadzeController>("ships/kamikaze/controller").Instantiate(levelRoot.Get());
        // Prepare hands over everything the unit works with, so it comes before Initialize. The
        // leading 1 is the team, which makes ships of team 1 its friends and those of team 0 its
        // opponents.
        unit.Prepare(1, 0, ActorType::Ai, data, init, presentation, teamFuel);
        unit.Initialize();
        units.emplace_back(&unit);
        return unit;
    }

    // A unit may be gone by now, hence the check on each reference. This body runs before
    // ShipTest's own destructor, so the fixture's terrain, events and level root are still there
    // while the units shut down, and the fuel goes after the units that draw on it.
    ~Kamikaze() override {
        for (const auto& unit : units) {
            if (unit) {
                unit->Deinitialize();
            }
        }
        unitFuel.Deinitialize();
    }

    // Sets no difficulty, aim config, flow events or motion bounds: the drive is played with the
    // move config, the unit and the spline alone.
    std::shared_ptr<KamikadzeAiBehaviour> MakeBehaviour(KamikadzeController& unit) {
        AiBehaviourParameters parameters;
        parameters.moveConfigs = engine::LoadAsset<AiMoveConfig>("ships/ai/move_config");
        parameters.ownVehicle = &unit;
        parameters.terrainSpline = &terrain->SplineModule().GetTerrainSpline();
        return std::make_shared<KamikadzeAiBehaviour>(parameters);
    }

    engine::Asset<CustomVehicleConfig> definition;
    // Kept apart from the ships' shared `fuel`, so its level tells what this unit alone was given
    // and has used.
    level::TeamFuelController unitFuel;
    std::vector<engine::Ref<KamikadzeController>> units;
};

TEST_F(Kamikaze, ItsTeamFuelIsItsLongestDrive) {
    // The cast is not checked at run time, so the kamikaze document has to load as a
    // KamikadzeConfig.
    const auto& config = static_cast<const KamikadzeConfig&>(*definition);
    EXPECT_FLOAT_EQ(config.MaxFuelAmount(), config.MaxMoveDistance());
    EXPECT_GT(config.MaxMoveDistance(), 0);
    unitFuel.Initialize(config.FuelReductionRatio(), config.MaxFuelAmount());
    KamikadzeController& unit = MakeKamikaze(0.63f, unitFuel);
    unit.SetRandomDistanceFuel();
    // The amount is drawn at random, so only its bounds can be tested. They are distances, which
    // fits because a full tank equals the longest drive.
    EXPECT_GE(unitFuel.CurrentFuelAmount(), config.MinMoveDistance());
    EXPECT_LE(unitFuel.CurrentFuelAmount(), config.MaxMoveDistance());
}

TEST_F(Kamikaze, SailsAtTheNearestLivingOpponentAndEndsItsAction) {
    const auto& config = static_cast<const KamikadzeConfig&>(*definition);
    unitFuel.Initialize(config.FuelReductionRatio(), config.MaxFuelAmount());
    TankController& far = MakeShip(0.2f);
    TankController& near = MakeShip(0.5f);
    TankController& nearest = MakeShip(0.55f);
    KamikadzeController& unit = MakeKamikaze(0.63f, unitFuel);
    Frames(120);
    // The closest ship, 0.08 away from the unit's 0.63, is sunk before the turn. That leaves the
    // one at 0.5 as the nearest living target, and it comes last in the list given to Act, so the
    // order cannot stand in for the choice.
    nearest.ApplyFatalDamage();
    nearest.Kill();
    int finished = 0;
    unit.ReadOnlyVehicleEvents().OnActionFinished.Add(this, [&] { ++finished; });
    const float startX = unit.Object().Position2().x;

    auto behaviour = MakeBehaviour(unit);
    engine::Task<> turn = behaviour->Act({&far, &nearest, &near}, {});
    ASSERT_TRUE(RunUntil([&] { return turn.IsDone(); }, 30));

    EXPECT_EQ(finished, 1);
    // Every ship lies to the left, toward smaller x, and a whole unit of distance is asked for so
    // that mere bobbing does not count as sailing.
    EXPECT_LT(unit.Object().Position2().x, startX - 1) << "it sailed toward the living ship on its left";
    EXPECT_LT(unit.AimVector().x, 0);
    behaviour->Deinitialize();
}

// A move the direction check refuses burns no fuel, so only the lack of headway can end the drive.
TEST_F(Kamikaze, GivesUpADriveThatMakesNoHeadway) {
    // Refuses both directions, like a unit walled in on each side, without having to build the
    // walls.
    struct Walled final : IMoveDirectionDelegate {
        bool IsDirectionEnabled(float) override { return false; }
    } walled;
    const auto& config = static_cast<const KamikadzeConfig&>(*definition);
    unitFuel.Initialize(config.FuelReductionRatio(), config.MaxFuelAmount());
    TankController& target = MakeShip(0.3f);
    KamikadzeController& unit = MakeKamikaze(0.63f, unitFuel);
    Frames(120);
    unit.SetMoveDirectionCheck(walled);
    int finished = 0;
    unit.ReadOnlyVehicleEvents().OnActionFinished.Add(this, [&] { ++finished; });

    auto behaviour = MakeBehaviour(unit);
    engine::Task<> turn = behaviour->Act({&target}, {});
    // The time limit is what would expose a drive that waits for ever, since an empty tank cannot
    // end this one.
    ASSERT_TRUE(RunUntil([&] { return turn.IsDone(); }, 30));
    EXPECT_EQ(finished, 1);
    // Fuel left over shows that the turn did not end by running dry.
    EXPECT_GT(unitFuel.CurrentFuelAmount(), 0) << "it never sailed";
    behaviour->Deinitialize();
}

TEST_F(Kamikaze, BlowsUpOnContactWithAnotherTeamOnly) {
    const auto& config = static_cast<const KamikadzeConfig&>(*definition);
    unitFuel.Initialize(config.FuelReductionRatio(), config.MaxFuelAmount());
    KamikadzeController& unit = MakeKamikaze(0.63f, unitFuel);
    // Team 1 is the unit's own and team 0 is the enemy's; in all else but the starting place the
    // two ships are alike, so the team alone must decide.
    TankController& friendShip = MakeShip(0.3f, VehicleDirection::Right, 100, nullptr, 1);
    TankController& enemy = MakeShip(0.4f, VehicleDirection::Right, 100, nullptr, 0);
    int shots = 0;
    std::shared_ptr<weapons::ShotData> fired;
    flowEvents.OnShotStarted.Add(this, [&](const std::shared_ptr<weapons::ShotData>& shot) {
        ++shots;
        fired = shot;
    });

    // The ship is set straight onto the unit instead of sailing there, and the frames after it
    // give the physics time to report the contact.
    friendShip.Object().SetPosition(unit.Object().Position2());
    Frames(3);
    EXPECT_EQ(shots, 0) << "its own team is no target";

    // The friend is moved 60 away before the enemy takes its place, so the enemy is the only ship
    // left in contact. It stays there for three frames, which would show a second blast.
    friendShip.Object().SetPosition(unit.Object().Position2() - engine::Vec2(60, 0));
    enemy.Object().SetPosition(unit.Object().Position2());
    Frames(3);
    ASSERT_EQ(shots, 1) << "once: the template switches the detector off";
    EXPECT_EQ(fired->WeaponId(), "test_blast");
    const engine::Vec2 from = fired->CurrentIteration().spawnPosition;
    EXPECT_NEAR(from.x, unit.Object().Position2().x, 0.01f) << "it blows up where it floats";
    EXPECT_NEAR(from.y, unit.Object().Position2().y, 0.01f);
}

// The blast comes from contact, as above. A direct DoShot, which makes an ordinary ship fire, must
// start no shot here.
TEST_F(Kamikaze, HasNoShotOfItsOwnToFire) {
    const auto& config = static_cast<const KamikadzeConfig&>(*definition);
    unitFuel.Initialize(config.FuelReductionRatio(), config.MaxFuelAmount());
    KamikadzeController& unit = MakeKamikaze(0.63f, unitFuel);
    int shots = 0;
    flowEvents.OnShotStarted.Add(this, [&] { ++shots; });
    unit.DoShot();
    Frames(3);
    EXPECT_EQ(shots, 0);
}

TEST_F(Kamikaze, ItsFlowAndTheShipsNameTheirKindWhenUsedUnbuilt) {
    // Returns the text as a std::string, copied before the exception it belongs to is destroyed.
    // Other exception types are not caught and fail the test, so the type is checked along with
    // the message.
    const auto failure = [](const std::function<void()>& action) -> std::string {
        try {
            action();
        } catch (const VehicleFlowException& exception) {
            return exception.what();
        }
        return "none";
    };
    // Both flows are used with neither dependencies nor a Build. A transition must then be refused
    // as not ready, and Build must name the missing dependencies, each with the wording of its own
    // kind.
    TankFlow ship("ship");
    KamikadzeFlow kamikaze("kamikaze");
    EXPECT_EQ(failure([&] { ship.ExecuteTransition(VehicleFlowTransitions::ToMove); }),
              "Tank Flow not ready");
    EXPECT_EQ(failure([&] { kamikaze.ExecuteTransition(VehicleFlowTransitions::ToMove); }),
              "Kamikadze Flow not ready");
    EXPECT_EQ(failure([&] { ship.Build(); }), "Dependencies not set for tank flow builder");
    EXPECT_EQ(failure([&] { kamikaze.Build(); }), "Dependencies not set for kamikadze flow builder");
}

}  // namespace
}  // namespace game::vehicles
