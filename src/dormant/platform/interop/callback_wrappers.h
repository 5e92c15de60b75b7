#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/codec.h"
#include "engine/core/function.h"
#include "engine/core/json.h"

// Two ways for native code to call the application back: a plain function call that carries an opaque token,
// and an object standing for one of the native side's callback interfaces. Nothing in the game makes them;
// the game's own bridge has its own callback proxies.
namespace platform::interop {

// How long a token-called wrapper keeps its handle.
enum class CallbackWrapperOptions : std::int32_t {
    None = 0,
    Transient = 1,  // Released by its first invocation.
    Default = Transient,
};
BOOST_DESCRIBE_ENUM(CallbackWrapperOptions, None, Transient)

// A wrapper that native code reaches through a token. Handing out the token keeps the wrapper alive until
// its handle is released: by Dispose, or by the first invocation of a transient wrapper.
class CallbackWrapper : public std::enable_shared_from_this<CallbackWrapper> {
public:
    explicit CallbackWrapper(CallbackWrapperOptions options) : options(options) {}
    virtual ~CallbackWrapper() = default;

    CallbackWrapperOptions Options() const { return options; }
    bool IsTransient() const {
        return (static_cast<std::int32_t>(options) &
                static_cast<std::int32_t>(CallbackWrapperOptions::Transient)) != 0;
    }
    bool HasHandle() const { return handle != 0; }

    // The same token each time until the handle is released. The wrapper must be held by a shared_ptr.
    std::intptr_t ToIntPtr();
    void Dispose();

    // Null for 0, for a released token and for a wrapper of another type. A transient wrapper, or one of
    // another type, loses its handle here.
    template <class T>
    static std::shared_ptr<T> FromIntPtr(std::intptr_t token) {
        return std::dynamic_pointer_cast<T>(Resolve(token, [](const CallbackWrapper& wrapper) {
            return dynamic_cast<const T*>(&wrapper) != nullptr;
        }));
    }

private:
    static std::shared_ptr<CallbackWrapper> Resolve(std::intptr_t token,
                                                    bool (*isWanted)(const CallbackWrapper&));

    CallbackWrapperOptions options;
    std::intptr_t handle = 0;
};

// What native code is given: the token, and the function it calls with the token first.
template <class... Args>
struct NativeCallback {
    using Function = void (*)(std::intptr_t, Args...);

    std::intptr_t ptr = 0;
    Function callback = nullptr;

    // A record around a plain function, for callers that need no wrapper.
    static NativeCallback ForStaticMethod(Function function) { return {0, function}; }
};

using BooleanCallback = NativeCallback<bool>;
using Int32Callback = NativeCallback<std::int32_t>;
using StringCallback = NativeCallback<const std::string&>;
using VoidCallback = NativeCallback<>;

// Self is one of the four named bases below; the wrappers that derive from those reach this base's
// constructors through theirs, so they stay public.
template <class Self, class... Args>
class CallbackWrapperBase : public CallbackWrapper {  // NOLINT(bugprone-crtp-constructor-accessibility)
public:
    using CallbackWrapper::CallbackWrapper;

    virtual void OnInvoke(Args... arguments) = 0;

    NativeCallback<Args...> GetCallback() { return {ToIntPtr(), &Invoke}; }
    // Throws std::invalid_argument naming "wrapper" for null.
    static NativeCallback<Args...> CallbackOf(const std::shared_ptr<Self>& wrapper) {
        if (!wrapper) {
            throw std::invalid_argument("wrapper");
        }
        return wrapper->GetCallback();
    }

