/*
 * Small helpers for joysticks: one limits the knob's offset, the other sets the pressed look.
 */
#include "gui/battle/joystick.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls.h"

namespace gui::battle {

engine::Vec2 ClampLength(engine::Vec2 value, float maxLength) {
    const float length = engine::Length(value);
    // With a limit of 25, {30, 40} has length 50 and becomes {15, 20}.
    return length > maxLength && length > 0 ? value * (maxLength / length) : value;
}

void SetPressed(engine::Button& button, bool value) {
    if (auto* animator = button.Object().GetComponent<engine::Animator>()) {
        animator->SetBool("pressed", value);
    }
}

}  // namespace gui::battle
