/*
 * Tests the team fuel meter and the arithmetic that lays a team out in a column. The fuel tests
 * run a real updater service from the engine's update phase, so stepping frames drains the meter
 * at a fixed time step. Gains, by contrast, are applied by direct calls. The placer tests need no
 * engine and compare computed offsets with a table.
 */
#include "game/battle/level/team/team_meters.h"
#include "game/battle/level/team/team_placer.h"
#include "game/services/cached_services.h"
#include "game/services/start_order.h"
#include "game/services/updater_service.h"
#include "support/game/game_test.h"

namespace game::level {
namespace {

// The updater service is started before the hook that calls it is added. Each update passes 1/60
// of a second whatever the real frame time, so 60 steps count as one second of draining.
class FuelMeter : public support::GameTest {
protected:
    FuelMeter() {
        services::StartUpQueue().AddService<services::UpdaterService>().Apply();
        GetEngine().On(engine::Phase::Update).Add(this, [] {
            services::CachedServices::Updater()->CustomUpdate(1 / 60.0f);
        });
        fuel.OnFuelRefreshRequested.Add(this, [this] { ++refreshes; });
    }
    // Runs before the fuel member and the base fixture are destroyed, so the controller is shut
    // down while the engine still exists.
    ~FuelMeter() override { fuel.Deinitialize(); }

    TeamFuelController fuel;
    int refreshes = 0;
};

TEST_F(FuelMeter, FillsByTurnsAndHitsUpToItsCapacity) {
    fuel.Initialize(10, 100);
    EXPECT_EQ(fuel.CurrentFuelAmount(), 0);
    fuel.ApplyNextTurnFuel();
    for (int hit = 0; hit < 3; ++hit) {
        fuel.ApplyTeamDamaged();
    }
    fuel.ApplyEnemyDamaged();
    fuel.ApplyEnemyDamaged();
    // One turn gives 25, a quarter of the capacity, so the three team hits and two enemy hits
    // together add the other 11. The six refreshes match one per call.
    EXPECT_NEAR(fuel.CurrentFuelAmount(), 36, 1e-4f);
    EXPECT_EQ(refreshes, 6);
    for (int turn = 0; turn < 4; ++turn) {
        fuel.ApplyNextTurnFuel();
    }
    // Four more turns would give 36 + 100 = 136, so the result shows the clamp at capacity.
    EXPECT_EQ(fuel.CurrentFuelAmount(), 100);
}

TEST_F(FuelMeter, DrainsOnlyWhileAVehicleSailsAndNeverBelowEmpty) {
    fuel.Initialize(10, 100);
    fuel.ApplyNextTurnFuel();
    Step(60);
    EXPECT_EQ(fuel.CurrentFuelAmount(), 25) << "nobody sails";
    fuel.SetReductionAvailable(true);
    // At 10 units a second, 150 frames are 2.5 seconds and use up the 25 units. Rounding over many
    // small steps is why a tolerance is used here, while the later check expects exactly 0.
    Step(150);
    EXPECT_NEAR(fuel.CurrentFuelAmount(), 0, 0.01f);
    EXPECT_NEAR(fuel.FuelRatioFactor(), 0, 0.01f);
    Step(30);
    EXPECT_EQ(fuel.CurrentFuelAmount(), 0);
    refreshes = 0;
    Step(1);
    EXPECT_EQ(refreshes, 2) << "the empty check, then the drain";
}

TEST_F(FuelMeter, SaysHowFullItIsOnlyUnderTheLog) {
    std::vector<std::string> lines;
    GetEngine().OnLog.Add(this, [&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    fuel.Initialize(10, 100);
    fuel.ApplyNextTurnFuel();
    fuel.LogMessage(ActorType::Ai);
    EXPECT_THAT(lines, testing::IsEmpty());

    GetEngine().SetLogEnabled(true);
    fuel.LogMessage(ActorType::Ai);
    // Empties the meter by hand, so the next frame drains from 0 and writes the second line.
    fuel.FuelReducing(25);
    fuel.SetReductionAvailable(true);
    Step(1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], testing::EndsWith("Ship_Info</color> >>> Team: Ai, Current Fuel Amount: 25, "
                                            "Max Fuel Amount: 100"));
    EXPECT_THAT(lines[1], testing::EndsWith(" >>> Current Fuel Amount: 0, Max Fuel Amount: 100"))
        << "an empty meter that is still drained";
    // The handler writes to a local vector, which is gone before the fixture is torn down, so it
    // must be detached here.
    GetEngine().OnLog.RemoveAll(this);
}

TEST_F(FuelMeter, AWaveStartsItEmptyWithItsOwnRate) {
    fuel.Initialize(10, 100);
    fuel.FillFullTank();
    fuel.SetFuelReductionMultiplier(3);
    fuel.Initialize(5, 40);
    EXPECT_EQ(fuel.CurrentFuelAmount(), 0);
    EXPECT_EQ(fuel.MaxFuelAmount(), 40);
    EXPECT_EQ(fuel.FuelReductionRatio(), 5);
    fuel.ApplyNextTurnFuel();
    fuel.SetReductionAvailable(true);
    Step(60);
    // A turn adds a quarter of 40, which is 10, and one second at rate 5 leaves 5. A leftover
    // multiplier of 3 or a second registration would have emptied the meter.
    EXPECT_NEAR(fuel.CurrentFuelAmount(), 5, 0.01f) << "registered once, so drained once a frame";
}

// The middle index is count / 2 rounded down, and for Right the offset is (middle - index) * 10.
// Four vehicles have middle 2, giving 20, 10, 0, -10; Left flips the signs.
TEST(TeamPlacer, LaysTheColumnOutAroundItsMiddle) {
    struct Case {
        vehicles::VehicleDirection direction;
        int count;
        std::vector<float> deltas;
    };
    const Case cases[] = {
        {vehicles::VehicleDirection::Right, 5, {20, 10, 0, -10, -20}},
        {vehicles::VehicleDirection::Left, 5, {-20, -10, 0, 10, 20}},
        {vehicles::VehicleDirection::Right, 4, {20, 10, 0, -10}},
        {vehicles::VehicleDirection::Right, 1, {0}},
    };
    for (const Case& c : cases) {
        const TeamPlacer placer(10, 0.02f, c.direction);
        EXPECT_EQ(placer.GetFollowSplinePositionDeltas(c.count), c.deltas) << c.count;
        // A spacing of 10 corresponds to 0.02 normalized, hence the division by 500: an offset of
        // 20 becomes 0.04.
        EXPECT_EQ(placer.GetSpawnNormalizedPositionDeltas(c.count).front(), c.deltas.front() / 500);
    }
    EXPECT_EQ(TeamPlacer::GetActingVehicleIndex(5), 2);
    EXPECT_EQ(TeamPlacer::GetActingVehicleIndex(4), 2);
    EXPECT_EQ(TeamPlacer::GetActingVehicleIndex(2), 1);
    EXPECT_EQ(TeamPlacer::GetActingVehicleIndex(1), 0);
}

}  // namespace
}  // namespace game::level
