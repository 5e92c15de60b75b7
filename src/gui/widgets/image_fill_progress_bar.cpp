/*
 * Turns a share from 0 to 1 into the width of a fill image, measured against its container, and
 * remembers the last share so that a repeated one is skipped.
 */
#include "gui/widgets/image_fill_progress_bar.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace gui::widgets {

void ImageFillProgressBar::Describe(engine::Schema<ImageFillProgressBar>& schema) {
    schema.Field("container", &ImageFillProgressBar::container)
        .Field("fillImage", &ImageFillProgressBar::fillImage);
}

void ImageFillProgressBar::SetCurrentValue(float value) {
    value = std::clamp(value, 0.f, 1.f);
    // Nothing is stored before the first call, so even a first 0 gets through and sizes the fill.
    if (currentValue && engine::Approximately(*currentValue, value)) {
        return;
    }
    currentValue = value;
    // A share of 0.25 in a container 200 wide gives 50; 1.5 was clamped to 1 and gives 200.
    fillImage->Object().GetComponent<engine::RectTransform>()->SetSize(engine::Horizontal,
                                                                       value * container->Width());
}

engine::RectTransform& ImageFillProgressBar::Rectangle() {
    if (!rectangle) {
        rectangle = *Object().GetComponent<engine::RectTransform>();
    }
    return *rectangle;
}

}  // namespace gui::widgets
