#pragma once

#include "engine/scene/component.h"

namespace game::objects {

// Sits beside a collider and names the object whose behaviour the collider stands for: a vehicle, a
// terrain object, a mine. Whatever a shell touches, it looks its partner up through the target.
class CollisionReporter2D final : public engine::Component {
public:
    static void Describe(engine::Schema<CollisionReporter2D>& schema);

    // Null when it stands for nothing.
    engine::SceneObject* Target() const { return target.Get(); }
    void SetTarget(engine::SceneObject* value) { target = value; }

    // The first T on the target object, or null.
    template <class T>
    T* TargetAs() const {
        engine::SceneObject* found = Target();
        return found ? found->GetComponent<T>() : nullptr;
    }

private:
    engine::Ref<engine::SceneObject> target;
};

}  // namespace game::objects
