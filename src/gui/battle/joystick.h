#pragma once

#include "engine/core/math.h"

namespace engine {
class Button;
}

namespace gui::battle {

// The same direction, no longer than `maxLength`. Not engine::ClampLength: that one scales the unit vector,
// which rounds the joysticks' knob positions differently.
engine::Vec2 ClampLength(engine::Vec2 value, float maxLength);

// The joystick's look follows the animator's flag "pressed", when it has an animator.
void SetPressed(engine::Button& button, bool value);

}  // namespace gui::battle
