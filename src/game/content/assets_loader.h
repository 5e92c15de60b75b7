#pragma once

#include <memory>
#include <vector>

#include "engine/assets/asset_reference.h"
#include "engine/scene/component.h"
#include "framework/startup/initializable_service.h"
#include "game/content/storages.h"
#include "game/services/tasks.h"

namespace game::content {

// A reference holds what was loaded through it, so it is shared with the load for as long as that takes.
using SharedAssetReference = std::shared_ptr<engine::AssetReference>;

// How a scene is loaded beside the ones that are open.
struct LoadingScenePreferences {
    engine::SceneLoadMode loadMode = engine::SceneLoadMode::Additive;
    bool activateOnLoad = true;
    int loadingPriority = 100;  // A hint; this engine loads in the order asked.
};

// Something that names the references to load ahead of its use.
class IPreloadable {
public:
    virtual ~IPreloadable() = default;
    virtual std::vector<SharedAssetReference> PreloadableReferences() const = 0;
};

// Loads through asset references, and holds the game's reference tables. It keeps no list of what is loaded:
// releasing is the caller's duty. A token is tested before and after a load, and cancelling undoes nothing.
class IAssetsLoader {
public:
    virtual ~IAssetsLoader() = default;

    virtual const AssetsStorage& Storage() const = 0;

    template <class T>
    static engine::Task<engine::Loaded<T>> LoadAssetAsync(SharedAssetReference reference,
                                                          engine::CancellationToken token = {}) {
        token.ThrowIfCancelled();
        engine::Loaded<T> asset = co_await reference->LoadAssetAsync<T>().GetTask();
        token.ThrowIfCancelled();
        co_return asset;
    }

    // All at once; the result is in the order of the references.
    template <class T>
    static engine::Task<std::vector<engine::Loaded<T>>> LoadAssetsAsync(
        std::vector<SharedAssetReference> references, engine::CancellationToken token = {}) {
        token.ThrowIfCancelled();
        std::vector<engine::LoadHandle<T>> loads;
        std::vector<engine::Task<>> completions;
        for (const SharedAssetReference& reference : references) {
            loads.push_back(reference->LoadAssetAsync<T>());
            completions.push_back(loads.back().Completion());
        }
        co_await engine::WhenAll(completions);
        token.ThrowIfCancelled();

        std::vector<engine::Loaded<T>> assets;
        for (const engine::LoadHandle<T>& load : loads) {
            assets.push_back(load.WaitForCompletion());
        }
        co_return assets;
    }

    template <class T>
    static engine::Loaded<T> LoadAssetSync(engine::AssetReference& reference) {
        return reference.LoadAssetAsync<T>().WaitForCompletion();
    }

    virtual void UnloadAsset(engine::AssetReference& reference) = 0;
    virtual void UnloadAssets(const std::vector<SharedAssetReference>& references) = 0;

    virtual engine::Task<engine::SceneHandle> LoadSceneAsync(SharedAssetReference sceneReference,
                                                             LoadingScenePreferences loadingPreferences,
                                                             engine::CancellationToken token = {}) = 0;
    virtual engine::Task<> UnloadSceneAsync(SharedAssetReference sceneReference,
                                            engine::CancellationToken token = {}) = 0;
};

// The game's IAssetsLoader, made by the start-up queue from a template; the copy's object owns it.
class AssetsLoader final : public engine::Component, public IAssetsLoader {
public:
    static constexpr framework::InitQueueService<IAssetsLoader> InitQueue{1};

    static void Describe(engine::Schema<AssetsLoader>& schema);

    const AssetsStorage& Storage() const override { return *assetsStorage; }
    void UnloadAsset(engine::AssetReference& reference) override;
    void UnloadAssets(const std::vector<SharedAssetReference>& references) override;
    engine::Task<engine::SceneHandle> LoadSceneAsync(SharedAssetReference sceneReference,
                                                     LoadingScenePreferences loadingPreferences,
                                                     engine::CancellationToken token) override;
    engine::Task<> UnloadSceneAsync(SharedAssetReference sceneReference,
                                    engine::CancellationToken token) override;

private:
    engine::Asset<AssetsStorage> assetsStorage;
};

// If the source has been cancelled, these dispose of it and release nothing.
void UnloadAssetSafe(engine::AssetReference& reference, services::OptionalCancellation& source);
void UnloadAssetsSafe(const std::vector<SharedAssetReference>& references,
                      services::OptionalCancellation& source);

// Names the same asset, and holds nothing.
engine::AssetReference CloneNotLoaded(const engine::AssetReference& sourceReference);

void UnloadAssets(const std::vector<services::AssetLink>& assetLinks);

}  // namespace game::content
