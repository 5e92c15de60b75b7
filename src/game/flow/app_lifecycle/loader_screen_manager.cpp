/*
 * Turns start-up milestones into one bar value and guards the start against errors. StartLoad,
 * each initialized service and CompleteLoad change a flag or a counter, after which the weighted
 * fraction is recomputed and sent to the screen. Meanwhile a late-update check ends the run on a
 * new unhandled error. Hide only asks the screen to go; the screen's hide event then confirms the
 * start, tells the listeners and destroys the object.
 */
#include "game/flow/app_lifecycle/loader_screen_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/main_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/storage/preference_store.h"
#include "framework/startup/initialization_queue.h"
#include "gui/popups/loader_screen.h"

namespace game::flow {

void LoaderScreenManager::Describe(engine::Schema<LoaderScreenManager>& schema) {
    schema.Field("loaderScreen", &LoaderScreenManager::loaderScreen)
        .Field("startProgressWeight", &LoaderScreenManager::startProgressWeight)
        .Field("initQueueProgressWeight", &LoaderScreenManager::initQueueProgressWeight)
        .Field("initQueueCurve", &LoaderScreenManager::initQueueCurve)
        .Field("completeProgressWeight", &LoaderScreenManager::completeProgressWeight);
}

void LoaderScreenManager::OnCreated() {
    loaderScreen->OnLoaderHide.Add(this, &LoaderScreenManager::HandleLoaderHidden);
    loaderScreen->Show();
    RemapProgressValue();
    engine::Engine& engine = engine::Engine::Current();
    // Errors kept before this point form the baseline, so they do not end the run.
    unhandledErrorsBefore = engine.UnhandledErrors().size();
    engine.On(engine::Phase::LateUpdate).Add(this, &LoaderScreenManager::AbortOnUnhandledError);
}

void LoaderScreenManager::AbortOnUnhandledError() {
    const std::vector<std::string>& errors = engine::Engine::Current().UnhandledErrors();
    if (errors.size() > unhandledErrorsBefore) {
        // The baseline count is also the index of the first new error: with 2 kept before,
        // errors[2] is reported.
        engine::AbortRun(fmt::format("The game cannot start: {}", errors[unhandledErrorsBefore]));
    }
    // Follows a list that has shrunk: with the baseline lowered from 3 to 1, the next error makes
    // 2 and is noticed.
    unhandledErrorsBefore = std::min(unhandledErrorsBefore, errors.size());  // A test may have taken some.
}

void LoaderScreenManager::OnDestroyed() {
    if (loaderScreen) {
        loaderScreen->OnLoaderHide.RemoveAll(this);
    }
}

void LoaderScreenManager::StartLoad() {
    loadStarted = true;
    RemapProgressValue();
}

void LoaderScreenManager::SubscribeOnInitQueue(framework::InitializationQueue& queue) {
    queue.OnServicePostInit.Add(this, [this] {
        ++initQueueProgress;
        RemapProgressValue();
    });
}

void LoaderScreenManager::UnsubscribeFromInitQueue(framework::InitializationQueue& queue) {
    queue.OnServicePostInit.RemoveAll(this);
}

void LoaderScreenManager::CompleteLoad() {
    loadComplete = true;
    RemapProgressValue();
}

void LoaderScreenManager::Hide() {
    if (loaderScreen) {
        loaderScreen->Hide();
    }
}

void LoaderScreenManager::SetProgressValue(float value) {
    progressValue = value;
    loaderScreen->SetProgressValue(value);
}

void LoaderScreenManager::RemapProgressValue() {
    // A queue size of 0 gives no share and avoids the division. With the default weights and
    // curve, 5 of 10 services after StartLoad give (0.5 + 1 + 0) / 3 = 0.5.
    const float queueShare = initQueueSize == 0
                                 ? 0
                                 : initQueueCurve.Evaluate(static_cast<float>(initQueueProgress) /
                                                           static_cast<float>(initQueueSize)) *
                                       initQueueProgressWeight;
    SetProgressValue((queueShare + LoadStartProgress() + LoadCompleteProgress()) / TotalWeight());
}

void LoaderScreenManager::HandleLoaderHidden() {
    // The start has carried the save this far, so it is good enough to start from again.
    engine::Preferences().ConfirmStart();
    // Raised before Destroy because the listeners receive this manager by reference.
    OnHidden.Raise(*this);
    Object().Destroy();
}

}  // namespace game::flow
