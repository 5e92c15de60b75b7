/*
 * Fits interface rectangles to their content, to each other or to the screen, through four
 * components that share no state. AdaptiveScrollRect compares sizes on every update and SafeArea
 * sets its anchors when enabled or refreshed, while the two size fitters act only when called.
 */
#include "game/services/ui/layout_components.h"

#include "engine/core/global.h"
#include "engine/core/text.h"
#include "engine/render/screen.h"
#include "engine/scene/schema.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "game/services/ui/ui_exception.h"

namespace game::services {

using engine::RectTransform;

void AdaptiveScrollRect::Describe(engine::Schema<AdaptiveScrollRect>& schema) {
    schema.Field("scrollRect", &AdaptiveScrollRect::scrollRect);
}

void AdaptiveScrollRect::OnCreated() {
    if (!scrollRect) {
        scrollRect = Object().RequireComponent<engine::ScrollView>();
    }
    // Taken before Update starts to switch the axes. Read later, an axis that was off because its
    // content fitted would look as if it had been authored off.
    isVerticalScroll = scrollRect->ScrollsVertically();
    isHorizontalScroll = scrollRect->ScrollsHorizontally();
}

void AdaptiveScrollRect::Update(float) {
    const engine::Vec2 view = scrollRect->Object().RequireComponent<RectTransform>().Size();
    const engine::Vec2 content = scrollRect->Content().Size();
    if (isVerticalScroll) {
        // The comparison is strict: a view 400 high scrolls over content of 600, but not over
        // content of exactly 400.
        scrollRect->SetVertical(view.y < content.y);
    }
    if (isHorizontalScroll) {
        scrollRect->SetHorizontal(view.x < content.x);
    }
}

void LayoutContentSizeFitter::Describe(engine::Schema<LayoutContentSizeFitter>& schema) {
    schema.Field("layoutElement", &LayoutContentSizeFitter::layoutElement)
        .Field("childFittingTransform", &LayoutContentSizeFitter::childFittingTransform)
        .Field("fitRectTransform", &LayoutContentSizeFitter::fitRectTransform);
}

float LayoutContentSizeFitter::GetPreferredSize(engine::Axis axis) const {
    return childFittingTransform->PreferredSize(axis);
}

void LayoutContentSizeFitter::FitRectTransform(engine::Axis axis, float size) {
    layoutElement->SetPreferred(axis, size);
    if (fitRectTransform) {
        Object().RequireComponent<RectTransform>().SetSize(axis, size);
    }
}

void ScaleChildSizeFitter::Describe(engine::Schema<ScaleChildSizeFitter>& schema) {
    schema.Field("targetTransform", &ScaleChildSizeFitter::targetTransform)
        .Field("transformToFit", &ScaleChildSizeFitter::transformToFit)
        .Field("fitType", &ScaleChildSizeFitter::fitType)
        .Field("scaleDownOnly", &ScaleChildSizeFitter::scaleDownOnly)
        .Field("forceRebuildLayoutToFit", &ScaleChildSizeFitter::forceRebuildLayoutToFit);
}

void ScaleChildSizeFitter::OnCreated() {
    // Each fit multiplies this scale and not the current one, so repeated fits do not compound and
    // ResetScale has a value to return to.
    defaultScale = transformToFit->Object().LocalScale();
}

void ScaleChildSizeFitter::FitChild() {
    // None is the field's default and throws as well, so the fitter has to be set to Vertical
    // before FitChild is called.
    if (fitType != FitType::Vertical) {
        throw UiException(engine::Format("Fit type '{0}' is invalid", engine::EnumName(fitType)));
    }
    if (forceRebuildLayoutToFit) {
        // Has to come before the heights are read, or the factor could rest on a layout older than
        // the child's latest content.
        transformToFit->RebuildLayout();
    }
    const float factor = targetTransform->Height() / transformToFit->Height();
    // A target of 200 over a child of 400 gives 0.5. A target of 600 gives 1.5, which
    // scaleDownOnly rejects; the child then keeps its current scale, which may come from an
    // earlier fit. A child of zero height makes the factor infinite or NaN and is skipped too.
    if (std::isfinite(factor) && !(scaleDownOnly && factor > 1)) {
        transformToFit->Object().SetLocalScale(defaultScale * factor);
    }
}

void ScaleChildSizeFitter::FillRectTransform() {
    targetTransform = Object().RequireComponent<RectTransform>();
}

void ScaleChildSizeFitter::ResetScale() {
    transformToFit->Object().SetLocalScale(defaultScale);
}

void SafeArea::Refresh() {
    const auto& screen = engine::Global<engine::Screen>();
    engine::Canvas::ForceUpdateCanvases();
    safeAreaRect = Object().RequireComponent<RectTransform>();
    // Dividing by the screen size turns pixels into fractions: a safe area that starts 100 pixels
    // up a screen 2000 high gives a lower anchor of 0.05.
    safeAreaRect->SetAnchorMin(screen.SafeArea().Min() / screen.Size());
    safeAreaRect->SetAnchorMax(screen.SafeArea().Max() / screen.Size());
}

}  // namespace game::services
