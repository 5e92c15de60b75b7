/*
 * Turns window events into the touch and key state of one step and into events for the game. Feed
 * sorts what comes in: focus, visibility and quit go straight to the engine, and the rest is
 * queued. In the input phase Pump first ages the previous step's state, then empties the queue
 * through the Deliver overloads, which update the state before they raise.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <utility>

#include "engine/engine.h"

namespace engine {

Input::Input() {
    Engine& engine = Engine::Current();
    engine.On(Phase::Input).Add(this, &Input::Pump);
    engine.OnFocusChanged.Add(this, &Input::QueueFocusChange);
}

void Input::Feed(const WindowEvent& event) {
    Engine& engine = Engine::Current();
    if (const auto* focus = std::get_if<window_event::Focus>(&event)) {
        engine.SetFocused(focus->hasFocus);
    } else if (const auto* visibility = std::get_if<window_event::Visibility>(&event)) {
        engine.SetPaused(!visibility->isVisible);
    } else if (std::holds_alternative<window_event::Quit>(event)) {
        engine.RequestQuit();
    } else {
        queue.push_back(event);
    }
}

bool Input::IsKeyHeld(std::string_view name) const {
    return std::ranges::find(heldKeys, name) != heldKeys.end();
}

bool Input::WasKeyPressed(std::string_view name) const {
    return std::ranges::find(pressedKeys, name) != pressedKeys.end();
}

// Only a loss is queued, because a gain has nothing to release. Going through the queue keeps the
// order: a key fed before the loss is still pressed first and then released.
void Input::QueueFocusChange(bool hasFocus) {
    if (!hasFocus) {
        queue.emplace_back(window_event::Focus{false});
    }
}

void Input::Pump() {
    ForgetLastStep();
    const auto deliver = [this](const auto& event) {
        // Focus has no Deliver overload, so it takes the other branch. A new event type that is
        // queued without an overload would release everything too.
        if constexpr (requires { Deliver(event); }) {
            Deliver(event);
        } else {
            ReleaseEverything();
        }
    };
    // The queue is emptied before any handler runs, so an event fed by a handler waits for the
    // next step and cannot disturb this loop.
    for (const WindowEvent& event : std::exchange(queue, {})) {
        Guarded(this, [&] { std::visit(deliver, event); });
    }
}

void Input::ForgetLastStep() {
    std::erase_if(touches, [](const Touch& touch) { return touch.IsLifted(); });
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = {0, 0};
    }
    pressedKeys.clear();
}

void Input::Deliver(const window_event::Pointer& pointer) {
    using window_event::PointerPhase;
    pointerPosition = pointer.position;
    // Lifted touches are passed over, so down, up and down again with one id in a single step
    // lists two touches, one Ended and one Began.
    const auto touch = std::ranges::find_if(
        touches, [&](const Touch& known) { return known.id == pointer.id && !known.IsLifted(); });
    if (touch == touches.end()) {
        if (pointer.phase == PointerPhase::Down) {
            touches.push_back({pointer.id, TouchPhase::Began, pointer.position});
            OnTouch.Raise(touches.back());
        }
        return;
    }
    if (const Vec2 delta = pointer.position - touch->position; delta != Vec2(0, 0)) {
        touch->position = pointer.position;
        touch->delta += delta;
        // A touch that began in this step stays Began in the list, though the event says Moved.
        // Moves of 3 and 4 pixels raise two events, while the listed delta is 7.
        if (touch->phase == TouchPhase::Stationary) {
            touch->phase = TouchPhase::Moved;
        }
        OnTouch.Raise({pointer.id, TouchPhase::Moved, pointer.position, delta});
    }
    if (pointer.phase == PointerPhase::Up) {
        touch->phase = TouchPhase::Ended;
        OnTouch.Raise({pointer.id, TouchPhase::Ended, pointer.position});
    }
}

void Input::Deliver(const window_event::Wheel& wheel) {
    OnWheel.Raise(wheel);
}

void Input::Deliver(const window_event::Key& key) {
    if (!key.isDown) {
        // pressedKeys is left alone, so a key tapped down and up within one step still counts as
        // pressed.
        std::erase(heldKeys, key.name);
    } else if (!key.isRepeat && !IsKeyHeld(key.name)) {
        heldKeys.push_back(key.name);
        pressedKeys.push_back(key.name);
    }
    OnKey.Raise(key);
}

void Input::Deliver(const window_event::Text& text) {
    OnText.Raise(text.utf8);
}

void Input::ReleaseEverything() {
    heldKeys.clear();
    for (Touch& touch : touches) {
        if (!touch.IsLifted()) {
            touch.phase = TouchPhase::Cancelled;
            OnTouch.Raise({touch.id, TouchPhase::Cancelled, touch.position});
        }
    }
}

}  // namespace engine
