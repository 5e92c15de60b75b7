#include <gtest/gtest.h>

#include <memory>

#include "game/battle/level/matchmaking/vehicle_creation_data.h"
#include "game/battle/vehicles/kamikaze/kamikaze.h"
#include "gui/battle/battle_gui_helpers.h"

namespace gui::battle {
namespace {

// A ship of its own definition is as much a ship as a garage one; a kamikaze's record is none.
TEST(AsTankRecord, TakesEveryShipsRecordAndNoOtherVehicles) {
    const std::shared_ptr<game::level::VehicleCreationData> garage =
        std::make_shared<game::level::TankCreationData>();
    const std::shared_ptr<game::level::VehicleCreationData> custom =
        std::make_shared<game::level::CustomTankCreationData>();
    const std::shared_ptr<game::level::VehicleCreationData> kamikaze =
        std::make_shared<game::vehicles::KamikadzeCreationData>();

    EXPECT_EQ(AsTankRecord(garage).get(), garage.get());
    EXPECT_EQ(AsTankRecord(custom).get(), custom.get());
    EXPECT_EQ(AsTankRecord(kamikaze), nullptr);
    EXPECT_EQ(AsTankRecord(std::make_shared<game::level::VehicleCreationData>()), nullptr);
    EXPECT_EQ(AsTankRecord(nullptr), nullptr);
}

}  // namespace
}  // namespace gui::battle
