#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class RectTransform;
}

namespace tools::dev_menu {

// Keeps a panel inside the part of the screen that no notch or rounded corner hides: at the start and in
// every frame after, a changed safe area becomes the panel's anchors, as fractions of the screen. On a
// desktop the safe area is the whole window, so the panel stretches over all of it.
class SafeArea final : public engine::Component {
public:
    static void Describe(engine::Schema<SafeArea>& schema);

    engine::Rect LastSafeArea() const { return lastSafeArea; }

private:
    void Start() override;
    void Update(float deltaTime) override;
    void Apply();

    engine::Ref<engine::RectTransform> panel;
    engine::Rect lastSafeArea;  // Screen pixels; all zero until the first is applied.
};

}  // namespace tools::dev_menu
