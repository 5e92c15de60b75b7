/*
 * Carries physics contacts from colliders to the component that should react to them. An enabled
 * reporter listens to the colliders on its own object, and each event is handed to the target if
 * that implements the matching interface, together with the reporter it came through. The same
 * code names the fields of the damage and push receivers and registers the component types.
 */
#include "game/battle/objects/collision_reporters.h"

#include "engine/physics/collider.h"
#include "engine/scene/schema.h"
#include "game/battle/objects/level_objects_controller.h"
#include "game/battle/objects/terrain_object_receivers.h"

namespace game::objects {

// CollisionReporter2D has no description of its own and inherits this one, so its target is set
// through the same field.
void ComponentTarget::Describe(engine::Schema<ComponentTarget>& schema) {
    schema.Field("target", &ComponentTarget::target);
}

// The colliders are looked up once here, so one added later is not heard until the reporter is
// enabled again.
void CollisionReporter2D::OnEnabled() {
    for (engine::Collider* collider : Object().GetComponents<engine::Collider>()) {
        collider->OnCollisionEnter.Add(this, &CollisionReporter2D::CollisionEntered);
        collider->OnCollisionExit.Add(this, &CollisionReporter2D::CollisionExited);
        collider->OnTriggerEnter.Add(this, &CollisionReporter2D::TriggerEntered);
        collider->OnTriggerExit.Add(this, &CollisionReporter2D::TriggerExited);
    }
}

void CollisionReporter2D::OnDisabled() {
    for (engine::Collider* collider : Object().GetComponents<engine::Collider>()) {
        collider->OnCollisionEnter.RemoveAll(this);
        collider->OnCollisionExit.RemoveAll(this);
        collider->OnTriggerEnter.RemoveAll(this);
        collider->OnTriggerExit.RemoveAll(this);
    }
}

void CollisionReporter2D::CollisionEntered(const engine::Collision& collision) {
    // The target is cast at each event, so it can be changed at any time. A null target or one
    // without the interface gives null, and the contact is dropped silently; a target may thus
    // implement just the interfaces it needs.
    if (auto* receiver = dynamic_cast<IOnCollisionEnter2D*>(Target())) {
        receiver->ProcessCollisionEnter(*this, collision);
    }
}

void CollisionReporter2D::CollisionExited(const engine::Collision& collision) {
    if (auto* receiver = dynamic_cast<IOnCollisionExit2D*>(Target())) {
        receiver->ProcessCollisionExit(*this, collision);
    }
}

void CollisionReporter2D::TriggerEntered(engine::Collider& collider) {
    if (auto* receiver = dynamic_cast<IOnTriggerEnter2D*>(Target())) {
        receiver->ProcessTriggerEnter(*this, collider);
    }
}

void CollisionReporter2D::TriggerExited(engine::Collider& collider) {
    if (auto* receiver = dynamic_cast<IOnTriggerExit2D*>(Target())) {
        receiver->ProcessTriggerExit(*this, collider);
    }
}

void TerrainObjectDamageReceiver::Describe(engine::Schema<TerrainObjectDamageReceiver>& schema) {
    schema.Field("onDamaged", &TerrainObjectDamageReceiver::OnDamaged);
}

void TerrainObjectPushReceiver::Describe(engine::Schema<TerrainObjectPushReceiver>& schema) {
    schema.Field("onPushRequested", &TerrainObjectPushReceiver::OnPushRequested);
}

// The strings are the names the types are registered under, separate from the C++ names, so
// renaming a class does not change them.
void RegisterObjectTypes(engine::TypeRegistry& types) {
    types.Add<CollisionReporter2D>("CollisionReporter2D")
        .Add<TerrainObjectDamageReceiver>("TerrainObjectDamageReceiver")
        .Add<TerrainObjectPushReceiver>("TerrainObjectPushReceiver")
        .Add<LevelObjectsController>("LevelObjectsController");
}

}  // namespace game::objects
