#include "game/flow/flow_types.h"

#include "engine/scene/schema.h"
#include "game/flow/app_lifecycle/application_configurator.h"
#include "game/flow/app_lifecycle/application_manager.h"
#include "game/flow/app_lifecycle/loader_screen_manager.h"
#include "game/flow/game_flow.h"

namespace game::flow {

void RegisterFlowTypes(engine::TypeRegistry& types) {
    types.Add<ApplicationManager>("ApplicationManager")
        .Add<LoaderScreenManager>("LoaderScreenManager")
        .Add<GameFlowCreator>("GameFlowCreator");
}

}  // namespace game::flow
