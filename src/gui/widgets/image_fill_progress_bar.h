#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace gui::widgets {

// A bar whose fill image is stretched along its anchors to a share of the container's width.
class ImageFillProgressBar final : public engine::Component {
public:
    static void Describe(engine::Schema<ImageFillProgressBar>& schema);

    // 0 until a value is set. A new value is clamped to [0, 1]; one that hardly differs changes nothing.
    float CurrentValue() const { return currentValue.value_or(0); }
    void SetCurrentValue(float value);

    engine::Image& FillImage() const { return *fillImage; }
    engine::RectTransform& Rectangle();

private:
    engine::Ref<engine::RectTransform> container;
    engine::Ref<engine::Image> fillImage;
    std::optional<float> currentValue;
    engine::Ref<engine::RectTransform> rectangle;
};

}  // namespace gui::widgets
