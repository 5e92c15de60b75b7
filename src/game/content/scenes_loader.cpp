/*
 * Starts scene loads and unloads as coroutines that nobody waits for, and reports their end
 * through callbacks. Both kinds take their token from one shared cancellation source, so a hide
 * also cuts off a show still in progress, and the reverse. The screen fade comes before an unload
 * but after a load.
 */
#include "game/content/scenes_loader.h"

#include <utility>

#include "engine/scene/schema.h"
#include "game/content/assets_loader.h"
#include "game/services/cached_services.h"
#include "game/services/fades/cross_fade_service.h"

namespace game::content {
namespace {

// Every load takes the values of a new record.
const LoadingScenePreferences DefaultLoadingPreferences{};

}  // namespace

void ScenesLoader::Describe(engine::Schema<ScenesLoader>&) {}

void ScenesLoader::Show(Reference sceneReference, engine::Action<engine::SceneHandle> sceneLoadedCallback,
                        bool shouldFadeOut) {
    services::RunAsyncCancellationSilently(
        Load(std::move(sceneReference), std::move(sceneLoadedCallback), shouldFadeOut));
}

void ScenesLoader::Hide(Reference scene, engine::Action<> sceneUnloadedCallback, bool shouldFadeIn) {
    if (!shouldFadeIn) {
        services::RunAsyncCancellationSilently(Unload(std::move(scene), std::move(sceneUnloadedCallback)));
        return;
    }
    // The lambda copies the reference and callback, which keeps the scene's reference alive during
    // the fade. The token is renewed only when Unload starts, so an earlier load keeps running
    // until then.
    services::CachedServices::CrossFade()->FadeIn(
        {}, {this, [this, scene, sceneUnloadedCallback] {
                 services::RunAsyncCancellationSilently(Unload(scene, sceneUnloadedCallback));
             }});
}

engine::Task<> ScenesLoader::Load(Reference scene, engine::Action<engine::SceneHandle> callback,
                                  bool shouldFadeOut) {
    const engine::CancellationToken token = services::RenewCancellation(cancellationTokenSource);
    const engine::SceneHandle loaded = co_await services::CachedServices::AssetsLoader()->LoadSceneAsync(
        std::move(scene), DefaultLoadingPreferences, token);
    // Runs before the fade-out, so the receiver can set up the scene first; an exception from it
    // skips the fade.
    callback(loaded);
    if (shouldFadeOut) {
        services::CachedServices::CrossFade()->FadeOut();
    }
}

engine::Task<> ScenesLoader::Unload(Reference scene, engine::Action<> callback) {
    const engine::CancellationToken token = services::RenewCancellation(cancellationTokenSource);
    co_await services::CachedServices::AssetsLoader()->UnloadSceneAsync(std::move(scene), token);
    callback();
}

}  // namespace game::content
