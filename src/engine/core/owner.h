#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

// Thrown when a Ref is used that is empty or whose target is gone.
class DeadReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Names one life of one Owner. It is never reused, so it can be kept for ever.
struct Lifetime {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    bool IsAlive() const { return generations[slot] == generation; }
    bool operator==(const Lifetime&) const = default;

private:
    friend class Owner;
    static std::uint32_t* generations;  // By slot. Slot 0 belongs to nobody and never matches.
};

// The base of everything that can be held by a Ref or can own subscriptions, tweens and tasks: scene objects,
// components, services, flow states. Once it is destroyed its Refs are false, its handlers are skipped and
// its tweens and tasks end. Interfaces do not derive from it; their implementations do. Main thread only.
class Owner {
public:
    Owner();
    // A copy has a life of its own.
    Owner(const Owner&) : Owner() {}
    Owner& operator=(const Owner&) { return *this; }
    virtual ~Owner();

    Lifetime GetLifetime() const { return lifetime; }
    // How error reports name it: by default, by its class.
    virtual std::string DebugName() const;

protected:
    // Ends the life ahead of the destructor.
    void Expire();

private:
    Lifetime lifetime;
};

// The class's name as written in the code, with or without its namespaces.
std::string QualifiedTypeName(const std::type_info& type);
std::string ShortTypeName(const std::type_info& type);

namespace detail {

[[noreturn]] void ThrowDeadReference(bool wasSet);
Lifetime LifetimeOfInterface(const Owner* implementation, const std::type_info& type);

}  // namespace detail

// The life of an owner, or of the owner behind an interface; never alive for null.
template <class T>
Lifetime LifetimeOf(const T* target) {
    if (!target) {
        return {};
    }
    if constexpr (std::is_base_of_v<Owner, T>) {
        return target->Owner::GetLifetime();
    } else {
        return detail::LifetimeOfInterface(dynamic_cast<const Owner*>(target), typeid(*target));
    }
}

// A reference that cannot dangle: false once its target is gone, and throwing DeadReferenceError when used
// then. T is an Owner or an interface that an Owner implements; it may be incomplete except where a Ref is
// made from a pointer. Store Refs; pass and return plain references and pointers.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointer) : target(pointer), lifetime(LifetimeOf(pointer)) {}
    Ref(T& reference) : Ref(std::addressof(reference)) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : target(other.Get()), lifetime(other.GetLifetime()) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const std::shared_ptr<U>& shared) : Ref(shared.get()) {}

    // Null when empty or gone.
    T* Get() const { return lifetime.IsAlive() ? target : nullptr; }
    explicit operator bool() const { return lifetime.IsAlive(); }
    T& operator*() const { return *operator->(); }

    T* operator->() const {
        if (!lifetime.IsAlive()) {
            detail::ThrowDeadReference(lifetime.slot != 0);
        }
        return target;
    }

    Lifetime GetLifetime() const { return lifetime; }

    // Two Refs are equal when they were made from the same owner, even after it is gone.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return lifetime == other.GetLifetime();
    }

    bool operator==(const T* pointer) const { return Get() == pointer; }
    bool operator==(std::nullptr_t) const { return !lifetime.IsAlive(); }

private:
    T* target = nullptr;
    Lifetime lifetime;
};

}  // namespace engine
