#pragma once

#include <boost/describe/enum.hpp>
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {

struct Touch;

// Pixels from the bottom left of the screen.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position{0, 0};
    Vec2 delta{0, 0};  // Since the previous event of this pointer.
    Vec2 pressPosition{0, 0};
    Vec2 wheel{0, 0};          // Notches; y is positive away from the player.
    bool isCancelled = false;  // The pointer was not lifted: the window lost the focus.
};

struct Gestures {
    bool press = false;  // Down, up and click.
    bool drag = false;
    bool wheel = false;
};

// A component that answers the pointer. While it is enabled and takes presses or drags, its rectangle is
// touchable. Each gesture goes to the nearest object, from the one touched upwards, with a handler that takes
// it, and there to all such handlers. Drag and up go to whatever took the down, wherever the pointer is.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;

    virtual Gestures TakenGestures() const = 0;

    virtual void OnPointerDown(const PointerEvent&) {}
    // Also comes early, with no click after it, when another object's drag takes the pointer over.
    virtual void OnPointerUp(const PointerEvent&) {}
    // After the up, if the pointer is still over the object.
    virtual void OnPointerClick(const PointerEvent&) {}
    // The pointer is down, and a drag would come here.
    virtual void OnPotentialDrag(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnWheel(const PointerEvent&) {}
};

// The object that would get that gesture from a touch on `touched`, if any.
SceneObject* FindPointerTarget(SceneObject* touched, bool Gestures::* gesture);

BOOST_DEFINE_ENUM_CLASS(PointerEventType, PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag)

// Turns the pointer into events, for code and for content. It takes only the gestures that somebody listens
// to. Handlers may be added or cleared while one runs.
class EventTrigger final : public Component, public IPointerHandler {
public:
    static void Describe(Schema<EventTrigger>& schema);

    Event<const PointerEvent&>& On(PointerEventType type);
    void ClearHandlers();

    Gestures TakenGestures() const override;
    void OnPointerDown(const PointerEvent& event) override { down.Raise(event); }
    void OnPointerUp(const PointerEvent& event) override { up.Raise(event); }
    void OnPointerClick(const PointerEvent& event) override { click.Raise(event); }
    void OnBeginDrag(const PointerEvent& event) override { beginDrag.Raise(event); }
    void OnDrag(const PointerEvent& event) override { drag.Raise(event); }
    void OnEndDrag(const PointerEvent& event) override { endDrag.Raise(event); }

private:
    Event<const PointerEvent&> down;
    Event<const PointerEvent&> up;
    Event<const PointerEvent&> click;
    Event<const PointerEvent&> beginDrag;
    Event<const PointerEvent&> drag;
    Event<const PointerEvent&> endDrag;
};

// Carries the input's touches and wheel to the handlers under them. Reached as `Global<PointerRouter>()`; the
// first canvas starts it.
//
// The second tap of a double tap is meant for what the first one touched. When something else has come up
// under the pointer since (the first tap opened a popup there, say), it presses nothing, rather than act on
// what the player has not seen yet; so do further taps of the same burst.
class PointerRouter final : public Owner {
public:
    static constexpr float DragThreshold = 10;       // Pixels.
    static constexpr double DoubleTapSeconds = 0.4;  // From one tap's release to the next one's press.
    static constexpr float DoubleTapReach = 24;      // Pixels between the two.

    // Before the handlers hear of it, with the object touched or null.
    Event<SceneObject*> OnPressed;

    PointerRouter();

    // Whether a press there now would be a later tap of a double tap, and press nothing.
    bool IsLateTapAt(Vec2 screenPoint) const;

    // While it is off no new touch is routed; those under way still finish.
    bool IsEnabled() const { return isEnabled; }
    void SetEnabled(bool value) { isEnabled = value; }

private:
    struct Contact {
        PointerEvent event;
        Ref<SceneObject> pressed;
        Ref<SceneObject> dragged;
        bool isDragging = false;
        bool isLateTap = false;  // A later tap of a double tap, which presses nothing.
    };

    // The last tap that ended on what it pressed.
    struct LastTap {
        Ref<SceneObject> pressed;
        Vec2 position{0, 0};
        double realSeconds = 0;
    };

    void Route(const Touch& touch);
    void Begin(const Touch& touch);
    void Move(Contact& contact, Vec2 position);
    void End(const Contact& contact);
    bool IsLateTap(Vec2 position, const SceneObject* pressed) const;

    std::vector<Contact> contacts;
    std::optional<LastTap> lastTap;
    bool isEnabled = true;
};

}  // namespace engine
