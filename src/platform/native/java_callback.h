#pragma once

#include <memory>
#include <tuple>
#include <utility>
#include <variant>

#include "engine/core/function.h"
#include "engine/core/owner.h"
#include "platform/native/native_plugins.h"

namespace engine {
class SceneObject;
}

namespace platform {

// A kit callback behind a plug-in's callback object: it takes the boxed arguments and either runs at once,
// on the calling thread, or after `time` seconds of real time on the main thread.
class NxAndroidCallback {
public:
    using Invoker = engine::Action<const NativeArgs&>;

    void Setup(Invoker callback, float delay) {
        proxyCallback = std::move(callback);
        time = delay;
    }
    const Invoker& ProxyCallback() const { return proxyCallback; }
    // Nothing without a callback. A negative time, or not a number, runs it at once.
    void DynamicInvoke(NativeArgs args) const;

private:
    Invoker proxyCallback;
    float time = -1;  // Real seconds to wait before the callback runs.
};

// The object that a plug-in calls back through "OnCallback". It lives as long as someone holds it.
class AndroidJavaProxyCallback {
public:
    AndroidJavaProxyCallback(NxAndroidCallback::Invoker callback, float time);

    // The plug-in's call. A callback of another shape than the arguments throws NativeCallException.
    void OnCallback(NativeArgs args) const { callback.DynamicInvoke(std::move(args)); }

    // The object that deferred callbacks are scheduled on; made again if its scene was unloaded.
    static engine::SceneObject& DummyObject();

private:
    NxAndroidCallback callback;
};

// Makes the callback objects that the plug-ins call back: ProxyCallback(Action<std::string, bool>{...}).
class NxAndroidJavaCallback {
public:
    template <class... Args>
    static NativeCallbackObject ProxyCallback(engine::Action<Args...> callback, float time = -1) {
        return std::make_shared<AndroidJavaProxyCallback>(
            [callback = std::move(callback)](const NativeArgs& args) { Unpack<Args...>(callback, args); },
            time);
    }

private:
    [[noreturn]] static void ThrowShapeMismatch(std::size_t expected, std::size_t given);

    template <class... Args>
    static void Unpack(const engine::Action<Args...>& callback, const NativeArgs& args) {
        if (args.size() != sizeof...(Args)) {
            ThrowShapeMismatch(sizeof...(Args), args.size());
        }
        [&]<std::size_t... Index>(std::index_sequence<Index...>) {
            callback(Argument<std::decay_t<Args>>(args[Index])...);
        }(std::index_sequence_for<Args...>{});
    }

    template <class T>
    static T Argument(const NativeValue& value) {
        if (const T* typed = std::get_if<T>(&value)) {
            return *typed;
        }
        throw NativeCallException("A native callback was given an argument of another kind");
    }
};

}  // namespace platform
