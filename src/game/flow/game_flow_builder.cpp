#include "game/flow/game_flow_builder.h"

#include "engine/scene/schema.h"
#include "game/flow/app_lifecycle/loader_screen_manager.h"
#include "game/flow/flow_errors.h"
#include "game/flow/states/launch_states.h"
#include "game/services/sequencer/flow_sequencer.h"

namespace game::flow {

LoaderScreenManager* GameFlowBuilderBase::GetLoaderScreenManager() const {
    return loaderScreenManager.Get();
}

void GameFlowBuilderBase::SetLoaderScreenManager(LoaderScreenManager* value) {
    loaderScreenManager = value;
}

void GameFlowBuilderBase::Run() {
    sequencer->SetState(*launcherState);
}

void GameFlowBuilderBase::CheckProperties() const {
    if (!sequencer) {
        throw GameFlowBuilderNotPreparedException("$Sequencer is not set for GameFlowBuilder.");
    }
    // No data state service is checked: nothing in the graph reads one, and asking for the process-wide one
    // this early would register it before the start-up queue makes its own.
    if (!loaderScreenManager) {
        throw GameFlowBuilderNotPreparedException("LoaderScreenManager is not set for GameFlowBuilder.");
    }
    if (devContentTemplate.empty()) {
        throw GameFlowBuilderNotPreparedException("DevContentTemplate is not set for GameFlowBuilder.");
    }
}

void GameFlowBuilderBase::HideLoaderScreen() const {
    if (loaderScreenManager) {
        loaderScreenManager->Hide();
    }
}

void BaseFlowCreator::Describe(engine::Schema<BaseFlowCreator>& /*schema*/) {}

}  // namespace game::flow
