/*
 * Implements the object tree: names, activity, placement and the components attached to each
 * object. An object sits in its parent's child list or among the scene's roots, and Link and
 * Unlink keep that list and the parent pointer in step. World placement is computed on demand:
 * setters mark the subtree stale, and getters refresh from the parent downwards. Changes of
 * activity are first worked out for the whole subtree and then passed to the components. Destroy
 * only queues the object with the scene, which frees it later.
 */
#include "engine/scene/scene_object.h"

#include <fmt/format.h>

#include <utility>

#include "engine/scene/scene.h"
#include "engine/scene/schema.h"

namespace engine {
namespace {

// The sense in which a turn under this scale appears from outside.
float Handedness(Vec2 scale) {
    // A scale of (-1, 1) mirrors and gives -1, so a local turn of 30 appears as -30; (-1, -1)
    // gives 1.
    return Sign(scale.x * scale.y);
}

}  // namespace

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    auto* object = new SceneObject;
    object->name = std::move(name);
    object->layer = parent ? parent->layer : Layer();
    // Set before RefreshActivity, because nothing below a prototype may become active.
    object->prototype = parent && parent->prototype;
    object->Link(parent);
    object->RefreshActivity();
    return *object;
}

void SceneObject::Describe(Schema<SceneObject>& schema) {
    // These are local values, although their names do not say so. Destroy is registered as an
    // action, so wired events can call it by name.
    schema.Property("active", &SceneObject::IsActiveSelf, &SceneObject::SetActive)
        .Property("position", &SceneObject::LocalPosition,
                  static_cast<void (SceneObject::*)(Vec3)>(&SceneObject::SetLocalPosition))
        .Property("rotation", &SceneObject::LocalRotation, &SceneObject::SetLocalRotation)
        .Property("scale", &SceneObject::LocalScale, &SceneObject::SetLocalScale)
        .Action("Destroy", &SceneObject::Destroy);
}

SceneObject::~SceneObject() {
    // The object does not remove itself from its parent's list or the roots. Whoever deletes it
    // must have unlinked it or emptied that list first.
    Expire();
    // Each list is emptied first, so that a destructor that looks around finds nothing half gone.
    for (SceneObject* child : std::exchange(children, {})) {
        delete child;
    }
    std::exchange(components, {}).clear();
}

std::string SceneObject::Path() const {
    // An object "Hand" under the root "Player" gives "Player/Hand".
    return parent ? parent->Path() + '/' + name : name;
}

void SceneObject::SetLayer(Layer value) {
    // Only this object's components are told; children keep their own layer.
    if (std::exchange(layer, value) != value) {
        for (const auto& component : components) {
            component->OnHierarchyChanged();
        }
    }
}

void SceneObject::SetActive(bool value) {
    if (std::exchange(activeSelf, value) != value) {
        RefreshActivity();
    }
}

void SceneObject::Destroy() {
    if (prototype) {
        throw std::logic_error(fmt::format("\"{}\" belongs to a template and cannot be destroyed.", Path()));
    }
    // The flag lets repeated calls through harmlessly and keeps the object from being queued
    // twice.
    if (!std::exchange(destroyRequested, true)) {
        GetScene().doomedObjects.push_back(this);
    }
}

bool SceneObject::IsDoomed() const {
    return destroyRequested || (parent && parent->IsDoomed());
}

SceneObject& SceneObject::Root() {
    return parent ? parent->Root() : *this;
}

void SceneObject::SetParent(SceneObject* newParent, Keep keep) {
    // Refuses a parent inside this object's own subtree, which would close a cycle, and any mix of
    // prototypes with live objects.
    if (newParent && (newParent->IsWithin(*this) || newParent->prototype != prototype)) {
        throw std::logic_error(fmt::format("\"{}\" cannot be put under \"{}\".", Path(), newParent->Path()));
    }
    if (newParent == parent) {
        return;
    }
    // World values are read before the move, since afterwards they would be computed from the new
    // parent.
    const Vec3 position = Position();
    const float rotation = Rotation();
    const Vec2 scale = Scale();

    Unlink();
    Link(newParent);
    InvalidateWorld();
    if (keep == Keep::World) {
        const Vec2 outer = parent ? parent->Scale() : Vec2(1);
        // World scale is a product per axis, so a world scale of 2 under a parent of 4 needs a
        // local 0.5. Where the parent's scale is 0 no local value can restore it, and the old one
        // stays.
        SetLocalScale({outer.x == 0 ? localScale.x : scale.x / outer.x,
                       outer.y == 0 ? localScale.y : scale.y / outer.y});
        SetRotation(rotation);
        SetPosition(position);
    }
    NotifyHierarchyChanged();
    // The new parent's activity may differ from the old one's. Components hear of the new place
    // before they are enabled or disabled.
    RefreshActivity();
}

