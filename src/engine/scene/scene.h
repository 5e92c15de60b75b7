#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

// Owns every object, runs the components' callbacks in the order they were enabled, and carries out
// destruction at the end of the step.
class Scene final : public Owner {
public:
    Scene();
    ~Scene() override;

    const std::vector<SceneObject*>& Roots() const { return roots; }
    // The first object of that name that is active in the hierarchy.
    SceneObject* Find(std::string_view name) const;
    // Active or not.
    int ObjectCount() const;

    template <class T>
    std::vector<T*> FindComponents(Inactive inactive = Inactive::Skip) const {
        std::vector<T*> found;
        for (const SceneObject* root : roots) {
            if (inactive == Inactive::Include || root->IsActiveInHierarchy()) {
                const std::vector<T*> below = root->GetComponentsInChildren<T>(inactive);
                found.insert(found.end(), below.begin(), below.end());
            }
        }
        return found;
    }

    template <class T>
    T* FindComponent(Inactive inactive = Inactive::Skip) const {
        const std::vector<T*> found = FindComponents<T>(inactive);
        return found.empty() ? nullptr : found.front();
    }

private:
    friend class Component;
    friend class Engine;
    friend class SceneObject;

    void Enlist(Component& component);
    void StartNewcomers();
    void RunPass(Component::Pass pass);
    void Broadcast(void (*call)(Component&, bool), bool value);
    void NotifyFocus(bool focused);
    void NotifyPause(bool paused);
    void NotifyQuit();
    void CarryOutDestruction();
    void DestroyEverything();
    static void NotifyDying(SceneObject& object);
    static void ExpireTree(SceneObject& object);

    std::vector<SceneObject*> roots;  // Owned.
    std::vector<Ref<Component>> unstarted;
    std::array<std::vector<Ref<Component>>, Component::PassCount> passes;
    std::vector<Ref<SceneObject>> doomedObjects;
    std::vector<Ref<Component>> doomedComponents;
};

Scene& GetScene();

}  // namespace engine
