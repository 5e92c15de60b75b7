/*
 * Keeps the root objects, calls the components' callbacks pass by pass, and frees what has been
 * doomed. Enlist puts a component in the queue for Start and in the list of each pass it uses;
 * RunPass first empties that queue, then walks one list and prunes it. Destroy calls only add to
 * the doomed lists, and CarryOutDestruction later notifies, detaches and frees in that order. The
 * lists hold Refs, so entries whose component or object has gone are skipped.
 */
#include "engine/scene/scene.h"

#include <utility>

#include "engine/core/clock.h"
#include "engine/core/global.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Searches depth first, so a match below the first root wins over the second root itself. An
// inactive object hides its whole subtree.
SceneObject* FindActive(const std::vector<SceneObject*>& objects, std::string_view name) {
    for (SceneObject* object : objects) {
        if (object->IsActiveInHierarchy()) {
            if (SceneObject* found = object->Name() == name ? object : FindActive(object->Children(), name)) {
                return found;
            }
        }
    }
    return nullptr;
}

int CountWithDescendants(const std::vector<SceneObject*>& objects) {
    int count = 0;
    for (const SceneObject* object : objects) {
        count += 1 + CountWithDescendants(object->Children());
    }
    return count;
}

}  // namespace

Scene::Scene() = default;

// Only what the destructors of other globals made is left by now.
Scene::~Scene() {
    // The list is emptied before anything is deleted, so a destructor that searches the scene
    // meets no freed root.
    for (SceneObject* root : std::exchange(roots, {})) {
        delete root;
    }
}

SceneObject* Scene::Find(std::string_view name) const {
    return FindActive(roots, name);
}

int Scene::ObjectCount() const {
    return CountWithDescendants(roots);
}

void Scene::Enlist(Component& component) {
    if (!component.started) {
        unstarted.push_back(component);
    }
    for (int pass = 0; pass < Component::PassCount; ++pass) {
        // A set bit in either mask skips the pass: with unused 0b0001 and listed 0b0100, pass 1 is
        // added while 0 and 2 are not. The listed bit keeps a component that is disabled and
        // enabled again from being called twice per pass.
        if (((component.unusedPasses | component.listedPasses) >> pass & 1) == 0) {
            component.listedPasses |= 1 << pass;
            passes[pass].push_back(component);
        }
    }
}

void Scene::StartNewcomers() {
    // Walked by index because Start may enlist more components, which can reallocate the vector;
    // those are started in this same loop. The started flag is set before the call, so a component
    // queued twice starts once. One that is not running is dropped and queued again by its next
    // Enlist.
    for (std::size_t i = 0; i < unstarted.size(); ++i) {
        Component* component = unstarted[i].Get();
        if (component && component->running && !std::exchange(component->started, true)) {
            Guarded(component, [component] { component->Start(); });
        }
    }
    unstarted.clear();
}

// A component enabled during a pass joins the next one.
void Scene::RunPass(Component::Pass pass) {
    StartNewcomers();
    const float deltaTime = Time().Delta();
    std::vector<Ref<Component>>& list = passes[pass];
    // The count is fixed here, so entries appended by callbacks wait for the next pass. The
    // started test covers a component that was listed earlier but first enabled during this pass.
    for (std::size_t i = 0, count = list.size(); i < count; ++i) {
        Component* component = list[i].Get();
        if (!component || !component->running || !component->started) {
            continue;
        }
        Guarded(component, [&] {
            if (pass == Component::FixedPass) {
                component->FixedUpdate(Clock::FixedDelta);
            } else if (pass == Component::UpdatePass) {
                component->Update(deltaTime);
            } else if (pass == Component::LatePass) {
                component->LateUpdate(deltaTime);
            } else {
                component->OnEndOfFrame();
            }
        });
    }
    // Pruning waits until the walk is over, so that indices stay valid. Clearing the listed bit
    // lets Enlist add the component again.
    std::erase_if(list, [pass](const Ref<Component>& listed) {
        Component* component = listed.Get();
        if (component && component->running && (component->unusedPasses >> pass & 1) == 0) {
            return false;
        }
        if (component) {
            component->listedPasses &= ~(1 << pass);
        }
        return true;
    });
}

