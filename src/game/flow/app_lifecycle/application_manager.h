#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/storage/preference_key.h"

namespace game::services {
class FlowSequencer;
}

namespace game::flow {

class ApplicationConfigurator;
class BaseFlowCreator;
class GameFlowBuilderBase;
class LoaderScreenManager;
struct ApplicationConfig;

// The application's life, for whoever needs to hear of it. They live with the engine.
struct ApplicationEvents {
    engine::Event<> OnApplicationStarted;
    engine::Event<> OnApplicationMemoryWarning;
    engine::Event<bool> OnApplicationPaused;
    engine::Event<bool> OnApplicationFocusChanged;
    engine::Event<> OnApplicationUnload;
    engine::Event<> OnApplicationVersionChanged;
    engine::Event<> OnEscapeButtonClicked;
    engine::Event<> OnPersonalDataDeleted;
};

ApplicationEvents& AppEvents();

// What the program that runs the game says of itself; it sets this before the boot scene loads.
struct ApplicationInfo {
    std::string version;
    engine::Ref<services::FlowSequencer> flow;  // The application's flow, once the manager has built it.
};

ApplicationInfo& AppInfo();
// Null before the application manager has started.
services::FlowSequencer* AppFlow();

// The first component of the boot scene and the root of the application: when created it builds the
// configurator and the flow that its flow creator chooses, starts the loader and runs the flow, whose
// launcher starts every service. From then on it passes the frame's calls to the updater, saves the
// preferences when the application is paused or ends, and records the application's version.
class ApplicationManager final : public engine::Component {
public:
    static constexpr float TimeForCloseDoubleEscapePress = 2;  // Seconds of real time.
    static constexpr auto ExitMessage = "Press Back to exit";

    static void Describe(engine::Schema<ApplicationManager>& schema);
    // The keys it stores, with what it can use under each.
    static std::vector<engine::PreferenceKey> StoredKeys();

    ApplicationManager();
    ~ApplicationManager() override;

    // Once set, it can never be cleared: clearing it throws std::invalid_argument.
    static bool IsGdprDataDeleted();
    static void SetGdprDataDeleted(bool value);

    GameFlowBuilderBase* GameFlowBuilder() const { return gameFlowBuilder.get(); }

private:
    void OnCreated() override;
    void Update(float deltaTime) override;
    void FixedUpdate(float fixedDeltaTime) override;
    void LateUpdate(float deltaTime) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    bool ShouldForwardFrame() const;
    void StartApplication();
    void HandleLauncherExit();
    void CheckApplicationVersion();
    void StartApplicationPostAction();
    void ClickEscapeButton();
    static bool IsFullScreenAdShowing();

    engine::Asset<ApplicationConfig> applicationConfig;
    engine::Ref<LoaderScreenManager> loaderScreenManager;
    engine::Ref<BaseFlowCreator> baseFlowCreator;
    std::string devContentTemplate;

    std::unique_ptr<ApplicationConfigurator> configurator;
    std::unique_ptr<GameFlowBuilderBase> gameFlowBuilder;
    bool shouldQuitApp = false;
    bool isApplicationInitialized = false;
};

}  // namespace game::flow
