#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/render/window.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// A finger, or the mouse while its left button is down. Pixels from the bottom left of the screen.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0, 0};
    Vec2 delta{0, 0};

    bool IsLifted() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
};

// All that the player does, from the window or from a script; reached as `Global<Input>()`. What is fed
// waits for the start of the next step and is then raised in order, whatever the time scale. Losing the
// focus cancels every touch and releases every key.
class Input final : public Owner {
public:
    // Once for each change, with the movement since the previous one.
    Event<const Touch&> OnTouch;
    Event<const window_event::Wheel&> OnWheel;
    Event<const window_event::Key&> OnKey;
    Event<const std::string&> OnText;

    Input();

    // Focus, visibility and quit go to the engine at once: a minimised game takes no steps.
    void Feed(const WindowEvent& event);

    // As they stand in this step, oldest first, each with its movement over the step. A touch stays listed
    // for the step in which it is lifted.
    const std::vector<Touch>& Touches() const { return touches; }
    // Follows the mouse while its button is up as well.
    Vec2 PointerPosition() const { return pointerPosition; }

    // Keys go by the window's names: "Escape", "Return", "A", ...
    bool IsKeyHeld(std::string_view name) const;
    // Went down in this step. Repeats do not count.
    bool WasKeyPressed(std::string_view name) const;

private:
    void Pump();
    void ForgetLastStep();
    void Deliver(const window_event::Pointer& pointer);
    void Deliver(const window_event::Wheel& wheel);
    void Deliver(const window_event::Key& key);
    void Deliver(const window_event::Text& text);
    void ReleaseEverything();
    void QueueFocusChange(bool hasFocus);

    std::vector<WindowEvent> queue;
    std::vector<Touch> touches;
    Vec2 pointerPosition{0, 0};
    std::vector<std::string> heldKeys;
    std::vector<std::string> pressedKeys;
};

}  // namespace engine
