/*
 * Gives renderers and canvases a drawing order relative to a base that the caller passes in.
 * Neither component acts by itself: UiBaseItem calls Apply while it initializes, and
 * CanvasSortingOrderOffsetter waits for Initialize. Both turn on override sorting before they set
 * an order.
 */
#include "game/services/ui/sorting_components.h"

#include "engine/scene/schema.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace game::services {
namespace {

// A canvas and a graphic are renderers too, but a graphic is sorted only through the canvas beside it.
engine::Renderer* SortedRendererOf(const engine::SceneObject& object) {
    for (engine::Renderer* renderer : object.GetComponents<engine::Renderer>()) {
        if (!dynamic_cast<engine::Canvas*>(renderer) && !dynamic_cast<engine::Graphic*>(renderer)) {
            return renderer;
        }
    }
    // Reached only when the object has no plain renderer. Apply takes a null answer as nothing to
    // sort.
    return object.GetComponent<engine::Canvas>();
}

}  // namespace

void RelativeSortingOrder::Describe(engine::Schema<RelativeSortingOrder>& schema) {
    schema.Field("order", &RelativeSortingOrder::order);
}

void RelativeSortingOrder::Apply(std::string_view layerName, int rootOrder) {
    if (engine::Renderer* renderer = SortedRendererOf(Object())) {
        renderer->SetOverrideSorting(true);
        // With a root order of 100, an order of 2 gives 102 and an order of -1 gives 99, below the
        // screen.
        renderer->SetSortingOrder(rootOrder + order);
        renderer->SetSortingLayerName(layerName);
    }
}

void CanvasSortingOrderOffsetter::Describe(engine::Schema<CanvasSortingOrderOffsetter>& schema) {
    schema.Field("canvas", &CanvasSortingOrderOffsetter::canvas)
        .Field("offset", &CanvasSortingOrderOffsetter::offset);
}

void CanvasSortingOrderOffsetter::Initialize(int baseSortingOrder) {
    if (!canvas) {
        canvas = Object().GetComponentInChildren<engine::Canvas>(engine::Inactive::Include);
    }
    canvas->SetOverrideSorting(true);
    // Computed from the base and not from the current order, so repeated calls do not add up.
    canvas->SetSortingOrder(baseSortingOrder + offset);
}

}  // namespace game::services
