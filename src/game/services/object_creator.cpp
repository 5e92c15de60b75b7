/*
 * Gets scene objects for callers and takes them back, using a pool when there is one and plain
 * instantiation and destruction otherwise.
 */
#include "game/services/object_creator.h"

#include "engine/core/describe.h"

namespace game::services {

using engine::SceneObject;
using framework::Pool;

Pool* PoolHolder::CreatePool(std::string_view poolId) {
    return &framework::PoolManager::Instance().MakePool(poolId);
}

Pool& MakePool(framework::PoolManager& poolManager, std::string_view poolId,
               const framework::ObjectSource& sourceObject, int capacity) {
    Pool& pool = poolManager.MakePool(poolId);
    // All copies are taken before any is returned, since a copy restored early could be handed out
    // again by the next take. With a capacity of 3, three are out at once and then all go back
    // idle. A capacity of zero or less fills nothing.
    std::vector<engine::Ref<SceneObject>> copies;
    for (int index = 0; index < capacity; ++index) {
        copies.emplace_back(pool.TakeSceneObject(sourceObject))->ResetLocalPlacement();
    }
    for (const auto& copy : copies) {
        pool.Restore(*copy);
    }
    return pool;
}

void PoolSelector::Describe(engine::Schema<PoolSelector>& schema) {
    schema.Field("poolId", &PoolSelector::poolId);
}

Pool* PoolSelector::GetPool() const {
    const bool isSelectable =
        poolId == PoolIds::GameplayPool || poolId == PoolIds::MainMenuPool || poolId == PoolIds::SoundsPool;
    return isSelectable ? PoolHolder::CreatePool(poolId) : nullptr;
}

SceneObject* ObjectCreator::Create(const framework::ObjectSource& source, SceneObject* anchor, Pool* pool,
                                   bool shouldResetTransform) {
    SceneObject* object = pool ? pool->TakeSceneObject(source) : &source.Instantiate({anchor});
    if (object && pool) {
        // Taking from a pool has no anchor argument, so the parent is set afterwards, whereas a
        // fresh copy gets it on instantiation.
        object->SetParent(anchor);
    }
    if (object && shouldResetTransform) {
        object->ResetLocalPlacement();
    }
    return object;
}

void ObjectCreator::DestroyObject(SceneObject& object, Pool* pool) {
    if (!pool || !pool->Restore(object)) {
        object.Destroy();
    }
}

}  // namespace game::services
