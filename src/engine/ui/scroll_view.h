#pragma once

#include <optional>

#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Moves a content rectangle behind its own by drag and wheel, in real time, with inertia and a rubber band at
// the ends. Content smaller than the view rests where its pivot says. Code may move the content as well.
class ScrollView final : public Component, public IPointerHandler {
public:
    // With the normalized position, once a step, whoever moved the content.
    Event<Vec2> OnValueChanged;

    static void Describe(Schema<ScrollView>& schema);

    RectTransform& Content() const { return *content; }
    RectTransform& Viewport() const;
    bool ScrollsHorizontally() const { return horizontal; }
    void SetHorizontal(bool value) { horizontal = value; }
    bool ScrollsVertically() const { return vertical; }
    void SetVertical(bool value) { vertical = value; }

    // (0, 0) shows the content's bottom left corner and (1, 1) its top right.
    Vec2 NormalizedPosition() const;
    // Layout units a second.
    Vec2 Velocity() const { return velocity; }
    void StopMovement();
    bool IsDragging() const { return draggingPointer.has_value(); }

    Gestures TakenGestures() const override { return {.drag = true, .wheel = true}; }
    void OnPotentialDrag(const PointerEvent&) override { StopMovement(); }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnWheel(const PointerEvent& event) override;

private:
    void OnDisabled() override;
    void LateUpdate(float deltaTime) override;

    bool Scrolls(Axis axis) const { return axis == Horizontal ? horizontal : vertical; }
    // The anchored positions at which the content shows its far and its near end.
    Rect Travel() const;
    void Coast(Axis axis, Vec2& position, const Rect& travel, float step);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // None: its own rectangle.
    bool horizontal = false;
    bool vertical = false;
    bool elastic = true;
    float decelerationRate = 0.1f;  // The share of its speed left after a second.
    float wheelStep = 160;          // Layout units a notch.

    std::optional<int> draggingPointer;
    Vec2 dragPosition{0, 0};  // Where the content would be with no rubber band.
    Vec2 velocity{0, 0};
    Vec2 wheelDebt{0, 0};  // What the wheel has asked for and not yet been given.
    std::optional<Vec2> lastPosition;
};

// How far something follows when pulled so far past its end: ever less, and never as far as `limit`.
float RubberBand(float overshoot, float limit);

}  // namespace engine
