/*
 * Reuses scene objects through pools that each hold copies of one template.
 * ObjectPoolHelper::Clone asks PoolManager for the pool of an original and pops a copy from it,
 * falling back to a plain clone when the pool gives none. ReturnToPool goes the other way, through
 * the PoolableObjectInfo on the copy, which remembers its pool and whether it is inside. Push and
 * Pop are the two places that change this inPool flag, and they also notify the IPoolCallback
 * components.
 */
#include "dormant/framework/pools/obsolete_pool.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/schema.h"
#include "engine/scene/template.h"
#include "framework/custom_debug.h"

namespace framework::obsolete {
namespace {

using engine::SceneObject;

std::string NoTemplateMessage(const SceneObject& pool) {
    return "The pool has no template : " + pool.Name();
}

// The callback to run is a template argument, so one function serves both directions. This one
// reaches the children too, while NotifyOwn stays on the object itself.
template <void (IPoolCallback::*Notify)()>
void NotifyHierarchy(SceneObject& object) {
    for (IPoolCallback* callback : object.GetComponentsInChildren<IPoolCallback>()) {
        (callback->*Notify)();
    }
}

template <void (IPoolCallback::*Notify)()>
void NotifyOwn(SceneObject& object) {
    for (IPoolCallback* callback : object.GetComponents<IPoolCallback>()) {
        (callback->*Notify)();
    }
}

}  // namespace

void PoolableObjectInfo::Describe(engine::Schema<PoolableObjectInfo>& schema) {
    schema.Field("poolReference", &PoolableObjectInfo::poolReference)
        .Field("distanceToPutToPoolX", &PoolableObjectInfo::distanceToPutToPoolX)
        .Field("distanceToPutToPoolRightX", &PoolableObjectInfo::distanceToPutToPoolRightX)
        .Field("distanceToPutToPoolY", &PoolableObjectInfo::distanceToPutToPoolY)
        .Field("distanceToPutToPoolZ", &PoolableObjectInfo::distanceToPutToPoolZ)
        .Field("checkX", &PoolableObjectInfo::checkX)
        .Field("checkRightX", &PoolableObjectInfo::checkRightX)
        .Field("checkY", &PoolableObjectInfo::checkY)
        .Field("checkZ", &PoolableObjectInfo::checkZ)
        .Field("isDisappearDistanceZFixed", &PoolableObjectInfo::isDisappearDistanceZFixed)
        .Field("checkLifeTime", &PoolableObjectInfo::checkLifeTime)
        .Field("lifeTime", &PoolableObjectInfo::lifeTime)
        .Field("lifeTimeCounter", &PoolableObjectInfo::lifeTimeCounter);
}

void PoolableObjectInfo::ReturnToPool() {
    // Without the inPool test, returning an object twice would push it twice, and two later Pops
    // could hand the same object to two holders. With no pool set, nothing happens and the object
    // stays where it is.
    if (poolReference && !inPool) {
        poolReference->Push(Object());
    }
}

void PoolableObjectInfo::CheckPool() {
    if (!poolReference) {
        // An object without a pool is taken as a template itself, so its pool is found or made
        // under its own address. Copies from CreateNewObject already carry a reference and skip
        // this.
        poolReference = &PoolManager::Instance()->PoolForObject(Object());
    }
}

ObjectPool* PoolableObjectInfo::GetPool() {
    CheckPool();
    return poolReference.Get();
}

void ObjectPool::Describe(engine::Schema<ObjectPool>& schema) {
    schema.Field("template", &ObjectPool::templateObject)
        .Field("preInstantiateCount", &ObjectPool::preInstantiateCount)
        .Field("autoExtend", &ObjectPool::autoExtend);
}

void ObjectPool::Start() {
    // Set before the loop, so that Push puts the new copies under this object and not under the
    // shared root.
    Parent = &Object();
    for (int index = 0; index < preInstantiateCount; ++index) {
        // New copies go through the full Push, so their OnReturnToPool and OnPush callbacks run
        // before they are ever popped.
        Push(CreateNewObject());
    }
}

SceneObject& ObjectPool::CreateNewObject() {
    if (!templateObject) {
        throw std::logic_error(NoTemplateMessage(Object()));
    }
    SceneObject& copy = engine::Clone(*templateObject);
    copy.SetName(templateObject->Name());
    auto* info = copy.GetComponent<PoolableObjectInfo>();
    // Push and Pop require this component, so it is added when the template has none. The
    // reference set next replaces one cloned from the template.
    info = info ? info : &copy.AddComponent<PoolableObjectInfo>();
    info->poolReference = this;
    return copy;
}

SceneObject* ObjectPool::PopObject() {
    if (stack.empty()) {
        return nullptr;
    }
    // The entry is copied out first, because pop_back destroys the element that back() refers to.
    const engine::Ref<SceneObject> top = stack.back();
    stack.pop_back();
    return top.Get();
}

void ObjectPool::Push(SceneObject& object) {
    object.RequireComponent<PoolableObjectInfo>().inPool = true;
    PushObject(object);
    // The callbacks run before the move and before the object is switched off, so they still see
    // it where it was last used.
    NotifyHierarchy<&IPoolCallback::OnReturnToPool>(object);
    NotifyOwn<&IPoolCallback::OnPush>(object);
    object.SetPosition(GO_POOL_POSITION);
    if (!Parent) {
        object.SetParent(&PoolManager::Instance()->PoolObjectsRoot());
    } else if (object.Parent() != Parent.Get()) {
        object.SetParent(Parent.Get());
    }
    object.SetActive(false);
    currentCount = GetObjectsCount();
}

SceneObject* ObjectPool::Pop(const engine::Action<SceneObject&>& preAction) {
    // A stacked copy comes first; a new one is made only when the stack is empty and autoExtend is
    // set. Otherwise the caller gets null.
    SceneObject* object = !stack.empty() ? PopObject() : autoExtend ? &CreateNewObject() : nullptr;
    if (!object) {
        return nullptr;
    }
    object->SetActive(true);
    // Cleared before preAction and the callbacks, so that a ReturnToPool called from within them
    // is not ignored.
    object->RequireComponent<PoolableObjectInfo>().inPool = false;
    // Runs ahead of the callbacks, so they find the object already set up by the caller. Pop
    // itself neither moves nor reparents a copy.
    preAction(*object);
    NotifyHierarchy<&IPoolCallback::OnCreateFromPool>(*object);
    NotifyOwn<&IPoolCallback::OnPop>(*object);
    currentCount = GetObjectsCount();
    return object;
}

void PoolManager::OnCreated() {
    SingletonComponent::OnCreated();
    for (ObjectPool* pool : Object().GetComponentsInChildren<ObjectPool>(engine::Inactive::Include)) {
        pools.emplace_back(pool);
        if (!pool->templateObject) {
            CustomDebug::LogError(NoTemplateMessage(pool->Object()));
        } else if (FindPool(*pool->templateObject)) {
            // The first pool found for a template keeps the map entry. A later one stays in the
            // pools list, but FindPool does not return it.
            CustomDebug::LogError("Duplicate : " + pool->templateObject->Name());
        } else {
            poolMap.emplace_back(pool->templateObject, pool);
        }
    }
}

SceneObject& PoolManager::PoolObjectsRoot() {
    if (!poolObjectsRoot) {
        poolObjectsRoot = &SceneObject::Create("PoolObjectsRoot");
    }
    return *poolObjectsRoot;
}

ObjectPool* PoolManager::FindPool(const SceneObject& original) const {
    const auto found = std::ranges::find_if(
        poolMap, [&](const auto& entry) { return entry.first.Get() == &original && entry.second; });
    return found == poolMap.end() ? nullptr : found->second.Get();
}

ObjectPool& PoolManager::PoolForObject(SceneObject& original) {
    if (ObjectPool* pool = FindPool(original)) {
        return *pool;
    }
    SceneObject& holder = SceneObject::Create("Pool" + original.Name(), &Object());
    holder.SetPosition(engine::Vec3(0));
    auto& pool = holder.AddComponent<ObjectPool>();
    pool.templateObject = &original;
    // The new pool's stack is empty, so this is what lets its first Pop make a copy.
    pool.autoExtend = true;
    pools.emplace_back(&pool);
    poolMap.emplace_back(&original, &pool);
    return pool;
}

void PoolManager::RemoveObjectPool(const ObjectPool* pool) {
    if (!pool) {
        return;
    }
    // The pointer is only compared, not dereferenced. The pool object itself is not destroyed
    // here, only forgotten.
    std::erase_if(pools, [&](const auto& each) { return each.Get() == pool; });
    std::erase_if(poolMap, [&](const auto& entry) { return entry.second.Get() == pool; });
}

SceneObject& ObjectPoolHelper::Clone(SceneObject& original, bool autocreatepool,
                                     const engine::Action<SceneObject&>& preAction) {
    ObjectPool* pool = nullptr;
    // An original with a PoolableObjectInfo uses a pool whatever autocreatepool says; the flag
    // matters only for one without it.
    if (auto* info = original.GetComponent<PoolableObjectInfo>()) {
        pool = info->GetPool();
    } else if (autocreatepool) {
        pool = &PoolManager::Instance()->PoolForObject(original);
    }
    if (SceneObject* copy = pool ? pool->Pop(preAction) : nullptr) {
        return *copy;
    }
    // Reached without a pool, or when Pop returned null. preAction is not run for this plain copy.
    SceneObject& copy = engine::Clone(original);
    copy.SetName(original.Name());
    return copy;
}

void ObjectPoolHelper::ReturnToPool(SceneObject& object) {
    if (auto* info = object.GetComponent<PoolableObjectInfo>()) {
        info->ReturnToPool();
    } else {
        object.Destroy();
    }
}

}  // namespace framework::obsolete
