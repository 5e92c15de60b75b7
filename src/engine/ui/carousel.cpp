/*
 * Turns drags, wheel turns and timed glides into a scroll position, and shows a list at such a
 * position with a small set of reused cells. `Scroller` passes each new position through `MoveTo`,
 * whose event can feed `CarouselBase::UpdatePosition`. The glide is advanced in `Update`, but not
 * while a pointer drags.
 */
#include "engine/ui/carousel.h"

#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/scene/schema.h"
#include "engine/ui/scroll_view.h"

namespace engine {

void Scroller::Describe(Schema<Scroller>& schema) {
    schema.Field("itemSpacing", &Scroller::itemSpacing)
        .Field("snapSeconds", &Scroller::snapSeconds)
        .Field("draggable", &Scroller::draggable)
        .Field("onValueChanged", &Scroller::OnValueChanged)
        .Field("onSelectionChanged", &Scroller::OnSelectionChanged);
}

// Stops any glide and does not clamp; callers that need a position within the items clamp first.
void Scroller::SetPosition(float value) {
    glide.reset();
    speed = 0;
    MoveTo(value);
}

void Scroller::JumpTo(int index) {
    if (index < 0 || index >= totalCount) {
        throw std::out_of_range("there is no item " + std::to_string(index) + " to jump to");
    }
    SetPosition(static_cast<float>(index));
    OnSelectionChanged.Raise(index);
}

void Scroller::ScrollTo(float target, float seconds, Easing easing) {
    if (!easing) {
        // Cubic ease-out: halfway through the time, 1 - 0.125 = 0.875 of the way is done.
        easing = [](float t) { return 1 - (1 - t) * (1 - t) * (1 - t); };
    }
    glide = Glide{position, Clamped(target), seconds, std::move(easing)};
}

void Scroller::OnBeginDrag(const PointerEvent& event) {
    // The first pointer owns the drag until it ends; others are ignored.
    if (!draggingPointer) {
        draggingPointer = event.pointerId;
        dragPosition = position;
        glide.reset();
        speed = 0;
    }
}

void Scroller::OnDrag(const PointerEvent& event) {
    if (draggingPointer == event.pointerId) {
        const auto& rect = Object().RequireComponent<RectTransform>();
        const Vec2 moved =
            rect.ScreenToLocal(event.position) - rect.ScreenToLocal(event.position - event.delta);
        // Dragging left moves on: 250 units to the left at a spacing of 500 add 0.5. The unclamped
        // `dragPosition` keeps the overshoot, so dragging back first has to undo it.
        dragPosition -= moved.x / itemSpacing;
        MoveTo(Clamped(dragPosition) + RubberBand(dragPosition - Clamped(dragPosition), 1));
    }
}

// Another handler of the same drag may already have sent it somewhere.
void Scroller::OnEndDrag(const PointerEvent& event) {
    constexpr float CarrySeconds = 0.15f;
    if (draggingPointer == event.pointerId) {
        draggingPointer.reset();
        if (!glide) {
            // At position 2.2 and 3 items a second the target is Round(2.65) = 3. `ScrollTo`
            // clamps it, which also brings an overshoot back to the end.
            ScrollTo(Round(position + speed * CarrySeconds), snapSeconds);
        }
    }
}

void Scroller::OnWheel(const PointerEvent& event) {
    if (const float notches = event.wheel.x - event.wheel.y; notches != 0 && !draggingPointer) {
        // Counting from the glide's target lets quick turns add up: a turn during a glide to 4
        // leads to 5. Each event moves one item, however many notches it carries.
        ScrollTo(Round(glide ? glide->to : position) + Sign(notches), snapSeconds);
    }
}

void Scroller::Update(float) {
    constexpr float TrackingRate = 20;  // Per second.
    const float step = Time().RealDelta();
    // Smoothed, so that one uneven frame does not decide where a release lands: at 60 frames a
    // second a third of the gap is closed per frame.
    speed = Lerp(speed, (position - lastPosition) / step, TrackingRate * step);
    lastPosition = position;
    if (!glide || draggingPointer) {
        return;
    }
    glide->elapsed += step;
    if (glide->elapsed < glide->seconds) {
        return MoveTo(LerpUnclamped(glide->from, glide->to, glide->easing(glide->elapsed / glide->seconds)));
    }
    SetPosition(glide->to);
    OnSelectionChanged.Raise(RoundToInt(position));
}

float Scroller::Clamped(float value) const {
    // An empty list clamps to 0.
    return Clamp(value, 0, static_cast<float>(std::max(totalCount - 1, 0)));
}

void Scroller::MoveTo(float value) {
    position = value;
    OnValueChanged.Raise(value);
}

void CarouselBase::Describe(Schema<CarouselBase>& schema) {
    schema.Field("cellInterval", &CarouselBase::cellInterval)
        .Field("scrollOffset", &CarouselBase::scrollOffset)
        .Field("cellContainer", &CarouselBase::cellContainer);
}

// Item i always goes to cell i modulo their number, so a cell keeps its item for as long as that is in view.
void CarouselBase::Refresh(float position, bool refills) {
    if (!std::exchange(isInitialized, true)) {
        Initialize();
    }
    currentPosition = position;
    // An interval of 0.2 gives 5 + 1 = 6 cells, as both edges count. The 0.001 keeps a quotient
    // just under a whole number from losing one.
    const int cellCount = std::min(FloorToInt(1 / cellInterval + 0.001f) + 1, ItemCount());
    while (std::ssize(cells) < cellCount) {
        SceneObject& copy =
            CellTemplate().InstantiateObject({cellContainer ? cellContainer.Get() : &Object()});
        cells.emplace_back(copy.RequireComponent<CarouselCellBase>());
    }
    // The first item at or past the near edge: at position 3, offset 0.5 and interval 0.2 it is
    // ceil(0.5) = 1, placed at 0.1.
    const int first = std::max(0, CeilToInt(position - scrollOffset / cellInterval));
    for (int index = first; index < first + std::ssize(cells); ++index) {
        CarouselCellBase& cell = *cells[index % cells.size()];
        const float place = scrollOffset + (static_cast<float>(index) - position) * cellInterval;
        const bool isShown = index < ItemCount() && place <= 1;
        const bool wasShown = cell.Object().IsActiveSelf();
        cell.Object().SetActive(isShown);
        if (isShown) {
            // The exchange stands first so that the new index is stored even when another
            // condition would force the fill.
            if (std::exchange(cell.index, index) != index || refills || !wasShown) {
                Fill(cell, index);
            }
            cell.UpdatePosition(place);
        }
    }
}

}  // namespace engine
