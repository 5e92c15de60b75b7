#pragma once

#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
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
    float fadeInDuration = 0.3f;  // Seconds of real time, as every duration here.
    float fadeOutDuration = 0.3f;
    engine::Curve fadeCurve = engine::Curve::Linear(0, 0, 1, 1);
    float scaleMultiplier = 1.5f;
    float scaleDuration = 10;
    bool hideSpinner = false;
    bool destroyOnHide = true;
    engine::Ref<widgets::ImageFillProgressBar> progressBar;
};

}  // namespace gui::popups
