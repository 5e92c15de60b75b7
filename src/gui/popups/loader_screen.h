#pragma once

#include <memory>

#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class LayoutElement;
}  // namespace engine

namespace platform {
class ISplashHelper;
}

namespace gui::widgets {
class ImageFillProgressBar;
}

namespace gui::popups {

// What the player sees while the application starts: the splash, slowly growing and fading in over a
// full-screen back, with a progress bar and a spinner. It lives in the boot scene, not in the UI manager;
// the start-up's loader manager shows it, feeds it progress and hides it. Its tweens all have the screen as
// their id.
class LoaderScreen final : public engine::Component {
public:
    engine::Event<> OnLoaderHide;  // Once faded out, before the object is destroyed.

    static void Describe(engine::Schema<LoaderScreen>& schema);

    LoaderScreen();
    ~LoaderScreen() override;

    // Gives the platform's splash picture; the platform's own helper unless another was set before.
    platform::ISplashHelper& SplashHelper();
    void SetSplashHelper(std::unique_ptr<platform::ISplashHelper> helper);

    void Show();
    // Clamped to [0, 1] for the bar; logged as given.
    void SetProgressValue(float value);
    void Hide();

private:
    void OnDestroyed() override;
    void PlayShowSequence();
    void OnComplete();

    engine::Ref<engine::Image> loaderImage;
    engine::Ref<engine::Image> backImage;
    engine::Ref<engine::Image> spinner;
    // Their preferred sizes, in the canvas's units, size the splash and the back.
    engine::Ref<engine::LayoutElement> loaderLayoutElement;
    engine::Ref<engine::LayoutElement> backLayoutElement;
    float fadeInDuration = 0.3f;  // Seconds of real time, as every duration here.
    float fadeOutDuration = 0.3f;
    engine::Curve fadeCurve = engine::Curve::Linear(0, 0, 1, 1);
    float scaleMultiplier = 1.5f;
    float scaleDuration = 10;
    bool hideSpinner = false;
    bool destroyOnHide = true;
    engine::Ref<widgets::ImageFillProgressBar> progressBar;

    std::unique_ptr<platform::ISplashHelper> splashHelper;
};

}  // namespace gui::popups
