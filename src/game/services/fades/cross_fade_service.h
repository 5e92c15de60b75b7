#pragma once

#include "engine/scene/component.h"
#include "framework/startup/initializable_service.h"

namespace game::services {

class ClearBufferCameraController;
class FadeController;
class LoaderController;

// How a fade shows its loader animation. The two times, in seconds, count only for a forced fade.
struct LoaderSettings {
    bool isLoaderNeeded = true;
    float appearLoaderDelay = 0;
    float appearLoaderDuration = 0;

    static constexpr LoaderSettings Default() { return {false}; }
    static constexpr LoaderSettings Active() { return {}; }
    static constexpr LoaderSettings Fade() { return {true, 0.1F, 0.1F}; }
};

// Covers the screen, and every touch, while something slow happens behind. Fades run in real time. A fade
// that is cut short jumps to its end and still calls back.
class ICrossFadeService {
public:
    virtual ~ICrossFadeService() = default;
    virtual void FadeIn(LoaderSettings loaderSettings = {}, engine::Action<> callback = {}) = 0;
    virtual void FadeOut(engine::Action<> callback = {}) = 0;
    virtual void FadeInOut(LoaderSettings loaderSettings, engine::Action<> inCallback,
                           engine::Action<> outCallback = {}) = 0;
    // Within the call.
    virtual void FadeInForced(LoaderSettings loaderSettings = {}) = 0;
    virtual void FadeOutForced() = 0;
};

// The game's ICrossFadeService, made by the start-up queue from a template; the copy's object owns it.
class CrossFadeService final : public engine::Component,
                               public ICrossFadeService,
                               public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<ICrossFadeService> InitQueue{-300};

    static void Describe(engine::Schema<CrossFadeService>& schema);

    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;

    void FadeIn(LoaderSettings loaderSettings, engine::Action<> callback) override;
    void FadeOut(engine::Action<> callback) override;
    void FadeInOut(LoaderSettings loaderSettings, engine::Action<> inCallback,
                   engine::Action<> outCallback) override;
    void FadeInForced(LoaderSettings loaderSettings) override;
    void FadeOutForced() override;

private:
    void BeginCovering();
    engine::Action<> AfterUncovering(engine::Action<> callback);

    engine::Ref<FadeController> fadeController;
    engine::Ref<LoaderController> loaderController;
    engine::Ref<ClearBufferCameraController> cameraController;
};

}  // namespace game::services
