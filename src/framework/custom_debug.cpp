/*
 * Sends the plain log calls through one gate, Write, which checks Enable before it formats
 * anything, so a silenced line costs no formatting.
 */
#include "framework/custom_debug.h"

#include "engine/engine.h"

namespace framework {
namespace {

void Write(engine::LogLevel level, std::string_view message, const engine::Owner* context) {
    if (CustomDebug::Enable()) {
        engine::Log(level, context ? engine::Format("{0} ({1})", message, context->DebugName()) : message);
    }
}

}  // namespace

bool CustomDebug::Enable() {
    // The order matters: the short circuit keeps Current() from being asked before an engine
    // exists, and lines written that early are dropped.
    return engine::Engine::Exists() && engine::Engine::Current().Options().log;
}

void CustomDebug::Log(std::string_view message, const engine::Owner* context) {
    Write(engine::LogLevel::Info, message, context);
}

void CustomDebug::LogWarning(std::string_view message, const engine::Owner* context) {
    Write(engine::LogLevel::Warning, message, context);
}

void CustomDebug::LogError(std::string_view message, const engine::Owner* context) {
    Write(engine::LogLevel::Error, message, context);
}

}  // namespace framework
