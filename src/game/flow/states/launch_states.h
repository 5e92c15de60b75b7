#pragma once

#include <string>

#include "engine/core/owner.h"
#include "framework/startup/initializable_service.h"
#include "game/services/sequencer/sequencer_state.h"

namespace game::flow {

class ApplicationConfigurator;
class LoaderScreenManager;

// "app_launch": configures the application and starts every service, one after another. A failure of any
// service but the privacy manager stops start-up with InitQueueException. The loader does not stay up for
// ever then, as it once did: it ends the run with the reason (LoaderScreenManager).
class LauncherState final : public services::SequencerState {
public:
    void SetAppConfigurator(ApplicationConfigurator* value) { appConfigurator = value; }

    void OnEnter() override;
    void OnExit() override;

private:
    void HandleQueueCompleted();
    void HandleQueueError(framework::IInitializableService& service, framework::InitializationStatus status);
    void Unsubscribe();

    ApplicationConfigurator* appConfigurator = nullptr;  // The application manager's; it outlives the flow.
};

// "dev_content_init": passes through; only the developer tools read its template.
class DevContentState final : public services::SequencerState {
public:
    explicit DevContentState(std::string devContentTemplate)
        : devContentTemplate(std::move(devContentTemplate)) {}

    void OnEnter() override;

private:
    std::string devContentTemplate;
};

// "post_launch": completes the loader's bar.
class PostLaunchState final : public services::SequencerState {
public:
    explicit PostLaunchState(LoaderScreenManager* loaderScreenManager);

    void OnEnter() override;

private:
    engine::Ref<LoaderScreenManager> loaderScreenManager;  // Gone once the loader has hidden.
};

// "hide_loader": hides the loader and closes once it has faded out and gone.
class LoaderHideState final : public services::SequencerState {
public:
    void Initialize(LoaderScreenManager* manager);

    void OnEnter() override;

private:
    void HandleHidden(LoaderScreenManager& manager);

    engine::Ref<LoaderScreenManager> loaderScreenManager;
};

// "dev_content_init" then "post_launch".
class LaunchSequence final : public services::IStateSequence {
public:
    LaunchSequence(services::FlowSequencer& sequencer, LoaderScreenManager* loaderScreenManager,
                   const std::string& devContentTemplate);
};

}  // namespace game::flow
