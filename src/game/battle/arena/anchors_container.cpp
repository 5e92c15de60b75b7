/*
 * Keeps the current anchors container in a global slot, which Initialize fills after checking the
 * anchors and Deinitialize empties. The static depth lookups reach the slot through Instance, so
 * they work only between those two calls. The floating numbers layer has a slot of its own, filled
 * by Hold and emptied by Release, which does not depend on the container.
 */
#include "game/battle/arena/anchors_container.h"

#include <algorithm>

#include "engine/core/global.h"
#include "engine/scene/schema.h"

namespace game::arena {
namespace {

struct CurrentAnchors {
    engine::Ref<AnchorsContainer> container;
};

struct CurrentNumbersLayer {
    engine::Ref<engine::SceneObject> layer;
};

}  // namespace

void AnchorsContainer::AnchorByType::Describe(engine::Schema<AnchorByType>& schema) {
    schema.Field("anchorType", &AnchorByType::anchorType)
        .Field("anchorTransform", &AnchorByType::anchorTransform);
}

void AnchorsContainer::Describe(engine::Schema<AnchorsContainer>& schema) {
    schema.Field("anchors", &AnchorsContainer::anchors);
}

AnchorsContainer& AnchorsContainer::Instance() {
    AnchorsContainer* container = engine::Global<CurrentAnchors>().container.Get();
    if (!container) {
        throw AnchorsContainerInstanceNotExistException();
    }
    return *container;
}

float AnchorsContainer::GetPositionZ(AnchorType type) {
    const std::vector<AnchorByType>& anchors = Instance().anchors;
    // Initialize has ruled out duplicates, so the first match is the only one.
    const auto anchor = std::ranges::find(anchors, type, &AnchorByType::anchorType);
    if (anchor == anchors.end()) {
        throw AnchorsNotSetUpException();
    }
    return anchor->anchorTransform->Position().z;
}

void AnchorsContainer::SetGlobalPositionZ(engine::SceneObject& object, AnchorType type) {
    object.SetDepth(GetPositionZ(type));
}

engine::Vec3 AnchorsContainer::SetGlobalPositionZ(engine::Vec2 position, AnchorType type) {
    return {position, GetPositionZ(type)};
}

void AnchorsContainer::Initialize() {
    for (const AnchorByType& anchor : anchors) {
        // Two entries for Vehicle give a count of 2 and throw here. A type with no entry passes,
        // and throws only when GetPositionZ is asked for it.
        if (anchor.anchorType == AnchorType::None || !anchor.anchorTransform ||
            std::ranges::count(anchors, anchor.anchorType, &AnchorByType::anchorType) > 1) {
            throw AnchorsNotSetUpException();
        }
    }
    // Set last, so a container that fails the check does not become the current one.
    engine::Global<CurrentAnchors>().container = this;
}

void AnchorsContainer::Deinitialize() {
    engine::Global<CurrentAnchors>().container = nullptr;
}

engine::SceneObject* FloatingNumbersLayer::Current() {
    return engine::Global<CurrentNumbersLayer>().layer.Get();
}

void FloatingNumbersLayer::Hold(engine::SceneObject& layer) {
    engine::Global<CurrentNumbersLayer>().layer = &layer;
}

void FloatingNumbersLayer::Release(const engine::SceneObject& layer) {
    engine::Ref<engine::SceneObject>& held = engine::Global<CurrentNumbersLayer>().layer;
    // If layer B is held before layer A releases, A's call finds B here and leaves it in place.
    if (held.Get() == &layer) {
        held = nullptr;
    }
}

}  // namespace game::arena
