#pragma once

#include <vector>

#include "engine/ui/rect_transform.h"

// Layouts are worked out at the end of every step, and by RectTransform::RebuildLayout on demand.
namespace engine {

// Knows how large its rectangle would like to be.
class ILayoutSource {
public:
    virtual ~ILayoutSource() = default;
    virtual float PreferredSize(Axis axis) const = 0;
};

// Overrules the size that its rectangle asks for. A negative length says nothing.
class LayoutElement final : public Component {
public:
    static void Describe(Schema<LayoutElement>& schema);

    float Preferred(Axis axis) const { return axis == Horizontal ? preferredWidth : preferredHeight; }
    void SetPreferred(Axis axis, float value) {
        (axis == Horizontal ? preferredWidth : preferredHeight) = value;
    }
    void SetPreferredWidth(float value) { preferredWidth = value; }
    void SetPreferredHeight(float value) { preferredHeight = value; }
    float Limit(Axis axis, float size) const;
    // Its share of the room that is left over in a row or column that controls its length.
    float Flexibility() const { return flexible; }
    bool IgnoresLayout() const { return ignoreLayout; }

private:
    void OnCreated() override;

    float preferredWidth = -1;
    float preferredHeight = -1;
    Vec2 minSize{-1, -1};
    Vec2 maxSize{-1, -1};
    float flexible = 0;
    bool ignoreLayout = false;
};

// Gives its rectangle the size that it prefers.
class SizeFitter final : public Component {
public:
    static void Describe(Schema<SizeFitter>& schema);

    bool Fits(Axis axis) const { return IsEnabled() && (axis == Horizontal ? horizontal : vertical); }

private:
    void OnCreated() override;

    bool horizontal = false;
    bool vertical = false;
};

// Places its active children, anchoring them to its top left corner. A child is moved only when its slot
// changes, so it may be animated away from there in the meantime.
class LayoutGroup : public Component, public ILayoutSource {
public:
    static void Describe(Schema<LayoutGroup>& schema);

    const Margins& Padding() const { return padding; }
    void SetPadding(const Margins& value) { padding = value; }

    virtual void Arrange(Axis axis) = 0;

protected:
    void OnCreated() override;

    std::vector<RectTransform*> Members() const;
    float PaddingAlong(Axis axis) const { return padding.Min()[axis] + padding.Max()[axis]; }
    float InnerSize(Axis axis) const { return rect->Size()[axis] - PaddingAlong(axis); }
    // Where something of that length starts once aligned, from the left or top edge.
    float AlignedStart(Axis axis, float length) const;
    // The length it keeps when the group does not control it.
    static float OwnSize(const RectTransform& member, Axis axis);
    static float FlexibilityOf(const RectTransform& member);
    static void Put(RectTransform& member, Axis axis, float start, float length);

private:
    Margins padding;
    Anchor align = Anchor::Center;
    Ref<RectTransform> rect;
};

// A row or a column. Children keep their own sizes unless it controls them. Along the line it then gives each
// its preferred length, shares what is left among the flexible ones and squeezes all if room is short; across
// the line it stretches them.
class LinearLayout : public LayoutGroup {
public:
    static void Describe(Schema<LinearLayout>& schema);

    float Spacing() const { return spacing; }

    float PreferredSize(Axis axis) const override;
    void Arrange(Axis axis) override;

protected:
    explicit LinearLayout(Axis line) : direction(line) {}

private:
    bool Controls(Axis axis) const { return axis == Horizontal ? controlWidth : controlHeight; }
    float WantedSize(const RectTransform& member, Axis axis) const;
    void ArrangeAlong();

    Axis direction;
    float spacing = 0;
    bool controlWidth = false;
    bool controlHeight = false;
    bool reverse = false;
};

class HorizontalLayout final : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(Horizontal) {}
};

class VerticalLayout final : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(Vertical) {}
};

// Equal cells, filled row by row, or column by column when the number of rows is fixed. With neither number
// fixed, a row holds as many as fit.
class GridLayout final : public LayoutGroup {
public:
    static void Describe(Schema<GridLayout>& schema);

    Vec2 Spacing() const { return spacing; }

    float PreferredSize(Axis axis) const override;
    void Arrange(Axis axis) override;

private:
    // Columns and rows.
    glm::ivec2 Shape(int count) const;
    float LengthOf(int cells, Axis axis) const;

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int columns = 0;
    int rows = 0;
};

}  // namespace engine