    static void Invoke(std::intptr_t token, Args... arguments) {
        if (const std::shared_ptr<Self> wrapper = FromIntPtr<Self>(token)) {
            wrapper->OnInvoke(arguments...);
        }
    }
};

// A callback that the native side calls with a truth value.
class BooleanCallbackWrapperBase : public CallbackWrapperBase<BooleanCallbackWrapperBase, bool> {
    using CallbackWrapperBase::CallbackWrapperBase;
};
// A callback that the native side calls with a number.
class Int32CallbackWrapperBase : public CallbackWrapperBase<Int32CallbackWrapperBase, std::int32_t> {
    using CallbackWrapperBase::CallbackWrapperBase;
};
// A callback that the native side calls with a text.
class StringCallbackWrapperBase : public CallbackWrapperBase<StringCallbackWrapperBase, const std::string&> {
    using CallbackWrapperBase::CallbackWrapperBase;
};
// A callback that the native side calls with nothing.
class VoidCallbackWrapperBase : public CallbackWrapperBase<VoidCallbackWrapperBase> {
    using CallbackWrapperBase::CallbackWrapperBase;
};

// Hands the native side's value straight to an action.
template <class Base, class Argument>
class SimpleCallbackWrapper final : public Base {
public:
    explicit SimpleCallbackWrapper(engine::Action<Argument> callback,
                                   CallbackWrapperOptions options = CallbackWrapperOptions::Default)
        : Base(options), callback(std::move(callback)) {}

    void OnInvoke(std::conditional_t<std::is_same_v<Argument, std::string>, const std::string&, Argument>
                      argument) override {
        if (callback) {
            callback(argument);
        }
    }

private:
    engine::Action<Argument> callback;
};

using BooleanCallbackWrapper = SimpleCallbackWrapper<BooleanCallbackWrapperBase, bool>;
using Int32CallbackWrapper = SimpleCallbackWrapper<Int32CallbackWrapperBase, std::int32_t>;
using StringCallbackWrapper = SimpleCallbackWrapper<StringCallbackWrapperBase, std::string>;

// Calls an action when the native side calls.
class VoidCallbackWrapper final : public VoidCallbackWrapperBase {
public:
    explicit VoidCallbackWrapper(engine::Action<> callback,
                                 CallbackWrapperOptions options = CallbackWrapperOptions::Default)
        : VoidCallbackWrapperBase(options), callback(std::move(callback)) {}

    void OnInvoke() override {
        if (callback) {
            callback();
        }
    }

private:
    engine::Action<> callback;
};

// Reads the text as JSON into a T, leniently as for documents from outside, before calling back.
template <class T>
class JsonCallbackWrapper final : public StringCallbackWrapperBase {
public:
    explicit JsonCallbackWrapper(engine::Action<T> callback,
                                 CallbackWrapperOptions options = CallbackWrapperOptions::Default)
        : StringCallbackWrapperBase(options), callback(std::move(callback)) {}

    void OnInvoke(const std::string& text) override {
        if (callback) {
            callback(engine::FromJsonText<T>(text, "native callback"));
        }
    }

private:
    engine::Action<T> callback;
};

// Stands for an object that implements the named interface; the native side calls OnComplete.
class JavaCallbackWrapper {
public:
    explicit JavaCallbackWrapper(std::string interfaceName) : interfaceName(std::move(interfaceName)) {}
    virtual ~JavaCallbackWrapper() = default;
    const std::string& InterfaceName() const { return interfaceName; }

private:
    std::string interfaceName;
};

// The native callback interfaces that the wrappers stand for.
struct JavaCallbackInterfaces {
    static constexpr auto Json = "org.corvane.foundation.callbacks.EngineJsonCallback";
};

// Reads the native side's text as JSON into a T before calling back.
template <class T>
class JavaJsonCallbackWrapper final : public JavaCallbackWrapper {
public:
    explicit JavaJsonCallbackWrapper(engine::Action<T> callback)
        : JavaCallbackWrapper(JavaCallbackInterfaces::Json), callback(std::move(callback)) {}
    void OnComplete(const std::string& text) const {
        if (callback) {
            callback(engine::FromJsonText<T>(text, "native callback"));
        }
    }

private:
    engine::Action<T> callback;
};

}  // namespace platform::interop
