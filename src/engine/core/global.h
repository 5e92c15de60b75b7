#pragma once

namespace engine {
namespace detail {

template <class T>
inline void* globalSlot = nullptr;

void* CreateGlobal(void*& slot, void* (*create)(), void (*destroy)(void*));

}  // namespace detail

// The running engine's one T, default-constructed on first use. It stands in for every static variable:
// systems, singletons, static events. Globals are destroyed with the engine, after the scene, newest first.
template <class T>
T& Global() {
    void* instance = detail::globalSlot<T>;
    if (!instance) {
        instance = detail::CreateGlobal(
            detail::globalSlot<T>, []() -> void* { return new T(); },
            [](void* doomed) { delete static_cast<T*>(doomed); });
    }
    return *static_cast<T*>(instance);
}

// Null until Global<T>() has been called; for work that is pointless if nobody has used T.
template <class T>
T* FindGlobal() {
    return static_cast<T*>(detail::globalSlot<T>);
}

}  // namespace engine
