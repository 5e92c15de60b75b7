#pragma once

#include <string_view>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace framework {

// The facade for diagnostic lines. It writes nothing, errors included, unless the game runs with --log.
class CustomDebug {
public:
    static bool Enable();

    // `context` is what the line is about.
    static void Log(std::string_view message, const engine::Owner* context = nullptr);
    static void LogWarning(std::string_view message, const engine::Owner* context = nullptr);
    static void LogError(std::string_view message, const engine::Owner* context = nullptr);

    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        WriteFormat(engine::LogLevel::Info, format, args...);
    }

    template <class... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        WriteFormat(engine::LogLevel::Warning, format, args...);
    }

    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        WriteFormat(engine::LogLevel::Error, format, args...);
    }

private:
    template <class... Args>
    static void WriteFormat(engine::LogLevel level, std::string_view format, const Args&... args) {
        if (Enable()) {
            engine::Log(level, engine::Format(format, args...));
        }
    }
};

}  // namespace framework
