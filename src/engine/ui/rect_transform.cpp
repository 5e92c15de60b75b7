/*
 * Works out the size and place of an interface rectangle from its anchors, pivot, anchored
 * position and size delta, and writes the place to its object as a local position. Sizes are
 * computed on demand from the parents, but positions are stored, so a change of size, pivot or
 * anchors places the rectangles below again. Before a change or a placing, a move made to the
 * object from outside is taken into the anchored position. A layout pass goes down the tree one
 * axis at a time: fit, place, let the group arrange, then descend.
 */
#include "engine/ui/rect_transform.h"

#include <glm/common.hpp>

#include "engine/scene/schema.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"

namespace engine {
namespace {

// The anchors of each preset, as the rectangle between them.
constexpr Rect PresetAnchors[] = {{0, 1, 0, 0},       {0.5f, 1, 0, 0}, {1, 1, 0, 0},    {0, 0.5f, 0, 0},
                                  {0.5f, 0.5f, 0, 0}, {1, 0.5f, 0, 0}, {0, 0, 0, 0},    {0.5f, 0, 0, 0},
                                  {1, 0, 0, 0},       {0, 0, 1, 1},    {0, 1, 1, 0},    {0, 0.5f, 1, 0},
                                  {0, 0, 1, 0},       {0, 0, 0, 1},    {0.5f, 0, 0, 1}, {1, 0, 0, 1}};

Affine WorldToScreenOf(const SceneObject& object) {
    const Canvas* canvas = object.GetComponentInParent<Canvas>(Inactive::Include);
    return canvas ? canvas->WorldToScreen() : Affine{};
}

}  // namespace

void Codec<Margins>::Read(const Reader& reader, Margins& value) {
    if (reader.IsList() && reader.Size() == 4) {
        const auto sides = ReadAs<std::array<float, 4>>(reader);
        value = {sides[0], sides[1], sides[2], sides[3]};
    } else {
        // [8, 4] becomes left 8, top 4, right 8, bottom 4. Writing uses the four-number form
        // whichever was read.
        const Vec2 both = ReadAs<Vec2>(reader);
        value = {both.x, both.y, both.x, both.y};
    }
}

void Codec<Margins>::Write(const Writer& writer, const Margins& value) {
    WriteValue(writer, std::array{value.left, value.top, value.right, value.bottom});
}

Rect BoundsOf(const Rect& rect, const Affine& placement) {
    // Absolute values keep turned or mirrored axes from cancelling out: 100 by 20 turned a quarter
    // gives 20 by 100.
    const Vec2 size = glm::abs(placement.xAxis * rect.width) + glm::abs(placement.yAxis * rect.height);
    return Rect::FromCenter(placement.Point(rect.Center()), size);
}

void RectTransform::Describe(Schema<RectTransform>& schema) {
    // Anchor and margins are just stored while reading; ApplyShorthands applies them after the
    // other fields, whatever order they were written in.
    schema.Field("anchor", &RectTransform::authoredAnchor)
        .Field("margins", &RectTransform::authoredMargins)
        .Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
        .Property("position", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property("x", &RectTransform::X, &RectTransform::SetX)
        .Property("y", &RectTransform::Y, &RectTransform::SetY)
        .Property("size", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta)
        .Property("width", &RectTransform::WidthDelta, &RectTransform::SetWidthDelta)
        .Property("height", &RectTransform::HeightDelta, &RectTransform::SetHeightDelta)
        .AfterRead(&RectTransform::ApplyShorthands);
}

void RectTransform::ApplyShorthands() {
    // SetMargins skips axes that do not stretch, so margins alone on a single anchor point would
    // have no effect.
    if (authoredMargins && !authoredAnchor && anchorMin == anchorMax) {
        authoredAnchor = Anchor::Stretch;
    }
    if (authoredAnchor) {
        // Both are saved first, because SetAnchor replaces the pivot with the preset's and sets
        // the flag itself.
        const Vec2 ownPivot = pivot;
        const bool keepsPivot = hasAuthoredPivot;
        SetAnchor(*authoredAnchor);
        if (keepsPivot) {
            SetPivot(ownPivot);
        }
    }
    // A preset without margins gets zero ones, so a stretched axis exactly fills the space between
    // its anchors, replacing any position or size written for it.
    if (authoredAnchor || authoredMargins) {
        SetMargins(authoredMargins.value_or(Margins{}));
    }
    authoredAnchor.reset();
    authoredMargins.reset();
    hasAuthoredPivot = false;
}

void RectTransform::OnCreated() {
    // The root of a copy may have been asked for at a position of its own.
    const Vec2 position = Object().LocalPosition();
    if (!Object().TemplateId().empty() && position != Vec2(0, 0)) {
        anchoredPosition = position - AnchorPoint();
    }
    // Must precede Place, which would otherwise take the starting position for a move from outside
    // and overwrite the anchored position.
    placedAt = position;
    isPlaced = true;
    Place();
}

void RectTransform::SetAnchor(Anchor preset) {
    // The table follows the order of Anchor. StretchTop gives anchors (0, 1) and (1, 1), hence the
    // pivot (0.5, 1).
    const Rect& anchors = PresetAnchors[static_cast<int>(preset)];
    SetAnchorMin(anchors.Min());
    SetAnchorMax(anchors.Max());
    SetPivot(anchors.Center());
}

void RectTransform::SetPivot(Vec2 value) {
    hasAuthoredPivot = true;
    Change(pivot, value);
}

Vec2 RectTransform::AnchoredPosition() const {
    FollowObject();
    return anchoredPosition;
}

void RectTransform::SetSizeDelta(Vec2 value) {
    givenSizeDelta = value;
    Change(sizeDelta, value);
}

Vec2 RectTransform::Size() const {
    if (screenSize) {
        return *screenSize;
    }
    // With both anchors at one point the parent does not matter. Stretched across a parent 400
    // wide with a delta of -20, the width is 380.
    const RectTransform* parent = anchorMin == anchorMax ? nullptr : ParentRect();
    return parent ? parent->Size() * (anchorMax - anchorMin) + sizeDelta : sizeDelta;
}

void RectTransform::SetSize(Axis axis, float size) {
    Resize(axis, size);
    givenSizeDelta[axis] = sizeDelta[axis];
}

void RectTransform::Resize(Axis axis, float size) {
    Vec2 delta = sizeDelta;
    // The bracket is the space between the anchors: for 300 within 400 the delta is -100.
    // givenSizeDelta stays as it was, so a fitter or group does not alter the size that
    // PreferredSize falls back on.
    delta[axis] = size - (Size()[axis] - sizeDelta[axis]);
    Change(sizeDelta, delta);
}

void RectTransform::SetMargins(const Margins& margins) {
    Vec2 position = AnchoredPosition();
    Vec2 delta = sizeDelta;
    for (const Axis axis : {Horizontal, Vertical}) {
        if (anchorMin[axis] != anchorMax[axis]) {
            // Left 10 and right 30 with a pivot of 0.5 give a delta of -40 and a position of 10 -
            // 20 = -10.
            delta[axis] = -(margins.Min()[axis] + margins.Max()[axis]);
            position[axis] = margins.Min()[axis] + delta[axis] * pivot[axis];
        }
    }
    SetAnchoredPosition(position);
    SetSizeDelta(delta);
}

Rect RectTransform::LocalRect() const {
    const Vec2 size = Size();
    return Rect::FromMinMax(-pivot * size, (1.f - pivot) * size);
}

Rect RectTransform::WorldRect() const {
    PlaceWithAncestors();
    return BoundsOf(LocalRect(), Object().LocalToWorld());
}

Rect RectTransform::ScreenRect() const {
    return BoundsOf(WorldRect(), WorldToScreenOf(Object()));
}

Rect RectTransform::RectIn(const SceneObject& space) const {
    PlaceWithAncestors();
    return BoundsOf(LocalRect(), space.LocalToWorld().Inverse() * Object().LocalToWorld());
}

Vec2 RectTransform::ScreenToWorld(Vec2 screen) const {
    return WorldToScreenOf(Object()).Inverse().Point(screen);
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    PlaceWithAncestors();
    return Object().InverseTransformPoint(ScreenToWorld(screen));
}

RectTransform* RectTransform::ParentRect() const {
    const SceneObject* parent = Object().Parent();
    if (!parent) {
        return nullptr;
    }
    // The lookup is kept until the object gets another parent or the found rectangle goes away.
    if (!parentRect || &parentRect->Object() != parent) {
        parentRect = parent->GetComponent<RectTransform>();
    }
    return parentRect.Get();
}

void RectTransform::Change(Vec2& field, Vec2 value) {
    // Comes before the field changes, since an outside move has to be measured against the old
    // anchors and pivot.
    FollowObject();
    if (field == value) {
        return;
    }
    // Children sit relative to the object, so a new anchored position moves them along. The other
    // fields can shift their anchor points, so they must be placed again.
    field = value;
    &field == &anchoredPosition ? Place() : PlaceWithDescendants();
}

Vec2 RectTransform::AnchorPoint() const {
    const RectTransform* parent = ParentRect();
    // Measured from the parent's pivot: in a parent 400 wide with pivot 0.5, anchors at the right
    // edge give 400 * (1 - 0.5) = 200.
    return parent ? parent->Size() * (anchorMin + (anchorMax - anchorMin) * pivot - parent->pivot)
                  : Vec2(0, 0);
}

void RectTransform::FollowObject() const {
    if (!isPlaced || screenSize) {
        return;
    }
    if (const Vec2 position = Object().LocalPosition(); position != placedAt) {
        // Under the same parent the anchor point of the last placing is used, as the parent may
        // have been resized since and that must not count as a move. After a change of parent the
        // old point means nothing, so a new one is worked out.
        anchoredPosition = position - (Object().Parent() == placedUnder ? placedAnchorPoint : AnchorPoint());
        placedAt = position;
    }
}

void RectTransform::Place() const {
    if (!isPlaced || screenSize) {
        return;
    }
    FollowObject();
    placedUnder = Object().Parent();
    placedAnchorPoint = AnchorPoint();
    if (const Vec2 position = placedAnchorPoint + anchoredPosition; position != placedAt) {
        // Noted before the object is moved, so that FollowObject does not mistake this move for
        // somebody else's.
        placedAt = position;
        Object().SetLocalPosition(position);
    }
}

void RectTransform::PlaceWithAncestors() const {
    // Going upwards works because a place depends on the parent's size and pivot, not on where the
    // parent is.
    for (const RectTransform* rect = this; rect; rect = rect->ParentRect()) {
        rect->Place();
    }
}

void RectTransform::PlaceWithDescendants() const {
    if (!isPlaced) {
        return;
    }
    Place();
    for (const SceneObject* child : Object().Children()) {
        // A child without a rectangle ends the walk: those below it have no parent rectangle, so
        // nothing here affects them.
        if (const auto* rect = child->GetComponent<RectTransform>()) {
            rect->PlaceWithDescendants();
        }
    }
}

float RectTransform::PreferredSize(Axis axis) const {
    // An explicit length wins outright and is not limited. The others pass through Limit, and an
    // enabled group goes before the content.
    if (element && element->IsEnabled() && element->Preferred(axis) >= 0) {
        return element->Preferred(axis);
    }
    float size = givenSizeDelta[axis] + (Size()[axis] - sizeDelta[axis]);
    if (group && group->IsEnabled()) {
        size = group->PreferredSize(axis);
    } else if (content) {
        size = content->PreferredSize(axis);
    }
    return element && element->IsEnabled() ? element->Limit(axis, size) : size;
}

// Widths come first, since the height of a wrapped text depends on its width.
void RectTransform::RebuildLayout() {
    PlaceWithAncestors();
    LayOut(Horizontal);
    LayOut(Vertical);
}

void RectTransform::LayOut(Axis axis) {
    if (fitter && fitter->Fits(axis)) {
        // Before Arrange, because the group divides up this rectangle's size.
        Resize(axis, PreferredSize(axis));
    }
    Place();
    if (group && group->IsEnabled()) {
        group->Arrange(axis);
    }
    // Last, so that children lay out their own contents within the lengths the group has just
    // given them.
    LayOutBelow(Object(), axis);
}

void RectTransform::LayOutBelow(const SceneObject& object, Axis axis) {
    for (const SceneObject* child : object.Children()) {
        if (child->IsActiveSelf()) {
            auto* rect = child->GetComponent<RectTransform>();
            // Plain objects are passed through to reach rectangles deeper down, while an inactive
            // child is skipped with all below it.
            rect ? rect->LayOut(axis) : LayOutBelow(*child, axis);
        }
    }
}

}  // namespace engine
