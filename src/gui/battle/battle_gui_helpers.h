#pragma once

#include <memory>

namespace game::level {
class VehicleEntity;
struct TankCreationData;
struct VehicleCreationData;
}  // namespace game::level

namespace gui::battle {

// How much of a ship's turn its team shows.
bool IsControlsVisible(const game::level::VehicleEntity& entity);
bool IsAimInfoVisible(const game::level::VehicleEntity& entity);

// A ship's record, of the garage's catalogue or of its own definition; null for any other vehicle's and for
// none.
std::shared_ptr<game::level::TankCreationData> AsTankRecord(
    const std::shared_ptr<game::level::VehicleCreationData>& record);

}  // namespace gui::battle
