#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "framework/singletons.h"

// The kit's older pooling of copies of a scene object, beside framework::PoolManager. One pool component
// per original keeps deactivated copies on a stack and tells the copies' components when they are taken out
// or put back. Nothing in the game uses it: only content that carries its components brings it to life.
namespace framework::obsolete {

class ObjectPool;

// Implemented by the components of pooled copies.
class IPoolCallback {
public:
    virtual ~IPoolCallback() = default;
    virtual void OnCreateFromPool() = 0;  // These two reach the copy and its active descendants,
    virtual void OnReturnToPool() = 0;
    virtual void OnPop() = 0;  // these two the copy alone.
    virtual void OnPush() = 0;
};

// On every copy: which pool it belongs to, and whether it waits there. The distance and lifetime fields
// are kept for the content that sets them; nothing reads them.
class PoolableObjectInfo final : public engine::Component {
public:
    static void Describe(engine::Schema<PoolableObjectInfo>& schema);

    engine::SceneObject& CachedTransform() const { return Object(); }
    // Back to its pool, unless it has none or is there already.
    void ReturnToPool();
    // Finds a pool through the manager when it has none.
    void CheckPool();
    ObjectPool* GetPool();

    engine::Ref<ObjectPool> poolReference;
    bool inPool = false;

private:
    float distanceToPutToPoolX = 0;
    float distanceToPutToPoolRightX = 0;
    float distanceToPutToPoolY = 0;
    float distanceToPutToPoolZ = -30;
    bool checkX = false;
    bool checkRightX = false;
    bool checkY = false;
    bool checkZ = true;
    bool isDisappearDistanceZFixed = false;
    bool checkLifeTime = false;
    float lifeTime = 0;
    float lifeTimeCounter = 0;
};

// The pool of one original. Copies that wait are inactive and parked far behind everything.
class ObjectPool : public engine::Component {
public:
    static constexpr engine::Vec3 GO_POOL_POSITION{0, 0, -1000};

    static void Describe(engine::Schema<ObjectPool>& schema);

    virtual void Push(engine::SceneObject& object);
    // A waiting copy, else a new one if the pool may grow, else nothing. `preAction` sees it before the
    // callbacks do.
    virtual engine::SceneObject* Pop(const engine::Action<engine::SceneObject&>& preAction = {});
    virtual int GetObjectsCount() const { return static_cast<int>(stack.size()); }
    int GetStackLength() const { return static_cast<int>(stack.size()); }
    engine::SceneObject* PopObjectForUnload() { return PopObject(); }

    engine::Ref<engine::SceneObject> templateObject;  // "template" in content.
    engine::Ref<engine::SceneObject> Parent;
    int preInstantiateCount = 0;
    bool autoExtend = false;
    int currentCount = 0;

protected:
    void Start() override;
    virtual void PushObject(engine::SceneObject& object) { stack.emplace_back(&object); }
    virtual engine::SceneObject* PopObject();
    // Throws std::logic_error when the pool has no original.
    virtual engine::SceneObject& CreateNewObject();

private:
    std::vector<engine::Ref<engine::SceneObject>> stack;  // The top is the back.
};

// Makes pools on demand, one for each original.
class PoolManager final : public SingletonComponent<PoolManager> {
public:
    engine::SceneObject& PoolObjectsRoot();
    ObjectPool* FindPool(const engine::SceneObject& original) const;
    ObjectPool& PoolForObject(engine::SceneObject& original);
    void RemoveObjectPool(const ObjectPool* pool);

private:
    void OnCreated() override;

    std::vector<engine::Ref<ObjectPool>> pools;
    // By original; a list, since nothing may depend on an address.
    std::vector<std::pair<engine::Ref<engine::SceneObject>, engine::Ref<ObjectPool>>> poolMap;
    engine::Ref<engine::SceneObject> poolObjectsRoot;
};

namespace ObjectPoolHelper {
// A copy from the original's pool (made on demand when `autocreatepool`), else a plain copy.
engine::SceneObject& Clone(engine::SceneObject& original, bool autocreatepool = false,
                           const engine::Action<engine::SceneObject&>& preAction = {});
// Back to its pool, or destroyed when it has none.
void ReturnToPool(engine::SceneObject& object);
}  // namespace ObjectPoolHelper

}  // namespace framework::obsolete
