#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace engine {
class Canvas;
}

namespace game::services {

// Lifts the renderer of its object, or else the canvas, out of a screen's own drawing order, to `order`
// places above the screen.
class RelativeSortingOrder final : public engine::Component {
public:
    static void Describe(engine::Schema<RelativeSortingOrder>& schema);

    void Apply(std::string_view layerName, int rootOrder);

private:
    int order = 0;
};

// Puts a canvas, by default the first at or below its object, `offset` places above a given order.
class CanvasSortingOrderOffsetter final : public engine::Component {
public:
    static void Describe(engine::Schema<CanvasSortingOrderOffsetter>& schema);

    void Initialize(int baseSortingOrder);

private:
    engine::Ref<engine::Canvas> canvas;
    int offset = 0;
};

}  // namespace game::services
