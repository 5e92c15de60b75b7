#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace platform {

class AndroidJavaProxyCallback;

// A callback object handed to a plug-in, which calls it back with the arguments of its shape.
using NativeCallbackObject = std::shared_ptr<AndroidJavaProxyCallback>;

// One argument or result of a plug-in call, boxed. An absent callback or result is the monostate.
using NativeValue = std::variant<std::monostate, bool, int, std::int64_t, float, std::string,
                                 std::vector<std::string>, NativeCallbackObject>;
using NativeArgs = std::vector<NativeValue>;

// A plug-in call that could not be made: no such class or method, arguments it does not take, or a failure on
// the plug-in's side.
// clang-format off
struct NativeCallException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

// The native side of the kit's plug-ins: static methods of classes named "com.nimbrel.<package>.<class>".
// The application installs one before the first call; on this desktop the host answers them.
class INativePlugins {
public:
    virtual ~INativePlugins() = default;

    virtual bool HasClass(const std::string& javaClass) const = 0;
    // Throws NativeCallException for a method that the class lacks or arguments that do not fit.
    virtual NativeValue CallStatic(const std::string& javaClass, const std::string& method,
                                   const NativeArgs& args) = 0;
    // A thread other than the main one must be known to the native side for the length of a call.
    virtual void AttachCurrentThread() {}
    virtual void DetachCurrentThread() {}
};

// Replaces whatever was installed; null removes it.
void InstallNativePlugins(std::shared_ptr<INativePlugins> plugins);
// Throws NativeCallException when nothing is installed.
INativePlugins& NativePlugins();

}  // namespace platform
