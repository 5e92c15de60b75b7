#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "framework/pools/pool_manager.h"

namespace game::services {

// The pools that the game keeps objects in, by name.
namespace PoolIds {
inline constexpr auto MainMenuPool = "MainMenuPool";
inline constexpr auto GameplayPool = "GameplayPool";
inline constexpr auto SoundsPool = "SoundsPool";
inline constexpr auto UpgradePool = "UpgradePool";

inline constexpr std::array AllConstantValues{MainMenuPool, GameplayPool, SoundsPool, UpgradePool};
}  // namespace PoolIds

// The game's four pools, which are never null and live as long as the engine.
namespace PoolHolder {
framework::Pool* CreatePool(std::string_view poolId);  // Or finds it.

inline framework::Pool* GameplayPool() {
    return CreatePool(PoolIds::GameplayPool);
}
inline framework::Pool* MainMenuPool() {
    return CreatePool(PoolIds::MainMenuPool);
}
inline framework::Pool* SoundsPool() {
    return CreatePool(PoolIds::SoundsPool);
}
inline framework::Pool* UpgradePool() {
    return CreatePool(PoolIds::UpgradePool);
}
}  // namespace PoolHolder

// The pool of that name, holding `capacity` idle copies of the source.
framework::Pool& MakePool(framework::PoolManager& poolManager, std::string_view poolId,
                          const framework::ObjectSource& sourceObject, int capacity);

// Lets content choose a pool.
struct PoolSelector {
    std::string poolId = PoolIds::GameplayPool;

    static void Describe(engine::Schema<PoolSelector>& schema);

    // Null for the upgrade pool and for an unknown id.
    framework::Pool* GetPool() const;
};

// How the game makes and releases everything that comes from a template: through a pool when given one, and
// else by copying and destroying. Without a reset, a pooled object keeps the place in the world where it last
// was and a fresh one has its template's local placement.
class ObjectCreator {
public:
    // The copy's T, or by default whatever the template is typed with; empty if it has none.
    template <class T = void, class Root>
    static auto CreateObject(const engine::Template<Root>& source, engine::SceneObject* anchor = nullptr,
                             framework::Pool* pool = nullptr, bool shouldResetTransform = true) {
        return Take<std::conditional_t<std::is_void_v<T>, Root, T>>(
            Create(source, anchor, pool, shouldResetTransform));
    }

    // Copies a live object.
    template <class T = engine::SceneObject>
    static engine::Ref<T> CreateObject(const engine::SceneObject& source,
                                       engine::SceneObject* anchor = nullptr, framework::Pool* pool = nullptr,
                                       bool shouldResetTransform = true) {
        return Take<T>(Create(source, anchor, pool, shouldResetTransform));
    }

    // Destroys the object unless the pool takes it back.
    static void DestroyObject(engine::SceneObject& object, framework::Pool* pool = nullptr);

private:
    static engine::SceneObject* Create(const framework::ObjectSource& source, engine::SceneObject* anchor,
                                       framework::Pool* pool, bool shouldResetTransform);

    template <class T>
    static engine::Ref<T> Take(engine::SceneObject* object) {
        if constexpr (std::is_same_v<T, engine::SceneObject>) {
            return object;
        } else {
            return object ? object->GetComponent<T>() : nullptr;
        }
    }
};

}  // namespace game::services
