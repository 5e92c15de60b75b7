#pragma once

#include <optional>
#include <vector>

#include "engine/scene/template.h"
#include "engine/ui/pointer.h"

namespace engine {

// Turns sideways drags and the wheel into a position among a number of items, item i being at position i, and
// settles on the nearest one. It runs in real time and moves nothing itself.
class Scroller final : public Component, public IPointerHandler {
public:
    using Easing = Function<float(float)>;

    Event<float> OnValueChanged;
    // It has come to an item.
    Event<int> OnSelectionChanged;

    static void Describe(Schema<Scroller>& schema);

    float Position() const { return position; }
    void SetPosition(float value);
    int TotalCount() const { return totalCount; }
    void SetTotalCount(int value) { totalCount = value; }

    // Throws std::out_of_range for an index that is no item's.
    void JumpTo(int index);
    // The target is clamped to the items. Without an easing it slows down towards the end.
    void ScrollTo(float target, float seconds, Easing easing = {});

    Gestures TakenGestures() const override { return {.drag = draggable, .wheel = draggable}; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnWheel(const PointerEvent& event) override;

private:
    struct Glide {
        float from;
        float to;
        float seconds;
        Easing easing;
        float elapsed = 0;
    };

    void OnDisabled() override { draggingPointer.reset(); }
    void Update(float deltaTime) override;
    float Clamped(float value) const;
    void MoveTo(float value);

    float itemSpacing = 500;  // Layout units of drag from one item to the next.
    float snapSeconds = 0.3f;
    bool draggable = true;

    int totalCount = 0;
    float position = 0;
    float lastPosition = 0;
    float speed = 0;  // Items a second.
    std::optional<int> draggingPointer;
    float dragPosition = 0;  // Where it would be with no rubber band.
    std::optional<Glide> glide;
};

// One reusable cell of a carousel.
class CarouselCellBase : public Component {
public:
    // Of the item that it shows; -1 before the first.
    int Index() const { return index; }

    // 0 at the edge where cells leave as the position grows, 1 at the other.
    virtual void UpdatePosition(float position) = 0;

private:
    friend class CarouselBase;

    int index = -1;
};

template <class Item>
class CarouselCell : public CarouselCellBase {
public:
    // Whenever it is given another item.
    virtual void UpdateContent(const Item& item) = 0;
};

// Shows a long list with only as many cells as are in view at once, handing each the item that comes into
// view. The cells place themselves. Derive from Carousel<Item>.
class CarouselBase : public Component {
public:
    static void Describe(Schema<CarouselBase>& schema);

    // Takes a scroller's position.
    void UpdatePosition(float position) { Refresh(position, false); }
    const std::vector<Ref<CarouselCellBase>>& Cells() const { return cells; }

protected:
    virtual TemplateBase CellTemplate() const = 0;
    // Once, before the first cell is made.
    virtual void Initialize() {}

    void RefreshContents() { Refresh(currentPosition, true); }

private:
    virtual int ItemCount() const = 0;
    virtual void Fill(CarouselCellBase& cell, int index) = 0;

    void Refresh(float position, bool refills);

    float cellInterval = 0.2f;       // Between neighbours, as a share of the way across.
    float scrollOffset = 0.5f;       // Where the item at the scroller's position stands.
    Ref<SceneObject> cellContainer;  // None: its own object.

    std::vector<Ref<CarouselCellBase>> cells;
    float currentPosition = 0;
    bool isInitialized = false;
};

template <class Item>
class Carousel : public CarouselBase {
public:
    const std::vector<Item>& Items() const { return items; }

    void UpdateContents(std::vector<Item> newItems) {
        items = std::move(newItems);
        RefreshContents();
    }

private:
    int ItemCount() const final { return static_cast<int>(items.size()); }
    void Fill(CarouselCellBase& cell, int index) final {
        dynamic_cast<CarouselCell<Item>&>(cell).UpdateContent(items[index]);
    }

    std::vector<Item> items;
};

}  // namespace engine
