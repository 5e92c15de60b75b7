#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"

namespace engine {

// Where a copy starts. Whatever is left out stays as authored, relative to the parent.
struct Placement {
    SceneObject* parent = nullptr;
    std::optional<Vec3> position;   // In the world.
    std::optional<float> rotation;  // In the world.
};

// Names a tree of objects in content/ (docs/templates.md). The file is read when first needed.
class TemplateBase {
public:
    TemplateBase() = default;
    explicit TemplateBase(std::string path) : id(std::move(path)) {}

    // Stable for the template, so pools can key on it: its path, for one that has a file of its own.
    const std::string& Id() const { return id; }
    explicit operator bool() const { return !id.empty(); }
    bool operator==(const TemplateBase& other) const { return id == other.id; }

    // The template's own tree, outside the scene, for asking it things. Changing it changes no copy.
    SceneObject& PrototypeObject() const;
    // Puts a copy in the scene. OnCreated and then OnEnabled run inside the call, with the copy in place.
    SceneObject& InstantiateObject(const Placement& placement = {}) const;

private:
    std::string id;
    mutable Ref<SceneObject> prototype;
};

// A template whose root is known to carry a T (a component or an interface). In content it is a path, null,
// or the template itself written in place. Using an empty one throws ContentError.
template <class T = SceneObject>
class Template : public TemplateBase {
public:
    Template() = default;
    Template(std::nullptr_t) {}
    explicit Template(std::string path) : TemplateBase(std::move(path)) {}

    template <class U>
        requires std::is_same_v<T, SceneObject> || std::is_convertible_v<U*, T*>
    Template(const Template<U>& other) : TemplateBase(other) {}

    T& Prototype() const { return Of(PrototypeObject()); }
    T* operator->() const { return &Prototype(); }
    T& Instantiate(SceneObject* parent = nullptr) const { return Of(InstantiateObject({parent})); }
    T& Instantiate(const Placement& placement) const { return Of(InstantiateObject(placement)); }

private:
    static T& Of(SceneObject& root) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return root;
        } else {
            return root.RequireComponent<T>();
        }
    }
};

// Copies a live object with its subtree: the placements and every described field as they are now. References
// into the subtree point into the copy; wired events are copied, subscriptions made in code are not.
SceneObject& Clone(const SceneObject& original, const Placement& placement = {});

// Whether content/`path`.json exists and is a template rather than a record.
bool IsTemplate(std::string_view path);

// Builds every template under content/ and every template that anything read so far has named, and returns
// one message for each fault.
std::vector<std::string> CheckTemplates();

}  // namespace engine
