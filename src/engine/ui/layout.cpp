/*
 * Measures and places the children of a layout, one axis at a time. PreferredSize tells how much
 * room the members want, and Arrange gives each a start and a length, which Put writes into its
 * rectangle. Starts count from the left or the top edge of the group, padding included. Elements,
 * fitters and groups register themselves with their RectTransform when created, and the layouts
 * read a member's element and fitter from there.
 */
#include "engine/ui/layout.h"

#include <algorithm>

#include "engine/scene/schema.h"

namespace engine {

void LayoutElement::Describe(Schema<LayoutElement>& schema) {
    schema.Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("minSize", &LayoutElement::minSize)
        .Field("maxSize", &LayoutElement::maxSize)
        .Field("flexible", &LayoutElement::flexible)
        .Field("ignoreLayout", &LayoutElement::ignoreLayout);
}

void LayoutElement::OnCreated() {
    Object().RequireComponent<RectTransform>().element = this;
}

// A negative maximum means no limit, and the minimum wins over the maximum: with a minimum of 50
// and a maximum of 30, a size of 40 becomes 50.
float LayoutElement::Limit(Axis axis, float size) const {
    return std::max(minSize[axis], maxSize[axis] >= 0 ? std::min(size, maxSize[axis]) : size);
}

void SizeFitter::Describe(Schema<SizeFitter>& schema) {
    schema.Field("horizontal", &SizeFitter::horizontal).Field("vertical", &SizeFitter::vertical);
}

void SizeFitter::OnCreated() {
    Object().RequireComponent<RectTransform>().fitter = this;
}

void LayoutGroup::Describe(Schema<LayoutGroup>& schema) {
    schema.Field("padding", &LayoutGroup::padding).Field("align", &LayoutGroup::align);
}

void LayoutGroup::OnCreated() {
    // AlignedStart splits the anchor's number into a row and a column, which works only for the
    // nine presets up to BottomRight.
    if (align > Anchor::BottomRight) {
        throw ContentError(Object().Path() + ": a layout aligns to a corner, a side or the centre");
    }
    rect = Object().RequireComponent<RectTransform>();
    rect->group = this;
}

// The members in child order, gathered anew at each call. Children that are inactive, about to be
// destroyed, without a rectangle or told to ignore the layout take no slot.
std::vector<RectTransform*> LayoutGroup::Members() const {
    std::vector<RectTransform*> members;
    for (const SceneObject* child : Object().Children()) {
        auto* member =
            child->IsActiveSelf() && !child->IsDoomed() ? child->GetComponent<RectTransform>() : nullptr;
        if (member && !(member->element && member->element->IgnoresLayout())) {
            members.push_back(member);
        }
    }
    return members;
}

float LayoutGroup::AlignedStart(Axis axis, float length) const {
    const int preset = static_cast<int>(align);  // Three rows of three, from the top left.
    // The share is 0, 0.5 or 1 of the spare length. Preset 5, in the middle row at the right, with
    // 100 inside, a length of 40 and a padding of 10 starts at 70 across and at 40 down.
    const float share = static_cast<float>(axis == Horizontal ? preset % 3 : preset / 3) / 2;
    return (axis == Horizontal ? padding.left : padding.top) + (InnerSize(axis) - length) * share;
}

float LayoutGroup::OwnSize(const RectTransform& member, Axis axis) {
    return member.fitter && member.fitter->Fits(axis) ? member.PreferredSize(axis) : member.Size()[axis];
}

float LayoutGroup::FlexibilityOf(const RectTransform& member) {
    return member.element ? member.element->Flexibility() : 0;
}

void LayoutGroup::Put(RectTransform& member, Axis axis, float start, float length) {
    // Remembers the slot, and stops if it is the same as last time, so an unchanged layout does
    // not place all the descendants again.
    if (std::exchange(member.lastSlot[axis], Vec2(start, length)) == Vec2(start, length)) {
        return;
    }
    member.FollowObject();
    const float pivot = member.pivot[axis];
    // Both anchors go to the left or the top edge, which makes the position an offset of the pivot
    // from there. Heights count upwards, hence the minus: start 10, length 40 and pivot 0.25 give
    // 20 across and -40 down.
    member.anchorMin[axis] = member.anchorMax[axis] = axis == Horizontal ? 0 : 1;
    member.sizeDelta[axis] = length;
    member.anchoredPosition[axis] =
        axis == Horizontal ? start + length * pivot : -start - length * (1 - pivot);
    member.PlaceWithDescendants();
}

void LinearLayout::Describe(Schema<LinearLayout>& schema) {
    schema.Base<LayoutGroup>()
        .Field("spacing", &LinearLayout::spacing)
        .Field("controlWidth", &LinearLayout::controlWidth)
        .Field("controlHeight", &LinearLayout::controlHeight)
        .Field("reverse", &LinearLayout::reverse);
}

float LinearLayout::WantedSize(const RectTransform& member, Axis axis) const {
    return Controls(axis) ? member.PreferredSize(axis) : OwnSize(member, axis);
}

float LinearLayout::PreferredSize(Axis axis) const {
    const std::vector<RectTransform*> members = Members();
    // Starts one spacing short because the loop adds one before each member: three members of 20
    // with a spacing of 5 make 70. Across the direction, the largest member counts.
    float size = axis == direction && !members.empty() ? -spacing : 0;
    for (const RectTransform* member : members) {
        const float wanted = WantedSize(*member, axis);
        size = axis == direction ? size + spacing + wanted : std::max(size, wanted);
    }
    return size + PaddingAlong(axis);
}

void LinearLayout::Arrange(Axis axis) {
    if (axis == direction) {
        return ArrangeAlong();
    }
    for (RectTransform* member : Members()) {
        // Across the direction, a controlled member fills the inner size; any other keeps its own
        // and is aligned.
        const float length = Controls(axis) ? InnerSize(axis) : OwnSize(*member, axis);
        Put(*member, axis, AlignedStart(axis, length), length);
    }
}

void LinearLayout::ArrangeAlong() {
    std::vector<RectTransform*> members = Members();
    if (reverse) {
        std::ranges::reverse(members);
    }
    std::vector<float> lengths;
    float wanted = 0;
    float flexibility = 0;
    for (const RectTransform* member : members) {
        wanted += lengths.emplace_back(WantedSize(*member, direction));
        flexibility += FlexibilityOf(*member);
    }
    const float gaps = spacing * (static_cast<float>(members.size()) - 1);
    const float room = std::max(0.f, InnerSize(direction) - gaps);
    // Spare room is shared by flexibility: two members of 30 in a room of 100, with flexibilities
    // 1 and 3, become 40 and 60. Too little room shrinks all in proportion, so a room of 30 leaves
    // 15 each. Asking for flexibility above 0 also prevents a division by zero.
    const bool grows = Controls(direction) && room > wanted && flexibility > 0;
    const bool shrinks = Controls(direction) && room < wanted;

    float start = AlignedStart(direction, (grows || shrinks ? room : wanted) + gaps);
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (grows) {
            lengths[i] += (room - wanted) * FlexibilityOf(*members[i]) / flexibility;
        } else if (shrinks) {
            lengths[i] *= room / wanted;
        }
        Put(*members[i], direction, start, lengths[i]);
        start += lengths[i] + spacing;
    }
}

