#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/assets/assets.h"
#include "engine/core/task.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"

// Loading that is requested in one step and done in the next, on the main thread. It is the same cache as
// LoadAsset's.
namespace engine {

// What loading a T gives: a template for SceneObject or a component, and an asset for anything else.
template <class T>
using Loaded = std::conditional_t<std::is_same_v<T, SceneObject> || std::is_base_of_v<Component, T>,
                                  Template<T>, Asset<T>>;

// LoadAsset that also takes templates, which it builds so that their faults show now.
template <class T>
Loaded<T> LoadNow(const std::string& path) {
    if constexpr (std::is_same_v<Loaded<T>, Asset<T>>) {
        return LoadAsset<T>(path);
    } else {
        Template<T> loaded(path);
        loaded.Prototype();
        return loaded;
    }
}

// One load, which keeps its asset in memory until it is released. Copies name the same load.
class LoadOperation {
public:
    using Loader = std::shared_ptr<const void> (*)(const std::string& path);

    LoadOperation() = default;
    LoadOperation(std::string path, Loader loader);

    // False for the default one, and once released.
    bool IsValid() const;
    bool IsDone() const { return Completion().IsDone(); }
    // An asset arrives in one piece, so this is 0 and then 1.
    float Progress() const { return IsDone() ? 1 : 0; }
    Task<> Completion() const;
    // Cancels the load if it has not happened yet. Harmless to repeat.
    void Release();

protected:
    // Loads now if need be. Throws what the load threw.
    const void* Finish() const;

private:
    struct State;

    static Task<> FinishNextStep(std::shared_ptr<State> state);

    std::shared_ptr<State> state;
};

template <class T>
class LoadHandle : public LoadOperation {
public:
    LoadHandle() = default;
    explicit LoadHandle(std::string path) : LoadOperation(std::move(path), &Load) {}

    // Does not wait for the next step.
    Loaded<T> WaitForCompletion() const { return *static_cast<const Loaded<T>*>(Finish()); }
    Task<Loaded<T>> GetTask() const { return Await(*this); }

private:
    static std::shared_ptr<const void> Load(const std::string& path) {
        return std::make_shared<Loaded<T>>(LoadNow<T>(path));
    }

    static Task<Loaded<T>> Await(LoadHandle handle) {
        co_await handle.Completion();
        co_return handle.WaitForCompletion();
    }
};

template <class T>
LoadHandle<T> LoadAssetAsync(std::string path) {
    return LoadHandle<T>(std::move(path));
}

// Names an asset or a scene without loading it, and holds what was loaded through it until that is released.
// An asset's GUID is its path, and in content a reference is just that text.
class AssetReference {
public:
    AssetReference() = default;
    explicit AssetReference(std::string guid) : guid(std::move(guid)) {}

    const std::string& AssetGUID() const { return guid; }
    explicit operator bool() const { return !guid.empty(); }

    // Asking again starts another load, which finds the asset in the cache.
    template <class T>
    LoadHandle<T> LoadAssetAsync() {
        const LoadHandle<T> handle(guid);
        loads.push_back(handle);
        return handle;
    }

    // Whether a load has succeeded and not been released.
    bool IsLoaded() const;
    void ReleaseAsset();

    Task<SceneHandle> LoadSceneAsync(SceneLoadMode mode = SceneLoadMode::Additive, bool activate = true);
    // The scene last loaded through this reference, if any.
    Task<> UnloadScene();

private:
    std::string guid;
    std::vector<LoadOperation> loads;
    SceneHandle scene;
};

ENGINE_DECLARE_CODEC(AssetReference);

}  // namespace engine
