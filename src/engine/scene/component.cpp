/*
 * Drives a component through creation, running and destruction, and finds its fields and actions
 * by name. Creation, `SetEnabled` and destruction set flags, from which `RefreshRunning` works out
 * whether the component should run, calling `OnEnabled` or `OnDisabled` only on a change.
 */
#include "engine/scene/component.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

const Kind* KindOf(const Component& component, const Kind* known) {
    return known ? known : Types().Find(typeid(Component), typeid(component));
}

}  // namespace

void Component::Describe(Schema<Component>& schema) {
    schema.Property("enabled", &Component::IsEnabled, &Component::SetEnabled);
}

Component::Component() = default;
Component::~Component() = default;

std::string Component::DebugName() const {
    return object ? fmt::format("{} on \"{}\"", Owner::DebugName(), object->Path()) : Owner::DebugName();
}

void Component::SetEnabled(bool value) {
    enabled = value;
    RefreshRunning();
}

void Component::DestroyComponent() {
    GetScene().doomedComponents.push_back(this);
}

bool Component::IsCalled(std::string_view name) const {
    const Kind* registered = KindOf(*this, kind);
    return (!templateName.empty() && templateName == name) || (registered && registered->name == name);
}

BoundField Component::FindField(std::string_view name) {
    kind = KindOf(*this, kind);
    // The cast to `void*` gives the address of the most derived object, which may differ from
    // `this`. The registered type is asked first, then `Component` itself, which supplies
    // "enabled".
    const BoundField field =
        kind ? kind->describe().FindField(dynamic_cast<void*>(this), name) : BoundField();
    return field ? field : TypeInfoOf<Component>().FindField(this, name);
}

BoundAction Component::FindAction(std::string_view name) {
    kind = KindOf(*this, kind);
    const BoundAction action =
        kind ? kind->describe().FindAction(dynamic_cast<void*>(this), name) : BoundAction();
    return action ? action : TypeInfoOf<Component>().FindAction(this, name);
}

void Component::WatchPlacement() {
    object->hasPlacementWatchers = true;
}

// Reached only where a class does not override the pass; the bit records that.
void Component::FixedUpdate(float) {
    unusedPasses |= 1 << FixedPass;
}

void Component::Update(float) {
    unusedPasses |= 1 << UpdatePass;
}

void Component::LateUpdate(float) {
    unusedPasses |= 1 << LatePass;
}

void Component::OnEndOfFrame() {
    unusedPasses |= 1 << EndPass;
}

void Component::NotifyCreated() {
    Guarded(this, [this] { OnCreated(); });
    // Set after the callback, so a `SetEnabled` inside `OnCreated` only stores the flag.
    created = true;
}

void Component::NotifyDestroyed() {
    // A repeated call does nothing, and a component that was never created gets no `OnDestroyed`.
    // As `destroyed` is already set, the refresh turns a running one off first.
    if (!std::exchange(destroyed, true) && created) {
        RefreshRunning();
        Guarded(this, [this] { OnDestroyed(); });
    }
}

void Component::RefreshRunning() {
    const bool shouldRun = created && !destroyed && enabled && object->IsActiveInHierarchy();
    // `running` changes before the callback, so one that calls `SetEnabled` compares with the new
    // state.
    if (std::exchange(running, shouldRun) == shouldRun) {
        return;
    }
    if (running) {
        GetScene().Enlist(*this);
        Guarded(this, [this] { OnEnabled(); });
    } else {
        Guarded(this, [this] { OnDisabled(); });
    }
}

}  // namespace engine
