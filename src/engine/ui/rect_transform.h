#pragma once

#include <array>
#include <boost/describe/enum.hpp>
#include <optional>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class ILayoutSource;
class LayoutElement;
class LayoutGroup;
class SizeFitter;

// Also the index of that coordinate in a Vec2.
enum Axis { Horizontal = 0, Vertical = 1 };

// Where a rectangle holds on to its parent's. A preset also puts the pivot on that side.
// clang-format off
BOOST_DEFINE_ENUM_CLASS(Anchor,
    TopLeft,    Top,    TopRight,
    Left,       Center, Right,
    BottomLeft, Bottom, BottomRight,
    Stretch, StretchTop, StretchX, StretchBottom, StretchLeft, StretchY, StretchRight)
// clang-format on

// Distances in from the four edges. In content: one number, [horizontal, vertical] or [left, top, right,
// bottom].
struct Margins {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    Vec2 Min() const { return {left, bottom}; }
    Vec2 Max() const { return {right, top}; }
    Rect Inside(const Rect& rect) const { return Rect::FromMinMax(rect.Min() + Min(), rect.Max() - Max()); }
};

template <class T>
struct Codec;
class Reader;
class Writer;

template <>
struct Codec<Margins> {
    static void Read(const Reader& reader, Margins& value);
    static void Write(const Writer& writer, const Margins& value);
};

// The rectangle of a piece of interface, y up. Its anchors are fractions of the parent's rectangle, and its
// pivot, a fraction of its own, lies at the object's origin. It places its object; moving the object by other
// means is fine too, and changes the anchored position to match.
class RectTransform final : public Component {
public:
    static void Describe(Schema<RectTransform>& schema);

    Vec2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vec2 value) { Change(anchorMin, value); }
    Vec2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vec2 value) { Change(anchorMax, value); }
    void SetAnchor(Anchor preset);
    Vec2 Pivot() const { return pivot; }
    void SetPivot(Vec2 value);

    // From the anchors to the pivot.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 value) { Change(anchoredPosition, value); }
    float X() const { return AnchoredPosition().x; }
    void SetX(float value) { SetAnchoredPosition({value, Y()}); }
    float Y() const { return AnchoredPosition().y; }
    void SetY(float value) { SetAnchoredPosition({X(), value}); }

    // How much larger it is than the space between its anchors: its size, unless it stretches.
    Vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vec2 value);
    Vec2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    // These keep the anchors.
    void SetSize(Axis axis, float size);
    void SetWidth(float value) { SetSize(Horizontal, value); }
    void SetHeight(float value) { SetSize(Vertical, value); }
    // Only on the axes along which it stretches.
    void SetMargins(const Margins& margins);

    // Around the object's origin.
    Rect LocalRect() const;
    // The upright rectangle around it, in the world, in pixels or in another object's space.
    Rect WorldRect() const;
    Rect ScreenRect() const;
    Rect RectIn(const SceneObject& space) const;

    // Pixels, through the camera of its canvas.
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 ScreenToLocal(Vec2 screen) const;
    bool ContainsScreenPoint(Vec2 screen) const { return LocalRect().Contains(ScreenToLocal(screen)); }

    RectTransform* ParentRect() const;

    // The size that its layout element, layout group or text asks for, or else the one it was given.
    float PreferredSize(Axis axis) const;
    // Lays out all that is active below it now, rather than at the end of the step.
    void RebuildLayout();

private:
    friend class Canvas;
    friend class LayoutElement;
    friend class LayoutGroup;
    friend class SizeFitter;
    friend class Text;

    void OnCreated() override;
    void OnEnabled() override { lastSlot = {}; }
    void OnHierarchyChanged() override { lastSlot = {}; }

    float WidthDelta() const { return sizeDelta.x; }
    void SetWidthDelta(float value) { SetSizeDelta({value, sizeDelta.y}); }
    float HeightDelta() const { return sizeDelta.y; }
    void SetHeightDelta(float value) { SetSizeDelta({sizeDelta.x, value}); }
    void ApplyShorthands();
    void Change(Vec2& field, Vec2 value);
    void Resize(Axis axis, float size);
    Vec2 AnchorPoint() const;
    void FollowObject() const;
    void Place() const;
    void PlaceWithAncestors() const;
    void PlaceWithDescendants() const;
    void LayOut(Axis axis);
    static void LayOutBelow(const SceneObject& object, Axis axis);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    mutable Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 givenSizeDelta{100, 100};   // As content or code last set it, whatever a layout has made of it.
    std::optional<Vec2> screenSize;  // Set while it is the root of a canvas that fills the screen.

    // What content has just written; turned into the fields above when the reading ends.
    std::optional<Anchor> authoredAnchor;
    std::optional<Margins> authoredMargins;
    bool hasAuthoredPivot = false;

    // How the object was last placed, to notice when somebody else moves it.
    bool isPlaced = false;
    mutable Vec2 placedAt{0, 0};
    mutable Vec2 placedAnchorPoint{0, 0};
    mutable const SceneObject* placedUnder = nullptr;
    mutable Ref<RectTransform> parentRect;

    // Its neighbours on the object, which introduce themselves.
    Ref<ILayoutSource> content;
    Ref<LayoutElement> element;
    Ref<LayoutGroup> group;
    Ref<SizeFitter> fitter;
    // The start and length that the parent's layout group last gave it on each axis.
    std::array<std::optional<Vec2>, 2> lastSlot;
};

// The upright rectangle around a placed one.
Rect BoundsOf(const Rect& rect, const Affine& placement);

}  // namespace engine
