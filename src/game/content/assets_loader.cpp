/*
 * Loads and unloads scenes and releases assets through references that the caller supplies. The
 * scene methods are coroutines that test their token on both sides of the await, while the free
 * Safe functions test a cancellation source once before they release.
 */
#include "game/content/assets_loader.h"

#include "engine/scene/schema.h"

namespace game::content {

void AssetsLoader::Describe(engine::Schema<AssetsLoader>& schema) {
    schema.Base<engine::Component>().Field("assetsStorage", &AssetsLoader::assetsStorage);
}

void AssetsLoader::UnloadAsset(engine::AssetReference& reference) {
    reference.ReleaseAsset();
}

void AssetsLoader::UnloadAssets(const std::vector<SharedAssetReference>& references) {
    // Entries must not be null, and a reference listed twice is released twice.
    for (const SharedAssetReference& reference : references) {
        reference->ReleaseAsset();
    }
}

// The reference is taken by value, so the coroutine keeps it alive across the await even if the
// caller drops its own.
engine::Task<engine::SceneHandle> AssetsLoader::LoadSceneAsync(SharedAssetReference sceneReference,
                                                               LoadingScenePreferences loadingPreferences,
                                                               engine::CancellationToken token) {
    token.ThrowIfCancelled();
    engine::SceneHandle scene = co_await sceneReference->LoadSceneAsync(loadingPreferences.loadMode,
                                                                        loadingPreferences.activateOnLoad);
    // If cancelled during the load, the caller gets an exception instead of the handle, although
    // the load has finished.
    token.ThrowIfCancelled();
    co_return scene;
}

engine::Task<> AssetsLoader::UnloadSceneAsync(SharedAssetReference sceneReference,
                                              engine::CancellationToken token) {
    token.ThrowIfCancelled();
    co_await sceneReference->UnloadScene();
    // A throw here comes after the unload is complete.
    token.ThrowIfCancelled();
}

void UnloadAssetSafe(engine::AssetReference& reference, services::OptionalCancellation& source) {
    // An empty source counts as not cancelled, so the asset is released.
    if (source && source->IsCancelled()) {
        services::SafeCancelAndDispose(source);
        return;
    }
    reference.ReleaseAsset();
}

void UnloadAssetsSafe(const std::vector<SharedAssetReference>& references,
                      services::OptionalCancellation& source) {
    // One test covers the whole list: either every reference is released or none.
    if (source && source->IsCancelled()) {
        services::SafeCancelAndDispose(source);
        return;
    }
    for (const SharedAssetReference& reference : references) {
        reference->ReleaseAsset();
    }
}

engine::AssetReference CloneNotLoaded(const engine::AssetReference& sourceReference) {
    // Only the GUID is passed on; what the source has loaded stays with the source.
    return engine::AssetReference(sourceReference.AssetGUID());
}

void UnloadAssets(const std::vector<services::AssetLink>& assetLinks) {
    for (const services::AssetLink& link : assetLinks) {
        link.Dispose();
    }
}

}  // namespace game::content
