/*
 * Runs the start-up splash. Show puts up the picture, back, bar and spinner and starts the growth
 * and fade-in tweens; Hide fades them out and ends in OnComplete, which switches the objects off,
 * raises OnLoaderHide and, if so configured, destroys the screen. The picture comes from a helper
 * made on first use, and OnDestroyed hands it back to the helper.
 */
#include "gui/popups/loader_screen.h"

#include <fmt/format.h>

#include <limits>

#include "engine/animation/tween.h"
#include "engine/core/global.h"
#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "gui/widgets/image_fill_progress_bar.h"
#include "platform/splash.h"

namespace gui::popups {
namespace {

// numeric_limits<float>::min() is the smallest positive normal float, not the most negative one.
// So 0.3 passes, while 0, a negative value and NaN fail and mean no fade.
bool IsPositive(float duration) {
    return duration > std::numeric_limits<float>::min();
}

// The helper speaks in screen pixels; the canvas lays out in its own units.
void SetPreferredPixels(engine::LayoutElement& element, engine::Vec2 pixels) {
    const auto* canvas = element.Object().GetComponentInParent<engine::Canvas>(engine::Inactive::Include);
    // At a scale factor of 2, 1000 pixels become 500 units. With no canvas above the element, the
    // pixels are taken as units.
    const engine::Vec2 size = canvas ? pixels / canvas->ScaleFactor() : pixels;
    element.SetPreferredWidth(size.x);
    element.SetPreferredHeight(size.y);
}

}  // namespace

void LoaderScreen::Describe(engine::Schema<LoaderScreen>& schema) {
    schema.Field("loaderImage", &LoaderScreen::loaderImage)
        .Field("backImage", &LoaderScreen::backImage)
        .Field("spinner", &LoaderScreen::spinner)
        .Field("fadeInDuration", &LoaderScreen::fadeInDuration)
        .Field("fadeOutDuration", &LoaderScreen::fadeOutDuration)
        .Field("fadeCurve", &LoaderScreen::fadeCurve)
        .Field("loaderLayoutElement", &LoaderScreen::loaderLayoutElement)
        .Field("backLayoutElement", &LoaderScreen::backLayoutElement)
        .Field("scaleMultiplier", &LoaderScreen::scaleMultiplier)
        .Field("scaleDuration", &LoaderScreen::scaleDuration)
        .Field("hideSpinner", &LoaderScreen::hideSpinner)
        .Field("destroyOnHide", &LoaderScreen::destroyOnHide)
        .Field("progressBar", &LoaderScreen::progressBar);
}

// Defaulted here, where platform/splash.h is included: the header only forward-declares
// ISplashHelper, and destroying the unique_ptr needs the complete type.
LoaderScreen::LoaderScreen() = default;
LoaderScreen::~LoaderScreen() = default;

platform::ISplashHelper& LoaderScreen::SplashHelper() {
    if (!splashHelper) {
        splashHelper = std::make_unique<platform::SplashHelper>();
    }
    return *splashHelper;
}

// Destroys any earlier helper, so call it before Show if one helper is to both load and unload the
// picture.
void LoaderScreen::SetSplashHelper(std::unique_ptr<platform::ISplashHelper> helper) {
    splashHelper = std::move(helper);
}

void LoaderScreen::Show() {
    loaderImage->Object().SetActive(true);
    // Without a splash the image stays empty at its laid-out size.
    std::shared_ptr<const engine::Sprite> texture = SplashHelper().LoadSplash();
    loaderImage->SetSprite(texture);
    if (texture) {
        SetPreferredPixels(*loaderLayoutElement, SplashHelper().SplashSize());
    }
    backImage->Object().SetActive(true);
    SetPreferredPixels(*backLayoutElement, engine::Global<engine::Screen>().Size());
    progressBar->Object().SetActive(true);
    spinner->Object().SetActive(!hideSpinner);
    // The target is relative to the current scale: with the default multiplier of 1.5, a scale of
    // 1 grows to 1.5 over ten seconds.
    engine::SceneObject& splash = loaderImage->Object();
    engine::TweenScale(this, splash, splash.LocalScale() * scaleMultiplier, scaleDuration)
        .SetRealTime()
        .SetId(this);
    if (IsPositive(fadeInDuration)) {
        PlayShowSequence();
    }
}

// Only the splash and the spinner fade in; the back and the bar keep their alpha.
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

// Without a fade-out duration the completion runs inside this call, so OnLoaderHide is raised
// before Hide returns.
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
    // The fades share one duration, so hooking one of them is enough and OnComplete runs once.
    fadeOut(*loaderImage).OnComplete({this, [this] { OnComplete(); }});
}

// Listeners run after the objects are off but before Destroy, so they can still reach the screen.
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
    // Goes by id, so it takes the growth tween and the fades alike.
    engine::KillTweens(this);
    // The splash was made for this screen alone; the helper frees it.
    SplashHelper().UnloadSplash(loaderImage ? loaderImage->GetSprite().Shared() : nullptr);
}

}  // namespace gui::popups