int SceneObject::SiblingIndex() const {
    if (!linked) {
        return 0;
    }
    const std::vector<SceneObject*>& siblings = Siblings();
    return static_cast<int>(std::ranges::find(siblings, this) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    if (!linked) {
        return;
    }
    std::vector<SceneObject*>& siblings = Siblings();
    // Removed first, so the index is the final place: moving A to 2 in A, B, C leaves B, C and
    // then inserts at 2, giving B, C, A. Larger indices put it last.
    std::erase(siblings, this);
    siblings.insert(siblings.begin() + Clamp(index, 0, static_cast<int>(siblings.size())), this);
    if (parent) {
        parent->NotifyChildrenChanged();
    }
    NotifyHierarchyChanged();
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (parent && parent->IsWithin(ancestor));
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    // The first child of that name is the only one followed: with two children called "Arm",
    // "Arm/Hand" fails if just the second has a hand. Inactive children count too.
    const auto child = std::ranges::find(children, path.substr(0, slash), &SceneObject::name);
    if (child == children.end()) {
        return nullptr;
    }
    return slash == std::string_view::npos ? *child : (*child)->Find(path.substr(slash + 1));
}

// Depth first and without testing this object itself, so a grandchild below the first child wins
// over the second child.
SceneObject* SceneObject::FindDescendant(std::string_view descendantName) const {
    for (SceneObject* child : children) {
        if (SceneObject* found =
                child->name == descendantName ? child : child->FindDescendant(descendantName)) {
            return found;
        }
    }
    return nullptr;
}

void SceneObject::SetLocalPosition(Vec3 value) {
    // Setting the same value again is ignored, so it causes no recalculation or notification.
    if (std::exchange(localPosition, value) != value) {
        InvalidateWorld();
    }
}

void SceneObject::SetLocalRotation(float degrees) {
    if (std::exchange(localRotation, degrees) != degrees) {
        InvalidateWorld();
    }
}

void SceneObject::SetLocalScale(Vec2 value) {
    if (std::exchange(localScale, value) != value) {
        InvalidateWorld();
    }
}

void SceneObject::ResetLocalPlacement() {
    SetLocalPosition(Vec3(0));
    SetLocalRotation(0);
    SetLocalScale(Vec2(1));
}

Vec3 SceneObject::Position() const {
    RefreshWorld();
    return {world.origin, worldDepth};
}

void SceneObject::SetPosition(Vec3 value) {
    SetPosition(Vec2(value));
    SetDepth(value.z);
}

void SceneObject::SetPosition(Vec2 value) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

void SceneObject::SetDepth(float worldZ) {
    // Depth adds up without scaling: world depth 5 under a parent at 2 gives a local 3.
    SetLocalPosition(Vec3(Vec2(localPosition), worldZ - (parent ? parent->Position().z : 0)));
}

float SceneObject::Rotation() const {
    RefreshWorld();
    return worldRotation;
}

void SceneObject::SetRotation(float degrees) {
    // Inverts the sum in RefreshWorld. Under a mirrored parent at 30, a world rotation of 50 needs
    // (50 - 30) * -1 = -20, and 30 + -20 * -1 gives 50 again.
    SetLocalRotation(parent ? (degrees - parent->Rotation()) * Handedness(parent->Scale()) : degrees);
}

Vec2 SceneObject::Scale() const {
    RefreshWorld();
    return worldScale;
}

const Affine& SceneObject::LocalToWorld() const {
    RefreshWorld();
    return world;
}

// Stops, and returns true, as soon as the visitor does.
template <class Visitor>
bool SceneObject::Visit(detail::Reach reach, Inactive inactive, const Visitor& visitor) const {
    // This object's own components come first for every reach, whether or not the object is
    // active.
    if (std::ranges::any_of(components, [&](const auto& component) { return visitor(component.get()); })) {
        return true;
    }
    if (reach == detail::Reach::Descendants) {
        // A prototype is never active, so it goes by the authored flags.
        return std::ranges::any_of(children, [&](const SceneObject* child) {
            const bool active = child->activeInHierarchy || (prototype && child->activeSelf);
            return (active || inactive == Inactive::Include) && child->Visit(reach, inactive, visitor);
        });
    }
    if (reach == detail::Reach::Ancestors) {
        for (const SceneObject* above = parent; above; above = above->parent) {
            // An inactive ancestor is passed over, but the climb goes on to those above it.
            if ((above->activeInHierarchy || prototype || inactive == Inactive::Include) &&
                above->Visit(detail::Reach::Self, inactive, visitor)) {
                return true;
            }
        }
    }
    return false;
}

void* SceneObject::First(detail::ComponentCast cast, detail::Reach reach, Inactive inactive) const {
    void* match = nullptr;
    // A successful cast returns true and ends the visit, so the first match is kept; with none,
    // the result is null.
    Visit(reach, inactive, [&](Component* component) { return (match = cast(component)) != nullptr; });
    return match;
}

std::vector<void*> SceneObject::Search(detail::ComponentCast cast, detail::Reach reach,
                                       Inactive inactive) const {
    std::vector<void*> matches;
    Visit(reach, inactive, [&](Component* component) {
        if (void* match = cast(component)) {
            matches.push_back(match);
        }
        // Returning false keeps the visit going, so that every match is collected.
        return false;
    });
    return matches;
}

void SceneObject::ThrowMissing(const std::type_info& type) const {
    throw ContentError(
        fmt::format("\"{}\" has no {}", templateId.empty() ? Path() : templateId, ShortTypeName(type)));
}

// Takes ownership of the component. It is attached before its creation callback and told of its
// creation before it can run; in a prototype it is merely attached.
void SceneObject::Adopt(Component* component) {
    Attach(component);
    if (!prototype) {
        component->NotifyCreated();
        component->RefreshRunning();
    }
}

void SceneObject::Attach(Component* component) {
    component->object = this;
    components.emplace_back(component);
}

void SceneObject::Link(SceneObject* newParent) {
    // The parent must be set before Siblings is called, since that picks the list by it. For the
    // same reason Unlink leaves the list before clearing the parent.
    parent = newParent;
    linked = true;
    Siblings().push_back(this);
    if (parent) {
        parent->NotifyChildrenChanged();
    }
}

void SceneObject::Unlink() {
    if (std::exchange(linked, false)) {
        std::erase(Siblings(), this);
    }
    if (SceneObject* former = std::exchange(parent, nullptr)) {
        former->NotifyChildrenChanged();
    }
}

std::vector<SceneObject*>& SceneObject::Siblings() const {
    return parent ? parent->children : GetScene().roots;
}

// Every flag of the subtree is right before any component hears of the change.
void SceneObject::RefreshActivity() {
    std::vector<Component*> affected;
    PropagateActivity(affected);
    for (Component* component : affected) {
        component->RefreshRunning();
    }
}

void SceneObject::PropagateActivity(std::vector<Component*>& affected) {
    const bool active =
        activeSelf && linked && !prototype && !dying && (!parent || parent->activeInHierarchy);
    // Nothing below can change when this flag does not, because children depend on it and on their
    // own flags alone.
    if (std::exchange(activeInHierarchy, active) == active) {
        return;
    }
    for (const auto& component : components) {
        affected.push_back(component.get());
    }
    for (SceneObject* child : children) {
        child->PropagateActivity(affected);
    }
}

void SceneObject::NotifyHierarchyChanged() {
    for (const auto& component : components) {
        if (component->created) {
            component->OnHierarchyChanged();
        }
    }
    for (SceneObject* child : children) {
        child->NotifyHierarchyChanged();
    }
}

void SceneObject::NotifyChildrenChanged() {
    for (const auto& component : components) {
        if (component->created) {
            component->OnChildrenChanged();
        }
    }
}

void SceneObject::InvalidateWorld() {
    // A stale object has only stale descendants, as RefreshWorld refreshes the parent first, so
    // the walk can stop here. Watchers therefore hear of the first change only, until the world
    // placement is read again.
    if (std::exchange(worldStale, true)) {
        return;
    }
    for (SceneObject* child : children) {
        child->InvalidateWorld();
    }
    if (hasPlacementWatchers) {
        for (const auto& component : components) {
            component->OnPlacementChanged();
        }
    }
}

void SceneObject::RefreshWorld() const {
    if (!std::exchange(worldStale, false)) {
        return;
    }
    world = Affine::From(Vec2(localPosition), localRotation, localScale);
    worldDepth = localPosition.z;
    worldRotation = localRotation;
    worldScale = localScale;
    if (parent) {
        // LocalToWorld brings the parent up to date, so it must come before the parent's other
        // world fields are read.
        world = parent->LocalToWorld() * world;
        worldDepth += parent->worldDepth;
        // With the parent at 30 and scaled (-1, 1), a local 20 gives 30 - 20 = 10.
        worldRotation = parent->worldRotation + localRotation * Handedness(parent->worldScale);
        worldScale *= parent->worldScale;
    }
}

}  // namespace engine
