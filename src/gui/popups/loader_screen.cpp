#include "gui/popups/loader_screen.h"

#include <fmt/format.h>

#include <limits>

#include "engine/animation/tween.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "gui/widgets/image_fill_progress_bar.h"

namespace gui::popups {
namespace {

bool IsPositive(float duration) {
    return duration > std::numeric_limits<float>::min();
}

}  // namespace

void LoaderScreen::Describe(engine::Schema<LoaderScreen>& schema) {
    schema.Field("loaderImage", &LoaderScreen::loaderImage)
        .Field("backImage", &LoaderScreen::backImage)
        .Field("spinner", &LoaderScreen::spinner)
        .Field("fadeInDuration", &LoaderScreen::fadeInDuration)
        .Field("fadeOutDuration", &LoaderScreen::fadeOutDuration)
        .Field("fadeCurve", &LoaderScreen::fadeCurve)
        .Field("scaleMultiplier", &LoaderScreen::scaleMultiplier)
        .Field("scaleDuration", &LoaderScreen::scaleDuration)
        .Field("hideSpinner", &LoaderScreen::hideSpinner)
        .Field("destroyOnHide", &LoaderScreen::destroyOnHide)
        .Field("progressBar", &LoaderScreen::progressBar);
}

void LoaderScreen::Show() {
    loaderImage->Object().SetActive(true);
    backImage->Object().SetActive(true);
    progressBar->Object().SetActive(true);
    spinner->Object().SetActive(!hideSpinner);
    engine::SceneObject& splash = loaderImage->Object();
    engine::TweenScale(this, splash, splash.LocalScale() * scaleMultiplier, scaleDuration)
        .SetRealTime()
        .SetId(this);
    if (IsPositive(fadeInDuration)) {
        PlayShowSequence();
    }
}

void LoaderScreen::PlayShowSequence() {
    loaderImage->SetAlpha(0);
    engine::TweenFade(this, *loaderImage, 1, fadeInDuration).SetEase(fadeCurve).SetRealTime().SetId(this);
    if (!hideSpinner) {
        spinner->SetAlpha(0);
        engine::TweenFade(this, *spinner, 1, fadeInDuration).SetEase(fadeCurve).SetRealTime().SetId(this);
    }
}

void LoaderScreen::SetProgressValue(float value) {
    progressBar->SetCurrentValue(value);
    engine::LogInfo(fmt::format("<b>Loading progress {}</b>", value));
}

void LoaderScreen::Hide() {
    if (!IsPositive(fadeOutDuration)) {
        OnComplete();
        return;
    }
    // The splash keeps growing while it fades; only the fade-in stops where it is.
    engine::KillTweens(&*loaderImage);
    engine::KillTweens(&*spinner);
    const auto fadeOut = [this](engine::Image& image) {
        return engine::TweenFade(this, image, 0, fadeOutDuration)
            .SetEase(fadeCurve)
            .SetRealTime()
            .SetId(this);
    };
    fadeOut(*backImage);
    fadeOut(progressBar->FillImage());
    if (!hideSpinner) {
        fadeOut(*spinner);
    }
    fadeOut(*loaderImage).OnComplete({this, [this] { OnComplete(); }});
}

void LoaderScreen::OnComplete() {
    backImage->Object().SetActive(false);
    loaderImage->Object().SetActive(false);
    progressBar->Object().SetActive(false);
    spinner->Object().SetActive(false);
    OnLoaderHide.Raise();
    if (destroyOnHide) {
        Object().Destroy();
    }
}

void LoaderScreen::OnDestroyed() {
    engine::KillTweens(this);
}

}  // namespace gui::popups
