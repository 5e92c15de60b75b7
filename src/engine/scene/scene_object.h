#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/owner.h"
#include "engine/core/schema_fwd.h"
#include "engine/scene/layer.h"

namespace engine {

class Component;

// Which placement survives a change of parent.
enum class Keep { World, Local };

// Whether a search enters objects that are not active in the hierarchy. The object it starts from always
// counts.
enum class Inactive { Skip, Include };

namespace detail {

using ComponentCast = void* (*)(Component*);

template <class T, class From = Component>
void* CastComponent(From* component) {
    return const_cast<std::remove_const_t<T>*>(dynamic_cast<T*>(component));
}

enum class Reach { Self, Descendants, Ancestors };

}  // namespace detail

// A named node of the scene with a placement, ordered children and ordered components. The scene owns it.
// Pointers to objects and components stay valid until the end of the step; anything kept longer is a Ref.
//
// Depth (z) is draw order: it adds up along the hierarchy and is never scaled. A negative scale mirrors.
class SceneObject final : public Owner {
public:
    // An empty, active object at its parent's origin; a root without a parent.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    static void Describe(Schema<SceneObject>& schema);

    SceneObject(const SceneObject&) = delete;
    ~SceneObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    // The names from the root down, joined by '/'.
    std::string Path() const;
    std::string DebugName() const override { return Path(); }
    Layer GetLayer() const { return layer; }
    void SetLayer(Layer value);
    // The template that this is the root of a copy of; empty otherwise.
    const std::string& TemplateId() const { return templateId; }
    // Part of a template's own tree: it can be read, but it is never active and hears no callbacks.
    bool IsPrototype() const { return prototype; }

    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    // Components hear OnEnabled or OnDisabled inside the call.
    void SetActive(bool value);
    // Takes effect, for the whole subtree, at the end of the step. Harmless to repeat.
    void Destroy();
    // Whether Destroy has been called on it or on an ancestor.
    bool IsDoomed() const;

    SceneObject* Parent() const { return parent; }
    SceneObject& Root();
    // Becomes the last child. Throws if the new parent lies below this object.
    void SetParent(SceneObject* newParent, Keep keep = Keep::World);
    // Invalidated by any change to the list; copy it before running game code on its members.
    const std::vector<SceneObject*>& Children() const { return children; }
    int SiblingIndex() const;
    // Clamped to the list.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // True for the object itself, too.
    bool IsWithin(const SceneObject& ancestor) const;
    // By a path of child names, "Body/Mast".
    SceneObject* Find(std::string_view path) const;
    // The first of that name, depth first, active or not.
    SceneObject* FindDescendant(std::string_view descendantName) const;

    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 value);
    // The Vec2 setters keep the depth.
    void SetLocalPosition(Vec2 value) { SetLocalPosition(Vec3(value, localPosition.z)); }
    // Degrees counter-clockwise; not wrapped.
    float LocalRotation() const { return localRotation; }
    void SetLocalRotation(float degrees);
    Vec2 LocalScale() const { return localScale; }
    void SetLocalScale(Vec2 value);
    void ResetLocalPlacement();

    Vec3 Position() const;
    Vec2 Position2() const { return LocalToWorld().origin; }
    void SetPosition(Vec3 value);
    void SetPosition(Vec2 value);
    void SetDepth(float worldZ);
    // The sum along the hierarchy, in which a mirrored parent reverses its children's turns.
    float Rotation() const;
    void SetRotation(float degrees);
    // The product along the hierarchy.
    Vec2 Scale() const;
    // The axes turned by Rotation(); mirroring does not flip them.
    Vec2 Right() const { return DirectionOf(Rotation()); }
    Vec2 Up() const { return Perpendicular(Right()); }

    const Affine& LocalToWorld() const;
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Point(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return LocalToWorld().Inverse().Point(world); }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // OnCreated, and OnEnabled if the object is active, run inside the call.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        T* component = new T(static_cast<Args&&>(args)...);
        Adopt(component);
        return *component;
    }

    // T is a component class, a base class or an interface. Searches go depth first, or from here upwards.
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(First(&detail::CastComponent<T>, detail::Reach::Self, Inactive::Include));
    }

    template <class T>
    T* GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return static_cast<T*>(First(&detail::CastComponent<T>, detail::Reach::Descendants, inactive));
    }

    template <class T>
    T* GetComponentInParent(Inactive inactive = Inactive::Skip) const {
        return static_cast<T*>(First(&detail::CastComponent<T>, detail::Reach::Ancestors, inactive));
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        return All<T>(detail::Reach::Self, Inactive::Include);
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        return All<T>(detail::Reach::Descendants, inactive);
    }

    // Throws ContentError, naming the object, when there is none.
    template <class T>
    T& RequireComponent() const {
        T* component = GetComponent<T>();
        if (!component) {
            ThrowMissing(typeid(T));
        }
        return *component;
    }

private:
    friend class Component;
    friend class Scene;
    friend class TreeBuilder;

    SceneObject() = default;

    template <class T>
    std::vector<T*> All(detail::Reach reach, Inactive inactive) const {
        std::vector<T*> typed;
        for (void* match : Search(&detail::CastComponent<T>, reach, inactive)) {
            typed.push_back(static_cast<T*>(match));
        }
        return typed;
    }

    void* First(detail::ComponentCast cast, detail::Reach reach, Inactive inactive) const;
    std::vector<void*> Search(detail::ComponentCast cast, detail::Reach reach, Inactive inactive) const;
    template <class Visitor>
    bool Visit(detail::Reach reach, Inactive inactive, const Visitor& visitor) const;
    [[noreturn]] void ThrowMissing(const std::type_info& type) const;

    void Adopt(Component* component);
    void Attach(Component* component);
    void Link(SceneObject* newParent);
    void Unlink();
    std::vector<SceneObject*>& Siblings() const;
    void RefreshActivity();
    void PropagateActivity(std::vector<Component*>& affected);
    void NotifyHierarchyChanged();
    void NotifyChildrenChanged();
    void InvalidateWorld();
    void RefreshWorld() const;

    std::string name;
    std::string templateId;
    Layer layer;
    SceneObject* parent = nullptr;
    std::vector<SceneObject*> children;  // Owned.
    std::vector<std::unique_ptr<Component>> components;

    Vec3 localPosition{0};
    float localRotation = 0;
    Vec2 localScale{1};

    // Derived from the ancestors on demand. While an object is stale, so is everything below it.
    mutable Affine world;
    mutable float worldDepth = 0;
    mutable float worldRotation = 0;
    mutable Vec2 worldScale{1};
    mutable bool worldStale = true;

    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool prototype = false;
    bool linked = false;  // Listed among its parent's children or the scene's roots.
    bool destroyRequested = false;
    bool dying = false;
    bool hasPlacementWatchers = false;
};

}  // namespace engine
