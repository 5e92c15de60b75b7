#pragma once

#include <vector>

#include "engine/assets/asset.h"
#include "engine/storage/preference_key.h"
#include "game/services/fades/cross_fade_service.h"
#include "game/services/fades/graphics_fade_controller.h"
#include "game/services/util/tween_settings.h"

namespace engine {
class Camera;
class Image;
}  // namespace engine

namespace game::services {

// Something that fades in and out. Fade-ins have the controller as their id, and fade-outs an id of their
// own.
class FadingController : public engine::Component {
public:
    static void Describe(engine::Schema<FadingController>& schema);

    void CompleteFadeIn() { engine::CompleteTweens(this); }
    void CompleteFadeOut() { engine::CompleteTweens(&fadeOutId); }

protected:
    float FadeInDuration() const { return fadeInSettings->duration; }
    void StartFadeIn(GraphicsFadeController& root, float wait, float duration, engine::Action<> callback);
    void StartFadeOut(GraphicsFadeController& root, engine::Action<> callback);

private:
    engine::Asset<TweenSettings> fadeInSettings;
    engine::Asset<TweenSettings> fadeOutSettings;
    engine::Owner fadeOutId;
};

// The full-screen image. It catches every touch from the start of a fade-in to the end of the fade-out.
class FadeController final : public FadingController {
public:
    static void Describe(engine::Schema<FadeController>& schema);

    void Initialize();
    void FadeIn(engine::Action<> callback);
    void FadeOut(engine::Action<> callback);
    void FadeInOut(engine::Action<> inCallback, engine::Action<> outCallback);
    void FadeInForced();
    void FadeOutForced();

private:
    void SetCovering(bool isCovering);

    engine::Ref<engine::Image> targetImage;
    engine::Ref<GraphicsFadeController> imageRoot;
};

// The loader animations, which take turns, across restarts too.
class LoaderController final : public FadingController {
public:
    static void Describe(engine::Schema<LoaderController>& schema);

    // The turn of the next loader, the common preferences' loader index, stored under the player state's
    // prefix as "current_loader_index"; absent, it is 0. Static, because the first loader shows before the
    // player preferences service has started.
    static unsigned CurrentLoaderIndex();
    // Each start adds one.
    static constexpr engine::PreferenceKey LoaderIndexKeyRoot =
        engine::StoredCount("current_loader_index", engine::PreferenceKey::NoMost - 1);
    static void SetCurrentLoaderIndex(unsigned value);

    void Initialize();
    // Where there is no loader to show, the callback never comes.
    void Show(LoaderSettings loaderSettings, bool isForced, engine::Action<> callback = {});
    void Hide(bool isForced);

private:
    void PickNextLoader();
    void HideAtOnce();

    engine::Ref<GraphicsFadeController> loaderRoot;
    std::vector<engine::Ref<engine::SceneObject>> loaders;
};

// A camera below all others that clears the screen to the fade's colour, for while there may be no other.
class ClearBufferCameraController final : public engine::Component {
public:
    static void Describe(engine::Schema<ClearBufferCameraController>& schema);

    void Initialize(bool isEnabled);
    void SetCameraEnabled(bool value);

private:
    engine::Ref<engine::Camera> targetCamera;
    engine::Ref<engine::Image> targetImage;
};

}  // namespace game::services
