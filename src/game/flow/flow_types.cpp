/*
 * Registers the component types of the flow and of the tutorials with the engine's type registry,
 * each under a string equal to its class name. RegisterFlowTypes is the entry point: it adds the
 * flow's own types, then passes the same registry to a file-local helper for the tutorial types.
 */
#include "game/flow/flow_types.h"

#include "engine/scene/schema.h"
#include "game/flow/app_lifecycle/application_configurator.h"
#include "game/flow/app_lifecycle/application_manager.h"
#include "game/flow/app_lifecycle/loader_screen_manager.h"
#include "game/flow/game_flow.h"
#include "game/flow/tutorials/battle_tutorial.h"
#include "game/tutorials/tutorial_elements.h"
#include "game/tutorials/tutorial_service.h"

namespace game::flow {

namespace {

void RegisterTutorialTypes(engine::TypeRegistry& types) {
    using namespace tutorials;
    // The calls are chained into one statement, so a new tutorial component goes before the
    // closing semicolon.
    types.Add<TutorialService>("TutorialService")
        .Add<TutorialLockableElementWithAutoCanvas>("TutorialLockableElementWithAutoCanvas")
        .Add<TutorialLockableElementWithMutableCanvas>("TutorialLockableElementWithMutableCanvas")
        .Add<SimpleTutorialUiElement>("SimpleTutorialUiElement")
        .Add<CanvasGroupTutorialUiElement>("CanvasGroupTutorialUiElement")
        .Add<TriggerTutorialUiElement>("TriggerTutorialUiElement")
        .Add<UiTutorialUiElement>("UiTutorialUiElement")
        .Add<UiTutorialWaitElement>("UiTutorialWaitElement")
        .Add<TutorialHand>("TutorialHand")
        .Add<TutorialText>("TutorialText")
        .Add<TutorialLockWall>("TutorialLockWall")
        .Add<TutorialAimTrajectory>("TutorialAimTrajectory")
        .Add<TutorialTankController>("TutorialTankController")
        .Add<TutorialGameManager>("TutorialGameManager")
        .Add<TutorialLevelContentController>("TutorialLevelContentController");
}

}  // namespace

void RegisterFlowTypes(engine::TypeRegistry& types) {
    // BaseFlowCreator is abstract and is not added here; the concrete GameFlowCreator is.
    types.Add<ApplicationManager>("ApplicationManager")
        .Add<LoaderScreenManager>("LoaderScreenManager")
        .Add<GameFlowCreator>("GameFlowCreator");
    RegisterTutorialTypes(types);
}

}  // namespace game::flow
