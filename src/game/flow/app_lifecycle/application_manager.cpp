/*
 * Takes the game from the creation of its root component to its end. Unless the player's personal
 * data was deleted, creation builds the configurator and the flow, gives the launcher the
 * configurator and runs the flow. The launcher's exit event then leads back here, where the
 * version is checked and the gate for frame calls opens. The events and the application info are
 * process-wide, so other code reaches them without holding the manager.
 */
#include "game/flow/app_lifecycle/application_manager.h"

#include <stdexcept>

#include "engine/animation/tween.h"
#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "engine/core/global.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/schema.h"
#include "framework/contracts/advertising.h"
#include "framework/custom_debug.h"
#include "framework/custom_player_prefs.h"
#include "framework/services.h"
#include "game/analytics/analytics_ids.h"
#include "game/analytics/custom_analytics_service.h"
#include "game/flow/app_lifecycle/application_configurator.h"
#include "game/flow/app_lifecycle/loader_screen_manager.h"
#include "game/flow/flow_errors.h"
#include "game/flow/game_flow_builder.h"
#include "game/flow/states/launch_states.h"
#include "game/meta/garage/game_service.h"
#include "game/meta/prefs/common_prefs.h"
#include "game/services/cached_services.h"
#include "game/services/sequencer/flow_sequencer.h"
#include "game/services/updater_service.h"
#include "game/services/util/loggers.h"
#include "platform/native/nx_activity.h"
#include "sdk/privacy/privacy_manager.h"

