#pragma once

#include "engine/ui/rect_transform.h"

namespace engine {
class LayoutElement;
class ScrollView;
}  // namespace engine

namespace game::services {

// Lets a scroll view, by default that of its own object, scroll only while its content overflows.
class AdaptiveScrollRect final : public engine::Component {
public:
    static void Describe(engine::Schema<AdaptiveScrollRect>& schema);

private:
    void OnCreated() override;
    void Update(float deltaTime) override;

    engine::Ref<engine::ScrollView> scrollRect;
    bool isVerticalScroll = false;  // As authored; an axis that was off stays off.
    bool isHorizontalScroll = false;
};

// Makes a layout element ask for the size that a child prefers.
class LayoutContentSizeFitter final : public engine::Component {
public:
    static void Describe(engine::Schema<LayoutContentSizeFitter>& schema);

    void FitHorizontal() { Fit(engine::Horizontal); }
    void FitVertical() { Fit(engine::Vertical); }
    // The child's preferred size along the axis, and what that size is given to.
    float GetPreferredSize(engine::Axis axis) const;
    void FitRectTransform(engine::Axis axis, float size);

private:
    void Fit(engine::Axis axis) { FitRectTransform(axis, GetPreferredSize(axis)); }

    engine::Ref<engine::LayoutElement> layoutElement;
    engine::Ref<engine::RectTransform> childFittingTransform;
    bool fitRectTransform = false;  // Whether its own rectangle takes that size too.
};

// Scales a child so that it is as high as a target rectangle.
class ScaleChildSizeFitter final : public engine::Component {
public:
    enum class FitType { None, Horizontal, Vertical };
    BOOST_DESCRIBE_NESTED_ENUM(FitType, None, Horizontal, Vertical)

    static void Describe(engine::Schema<ScaleChildSizeFitter>& schema);

    // Throws UiException for any fit type but Vertical.
    void FitChild();
    void ResetScale();
    bool IsNoneFit() const { return fitType == FitType::None; }
    bool IsHorizontalFit() const { return fitType == FitType::Horizontal; }
    // Fits the child to its own rectangle from now on.
    void FillRectTransform();

private:
    void OnCreated() override;

    engine::Ref<engine::RectTransform> targetTransform;
    engine::Ref<engine::RectTransform> transformToFit;
    FitType fitType = FitType::None;
    bool scaleDownOnly = false;
    bool forceRebuildLayoutToFit = false;
    engine::Vec2 defaultScale{1};
};

// Anchors its rectangle to the part of the screen that no notch hides.
class SafeArea final : public engine::Component {
public:
    void Refresh();

private:
    void OnEnabled() override { Refresh(); }

    engine::Ref<engine::RectTransform> safeAreaRect;  // Its own.
};

}  // namespace game::services
