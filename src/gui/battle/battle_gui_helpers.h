#pragma once

#include "engine/core/math.h"

namespace engine {
class Button;
}

namespace game::level {
class VehicleEntity;
}

namespace gui::battle {

// How much of a ship's turn its team shows.
bool IsControlsVisible(const game::level::VehicleEntity& entity);
bool IsAimInfoVisible(const game::level::VehicleEntity& entity);

// The same direction, no longer than `maxLength`.
engine::Vec2 ClampLength(engine::Vec2 value, float maxLength);

// The joystick's look follows the animator's flag "pressed", when it has an animator.
void SetPressed(engine::Button& button, bool value);

}  // namespace gui::battle