void GridLayout::Describe(Schema<GridLayout>& schema) {
    schema.Base<LayoutGroup>()
        .Field("cellSize", &GridLayout::cellSize)
        .Field("spacing", &GridLayout::spacing)
        .Field("columns", &GridLayout::columns)
        .Field("rows", &GridLayout::rows);
}

// Columns, then rows. A fixed number of rows takes precedence over columns: 7 members in 3 rows
// need 3 columns. No members returns early, as the clamp below needs a count of at least 1.
glm::ivec2 GridLayout::Shape(int count) const {
    if (count == 0) {
        return {0, 0};
    }
    if (rows > 0) {
        return {(count + rows - 1) / rows, std::min(rows, count)};
    }
    // One spacing is added because the last cell has none after it: an inner width of 320 with
    // cells of 100 and a spacing of 10 is 330 / 110, so 3 fit. The 0.01 keeps a rounding error
    // from losing a column that just fits.
    const int fitting = FloorToInt((InnerSize(Horizontal) + spacing.x + 0.01f) / (cellSize.x + spacing.x));
    const int across = Clamp(columns > 0 ? columns : fitting, 1, count);
    return {across, (count + across - 1) / across};
}

float GridLayout::LengthOf(int cells, Axis axis) const {
    return cells > 0 ? static_cast<float>(cells) * (cellSize[axis] + spacing[axis]) - spacing[axis] : 0;
}

// With neither rows nor columns set, the height follows from the current inner width, so the width
// has to be settled first.
float GridLayout::PreferredSize(Axis axis) const {
    return LengthOf(Shape(static_cast<int>(Members().size()))[axis], axis) + PaddingAlong(axis);
}

void GridLayout::Arrange(Axis axis) {
    const std::vector<RectTransform*> members = Members();
    const int count = static_cast<int>(members.size());
    const glm::ivec2 shape = Shape(count);
    const float start = AlignedStart(axis, LengthOf(shape[axis], axis));
    for (int i = 0; i < count; ++i) {
        // Fixed rows fill downwards, otherwise the cells fill across. With three to a line, member
        // 5 is in column 1, row 2 in the first case and in column 2, row 1 in the second.
        const Vec2 cell = rows > 0 ? Vec2(i / shape.y, i % shape.y) : Vec2(i % shape.x, i / shape.x);
        Put(*members[i], axis, start + cell[axis] * (cellSize[axis] + spacing[axis]), cellSize[axis]);
    }
}

}  // namespace engine
