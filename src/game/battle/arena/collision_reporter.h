#pragma once

#include "engine/scene/component.h"

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

namespace game::arena {

class CollisionReporter2D;

// What a component of a reporter's target may implement to hear of the reporter's contacts; a reporter
// calls only those it finds.
class IOnCollisionEnter2D {
public:
    virtual ~IOnCollisionEnter2D() = default;
    virtual void ProcessCollisionEnter(CollisionReporter2D& reporter,
                                       const engine::Collision& collisionInfo) = 0;
};

// Hears that a contact of the reporter's colliders has ended.
class IOnCollisionExit2D {
public:
    virtual ~IOnCollisionExit2D() = default;
    virtual void ProcessCollisionExit(CollisionReporter2D& reporter,
                                      const engine::Collision& collisionInfo) = 0;
};

// Hears that another collider has begun a trigger overlap with one of the reporter's colliders.
class IOnTriggerEnter2D {
public:
    virtual ~IOnTriggerEnter2D() = default;
    virtual void ProcessTriggerEnter(CollisionReporter2D& reporter, engine::Collider& collider) = 0;
};

// Hears that such a trigger overlap has ended.
class IOnTriggerExit2D {
public:
    virtual ~IOnTriggerExit2D() = default;
    virtual void ProcessTriggerExit(CollisionReporter2D& reporter, engine::Collider& collider) = 0;
};

// A component that stands for another object of the scene, its target, set with the template.
class ComponentTarget : public engine::Component {
public:
    static void Describe(engine::Schema<ComponentTarget>& schema);

    // Null when it stands for nothing.
    engine::SceneObject* Target() const { return target.Get(); }
    void SetTarget(engine::SceneObject* value) { target = value; }

private:
    engine::Ref<engine::SceneObject> target;
};

// Sits beside a collider and names the object whose behaviour the collider stands for: a vehicle, a
// terrain object, a mine. Whatever a shell touches, it looks its partner up through the target. It also
// passes the contacts and triggers of the colliders on its own object to the target.
class CollisionReporter2D final : public ComponentTarget {
public:
    static void Describe(engine::Schema<CollisionReporter2D>& schema);

    // The first T on the target object, or null.
    template <class T>
    T* TargetAs() const {
        engine::SceneObject* found = Target();
        return found ? found->GetComponent<T>() : nullptr;
    }

private:
    void OnEnabled() override;
    void OnDisabled() override;

    void CollisionEntered(const engine::Collision& collision);
    void CollisionExited(const engine::Collision& collision);
    void TriggerEntered(engine::Collider& collider);
    void TriggerExited(engine::Collider& collider);
};

}  // namespace game::arena
