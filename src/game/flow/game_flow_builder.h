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
// needs, calls Build once, hands the launcher state its configurator and then calls Run.
class IGameFlowBuilder {
public:
    virtual ~IGameFlowBuilder() = default;

    virtual const std::shared_ptr<services::FlowSequencer>& Sequencer() const = 0;
    virtual void SetSequencer(std::shared_ptr<services::FlowSequencer> value) = 0;
    // Null once the loader has hidden.
    virtual LoaderScreenManager* GetLoaderScreenManager() const = 0;
    virtual void SetLoaderScreenManager(LoaderScreenManager* value) = 0;
    // The developer panel's template: a path that only the developers' program loads.
    virtual const std::string& DevContentTemplate() const = 0;
    virtual void SetDevContentTemplate(std::string value) = 0;
    // Set by Build.
    virtual LauncherState* GetLauncherState() const = 0;

    virtual void Build() = 0;
    virtual void Run() = 0;
};

// The parts that every builder shares: its properties and their check.
class GameFlowBuilderBase : public IGameFlowBuilder {
public:
    const std::shared_ptr<services::FlowSequencer>& Sequencer() const override { return sequencer; }
    void SetSequencer(std::shared_ptr<services::FlowSequencer> value) override {
        sequencer = std::move(value);
    }
    LoaderScreenManager* GetLoaderScreenManager() const override;
    void SetLoaderScreenManager(LoaderScreenManager* value) override;
    const std::string& DevContentTemplate() const override { return devContentTemplate; }
    void SetDevContentTemplate(std::string value) override { devContentTemplate = std::move(value); }
    LauncherState* GetLauncherState() const override { return launcherState; }
    void Run() override;

protected:
    // Throws GameFlowBuilderNotPreparedException for the first property that is missing.
    void CheckProperties() const;
    // Hides the start-up loader if it is still there.
    void HideLoaderScreen() const;

    std::shared_ptr<services::FlowSequencer> sequencer;
    engine::Ref<LoaderScreenManager> loaderScreenManager;
    std::string devContentTemplate;
    LauncherState* launcherState = nullptr;
};

// The scene's choice of application flow: the game's, or a tool's in its place.
class BaseFlowCreator : public engine::Component {
public:
    static void Describe(engine::Schema<BaseFlowCreator>& schema);

    virtual std::unique_ptr<IGameFlowBuilder> CreateGameFlowBuilder() = 0;
};

}  // namespace game::flow
