/*
 * Turns touches and wheel turns into calls on the handler components of scene objects. The
 * receiver of a gesture is found by walking up the parents from the touched object to the nearest
 * one with an active handler that takes it. From its start until it is lifted or cancelled, a
 * touch has a contact that remembers who took the press and who would take the drag, so later
 * events go there without a new search. A click needs the release to find the pressed object
 * again, and it becomes the last tap, against which later presses are measured.
 */
#include "engine/ui/pointer.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/global.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/schema.h"
#include "engine/ui/survey.h"

namespace engine {
namespace {

IPointerHandler* AsHandlerOf(Component& component, bool Gestures::* gesture) {
    auto* handler = dynamic_cast<IPointerHandler*>(&component);
    return handler && component.IsActiveAndEnabled() && handler->TakenGestures().*gesture ? handler : nullptr;
}

// An empty target makes this do nothing, so callers pass a contact's references unchecked. The
// target is tested again for each component, since a handler may doom or destroy it; the rest then
// hear nothing.
void Send(const Ref<SceneObject>& target, bool Gestures::* gesture,
          void (IPointerHandler::*message)(const PointerEvent&), const PointerEvent& event) {
    // By index, since a handler may add components.
    for (std::size_t i = 0; target && i < target->Components().size(); ++i) {
        Component& component = *target->Components()[i];
        if (IPointerHandler* handler = AsHandlerOf(component, gesture); handler && !target->IsDoomed()) {
            Guarded(&component, [&] { (handler->*message)(event); });
        }
    }
}

}  // namespace

SceneObject* FindPointerTarget(SceneObject* touched, bool Gestures::* gesture) {
    for (SceneObject* object = touched; object; object = object->Parent()) {
        for (const auto& component : object->Components()) {
            if (AsHandlerOf(*component, gesture)) {
                return object;
            }
        }
    }
    return nullptr;
}

void EventTrigger::Describe(Schema<EventTrigger>& schema) {
    schema.Field("onPointerDown", &EventTrigger::down)
        .Field("onPointerUp", &EventTrigger::up)
        .Field("onPointerClick", &EventTrigger::click)
        .Field("onBeginDrag", &EventTrigger::beginDrag)
        .Field("onDrag", &EventTrigger::drag)
        .Field("onEndDrag", &EventTrigger::endDrag);
}

Event<const PointerEvent&>& EventTrigger::On(PointerEventType type) {
    // The order must match PointerEventType, whose number is the index: Drag is 4 and picks &drag.
    return *std::array{&down, &up, &click, &beginDrag, &drag, &endDrag}[static_cast<std::size_t>(type)];
}

void EventTrigger::ClearHandlers() {
    for (auto* event : {&down, &up, &click, &beginDrag, &drag, &endDrag}) {
        event->Clear();
    }
}

Gestures EventTrigger::TakenGestures() const {
    // One listener takes the whole gesture: with just a click handler added, presses stop here
    // instead of reaching a parent.
    return {.press = down.HasHandlers() || up.HasHandlers() || click.HasHandlers(),
            .drag = beginDrag.HasHandlers() || drag.HasHandlers() || endDrag.HasHandlers()};
}

PointerRouter::PointerRouter() {
    Input& input = Global<Input>();
    input.OnTouch.Add(this, &PointerRouter::Route);
    input.OnWheel.Add(this, [this](const window_event::Wheel& wheel) {
        if (isEnabled) {
            Send(FindPointerTarget(TouchedAt(wheel.position), &Gestures::wheel), &Gestures::wheel,
                 &IPointerHandler::OnWheel, {.position = wheel.position, .wheel = wheel.notches});
        }
    });
}

void PointerRouter::Route(const Touch& touch) {
    if (touch.phase == TouchPhase::Began) {
        return Begin(touch);
    }
    const auto contact =
        std::ranges::find(contacts, touch.id, [](const Contact& known) { return known.event.pointerId; });
    // A touch that began while routing was off has no contact, so the rest of it is dropped here.
    if (contact == contacts.end()) {
        return;
    }
    if (!touch.IsLifted()) {
        return Move(*contact, touch.position);
    }
    // Copied and taken out of the list first, so handlers run with this contact already gone.
    Contact lifted = *contact;
    contacts.erase(contact);
    lifted.event.position = touch.position;
    lifted.event.delta = {0, 0};
    lifted.event.isCancelled = touch.phase == TouchPhase::Cancelled;
    End(lifted);
}

void PointerRouter::Begin(const Touch& touch) {
    if (!isEnabled) {
        return;
    }
    SceneObject* touched = TouchedAt(touch.position);
    SceneObject* pressed = FindPointerTarget(touched, &Gestures::press);
    // A late tap loses just its press. The drag target is kept, so it can still start a drag.
    const bool isLateTap = IsLateTap(touch.position, pressed);
    const Contact contact{
        {.pointerId = touch.id, .position = touch.position, .pressPosition = touch.position},
        isLateTap ? nullptr : pressed,
        FindPointerTarget(touched, &Gestures::drag),
        false,
        isLateTap};
    contacts.push_back(contact);
    OnPressed.Raise(touched);
    Send(contact.pressed, &Gestures::press, &IPointerHandler::OnPointerDown, contact.event);
    Send(contact.dragged, &Gestures::drag, &IPointerHandler::OnPotentialDrag, contact.event);
}

// The first drag carries the whole way from the press, so the deltas add up to the pointer's path.
void PointerRouter::Move(Contact& contact, Vec2 position) {
    PointerEvent& event = contact.event;
    // Ignored moves return before event.position is written, so it still holds the press. Pressed
    // at x 100, a move to 106 is dropped and one to 112 starts the drag with a delta of 12.
    if (!contact.dragged ||
        (!contact.isDragging && Distance(event.pressPosition, position) < DragThreshold)) {
        return;
    }
    event.delta = position - event.position;
    event.position = position;
    if (!std::exchange(contact.isDragging, true)) {
        Send(contact.dragged, &Gestures::drag, &IPointerHandler::OnBeginDrag, event);
        // An object that takes both press and drag keeps its press and may still be clicked after
        // the drag. Otherwise the press is emptied here, so that End sends no second up and no
        // click.
        if (contact.pressed != contact.dragged) {
            Send(std::exchange(contact.pressed, nullptr), &Gestures::press, &IPointerHandler::OnPointerUp,
                 event);
        }
    }
    Send(contact.dragged, &Gestures::drag, &IPointerHandler::OnDrag, event);
}

void PointerRouter::End(const Contact& contact) {
    const PointerEvent& event = contact.event;
    // Settled before the up is sent, so that what an up handler changes under the pointer does not
    // decide the click.
    const bool isClick = contact.pressed && !event.isCancelled &&
                         contact.pressed == FindPointerTarget(TouchedAt(event.position), &Gestures::press);
    if (isClick) {
        lastTap = LastTap{contact.pressed, event.position, Time().RealSeconds()};
    } else if (contact.isLateTap && lastTap) {
        // Keeps the first tap's object but renews place and time, so a burst stays one: with
        // releases at 0 and 0.3 seconds, a press at 0.6 is still late.
        lastTap->position = event.position;
        lastTap->realSeconds = Time().RealSeconds();
    }
    Send(contact.pressed, &Gestures::press, &IPointerHandler::OnPointerUp, event);
    if (isClick) {
        Send(contact.pressed, &Gestures::press, &IPointerHandler::OnPointerClick, event);
    }
    // A cancelled touch gets its up and end of drag too; just the click is withheld.
    if (contact.isDragging) {
        Send(contact.dragged, &Gestures::drag, &IPointerHandler::OnEndDrag, event);
    }
}

bool PointerRouter::IsLateTapAt(Vec2 screenPoint) const {
    return IsLateTap(screenPoint, FindPointerTarget(TouchedAt(screenPoint), &Gestures::press));
}

bool PointerRouter::IsLateTap(Vec2 position, const SceneObject* pressed) const {
    // Tapping the same object again is not late, so quick repeated clicks on it work.
    return pressed && lastTap && lastTap->pressed.Get() != pressed &&
           Time().RealSeconds() - lastTap->realSeconds <= DoubleTapSeconds &&
           Distance(lastTap->position, position) <= DoubleTapReach;
}

}  // namespace engine
