#pragma once

#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace framework {
class InitializationQueue;
}

namespace gui::popups {
class LoaderScreen;
}

namespace game::flow {

// Turns the progress of start-up into one bar value of three weighted shares: begun, services started and
// completed. It shows its loader screen when created, and destroys its own object once the screen has
// faded out after Hide; whoever keeps it holds a Ref.
//
// An exception that nobody handles while the screen shows means that start-up cannot go on: the run then
// ends with engine::AbortRun and the reason, where the screen would otherwise stay for ever.
class LoaderScreenManager final : public engine::Component {
public:
    engine::Event<LoaderScreenManager&> OnHidden;

    static void Describe(engine::Schema<LoaderScreenManager>& schema);

    float LoadStartProgress() const { return loadStarted ? startProgressWeight : 0; }
    float LoadCompleteProgress() const { return loadComplete ? completeProgressWeight : 0; }
    float TotalWeight() const {
        return startProgressWeight + initQueueProgressWeight + completeProgressWeight;
    }
    int InitQueueSize() const { return initQueueSize; }
    void SetInitQueueSize(int value) { initQueueSize = value; }
    // What the bar was last given.
    float ProgressValue() const { return progressValue; }

    void StartLoad();
    void SubscribeOnInitQueue(framework::InitializationQueue& queue);
    void UnsubscribeFromInitQueue(framework::InitializationQueue& queue);
    void CompleteLoad();
    void Hide();
    void SetProgressValue(float value);

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void RemapProgressValue();
    void HandleLoaderHidden();
    void AbortOnUnhandledError();

    engine::Ref<gui::popups::LoaderScreen> loaderScreen;
    float startProgressWeight = 1;
    float initQueueProgressWeight = 1;
    // From the share of services started to the share of their weight.
    engine::Curve initQueueCurve = engine::Curve::Linear(0, 0, 1, 1);
    float completeProgressWeight = 1;

    bool loadStarted = false;
    bool loadComplete = false;
    int initQueueProgress = 0;
    int initQueueSize = 0;
    float progressValue = 0;
    std::size_t unhandledErrorsBefore = 0;  // How many the engine had kept when the screen showed.
};

}  // namespace game::flow
