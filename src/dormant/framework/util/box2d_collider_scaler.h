#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class BoxCollider;
class RectTransform;
}  // namespace engine

namespace framework {

// Keeps a box collider the size of a piece of interface: whenever the rectangle's size changes, the box
// takes its size and is centred on it. Nothing happens while either is missing.
class Box2dColliderScaler final : public engine::Component {
public:
    static void Describe(engine::Schema<Box2dColliderScaler>& schema);

private:
    void LateUpdate(float deltaTime) override;

    engine::Ref<engine::RectTransform> rootTransform;
    engine::Ref<engine::BoxCollider> rootCollider;
    std::optional<engine::Vec2> fittedSize;  // The rectangle's size when the box last took it.
};

}  // namespace framework
