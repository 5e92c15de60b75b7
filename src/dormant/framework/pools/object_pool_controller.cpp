/*
 * Hands out copies of scene objects from one pool for each original, lists live components by
 * type, and reads the wall clock. Instantiate finds or makes the original's pool, takes a waiting
 * copy or clones a new one, and then places it; Destroy only marks a pooled copy as waiting and
 * switches it off. The pools, the component registry and the launch time are global records shared
 * by all callers. A copy's isAvailable flag and usage count are what PoolableReference compares to
 * tell whether its holder still has the copy.
 */
#include "dormant/framework/pools/object_pool_controller.h"

#include <algorithm>
#include <map>

#include "engine/core/clock.h"
#include "engine/core/global.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "framework/custom_debug.h"

namespace framework::obsolete {

namespace detail {

// The copies of one original, handed out or waiting.
struct ControllerPool {
    engine::Ref<engine::SceneObject> original;
    std::vector<engine::Ref<engine::SceneObject>> copies;
    int madeCount = 0;

    // A waiting copy, else a new one.
    engine::SceneObject& Take() {
        // Copies destroyed elsewhere leave empty references, which must go before the loop
        // dereferences each entry.
        std::erase_if(copies, [](const auto& copy) { return !copy; });
        for (const auto& copy : copies) {
            auto* poolable = copy->GetComponent<PoolableObject>();
            if (poolable && poolable->isAvailable) {
                Hand(*poolable);
                return *copy;
            }
        }
        engine::SceneObject& copy = Make();
        Hand(copy.RequireComponent<PoolableObject>());
        return copy;
    }

    engine::SceneObject& Make() {
        engine::SceneObject& copy = engine::Clone(*original);
        copy.SetName(original->Name());
        auto& poolable = copy.RequireComponent<PoolableObject>();
        // The pool is held by unique_ptr, so this address stays the same while the list of pools
        // grows. IsCreatedByController only tests it for null.
        poolable.pool = this;
        // Raised before it is assigned, so the first copy of a pool gets number 1.
        poolable.serialNumber = ++madeCount;
        copies.emplace_back(&copy);
        return copy;
    }

    static void Hand(PoolableObject& poolable) {
        poolable.isAvailable = false;
        // This outdates references from earlier uses. One set at count 1 gives null while the copy
        // waits, and still does after the next hand-out, when the count is 2.
        ++poolable.usageCount;
        poolable.Object().SetActive(true);
    }

