#pragma once

#include <memory>

#include "engine/core/math.h"

namespace engine {
class Button;
}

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

// The same direction, no longer than `maxLength`.
engine::Vec2 ClampLength(engine::Vec2 value, float maxLength);

// The joystick's look follows the animator's flag "pressed", when it has an animator.
void SetPressed(engine::Button& button, bool value);

}  // namespace gui::battle
