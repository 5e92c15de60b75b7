#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/function.h"
#include "engine/core/owner.h"

namespace engine {

class Wire;

namespace detail {

// The bytes of a member function pointer; zero for other handlers.
using HandlerKey = std::array<std::uintptr_t, 2>;

template <class O, class H>
HandlerKey KeyOf(const H& handler) {
    if constexpr (std::is_member_function_pointer_v<H>) {
        return __builtin_bit_cast(HandlerKey, handler);
    } else {
        return {};
    }
}

// Receives the addresses of the event's arguments.
using ErasedHandler = void (*)(Closure*, void* const*);

template <class T>
std::remove_reference_t<T>& ArgumentAt(void* const* arguments, std::size_t index) {
    return *static_cast<std::remove_reference_t<T>*>(arguments[index]);
}

}  // namespace detail

// What every Event has in common. The list of handlers is copied only when it changes during a raise.
class EventCore {
public:
    struct Subscription {
        Lifetime owner;
        detail::HandlerKey key{};
        detail::SharedClosure handler;
        std::shared_ptr<const Wire> wire;  // Set when a template made the subscription.
    };

    EventCore();
    EventCore(const EventCore&);
    EventCore& operator=(const EventCore&);
    ~EventCore();

    // Removes every handler of that owner; the only way to remove a lambda.
    template <class O>
    void RemoveAll(const O* owner) {
        UnsubscribeAll(LifetimeOf(owner));
    }

    void Clear();
    bool HasHandlers() const;

    void Subscribe(Subscription subscription);
    std::span<const Subscription> Subscriptions() const;

protected:
    void Subscribe(Lifetime owner, detail::HandlerKey key, detail::SharedClosure handler);
    void Unsubscribe(Lifetime owner, detail::HandlerKey key);
    void UnsubscribeAll(Lifetime owner);
    void Dispatch(void* const* arguments) const;

private:
    std::vector<Subscription>& Writable();

    std::shared_ptr<std::vector<Subscription>> subscriptions;
};

// The one event type. Handlers run in the order they were added, over the list as it stood when the raise
// began; one whose owner is gone is skipped. A handler added twice runs twice. Handlers may raise, change or
// destroy the event. An exception from a handler ends the raise and reaches whoever raised it.
//
//     team.OnFuelChanged.Add(this, &FuelBar::Refresh);
//     team.OnFuelChanged.Remove(this, &FuelBar::Refresh);
template <class... Args>
class Event : public EventCore {
public:
    // The handler is a member function of the owner or any callable. It takes all the arguments or none.
    template <class O, class H>
    void Add(O* owner, H handler) {
        auto erased = [owner, handler](void* const* arguments) mutable {
            Call(owner, handler, arguments, std::index_sequence_for<Args...>());
        };
        Subscribe(LifetimeOf(owner), detail::KeyOf<O>(handler),
                  detail::MakeClosure<void, void* const*>(erased));
    }

    // Removes the latest subscription of that member function, if there is one.
    template <class O, class Method, class Class>
    void Remove(const O* owner, Method Class::* handler) {
        Unsubscribe(LifetimeOf(owner), detail::KeyOf<O>(handler));
    }

    void Raise(Args... args) const {
        void* const arguments[] = {const_cast<void*>(static_cast<const void*>(__builtin_addressof(args)))...,
                                   nullptr};
        Dispatch(arguments);
    }

private:
    template <class O, class H, std::size_t... Index>
    static void Call(O* owner, H& handler, [[maybe_unused]] void* const* arguments,
                     std::index_sequence<Index...>) {
        detail::CallHandler(owner, handler, detail::ArgumentAt<Args>(arguments, Index)...);
    }
};

}  // namespace engine
