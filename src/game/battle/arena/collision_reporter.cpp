/*
 * Forwards physics contacts from the colliders on its own object to the target object. While
 * enabled, the reporter listens to four events of each collider, and each handler looks for the
 * matching interface on the target. The receiver is given the reporter itself, so it can tell
 * through which one the contact came. Without a target, or without that interface on it, the
 * handler does nothing.
 */
#include "game/battle/arena/collision_reporter.h"

#include "engine/physics/collider.h"
#include "engine/scene/schema.h"

namespace game::arena {

void ComponentTarget::Describe(engine::Schema<ComponentTarget>& schema) {
    schema.Field("target", &ComponentTarget::target);
}

void CollisionReporter2D::Describe(engine::Schema<CollisionReporter2D>& schema) {
    schema.Base<ComponentTarget>();
}

void CollisionReporter2D::OnEnabled() {
    // The colliders are collected at this moment, so one added to the object later is not heard
    // until the reporter is enabled again.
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
    // The lookup runs at each contact, so a new target given through SetTarget counts from the
    // next one.
    if (auto* receiver = TargetAs<IOnCollisionEnter2D>()) {
        receiver->ProcessCollisionEnter(*this, collision);
    }
}

void CollisionReporter2D::CollisionExited(const engine::Collision& collision) {
    if (auto* receiver = TargetAs<IOnCollisionExit2D>()) {
        receiver->ProcessCollisionExit(*this, collision);
    }
}

void CollisionReporter2D::TriggerEntered(engine::Collider& collider) {
    if (auto* receiver = TargetAs<IOnTriggerEnter2D>()) {
        receiver->ProcessTriggerEnter(*this, collider);
    }
}

void CollisionReporter2D::TriggerExited(engine::Collider& collider) {
    if (auto* receiver = TargetAs<IOnTriggerExit2D>()) {
        receiver->ProcessTriggerExit(*this, collider);
    }
}

}  // namespace game::arena
