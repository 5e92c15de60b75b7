#pragma once

#include "engine/scene/component.h"

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

namespace game::objects {

class CollisionReporter2D;

// What a reporter's target may implement; a reporter calls only those it finds.
class IOnCollisionEnter2D {
public:
    virtual ~IOnCollisionEnter2D() = default;
    virtual void ProcessCollisionEnter(CollisionReporter2D& reporter,
                                       const engine::Collision& collisionInfo) = 0;
};

class IOnCollisionExit2D {
public:
    virtual ~IOnCollisionExit2D() = default;
    virtual void ProcessCollisionExit(CollisionReporter2D& reporter,
                                      const engine::Collision& collisionInfo) = 0;
};

class IOnTriggerEnter2D {
public:
    virtual ~IOnTriggerEnter2D() = default;
    virtual void ProcessTriggerEnter(CollisionReporter2D& reporter, engine::Collider& collider) = 0;
};

class IOnTriggerExit2D {
public:
    virtual ~IOnTriggerExit2D() = default;
    virtual void ProcessTriggerExit(CollisionReporter2D& reporter, engine::Collider& collider) = 0;
};

// Points at another component, which whoever holds this one is really after.
class ComponentTarget : public engine::Component {
public:
    static void Describe(engine::Schema<ComponentTarget>& schema);

    engine::Component* Target() const { return target.Get(); }
    void SetTarget(engine::Component* value) { target = value; }

private:
    engine::Ref<engine::Component> target;
};

// Passes the contacts and triggers of the colliders on its object to its target. Weapons find what they hit
// through it: the target is the thing that takes damage or a push.
class CollisionReporter2D final : public ComponentTarget {
private:
    void OnEnabled() override;
    void OnDisabled() override;

    void CollisionEntered(const engine::Collision& collision);
    void CollisionExited(const engine::Collision& collision);
    void TriggerEntered(engine::Collider& collider);
    void TriggerExited(engine::Collider& collider);
};

void RegisterObjectTypes(engine::TypeRegistry& types);

}  // namespace game::objects
