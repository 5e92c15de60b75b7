#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/owner.h"
#include "engine/core/schema_fwd.h"
#include "engine/scene/scene_object.h"

namespace engine {

class Renderer;

struct BoundAction;
struct BoundField;

// One behaviour of a scene object, which owns it. Its constructor must not touch the scene: the fields are
// read from the template after it, and OnCreated comes after that. An exception that leaves a callback is
// reported and the step goes on. Every component has the field and action "enabled" without listing it.
class Component : public Owner {
public:
    static void Describe(Schema<Component>& schema);

    Component();
    Component(const Component&) = delete;
    ~Component() override;

    SceneObject& Object() const { return *object; }
    std::string DebugName() const override;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled on an object that is active in the hierarchy: between OnEnabled and OnDisabled.
    bool IsActiveAndEnabled() const { return running; }
    // Removes this component alone, at the end of the step. Harmless to repeat.
    void DestroyComponent();

    template <class T>
    T* GetComponent() const {
        return object->GetComponent<T>();
    }

    // Itself if it is a renderer, for what gathers the renderers for every picture without a cast.
    virtual const Renderer* AsRenderer() const { return nullptr; }

    // Whether a template's path may call it that: by its id or its registered type.
    bool IsCalled(std::string_view name) const;
    // What Describe listed, by name; empty if there is no such thing.
    BoundField FindField(std::string_view name);
    BoundAction FindAction(std::string_view name);

protected:
    // Inside the copy or the add, active or not, once every field of the whole copy is set. Parents come
    // first.
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    // Once, before the first update of any kind.
    virtual void Start() {}
    virtual void OnDisabled() {}
    // At the end of the step, after OnDisabled. Everything that dies in the same step can still be reached.
    virtual void OnDestroyed() {}

    // These reach only components that are active and enabled.
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // For the engine's own components, which cache things about the scene. They may only mark such things
    // stale. The object or an ancestor got another parent, another place among its siblings, or (itself)
    // another layer.
    virtual void OnHierarchyChanged() {}
    // The object's list of children changed.
    virtual void OnChildrenChanged() {}
    // After WatchPlacement: the world placement has changed since anybody last read it.
    virtual void OnPlacementChanged() {}
    void WatchPlacement();

private:
    friend class Engine;
    friend class Scene;
    friend class SceneObject;
    friend class TreeBuilder;

    enum Pass : std::uint8_t { FixedPass, UpdatePass, LatePass, EndPass, PassCount };

    // Override these like any other. They also run at time scale 0. They are private because a component that
    // reaches one of these defaults is dropped from that pass, and so costs nothing there.
    virtual void FixedUpdate(float fixedDeltaTime);
    virtual void Update(float deltaTime);
    virtual void LateUpdate(float deltaTime);
    virtual void OnEndOfFrame();

    void NotifyCreated();
    void NotifyDestroyed();
    void RefreshRunning();

    SceneObject* object = nullptr;
    const struct Kind* kind = nullptr;  // Found on first use, unless a template made the component.
    std::string_view templateName;      // The "id" that its template gave it.
    bool enabled = true;
    bool running = false;
    bool created = false;
    bool started = false;
    bool destroyed = false;
    std::uint8_t unusedPasses = 0;  // A bit for each Pass.
    std::uint8_t listedPasses = 0;
};

}  // namespace engine
