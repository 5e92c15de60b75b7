#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/owner.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's log, on standard error. Errors are always written; the rest only when the engine runs with
// logging on. Logging an error does not fail a run: only an unhandled exception does.
void Log(LogLevel level, std::string_view message);
void LogInfo(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);

std::string MessageOf(const std::exception_ptr& error);

// Reports an exception that nobody is left to handle. The player's game goes on; a test, a script or the
// emulator fails. A cancellation is not an error and is dropped.
void ReportUnhandled(std::string_view source, const std::exception_ptr& error);
void ReportUnhandled(const Ref<const Owner>& owner, const std::exception_ptr& error);

// Runs a callback on an owner's behalf and reports whatever it throws.
template <class F>
void Guarded(const Ref<const Owner>& owner, F&& callback) {
    try {
        callback();
    } catch (...) {
        ReportUnhandled(owner, std::current_exception());
    }
}

}  // namespace engine
