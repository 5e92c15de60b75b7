/*
 * Builds small scenes from JSON and checks the numbers that two layout components write.
 * ScaleChildSizeFitter scales a child to the size of a target, and LayoutContentSizeFitter passes
 * a child's preferred width on to its own object. Paths in the JSON start from the object that
 * holds the component, with "." for that object itself.
 */
#include "game/services/ui/layout_components.h"

#include "engine/ui/layout.h"
#include "game/services/ui/ui_exception.h"
#include "support/game/game_test.h"

namespace game::services {
namespace {

class LayoutComponents : public support::GameTest {};

TEST_F(LayoutComponents, AVerticalFitScalesTheChildToTheTargetsHeight) {
    engine::SceneObject& panel = Spawn(R"({"rect": {"size": [100, 100]}, "children": [
        {"name": "Child", "rect": {"size": [50, 200]}}],
        "components": [{"type": "ScaleChildSizeFitter", "targetTransform": ".", "transformToFit": "Child",
                        "fitType": "Vertical"}]})");
    auto& fitter = panel.RequireComponent<ScaleChildSizeFitter>();
    engine::SceneObject& child = *panel.Find("Child");
    EXPECT_FALSE(fitter.IsNoneFit());
    EXPECT_FALSE(fitter.IsHorizontalFit());
    // Target height 100 over child height 200 gives 0.5, set on both axes; the widths, 100 and 50,
    // play no part.
    fitter.FitChild();
    EXPECT_EQ(child.LocalScale(), engine::Vec2(0.5f));
    fitter.ResetScale();
    EXPECT_EQ(child.LocalScale(), engine::Vec2(1));
}

TEST_F(LayoutComponents, AFitThatOnlyScalesDownLeavesASmallChildAndOtherFitsFail) {
    engine::SceneObject& panel = Spawn(R"({"children": [
        {"name": "Target", "rect": {"size": [10, 400]}}, {"name": "Child", "rect": {"size": [50, 200]}}],
        "components": [{"type": "ScaleChildSizeFitter", "targetTransform": "Target", "transformToFit": "Child",
                        "fitType": "Vertical", "scaleDownOnly": true}]})");
    auto& fitter = panel.RequireComponent<ScaleChildSizeFitter>();
    // 400 over 200 would give 2, an enlargement, so scaleDownOnly leaves the scale at 1.
    fitter.FitChild();
    EXPECT_EQ(panel.Find("Child")->LocalScale(), engine::Vec2(1));

    engine::SceneObject& sideways =
        Spawn(R"({"rect": {"size": 10}, "children": [{"name": "Child", "rect": {}}],
        "components": [{"type": "ScaleChildSizeFitter", "transformToFit": "Child", "fitType": "Horizontal"}]})");
    auto& wrong = sideways.RequireComponent<ScaleChildSizeFitter>();
    // The query recognises the horizontal type, yet FitChild throws for it.
    EXPECT_TRUE(wrong.IsHorizontalFit());
    wrong.FillRectTransform();
    EXPECT_THAT([&] { wrong.FitChild(); },
                testing::ThrowsMessage<UiException>("Fit type 'Horizontal' is invalid"));
}

TEST_F(LayoutComponents, AContentSizeFitterHandsOnTheChildsPreferredWidth) {
    engine::SceneObject& row = Spawn(R"({"rect": {"size": [10, 10]}, "children": [
        {"name": "Child", "rect": {}, "components": [{"type": "LayoutElement", "preferredWidth": 240}]}],
        "components": [{"type": "LayoutElement"},
                       {"type": "LayoutContentSizeFitter", "layoutElement": ".", "childFittingTransform": "Child",
                        "fitRectTransform": true}]})");
    auto& fitter = row.RequireComponent<LayoutContentSizeFitter>();
    EXPECT_EQ(fitter.GetPreferredSize(engine::Horizontal), 240);
    // One call shows in two places: the row's rect goes from 10 to 240 because of
    // fitRectTransform, and its own LayoutElement, named by ".", makes the row report 240 as its
    // preferred width.
    fitter.FitHorizontal();
    EXPECT_EQ(row.RequireComponent<engine::RectTransform>().Width(), 240);
    EXPECT_EQ(row.RequireComponent<engine::RectTransform>().PreferredSize(engine::Horizontal), 240);
}

}  // namespace
}  // namespace game::services
