/*
 * Writes log lines to standard error, hands them to the running engine's OnLog, and turns
 * exceptions nobody handled into error lines that the engine also records. It works without an
 * engine too, but then only errors are written.
 */
#include "engine/core/log.h"

#include <fmt/format.h>

#include <cstdio>

#include "engine/core/task.h"
#include "engine/engine.h"

namespace engine {
namespace {

// Indexed by LogLevel, so the order must match the enumerators.
constexpr std::array LevelNames{"info", "warning", "error"};

}  // namespace

void Log(LogLevel level, std::string_view message) {
    if (level == LogLevel::Error || (Engine::Exists() && Engine::Current().Options().log)) {
        std::fputs(fmt::format("{}: {}\n", LevelNames[static_cast<std::size_t>(level)], message).c_str(),
                   stderr);
    }
    // Listeners also receive the messages that the options keep off standard error.
    if (Engine::Exists()) {
        Engine::Current().OnLog.Raise(level, message);
    }
}

void LogInfo(std::string_view message) {
    Log(LogLevel::Info, message);
}

void LogWarning(std::string_view message) {
    Log(LogLevel::Warning, message);
}

void LogError(std::string_view message) {
    Log(LogLevel::Error, message);
}

std::string MessageOf(const std::exception_ptr& error) {
    try {
        // The pointer must hold an exception; rethrowing a null one is undefined.
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "an unknown exception";
    }
}

void ReportUnhandled(std::string_view source, const std::exception_ptr& error) {
    if (IsCancellation(error)) {
        return;
    }
    std::string report = fmt::format("{}: {}", source, MessageOf(error));
    // Logged before the text is moved into the engine's record.
    LogError(report);
    if (Engine::Exists()) {
        Engine::Current().RecordUnhandled(std::move(report));
    }
}

void ReportUnhandled(const Ref<const Owner>& owner, const std::exception_ptr& error) {
    ReportUnhandled(owner ? owner->DebugName() : "(destroyed owner)", error);
}

}  // namespace engine
