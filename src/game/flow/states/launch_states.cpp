/*
 * Takes the game from a bare process to a hidden loader. LauncherState configures the application,
 * runs the service queue and closes only when the queue completes. LaunchSequence then links two
 * short states that end with the loader's bar completed, and LoaderHideState waits for the
 * loader's hidden event before it destroys the loader. Progress goes to the start-up log, and part
 * of it to the debug log as well.
 */
#include "game/flow/states/launch_states.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/clock.h"
#include "engine/core/enum.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "framework/custom_debug.h"
#include "framework/startup/initialization_queue.h"
#include "framework/type_id.h"
#include "game/flow/app_lifecycle/application_configurator.h"
#include "game/flow/app_lifecycle/loader_screen_manager.h"
#include "game/flow/flow_errors.h"
#include "game/services/sequencer/flow_sequencer.h"
#include "game/services/util/loggers.h"
#include "sdk/privacy/privacy_manager.h"

namespace game::flow {
namespace {

void LogStartUp(std::string_view message) {
    services::SimpleLogger::GlobalLogger().AddLog(message);
}

void LogBoth(std::string_view message) {
    framework::CustomDebug::Log(message);
    LogStartUp(message);
}

// The privacy manager's failure only means that the player did not let the game start.
bool IsPrivacyManager(const framework::IInitializableService& service) {
    return typeid(service) == typeid(sdk::privacy::NxPrivacyManager);
}

}  // namespace

void LauncherState::OnEnter() {
    LogStartUp("Enter Launcher state");
    SequencerState::OnEnter();

    LogStartUp("Start app configuring");
    // Configure runs before the queue is fetched and filled with handlers, and Apply comes last,
    // so that the handlers are in place when the first service starts.
    appConfigurator->Configure();
    LogStartUp("App configured");

    framework::InitializationQueue& queue = appConfigurator->InitQueue();
    queue.OnServicePreInit.Add(this, [](engine::Owner& service) {
        LogBoth(fmt::format("{} - init start",
                            framework::TypeNameHelper::GetTypeDisplayName(typeid(service), false)));
    });
    queue.OnServicePostInit.Add(this, [] { LogBoth("Service init done"); });
    appConfigurator->SubscribeToInitQueue();

    LogBoth("Start init services");
    queue.SetOnComplete({this, &LauncherState::HandleQueueCompleted})
        .SetOnError({this, &LauncherState::HandleQueueError})
        .Apply();
}

void LauncherState::OnExit() {
    SequencerState::OnExit();
    LogStartUp("Exit Launcher state");
}

// Both ways out of the queue, completion and error, begin here, so no handler of this state stays
// on the queue after it has ended.
void LauncherState::Unsubscribe() {
    framework::InitializationQueue& queue = appConfigurator->InitQueue();
    queue.OnServicePreInit.RemoveAll(this);
    queue.OnServicePostInit.RemoveAll(this);
    appConfigurator->UnsubscribeFromInitQueue();
}

void LauncherState::HandleQueueCompleted() {
    Unsubscribe();
    LogBoth("Services init done");
    // The start-up log is flushed before the state closes, so its lines are written out before the
    // next state runs.
    services::SimpleLogger::GlobalLogger().FlushLogs();
    CloseState();
}

void LauncherState::HandleQueueError(framework::IInitializableService& service,
                                     framework::InitializationStatus status) {
    Unsubscribe();
    framework::CustomDebug::LogWarning("Services init queue error");
    const std::string name = framework::TypeNameHelper::GetTypeDisplayName(typeid(service), false);
    // This branch returns without closing the state: the flow stays here and start-up goes no
    // further, but nothing is thrown.
    if (IsPrivacyManager(service)) {
        engine::LogWarning(
            fmt::format("Module {} initialization failed with status {}", name, engine::EnumName(status)));
        return;
    }
    // The service's own reason, when it gives one, is what the player can act on, and stands alone: the
    // message shows in a window of one line.
    const std::string reason = service.FailureReason();
    // An empty reason gives the generic text with the service's type name and status; any other
    // reason is thrown word for word, without the name.
    throw InitQueueException(reason.empty() ? fmt::format("Service {} initialization failed with status {}",
                                                          name, engine::EnumName(status))
                                            : reason);
}

void DevContentState::OnEnter() {
    SequencerState::OnEnter();
    CloseState();
}

PostLaunchState::PostLaunchState(LoaderScreenManager* loaderScreenManager)
    : loaderScreenManager(loaderScreenManager) {}

void PostLaunchState::OnEnter() {
    SequencerState::OnEnter();
    framework::CustomDebug::Log(
        fmt::format("frameRate: {}, refreshRate: {}", engine::Time().TargetFrameRate(), 60));
    // The emulator hides the loader before this state, and the manager is gone by then.
    if (loaderScreenManager) {
        loaderScreenManager->CompleteLoad();
    }
    CloseState();
}

void LoaderHideState::Initialize(LoaderScreenManager* manager) {
    loaderScreenManager = manager;
}

void LoaderHideState::OnEnter() {
    SequencerState::OnEnter();
    // With no loader there is no hidden event to wait for, so the state closes at once.
    if (!loaderScreenManager) {
        CloseState();
        return;
    }
    // Subscribed before Hide, so that the event is caught even if hiding finishes immediately.
    loaderScreenManager->OnHidden.Add(this, &LoaderHideState::HandleHidden);
    loaderScreenManager->Hide();
}

void LoaderHideState::HandleHidden(LoaderScreenManager& manager) {
    // The handler is removed while the manager still exists; its object is destroyed before the
    // state closes, so the next state starts without the loader.
    manager.OnHidden.RemoveAll(this);
    manager.Object().Destroy();
    CloseState();
}

LaunchSequence::LaunchSequence(services::FlowSequencer& sequencer, LoaderScreenManager* loaderScreenManager,
                               const std::string& devContentTemplate) {
    // The sequencer creates both states, and the sequence only points at its two ends.
    startState = &sequencer.CreateState<DevContentState>("dev_content_init", devContentTemplate);
    finalState = &sequencer.CreateState<PostLaunchState>("post_launch", loaderScreenManager);
    startState->GoesTo(*finalState);
}

}  // namespace game::flow
