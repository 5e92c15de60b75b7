#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "engine/core/owner.h"

namespace engine {
namespace detail {

// A counted, type-erased callable. Whoever calls it casts `invoke` back to its real signature.
struct Closure {
    void (*invoke)();
    void (*destroy)(Closure*);
    int references = 1;
};

template <class F>
struct ClosureOf : Closure {
    F callable;

    static void Destroy(Closure* self) { delete static_cast<ClosureOf*>(self); }
};

class SharedClosure {
public:
    SharedClosure() = default;
    explicit SharedClosure(Closure* adopted) : closure(adopted) {}
    SharedClosure(const SharedClosure& other);
    SharedClosure(SharedClosure&& other) noexcept : closure(other.closure) { other.closure = nullptr; }
    SharedClosure& operator=(SharedClosure other) noexcept;
    ~SharedClosure();

    Closure* Get() const { return closure; }

private:
    Closure* closure = nullptr;
};

template <class R, class F, class... Args>
R InvokeClosure(Closure* closure, Args... args) {
    return static_cast<R>(static_cast<ClosureOf<F>*>(closure)->callable(static_cast<Args&&>(args)...));
}

template <class R, class... Args, class F>
SharedClosure MakeClosure(F callable) {
    auto* invoke = reinterpret_cast<void (*)()>(&InvokeClosure<R, F, Args...>);
    return SharedClosure(new ClosureOf<F>{{invoke, &ClosureOf<F>::Destroy}, static_cast<F&&>(callable)});
}

// Calls a member function of the owner, or any other callable, with the arguments or else with none.
template <class O, class H, class... Args>
void CallHandler(O* owner, H& handler, Args&... args) {
    if constexpr (std::is_member_function_pointer_v<H>) {
        if constexpr (requires { (owner->*handler)(); }) {
            (void)(owner->*handler)();
        } else {
            (void)(owner->*handler)(args...);
        }
    } else if constexpr (requires { handler(args...); }) {
        (void)handler(args...);
    } else {
        (void)handler();
    }
}

[[noreturn]] void ThrowEmptyFunction();

}  // namespace detail

template <class Signature>
class Function;

// The project's callback: cheaper to compile than std::function, and safe to replace or destroy from inside
// its own call. Copies share one callable. Calling an empty one does nothing if it returns void, and throws
// otherwise.
template <class R, class... Args>
class Function<R(Args...)> {
public:
    Function() = default;
    Function(std::nullptr_t) {}

    template <class F>
        requires(!std::is_same_v<F, Function>) &&
                requires(F& f, Args (*... make)()) { static_cast<R>(f(make()...)); }
    Function(F callable) : closure(detail::MakeClosure<R, Args...>(static_cast<F&&>(callable))) {}

    // {this, &Screen::Close} or {this, [this] { ... }}: a callback that does nothing once its owner is gone.
    // The handler may leave out the arguments.
    template <class O, class H>
        requires std::is_void_v<R>
    Function(O* owner, H handler)
        : Function([owner, handler, lifetime = LifetimeOf(owner)](Args... args) mutable {
              if (lifetime.IsAlive()) {
                  detail::CallHandler(owner, handler, args...);
              }
          }) {}

    explicit operator bool() const { return closure.Get() != nullptr; }
    // True for copies of one callback.
    bool operator==(const Function& other) const { return closure.Get() == other.closure.Get(); }

    R operator()(Args... args) const {
        if (!closure.Get()) {
            if constexpr (std::is_void_v<R>) {
                return;
            } else {
                detail::ThrowEmptyFunction();
            }
        }
        const detail::SharedClosure held = closure;
        auto* invoke = reinterpret_cast<R (*)(detail::Closure*, Args...)>(held.Get()->invoke);
        return invoke(held.Get(), static_cast<Args&&>(args)...);
    }

private:
    detail::SharedClosure closure;
};

template <class... Args>
using Action = Function<void(Args...)>;

}  // namespace engine
