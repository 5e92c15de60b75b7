/*
 * Runs the screen image, the loader animation and the clearing camera as one fade. Covering starts
 * with BeginCovering, which ends earlier fades and turns the camera on; the camera goes off again
 * once the image has gone.
 */
#include "game/services/fades/cross_fade_service.h"

#include "engine/scene/schema.h"
#include "game/services/fades/fade_controllers.h"

namespace game::services {

void CrossFadeService::Describe(engine::Schema<CrossFadeService>& schema) {
    schema.Field("fadeController", &CrossFadeService::fadeController)
        .Field("loaderController", &CrossFadeService::loaderController)
        .Field("cameraController", &CrossFadeService::cameraController);
}

void CrossFadeService::InitializeService(framework::IServiceContainer&, OnComplete onComplete, OnError) {
    fadeController->Initialize();
    loaderController->Initialize();
    cameraController->Initialize(false);
    onComplete();
}

void CrossFadeService::FadeIn(LoaderSettings loaderSettings, engine::Action<> callback) {
    BeginCovering();
    // The callback follows the image, not the loader, whose Show may return without calling back.
    fadeController->FadeIn(std::move(callback));
    loaderController->Show(loaderSettings, false);
}

void CrossFadeService::FadeOut(engine::Action<> callback) {
    loaderController->Hide(false);
    fadeController->FadeOut(AfterUncovering(std::move(callback)));
}

void CrossFadeService::FadeInOut(LoaderSettings loaderSettings, engine::Action<> inCallback,
                                 engine::Action<> outCallback) {
    BeginCovering();
    fadeController->FadeInOut(std::move(inCallback), AfterUncovering(std::move(outCallback)));
    // The loader hides when its own fade-in ends, independently of the image, as the two may have
    // different durations.
    loaderController->Show(loaderSettings, false, {this, [this] { loaderController->Hide(false); }});
}

void CrossFadeService::FadeInForced(LoaderSettings loaderSettings) {
    BeginCovering();
    fadeController->FadeInForced();
    loaderController->Show(loaderSettings, true);
}

void CrossFadeService::FadeOutForced() {
    loaderController->Hide(true);
    fadeController->FadeOutForced();
    cameraController->SetCameraEnabled(false);
}

void CrossFadeService::BeginCovering() {
    // Left running, a fade-out would uncover the screen again. Completing a fade-in may start one.
    fadeController->CompleteFadeIn();
    loaderController->CompleteFadeIn();
    fadeController->CompleteFadeOut();
    loaderController->CompleteFadeOut();
    // Comes last, because completing a fade-out above runs the action from AfterUncovering, which
    // turns the camera off.
    cameraController->SetCameraEnabled(true);
}

engine::Action<> CrossFadeService::AfterUncovering(engine::Action<> callback) {
    return {this, [this, callback] {
                // Before the callback, so that a callback which starts a new fade-in does not lose
                // the camera it has just turned on.
                cameraController->SetCameraEnabled(false);
                callback();
            }};
}

}  // namespace game::services