namespace game::flow {
namespace {

constexpr engine::PreferenceKey ApplicationVersionKey = engine::StoredText("application_version");

}  // namespace

std::vector<engine::PreferenceKey> ApplicationManager::StoredKeys() {
    return {ApplicationVersionKey};
}

namespace {

void LogStartUp(std::string_view message) {
    services::SimpleLogger::GlobalLogger().AddLog(message);
}

}  // namespace

ApplicationEvents& AppEvents() {
    return engine::Global<ApplicationEvents>();
}

ApplicationInfo& AppInfo() {
    return engine::Global<ApplicationInfo>();
}

services::FlowSequencer* AppFlow() {
    return AppInfo().flow.Get();
}

// The configurator, the flow builder and the two flags are left out because they are run-time
// state, made or changed by the methods below.
void ApplicationManager::Describe(engine::Schema<ApplicationManager>& schema) {
    schema.Field("applicationConfig", &ApplicationManager::applicationConfig)
        .Field("loaderScreenManager", &ApplicationManager::loaderScreenManager)
        .Field("baseFlowCreator", &ApplicationManager::baseFlowCreator)
        .Field("devContentTemplate", &ApplicationManager::devContentTemplate);
}

// Constructor and destructor are defaulted here because the header only forward-declares the types
// its unique_ptr members own, and deleting them needs the full types. The flow builder is declared
// after the configurator, so it is destroyed first, while the configurator that its launcher was
// given still exists.
ApplicationManager::ApplicationManager() = default;

ApplicationManager::~ApplicationManager() = default;

bool ApplicationManager::IsGdprDataDeleted() {
    return meta::CommonPrefs::IsGdprDataDeleted();
}

void ApplicationManager::SetGdprDataDeleted(bool value) {
    meta::CommonPrefs::SetGdprDataDeleted(value);
}

void ApplicationManager::OnCreated() {
    LogStartUp("Entrance point");
    // Stopping here leaves the flow builder null and isApplicationInitialized false, so no frame
    // call reaches the updater.
    if (IsGdprDataDeleted()) {
        return;
    }
    platform::NxActivity::SetDebugEnable(framework::CustomDebug::Enable());
    // Subscribed before the start-up begins, so a deletion detected during it is passed on too.
    sdk::privacy::NxPrivacyManager::OnPersonalDataDeletingDetect().Add(
        this, [] { AppEvents().OnPersonalDataDeleted.Raise(); });
    StartApplication();
}

void ApplicationManager::StartApplication() {
    LogStartUp("Start creating init queue configurator");
    configurator = std::make_unique<ApplicationConfigurator>(applicationConfig, loaderScreenManager.Get());

    LogStartUp("Start preparing game flow");
    if (!baseFlowCreator) {
        throw ConfiguratorException("BaseFlowCreator not set!");
    }
    gameFlowBuilder = baseFlowCreator->CreateGameFlowBuilder();
    gameFlowBuilder->SetLoaderScreenManager(loaderScreenManager.Get());
    gameFlowBuilder->SetDevContentTemplate(devContentTemplate);
    gameFlowBuilder->SetSequencer(services::FlowSequencer::Create("Game Flow"));
    // Published before the loader starts and the flow is built, so AppFlow() already answers for
    // code that runs in those steps.
    AppInfo().flow = gameFlowBuilder->Sequencer();
    if (loaderScreenManager) {
        loaderScreenManager->StartLoad();
    }
    gameFlowBuilder->Build();

    LauncherState& launcher = *gameFlowBuilder->GetLauncherState();
    // The launcher gets a raw pointer; ownership stays with the manager.
    launcher.SetAppConfigurator(configurator.get());
    // Must come before Run: if the launcher finished during that call, a later subscription would
    // miss its exit and the game would never count as initialized.
    launcher.OnExitEvent.Add(this, &ApplicationManager::HandleLauncherExit);
    gameFlowBuilder->Run();
}

void ApplicationManager::HandleLauncherExit() {
    // Unsubscribing first keeps a later exit of the launcher from repeating the version check and
    // the start events.
    gameFlowBuilder->GetLauncherState()->OnExitEvent.RemoveAll(this);
    CheckApplicationVersion();
    // Set before the start events, so their listeners already find the application initialized.
    isApplicationInitialized = true;
    StartApplicationPostAction();
}

// With nothing stored and "1.2" running, it stores "1.2" and reports a first start, but raises no
// version change. With "1.2" stored and "1.3" running, it stores "1.3" and raises the change. The
// comparison is plain inequality, so going back to an older version counts as well.
void ApplicationManager::CheckApplicationVersion() {
    const std::string& running = AppInfo().version;
    const std::string stored = framework::CustomPlayerPrefs::GetString(ApplicationVersionKey);
    if (stored.empty()) {
        framework::CustomPlayerPrefs::SetString(ApplicationVersionKey, running);
        analytics::SendAnalyticsEvent(analytics::TutorialAnalyticsEvents::AppFirstStart);
        return;
    }
    if (stored != running) {
        framework::CustomPlayerPrefs::SetString(ApplicationVersionKey, running);
        AppEvents().OnApplicationVersionChanged.Raise();
    }
}

void ApplicationManager::StartApplicationPostAction() {
    analytics::SendAnalyticsEvent(analytics::AnalyticsEvents::AppStart);
    AppEvents().OnApplicationStarted.Raise();
}

// A paused game gets no frame calls at all: at time scale 0 the fixed step would still come with its full
// length.
bool ApplicationManager::ShouldForwardFrame() const {
    const auto game = services::CachedServices::Game();
    // A missing game service counts as not paused, while a missing updater blocks the call.
    return isApplicationInitialized && services::CachedServices::Updater() && !(game && game->IsGamePaused());
}

void ApplicationManager::Update(float deltaTime) {
    if (ShouldForwardFrame()) {
        services::CachedServices::Updater()->CustomUpdate(deltaTime);
    }
    // Read outside the gate above, so the key also works while the game is paused or still
    // launching.
    if (engine::Global<engine::Input>().WasKeyPressed("Escape") && !IsFullScreenAdShowing()) {
        ClickEscapeButton();
    }
}

// A full-screen ad takes every input while it is on screen, the Back key included.
bool ApplicationManager::IsFullScreenAdShowing() {
    const auto advertising = framework::Services::AdvertisingManager();
    return advertising && advertising->IsFullScreenAdShowing();
}

void ApplicationManager::FixedUpdate(float fixedDeltaTime) {
    if (ShouldForwardFrame()) {
        services::CachedServices::Updater()->CustomFixedUpdate(fixedDeltaTime);
    }
}

void ApplicationManager::LateUpdate(float deltaTime) {
    if (ShouldForwardFrame()) {
        services::CachedServices::Updater()->CustomLateUpdate(deltaTime);
    }
}

// Escape is the desktop's Back key. Screens and popups take it first; a second press within two seconds
// ends the game.
void ApplicationManager::ClickEscapeButton() {
    if (shouldQuitApp) {
        engine::Engine::Current().RequestQuit();
    } else {
        shouldQuitApp = true;
        platform::NxActivity::ShowToast(ExitMessage);
        // Real time lets the two seconds run out even at time scale 0. After a press at 0 s, one
        // at 1.5 s quits; one at 3 s finds the flag cleared and shows the message again.
        engine::DelayedCall(this, TimeForCloseDoubleEscapePress, {this, [this] { shouldQuitApp = false; }})
            .SetRealTime();
    }
    AppEvents().OnEscapeButtonClicked.Raise();
}

void ApplicationManager::OnApplicationFocus(bool focused) {
    AppEvents().OnApplicationFocusChanged.Raise(focused);
}

void ApplicationManager::OnApplicationPause(bool paused) {
    if (paused) {
        framework::CustomPlayerPrefs::Save();
    }
    AppEvents().OnApplicationPaused.Raise(paused);
}

void ApplicationManager::OnApplicationQuit() {
    // Raised before the save, so preferences that listeners set while handling it are still
    // written.
    AppEvents().OnApplicationUnload.Raise();
    framework::CustomPlayerPrefs::Save();
}

}  // namespace game::flow
