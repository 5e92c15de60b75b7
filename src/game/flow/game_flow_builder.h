#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace game::level {
struct LevelCallbackSettings;
}

namespace game::services {
class FlowSequencer;
}

namespace game::flow {

class LauncherState;
class LoaderScreenManager;

// Builds one application flow into a sequencer and starts it. The application manager gives it what it
// needs, calls Build once, hands the launcher state its configurator and then calls Run. Each flow (the
// game's, a tool's) builds its own states; the properties and their check are shared.
class GameFlowBuilderBase {
public:
    virtual ~GameFlowBuilderBase() = default;

    const std::shared_ptr<services::FlowSequencer>& Sequencer() const { return sequencer; }
    void SetSequencer(std::shared_ptr<services::FlowSequencer> value) { sequencer = std::move(value); }
    // Null once the loader has hidden.
    LoaderScreenManager* GetLoaderScreenManager() const;
    void SetLoaderScreenManager(LoaderScreenManager* value);
    // The developer panel's template: a path that only the developers' program loads.
    const std::string& DevContentTemplate() const { return devContentTemplate; }
    void SetDevContentTemplate(std::string value) { devContentTemplate = std::move(value); }
    // Set by Build.
    LauncherState* GetLauncherState() const { return launcherState; }

    virtual void Build() = 0;
    void Run();

protected:
    // Throws GameFlowBuilderNotPreparedException for the first property that is missing.
    void CheckProperties() const;
    // Hides the start-up loader if it is still there.
    void HideLoaderScreen() const;

    // Shared: it keeps itself alive while it runs.
    std::shared_ptr<services::FlowSequencer> sequencer;
    engine::Ref<LoaderScreenManager> loaderScreenManager;
    std::string devContentTemplate;
    LauncherState* launcherState = nullptr;
};

// The scene's choice of application flow: the game's, or a tool's in its place.
class BaseFlowCreator : public engine::Component {
public:
    static void Describe(engine::Schema<BaseFlowCreator>& schema);

    virtual std::unique_ptr<GameFlowBuilderBase> CreateGameFlowBuilder() = 0;
};

}  // namespace game::flow