void Scene::Broadcast(void (*call)(Component&, bool), bool value) {
    for (Component* component : FindComponents<Component>()) {
        // Tested just before each call, because an earlier callback may have disabled this
        // component.
        if (component->running) {
            Guarded(component, [&] { call(*component, value); });
        }
    }
}

void Scene::NotifyFocus(bool focused) {
    Broadcast([](Component& component, bool value) { component.OnApplicationFocus(value); }, focused);
}

void Scene::NotifyPause(bool paused) {
    Broadcast([](Component& component, bool value) { component.OnApplicationPause(value); }, paused);
}

void Scene::NotifyQuit() {
    Broadcast([](Component& component, bool) { component.OnApplicationQuit(); }, true);
}

// Everything doomed is told first, including whatever those callbacks doom, and only then is anything freed.
void Scene::CarryOutDestruction() {
    // Repeated because callbacks while unlinking, and the destructors at the end of a round, can
    // doom more.
    while (!doomedObjects.empty() || !doomedComponents.empty()) {
        std::size_t toldObjects = 0;
        std::size_t toldComponents = 0;
        while (toldObjects < doomedObjects.size() || toldComponents < doomedComponents.size()) {
            if (toldComponents < doomedComponents.size()) {
                if (Component* component = doomedComponents[toldComponents++].Get()) {
                    component->NotifyDestroyed();
                }
            } else if (SceneObject* object = doomedObjects[toldObjects++].Get()) {
                NotifyDying(*object);
            }
        }

        std::vector<std::unique_ptr<Component>> deadComponents;
        for (const Ref<Component>& doomed : std::exchange(doomedComponents, {})) {
            if (Component* component = doomed.Get()) {
                auto& siblings = component->object->components;
                const auto place = std::ranges::find(siblings, component, &std::unique_ptr<Component>::get);
                deadComponents.push_back(std::move(*place));
                siblings.erase(place);
                component->Expire();
            }
        }
        std::vector<std::unique_ptr<SceneObject>> deadObjects;
        // Expiring a tree also expires the doomed objects inside it, so their own entries then
        // read null and they are not deleted twice.
        for (const Ref<SceneObject>& doomed : std::exchange(doomedObjects, {})) {
            if (SceneObject* object = doomed.Get()) {
                object->Unlink();
                ExpireTree(*object);
                deadObjects.emplace_back(object);
            }
        }
        // Without this, deadObjects, declared later, would be destroyed first, and the removed
        // components would outlive their objects.
        deadComponents.clear();
    }
}

void Scene::DestroyEverything() {
    // Destroy only queues, so the roots can be walked in place, last one first. The loop runs
    // again for roots that the callbacks create.
    while (!roots.empty()) {
        for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
            (*root)->Destroy();
        }
        CarryOutDestruction();
    }
}

// Parents hear first, so a component can still move a child that it does not own to safety.
void Scene::NotifyDying(SceneObject& object) {
    object.dying = true;
    object.RefreshActivity();
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        object.components[i]->NotifyDestroyed();
    }
    // A copy is walked because callbacks may move children; one that now has another parent is
    // spared.
    for (SceneObject* child : std::vector(object.children)) {
        if (child->parent == &object) {
            NotifyDying(*child);
        }
    }
}

void Scene::ExpireTree(SceneObject& object) {
    object.Expire();
    for (const auto& component : object.components) {
        component->Expire();
    }
    for (SceneObject* child : object.children) {
        ExpireTree(*child);
    }
}

Scene& GetScene() {
    return Global<Scene>();
}

}  // namespace engine