    static void Keep(PoolableObject& poolable) {
        // The usage count stays as it is, since the flag alone already makes a PoolableReference
        // let go.
        poolable.isAvailable = true;
        poolable.Object().SetActive(false);
    }
};

}  // namespace detail

namespace {

using detail::ControllerPool;

struct Pools {
    // By original; a list, since nothing may depend on an address.
    std::vector<std::unique_ptr<ControllerPool>> pools;
    bool isDuringPreload = false;
};

Pools& AllPools() {
    return engine::Global<Pools>();
}

ControllerPool& PoolOf(engine::SceneObject& original) {
    auto& pools = AllPools().pools;
    // A pool whose original is gone can no longer be asked for, so it is dropped here; its copies
    // are not destroyed with it.
    std::erase_if(pools, [](const auto& pool) { return !pool->original; });
    const auto found =
        std::ranges::find_if(pools, [&](const auto& pool) { return pool->original.Get() == &original; });
    if (found != pools.end()) {
        return **found;
    }
    pools.push_back(std::make_unique<ControllerPool>());
    pools.back()->original = &original;
    return *pools.back();
}

engine::SceneObject& Place(engine::SceneObject& object, engine::Vec3 position, float rotation) {
    object.SetPosition(position);
    object.SetRotation(rotation);
    return object;
}

// The live components of each type, in the order they were made.
using Registry = std::map<std::type_index, std::vector<RegisteredComponent*>>;

}  // namespace

void PoolableObject::Describe(engine::Schema<PoolableObject>& schema) {
    schema.Field("maxPoolSize", &PoolableObject::maxPoolSize)
        .Field("preloadCount", &PoolableObject::preloadCount)
        .Field("doNotDestroyOnLoad", &PoolableObject::doNotDestroyOnLoad)
        .Field("sendAwakeStartOnDestroyMessage", &PoolableObject::sendAwakeStartOnDestroyMessage)
        .Field("sendPoolableActivateDeactivateMessages",
               &PoolableObject::sendPoolableActivateDeactivateMessages);
}

engine::SceneObject& ObjectPoolController::Instantiate(engine::SceneObject& original, engine::Vec3 position,
                                                       float rotation) {
    // Only the original's own PoolableObject decides. A copy made without one is later destroyed
    // for real by Destroy, not kept.
    if (!original.GetComponent<PoolableObject>()) {
        return InstantiateWithoutPool(original, position, rotation);
    }
    return Place(PoolOf(original).Take(), position, rotation);
}

engine::SceneObject& ObjectPoolController::Instantiate(engine::SceneObject& original) {
    return Instantiate(original, original.Position(), original.Rotation());
}

engine::SceneObject& ObjectPoolController::InstantiateWithoutPool(engine::SceneObject& original,
                                                                  engine::Vec3 position, float rotation) {
    engine::SceneObject& copy = engine::Clone(original);
    copy.SetName(original.Name());
    return Place(copy, position, rotation);
}

void ObjectPoolController::Preload(engine::SceneObject& original) {
    const auto* poolable = original.GetComponent<PoolableObject>();
    if (!poolable) {
        return;
    }
    ControllerPool& pool = PoolOf(original);
    AllPools().isDuringPreload = true;
    // The size counts copies that are handed out as well as waiting ones: with a preloadCount of 5
    // and 2 copies listed, 3 more are made. A second call with the same count adds nothing.
    while (static_cast<int>(pool.copies.size()) < poolable->preloadCount) {
        ControllerPool::Keep(pool.Make().RequireComponent<PoolableObject>());
    }
    AllPools().isDuringPreload = false;
}

bool ObjectPoolController::IsDuringPreload() {
    return AllPools().isDuringPreload;
}

void ObjectPoolController::Destroy(engine::SceneObject& object) {
    auto* poolable = object.GetComponent<PoolableObject>();
    // Keep can run again on a copy that is already waiting; it sets the same flag and state once
    // more.
    if (poolable && poolable->IsCreatedByController()) {
        ControllerPool::Keep(*poolable);
        return;
    }
    if (poolable) {
        CustomDebug::LogWarning("Poolable object " + object.Name() +
                                " not created with ObjectPoolController");
    } else {
        // The loop runs over its own copy of the list, because SetParent takes children away from
        // the object while it goes on.
        for (engine::SceneObject* child : std::vector(object.Children())) {
            child->SetParent(nullptr);
        }
    }
    object.Destroy();
}

void ReportNotPoolableReference() {
    CustomDebug::LogError("Object for PoolableReference must be poolable");
}

void RegisteredComponent::OnCreated() {
    // typeid of the object gives its most derived type, so a component is listed under that type
    // alone and asking for a base class does not find it. This exact match is what lets
    // GetAllOfType<T> use static_cast.
    engine::Global<Registry>()[typeid(*this)].push_back(this);
    isRegistered = true;
}

void RegisteredComponent::OnDestroyed() {
    auto& listed = engine::Global<Registry>()[typeid(*this)];
    // std::erase returns how many entries it removed. Indexing creates an empty list for an
    // unknown type, so a component that was never listed ends in the warning below.
    const bool found = std::erase(listed, this) > 0;
    if (!found || !isRegistered) {
        CustomDebug::LogWarning(
            engine::Format("Unregistering {0}, which is not registered (registered: {1}, listed: {2})",
                           Object().Name(), isRegistered, found));
    }
    isRegistered = false;
}

std::vector<RegisteredComponent*> RegisteredComponentController::GetAllOfType(std::type_index type) {
    const Registry& registry = engine::Global<Registry>();
    const auto found = registry.find(type);
    // The list is returned by value, so components may come and go while a caller walks it, but a
    // pointer in it can outlive its component.
    return found == registry.end() ? std::vector<RegisteredComponent*>() : found->second;
}

namespace {
struct LaunchTime {
    double time = SystemTime::time();
};
}  // namespace

double SystemTime::time() {
    // A tick is 100 nanoseconds: 25,000,000 ticks make 2.5 seconds.
    return static_cast<double>(engine::Time().Now().Ticks()) * 1e-7;
}

double SystemTime::timeSinceLaunch() {
    return time() - engine::Global<LaunchTime>().time;
}

}  // namespace framework::obsolete
