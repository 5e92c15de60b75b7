/*
 * Fills an engine type registry with the components for interface, fading, loading and animation,
 * pairing each C++ type with the string it is registered under. It is one chained expression on
 * the registry passed in, so nothing is kept here between calls. Components go in through Add,
 * while animator state behaviours go in through AddKind with engine::StateBehaviour as their kind.
 */
#include "game/services/service_types.h"

#include "engine/core/describe.h"
#include "game/services/components/animated_components.h"
#include "game/services/fades/fade_controllers.h"
#include "game/services/ui/cross_scene_ui_service.h"
#include "game/services/ui/formatted_text_field.h"
#include "game/services/ui/layout_components.h"
#include "game/services/ui/sorting_components.h"
#include "game/services/ui/touch_components.h"
#include "game/services/ui/ui_item_manager.h"
#include "game/services/ui/ui_state_behaviours.h"

namespace game::services {

// The strings are spelled out rather than derived from the types, so renaming a class leaves its
// registered name as it was.
void RegisterServiceTypes(engine::TypeRegistry& types) {
    // UiItem<> is the template with its defaults, NoSettings over UiBaseItem. An item with
    // settings of its own is a different C++ type, which this entry does not cover.
    types.Add<UiItem<>>("UiItem")
        .Add<UiManager>("UiManager")
        .Add<UiItemManager>("UiItemManager")
        .Add<CrossSceneUIService>("CrossSceneUIService")
        .Add<RelativeSortingOrder>("RelativeSortingOrder")
        .Add<CanvasSortingOrderOffsetter>("CanvasSortingOrderOffsetter")
        .Add<AdaptiveScrollRect>("AdaptiveScrollRect")
        .Add<LayoutContentSizeFitter>("LayoutContentSizeFitter")
        .Add<ScaleChildSizeFitter>("ScaleChildSizeFitter")
        .Add<SafeArea>("SafeArea")
        .Add<FormattedTextField>("FormattedTextField")
        .Add<TouchBlockerController>("TouchBlockerController")
        .Add<RaycastTargetEnabler>("RaycastTargetEnabler")
        .Add<SkeletalGraphicAnimatorInitializer>("SkeletalGraphicAnimatorInitializer")
        .Add<CrossFadeService>("CrossFadeService")
        .Add<FadeController>("FadeController")
        .Add<LoaderController>("LoaderController")
        .Add<ClearBufferCameraController>("ClearBufferCameraController")
        .Add<GraphicsFadeController>("GraphicsFadeController")
        .Add<InfiniteRotator>("InfiniteRotator")
        .Add<RandomRotationBehaviour>("RandomRotationBehaviour")
        .Add<ScaleAnimationBehaviour>("ScaleAnimationBehaviour")
        .Add<AnimatorInitializationReporter>("AnimatorInitializationReporter")
        .AddKind<engine::StateBehaviour, UiItemShowStateBehaviour>("UiItemShowStateBehaviour")
        .AddKind<engine::StateBehaviour, UiItemHideStateBehaviour>("UiItemHideStateBehaviour")
        .AddKind<engine::StateBehaviour, SkeletalAnimationStateBehaviour>("SkeletalAnimationStateBehaviour");
}

}  // namespace game::services
