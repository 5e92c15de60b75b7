/*
 * Loads a scene by instantiating its template in a coroutine, and unloads it by destroying the
 * root of that copy. Every copy of a handle shares one State, through which Unload can cancel a
 * Build that is still waiting. The root is held by a Ref, so it reads null again once the object
 * is destroyed.
 */
#include "engine/scene/scene_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/content.h"
#include "engine/core/global.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"

namespace engine {

struct SceneHandle::State {
    std::string path;
    Task<> loading;
    Ref<SceneObject> root;
    bool isUnwanted = false;
};

bool SceneHandle::IsLoaded() const {
    if (state && state->loading.Status() == TaskStatus::Faulted) {
        // Result is called only to throw the stored error to the caller.
        state->loading.Result();
    }
    return Root() != nullptr;
}

Task<> SceneHandle::Loading() const {
    return state ? state->loading : Task<>();
}

SceneObject* SceneHandle::Root() const {
    return state ? state->root.Get() : nullptr;
}

SceneHandle SceneManager::Load(std::string path, SceneLoadMode mode, bool activate) {
    if (!IsTemplate(path)) {
        throw ContentError(fmt::format("There is no scene \"{}\"", path));
    }
    SceneHandle scene;
    // The state must exist before Build is called, because the coroutine works through its own
    // copy of the handle.
    scene.state = std::make_shared<SceneHandle::State>(std::move(path));
    scene.state->loading = Build(scene, mode, activate);
    return scene;
}

Task<> SceneManager::Build(SceneHandle scene, SceneLoadMode mode, bool activate) {
    co_await NextFrame();
    if (scene.state->isUnwanted) {
        throw OperationCancelled();
    }
    // Runs before the new copy is made, so that the copy is not among the roots destroyed.
    if (mode == SceneLoadMode::Single) {
        DestroyAllButSurvivors();
    }

    const Template<> source(scene.state->path);
    if (activate) {
        scene.state->root = source.Instantiate();
    } else {
        // Made under an inactive holder, nothing in it is enabled even for a moment.
        SceneObject& holder = SceneObject::Create("Inactive scene");
        holder.SetActive(false);
        // This only queues the holder, so the root can still be moved out below. If Instantiate
        // throws, the holder is cleared away all the same.
        holder.Destroy();
        SceneObject& root = source.Instantiate(&holder);
        // The root's own flag must be off before it leaves the holder, or SetParent would activate
        // it.
        root.SetActive(false);
        root.SetParent(nullptr, Keep::Local);
        scene.state->root = root;
    }
    if (scene.state->isUnwanted) {  // One of its own components has asked to unload it.
        scene.state->root->Destroy();
    }
}

Task<> SceneManager::Unload(SceneHandle scene) {
    if (scene) {
        // Set even when there is no root yet: Build checks it before and after instantiating.
        scene.state->isUnwanted = true;
    }
    if (SceneObject* root = scene.Root()) {
        root->Destroy();
    }
    while (scene.Root()) {
        co_await NextFrame();
    }
}

void SceneManager::MarkToSurvive(SceneObject& object) {
    // Only roots are checked against the survivors, so a marked object must be one. If it is later
    // put under another root, it shares that root's fate.
    if (object.Parent()) {
        object.SetParent(nullptr);
    }
    std::erase_if(survivors,
                  [&](const Ref<SceneObject>& survivor) { return !survivor || survivor == &object; });
    survivors.emplace_back(object);
}

void SceneManager::DestroyAllButSurvivors() {
    for (SceneObject* root : std::vector(GetScene().Roots())) {
        if (std::ranges::find(survivors, root, &Ref<SceneObject>::Get) == survivors.end()) {
            root->Destroy();
        }
    }
}

SceneManager& Scenes() {
    return Global<SceneManager>();
}

}  // namespace engine
