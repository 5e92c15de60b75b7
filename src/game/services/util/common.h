#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/function.h"
#include "engine/core/global.h"
#include "game/services/service_errors.h"

namespace game::services {

// The base of a plain class with one instance, made on first use and gone with the engine.
template <class T>
class Singleton {
public:
    static T& Instance() { return engine::Global<Slot>().instance; }

private:
    struct Slot {
        T instance;
    };
};

// A free list that hands out the most recently returned object first. It has no limit, and does not notice an
// object that is returned twice.
template <class T, class... Parameters>
class MemoryPool {
public:
    explicit MemoryPool(engine::Action<T&, Parameters...> onSpawn = {}, engine::Action<T&> onDespawn = {})
        : onSpawn(std::move(onSpawn)), onDespawn(std::move(onDespawn)) {}

    std::shared_ptr<T> Spawn(Parameters... init) {
        if (pool.empty()) {
            pool.push_back(std::make_shared<T>());
        }
        const std::shared_ptr<T> item = std::move(pool.back());
        pool.pop_back();
        onSpawn(*item, init...);
        return item;
    }

    void Despawn(std::shared_ptr<T> item) {
        onDespawn(*item);
        pool.push_back(std::move(item));
    }

private:
    engine::Action<T&, Parameters...> onSpawn;
    engine::Action<T&> onDespawn;
    std::vector<std::shared_ptr<T>> pool;
};

// The names of the shader properties that the game sets.
namespace MaterialProperties {
inline constexpr auto MainTexture = "_MainTex";
inline constexpr auto MainColor = "_MainColor";
inline constexpr auto ShadowColor = "_ShadowColor";
inline constexpr auto MaskOffset = "_Mask_Offset";
inline constexpr auto Color = "_Color";
inline constexpr auto EmissionColor = "_EmissionColor";
inline constexpr auto TintColour = "_TintColor";
}  // namespace MaterialProperties

// Marks an operation that only an authoring tool may run.
struct NotEditorExceptionThrower {
    // clang-format off
    struct NotEditorException : std::logic_error { using logic_error::logic_error; };
    // clang-format on

    static constexpr auto NotEditorExceptionMessage = "Operation are not available out of the editor";

    [[noreturn]] static void Try() { throw NotEditorException(NotEditorExceptionMessage); }
};

// Where a debug console would hook in. The game ships without one.
namespace DebugConsoleHelper {
inline constexpr bool IsInitialized = false;

inline void InitDebugger() {}
inline void OpenDebugger() {}
}  // namespace DebugConsoleHelper

}  // namespace game::services
