/*
 * Implements the parts of a screen fade: the covering image, the loader animations and the camera
 * that clears the screen. The image and the loaders share the tween code of FadingController,
 * whose two ids let a fade-in be completed without touching a fade-out. A covering object is made
 * active before it fades in and inactive after it has faded out.
 */
#include "game/services/fades/fade_controllers.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/camera.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "framework/custom_player_prefs.h"
#include "game/services/util/player_prefs_helper.h"

namespace game::services {
namespace {

std::string LoaderIndexKey() {
    return PlayerPrefsHelper::GetFinalKey(LoaderController::LoaderIndexKeyRoot);
}

}  // namespace

void FadingController::Describe(engine::Schema<FadingController>& schema) {
    schema.Field("fadeInSettings", &FadingController::fadeInSettings)
        .Field("fadeOutSettings", &FadingController::fadeOutSettings);
}

// The caller's wait comes on top of the asset's own delay: a wait of 0.1 and a delay of 0.5 start
// the fade after 0.6 seconds. The duration is a parameter because a forced loader brings its own.
void FadingController::StartFadeIn(GraphicsFadeController& root, float wait, float duration,
                                   engine::Action<> callback) {
    fadeInSettings->ApplyTo(root.DoFade(1, duration))
        .SetDelay(wait + fadeInSettings->delay)
        .SetRealTime()
        .SetId(this)
        .OnComplete(std::move(callback));
}

void FadingController::StartFadeOut(GraphicsFadeController& root, engine::Action<> callback) {
    fadeOutSettings->ApplyTo(root.DoFade(0, fadeOutSettings->duration))
        .SetRealTime()
        .SetId(&fadeOutId)
        .OnComplete(std::move(callback));
}

void FadeController::Describe(engine::Schema<FadeController>& schema) {
    schema.Base<FadingController>()
        .Field("targetImage", &FadeController::targetImage)
        .Field("imageRoot", &FadeController::imageRoot);
}

void FadeController::Initialize() {
    SetCovering(false);
    // Only stored for now. The image's object is inactive, and GraphicsFadeController applies the
    // value when it is next enabled.
    imageRoot->SetAlpha(0);
}

void FadeController::FadeIn(engine::Action<> callback) {
    // An earlier fade-in still gets its callback, before the new one begins.
    CompleteFadeIn();
    SetCovering(true);
    StartFadeIn(*imageRoot, 0, FadeInDuration(), std::move(callback));
}

void FadeController::FadeOut(engine::Action<> callback) {
    CompleteFadeIn();
    StartFadeOut(*imageRoot, {this, [this, callback] {
                                  // Uncovers first, so that a callback which starts another
                                  // fade-in is not undone by this line.
                                  SetCovering(false);
                                  callback();
                              }});
}

void FadeController::FadeInOut(engine::Action<> inCallback, engine::Action<> outCallback) {
    FadeIn({this, [this, inCallback, outCallback] {
                // Runs while the image is fully opaque, and the fade-out starts only after it
                // returns.
                inCallback();
                FadeOut(outCallback);
            }});
}

void FadeController::FadeInForced() {
    CompleteFadeIn();
    SetCovering(true);
    imageRoot->SetAlphaAtOnce(1);
}

void FadeController::FadeOutForced() {
    CompleteFadeIn();
    imageRoot->SetAlphaAtOnce(0);
    SetCovering(false);
}

void FadeController::SetCovering(bool isCovering) {
    targetImage->SetTouchable(isCovering);
    imageRoot->Object().SetActive(isCovering);
}

void LoaderController::Describe(engine::Schema<LoaderController>& schema) {
    schema.Base<FadingController>()
        .Field("loaderRoot", &LoaderController::loaderRoot)
        .Field("loaders", &LoaderController::loaders);
}

void LoaderController::Initialize() {
    HideAtOnce();
    for (const auto& loader : loaders) {
        loader->SetActive(false);
    }
}

void LoaderController::Show(LoaderSettings loaderSettings, bool isForced, engine::Action<> callback) {
    // The test for an empty list also keeps PickNextLoader from dividing by zero.
    if (!loaderSettings.isLoaderNeeded || loaders.empty()) {
        return;
    }
    loaderRoot->Object().SetActive(true);
    CompleteFadeIn();
    PickNextLoader();
    // With LoaderSettings::Fade(), a forced show waits 0.1 seconds beyond the asset's delay and
    // fades for 0.1; an unforced one ignores both numbers and takes the asset's duration.
    StartFadeIn(*loaderRoot, isForced ? loaderSettings.appearLoaderDelay : 0,
                isForced ? loaderSettings.appearLoaderDuration : FadeInDuration(), std::move(callback));
}

void LoaderController::Hide(bool isForced) {
    CompleteFadeIn();
    if (isForced) {
        HideAtOnce();
    } else {
        // The root stays active during the fade and is switched off by HideAtOnce when it ends.
        StartFadeOut(*loaderRoot, {this, &LoaderController::HideAtOnce});
    }
}

void LoaderController::HideAtOnce() {
    loaderRoot->SetAlpha(0);
    loaderRoot->Object().SetActive(false);
}

unsigned LoaderController::CurrentLoaderIndex() {
    return static_cast<unsigned>(framework::CustomPlayerPrefs::GetInt(LoaderIndexKey()));
}

void LoaderController::SetCurrentLoaderIndex(unsigned value) {
    framework::CustomPlayerPrefs::SetInt(LoaderIndexKey(), static_cast<int>(value));
}

void LoaderController::PickNextLoader() {
    // The turn survives restarts.
    const unsigned index = CurrentLoaderIndex();
    // With three loaders and a stored 7, the remainder 1 shows loaders[1], and 8 is stored. The
    // count is kept whole, so it still gives a valid index if the number of loaders changes.
    const std::size_t next = index % loaders.size();
    for (std::size_t k = 0; k < loaders.size(); ++k) {
        loaders[k]->SetActive(k == next);
    }
    SetCurrentLoaderIndex(index + 1);
}

void ClearBufferCameraController::Describe(engine::Schema<ClearBufferCameraController>& schema) {
    schema.Field("targetCamera", &ClearBufferCameraController::targetCamera)
        .Field("targetImage", &ClearBufferCameraController::targetImage);
}

void ClearBufferCameraController::Initialize(bool isEnabled) {
    SetCameraEnabled(isEnabled);
    // The image's colour may be partly transparent, so its alpha is replaced by 1. It is read
    // once, here; later changes to the image do not reach the camera.
    targetCamera->SetBackgroundColor(targetImage->GetColor().WithAlpha(1));
}

void ClearBufferCameraController::SetCameraEnabled(bool value) {
    targetCamera->SetEnabled(value);
}

}  // namespace game::services
