#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "engine/core/global.h"
#include "engine/core/text.h"
#include "framework/type_id.h"
#include "platform/native/native_plugins.h"
#include "platform/native/thread_dispatcher.h"

namespace platform {

// The handle of one plug-in class, chosen by T: "com.nimbrel.<package>.<class>", where both default to T's
// own name. It is looked up on first use and kept; a failed look-up is tried again next time.
template <class T>
class NxAndroidJavaSingletone final {
public:
    NxAndroidJavaSingletone() = delete;

    // Before the first use. Without a package, the class name serves for both.
    static void RegisterClassName(std::string classNameToSet,
                                  std::optional<std::string> packageNameToSet = std::nullopt) {
        State& state = Data();
        state.packageName = packageNameToSet.value_or(classNameToSet);
        state.className = std::move(classNameToSet);
    }

    // The full Java class name. Throws NativeCallException when the plug-ins lack it.
    static const std::string& Instance() {
        State& state = Data();
        if (!state.instance) {
            ThreadDispatcher::CheckThreadAttach([&state] {
                if (state.className.empty()) {
                    state.className = framework::TypeId::Of<T>().ShortName();
                    state.packageName = state.className;
                }
                std::string javaClass =
                    engine::Format("com.nimbrel.{0}.{1}", state.packageName, state.className);
                if (!NativePlugins().HasClass(javaClass)) {
                    throw NativeCallException("There is no native class " + javaClass);
                }
                state.instance = std::move(javaClass);
            });
        }
        return *state.instance;
    }

    static void CallStatic(const std::string& methodName, const NativeArgs& args = {}) {
        ThreadDispatcher::CheckThreadAttach(
            [&] { NativePlugins().CallStatic(Instance(), methodName, args); });
    }

    // Throws NativeCallException when the result is of another kind.
    template <class Result>
    static Result CallStatic(const std::string& methodName, const NativeArgs& args = {}) {
        NativeValue result;
        ThreadDispatcher::CheckThreadAttach(
            [&] { result = NativePlugins().CallStatic(Instance(), methodName, args); });
        if (const Result* value = std::get_if<Result>(&result)) {
            return *value;
        }
        throw NativeCallException(Instance() + "." + methodName + " answered with a value of another kind");
    }

private:
    // The class's package and name, and the instance's name once asked for.
    struct State {
        std::string packageName;
        std::string className;
        std::optional<std::string> instance;
    };

    static State& Data() { return engine::Global<State>(); }
};

}  // namespace platform
