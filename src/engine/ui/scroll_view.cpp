/*
 * Scrolls a content rectangle by writing its anchored position, held per axis between the two ends
 * that Travel() works out. A drag moves the content at once, while a wheel turn only adds to
 * wheelDebt, which LateUpdate() pays off step by step. LateUpdate() measures the velocity during a
 * drag and after it hands both axes to Coast(), which pays the wheel, glides, springs back or
 * settles. The position is read back from the content each step, so moves made by other code are
 * noticed too.
 */
#include "engine/ui/scroll_view.h"

#include "engine/core/clock.h"
#include "engine/scene/schema.h"

namespace engine {
namespace {

constexpr float ReturnSeconds = 0.1f;
constexpr float RestSpeed = 5;      // Layout units a second.
constexpr float WheelRate = 16;     // Per second.
constexpr float TrackingRate = 20;  // Per second; how soon the measured speed follows a drag.

}  // namespace

// Only the divisor takes the size of the overshoot, so the sign is kept. With a limit of 200, a
// pull of 100 gives 100 * 0.55 * 200 / (55 + 200), about 43. A limit of 0 gives 0, which is how
// OnDrag() pins inelastic content to its end.
float RubberBand(float overshoot, float limit) {
    constexpr float Give = 0.55f;
    return limit > 0 ? overshoot * Give * limit / (std::abs(overshoot) * Give + limit) : 0;
}

void ScrollView::Describe(Schema<ScrollView>& schema) {
    schema.Field("content", &ScrollView::content)
        .Field("viewport", &ScrollView::viewport)
        .Field("horizontal", &ScrollView::horizontal)
        .Field("vertical", &ScrollView::vertical)
        .Field("elastic", &ScrollView::elastic)
        .Field("decelerationRate", &ScrollView::decelerationRate)
        .Field("wheelStep", &ScrollView::wheelStep)
        .Field("onValueChanged", &ScrollView::OnValueChanged);
}

RectTransform& ScrollView::Viewport() const {
    return viewport ? *viewport : Object().RequireComponent<RectTransform>();
}

Rect ScrollView::Travel() const {
    const SceneObject& space = *content->Object().Parent();
    const Vec2 origin = content->AnchoredPosition();
    // Worked out locally where possible: a screen that pops in starts with no size in the world.
    const Rect view = &Viewport().Object() == &space ? Viewport().LocalRect() : Viewport().RectIn(space);
    const Rect covered = BoundsOf(content->LocalRect(), Affine::From(content->Object().LocalPosition(), 0,
                                                                     content->Object().LocalScale()));
    // Here the top right corners meet, at the maximum the bottom left ones. Content 1000 wide in a
    // view 300 wide, left edges together at position 0, runs from -700 to 0.
    Vec2 min = origin + view.Max() - covered.Max();
    Vec2 max = origin + view.Min() - covered.Min();
    for (const Axis axis : {Horizontal, Vertical}) {
        // Content smaller than the view has its ends swapped, so both become one point: for 100 in
        // 300 that is 0 at pivot 0, 100 at 0.5 and 200 at 1.
        if (min[axis] > max[axis]) {
            min[axis] = max[axis] = Lerp(max[axis], min[axis], content->Pivot()[axis]);
        }
    }
    return Rect::FromMinMax(min, max);
}

Vec2 ScrollView::NormalizedPosition() const {
    const Rect travel = Travel();
    const Vec2 moved = travel.Max() - content->AnchoredPosition();
    // Position -350 in a travel from -700 to 0 gives 0.5. An axis without travel reads 0 instead
    // of dividing by it.
    return {travel.width > 0 ? moved.x / travel.width : 0, travel.height > 0 ? moved.y / travel.height : 0};
}

void ScrollView::StopMovement() {
    velocity = {0, 0};
    wheelDebt = {0, 0};
}

void ScrollView::OnDisabled() {
    draggingPointer.reset();
    lastPosition.reset();
    StopMovement();
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    // The first pointer owns the drag until it lets go; others are ignored.
    if (!draggingPointer) {
        draggingPointer = event.pointerId;
        dragPosition = content->AnchoredPosition();
    }
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (draggingPointer != event.pointerId) {
        return;
    }
    const RectTransform& view = Viewport();
    // The sum is kept without the rubber band, as adding to the bent position would bend it again
    // at each event.
    dragPosition += view.ScreenToLocal(event.position) - view.ScreenToLocal(event.position - event.delta);
    const Rect travel = Travel();
    Vec2 position = content->AnchoredPosition();
    for (const Axis axis : {Horizontal, Vertical}) {
        if (Scrolls(axis)) {
            const float inside = Clamp(dragPosition[axis], travel.Min()[axis], travel.Max()[axis]);
            position[axis] =
                inside + RubberBand(dragPosition[axis] - inside, elastic ? view.Size()[axis] / 2 : 0);
        }
    }
    content->SetAnchoredPosition(position);
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    if (draggingPointer == event.pointerId) {
        draggingPointer.reset();
    }
}

// Turning the wheel towards the player goes down a list, or right along a strip.
void ScrollView::OnWheel(const PointerEvent& event) {
    const Vec2 notches = vertical ? -event.wheel : Vec2(event.wheel.y - event.wheel.x, 0);
    // Ends a glide, which would otherwise resume once the debt is paid.
    velocity = {0, 0};
    wheelDebt += notches * wheelStep;
}

void ScrollView::LateUpdate(float) {
    const float step = Time().RealDelta();
    // True on the first step and again after OnDisabled(): the layout is rebuilt before Travel()
    // reads the content's size.
    if (!lastPosition) {
        content->RebuildLayout();
    }
    Vec2 position = content->AnchoredPosition();
    if (IsDragging()) {
        // At 60 steps a second a third of the difference is taken, so one jerky step does not set
        // the release speed alone.
        velocity = Lerp(velocity, (position - lastPosition.value_or(position)) / step, TrackingRate * step);
    } else {
        const Rect travel = Travel();
        Coast(Horizontal, position, travel, step);
        Coast(Vertical, position, travel, step);
        content->SetAnchoredPosition(position);
    }
    // An empty last position differs from any value, so the first step raises the event as well.
    if (std::exchange(lastPosition, position) != position) {
        OnValueChanged.Raise(NormalizedPosition());
    }
}

// An axis that does not scroll is left to code.
void ScrollView::Coast(Axis axis, Vec2& position, const Rect& travel, float step) {
    float& place = position[axis];
    float& speed = velocity[axis];
    if (!Scrolls(axis)) {
        speed = wheelDebt[axis] = 0;
        return;
    }
    const auto inside = [&] { return Clamp(place, travel.Min()[axis], travel.Max()[axis]); };
    if (const float debt = wheelDebt[axis]; debt != 0) {
        // At 60 steps a second 16/60 is paid: of 160 units about 43, then about 31. A rest below 1
        // is paid whole, or it would only keep shrinking.
        const float paid = std::abs(debt) < 1 ? debt : debt * Clamp01(WheelRate * step);
        place += paid;
        // Running past an end cancels the rest of the debt.
        wheelDebt[axis] = place == inside() ? debt - paid : 0;
        place = inside();
    } else if (const float overshoot = std::abs(place - inside()); overshoot < 0.01f) {
        // At a rate of 0.1, a speed of 1000 is down to 100 after a second, however long the steps
        // are.
        speed = std::abs(speed) > RestSpeed ? speed * std::pow(decelerationRate, step) : 0;
        place += speed * step;
        // Elastic content may glide past its end; a later step pulls it back, starting from the
        // speed it still has.
        place = elastic ? place : inside();
    } else if (elastic && (overshoot > 0.5f || std::abs(speed) > RestSpeed)) {
        place = SmoothDamp(place, inside(), speed, ReturnSeconds, step);
    } else {
        place = inside();
        speed = 0;
    }
}

}  // namespace engine
