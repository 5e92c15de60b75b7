/*
 * Turns paths into assets through operations that load on the next frame, or at once when Finish
 * is called. The handle and the pending load share one State, whose completion records success,
 * failure or release. AssetReference gathers such operations and a scene handle, so that it can
 * release or unload them later.
 */
#include "engine/assets/asset_reference.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

Task<SceneHandle> WhenLoaded(SceneHandle scene) {
    co_await scene.Loading();
    co_return scene;
}

}  // namespace

struct LoadOperation::State {
    void Load() {
        // Both the next frame and Finish come through here, and whichever is first does the work.
        // A released operation is done as well, so it is not loaded afterwards.
        if (completion.GetTask().IsDone()) {
            return;
        }
        try {
            loaded = loader(path);
        } catch (...) {
            // Kept in the completion, through which Finish and those who await it meet the
            // exception.
            completion.SetException(std::current_exception());
            return;
        }
        completion.SetResult();
    }

    std::string path;
    Loader loader = nullptr;
    TaskSource<> completion;
    std::shared_ptr<const void> loaded;
    bool isReleased = false;
};

LoadOperation::LoadOperation(std::string path, Loader loader)
    : state(std::make_shared<State>(std::move(path), loader)) {
    FinishNextStep(state);
}

// Takes the state by value, so that it outlives a dropped handle until the load has run.
Task<> LoadOperation::FinishNextStep(std::shared_ptr<State> state) {
    co_await NextFrame();
    state->Load();
}

bool LoadOperation::IsValid() const {
    return state && !state->isReleased;
}

Task<> LoadOperation::Completion() const {
    return state ? state->completion.GetTask() : Task<>();
}

const void* LoadOperation::Finish() const {
    if (state) {
        state->Load();
        Completion().Result();
    }
    if (!IsValid()) {
        throw OperationCancelled();
    }
    return state->loaded.get();
}

void LoadOperation::Release() {
    if (IsValid()) {
        // Set first, so that a second Release does nothing and whatever the cancellation resumes
        // finds the operation invalid.
        state->isReleased = true;
        state->loaded.reset();
        engine::ReleaseAsset(state->path);
        state->completion.SetCancelled();
    }
}

bool AssetReference::IsLoaded() const {
    return std::ranges::any_of(loads, [](const LoadOperation& load) {
        return load.IsValid() && load.Completion().Status() == TaskStatus::Succeeded;
    });
}

void AssetReference::ReleaseAsset() {
    // The list is emptied first, so the reference already counts as not loaded while its
    // operations are released.
    for (LoadOperation& load : std::exchange(loads, {})) {
        load.Release();
    }
}

Task<SceneHandle> AssetReference::LoadSceneAsync(SceneLoadMode mode, bool activate) {
    scene = Scenes().Load(guid, mode, activate);
    return WhenLoaded(scene);
}

Task<> AssetReference::UnloadScene() {
    // The handle is emptied before the unload starts, so a second call does not pass the same
    // scene again.
    return Scenes().Unload(std::exchange(scene, {}));
}

void Codec<AssetReference>::Read(const Reader& reader, AssetReference& value) {
    value = AssetReference(reader.IsNull() ? std::string() : reader.Text());
}

void Codec<AssetReference>::Write(const Writer& writer, const AssetReference& value) {
    writer.Text(value.AssetGUID());
}

}  // namespace engine
