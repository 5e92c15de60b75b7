#pragma once

#include <typeindex>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/owner.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

// The pooling, component registry and clock that the kit's older sound system was written against. Nothing
// in the game makes or reads them.
namespace framework::obsolete {

namespace detail {
struct ControllerPool;
}

// Marks an original whose copies ObjectPoolController takes from a pool of their own, and keeps a copy's
// place in it.
class PoolableObject final : public engine::Component {
public:
    static void Describe(engine::Schema<PoolableObject>& schema);

    // Waiting in its pool, not handed out.
    bool IsAvailable() const { return isAvailable; }
    bool IsCreatedByController() const { return pool != nullptr; }
    int SerialNumber() const { return serialNumber; }
    // Rises each time the copy is handed out.
    int UsageCount() const { return usageCount; }

    int maxPoolSize = 10;
    int preloadCount = 0;
    bool doNotDestroyOnLoad = false;
    bool sendAwakeStartOnDestroyMessage = true;
    bool sendPoolableActivateDeactivateMessages = false;

private:
    friend struct detail::ControllerPool;

    bool isAvailable = false;
    detail::ControllerPool* pool = nullptr;
    int serialNumber = 0;
    int usageCount = 0;
};

namespace ObjectPoolController {
// A copy of `original` at that place: taken from its pool when it has a PoolableObject (made on first
// use), else a plain copy.
engine::SceneObject& Instantiate(engine::SceneObject& original, engine::Vec3 position, float rotation);
engine::SceneObject& Instantiate(engine::SceneObject& original);
// A plain copy, whatever the original carries.
engine::SceneObject& InstantiateWithoutPool(engine::SceneObject& original, engine::Vec3 position,
                                            float rotation);
// Fills the original's pool with its preloadCount waiting copies.
void Preload(engine::SceneObject& original);
bool IsDuringPreload();
// A pooled copy goes back to its pool; any other object is destroyed, its children set free first. A
// poolable object that no pool made is destroyed with a warning.
void Destroy(engine::SceneObject& object);
}  // namespace ObjectPoolController

// Writes the error of a PoolableReference set to a component that no pool holds.
void ReportNotPoolableReference();

// A component of a pooled copy that forgets it once the copy is handed back or out again.
template <class T>
class PoolableReference {
public:
    PoolableReference() = default;
    explicit PoolableReference(T* component) { Set(component); }

    // None once the component is gone, or its copy went back to the pool or out to someone else.
    T* Get() {
        if (!component) {
            return nullptr;
        }
        if (!poolable) {
            return component.Get();
        }
        if (poolable->UsageCount() == usageCount && !poolable->IsAvailable()) {
            return component.Get();
        }
        return Reset();
    }

    void Set(T* value) { Set(value, false); }
    // A component without a PoolableObject is an error, unless allowed: it is then held as a plain
    // reference.
    void Set(T* value, bool allowNonePoolable) {
        Reset();
        if (!value) {
            return;
        }
        component = value;
        poolable = value->Object().template GetComponent<PoolableObject>();
        if (!poolable && !allowNonePoolable) {
            ReportNotPoolable();
        }
        usageCount = poolable ? poolable->UsageCount() : 0;
    }

private:
    std::nullptr_t Reset() {
        component = nullptr;
        poolable = nullptr;
        usageCount = 0;
        return nullptr;
    }
    static void ReportNotPoolable() { ReportNotPoolableReference(); }

    engine::Ref<T> component;
    engine::Ref<PoolableObject> poolable;
    int usageCount = 0;
};

// A component that is listed by its type while it lives.
class RegisteredComponent : public engine::Component {
protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    bool isRegistered = false;
};

namespace RegisteredComponentController {
// The live ones of that very type, in the order they were made.
std::vector<RegisteredComponent*> GetAllOfType(std::type_index type);

template <class T>
std::vector<T*> GetAllOfType() {
    std::vector<T*> components;
    for (RegisteredComponent* component : GetAllOfType(typeid(T))) {
        components.push_back(static_cast<T*>(component));
    }
    return components;
}

template <class T>
int InstanceCountOfType() {
    return static_cast<int>(GetAllOfType(typeid(T)).size());
}
}  // namespace RegisteredComponentController

// The device's wall clock, in seconds.
namespace SystemTime {
double time();
// Since the clock was first read.
double timeSinceLaunch();
}  // namespace SystemTime

}  // namespace framework::obsolete
