/*
 * Formats diagnostic lines and passes them to the engine's log, directly or through CustomDebug.
 * SimpleLogger holds what AddLog gives it, stamped with the wall-clock time, until FlushLogs
 * writes it out. Stopwatch and PerformanceTester read a steady clock instead, and their finished
 * lines wait for PrintLogs, which leaves them in place. The global logger and the measurements are
 * each one instance shared by all callers.
 */
#include "game/services/util/loggers.h"

#include <chrono>

#include "engine/core/clock.h"
#include "engine/core/global.h"
#include "framework/custom_debug.h"

namespace game::services {
namespace {

using engine::Format;
using framework::CustomDebug;

struct Measurements {
    std::vector<std::string> lines;
};

// Counted from an arbitrary start, so only the difference of two readings means anything. Unlike
// the wall clock it cannot be set back, so that difference is never negative.
engine::TimeSpan SteadyTime() {
    const std::chrono::nanoseconds now = std::chrono::steady_clock::now().time_since_epoch();
    // A tick is 100 nanoseconds: 1,500,000 ns become 15,000 ticks, and a remainder below one tick
    // is dropped.
    return engine::TimeSpan(now.count() / 100);
}

}  // namespace

ColoredLogger::ColoredLogger(engine::Color color, std::string_view tag)
    : prefix(Format("<color={0}>{1}</color> >>> ", color.ToHex(), tag)) {}

void ColoredLogger::Log(std::string_view message) const {
    engine::LogInfo(prefix + std::string(message));
}

void ColoredLogger::LogWarning(std::string_view message) const {
    engine::LogWarning(prefix + std::string(message));
}

// Nothing is filtered here; CustomDebug decides whether the line is written.
void NullLogger::Log(std::string_view message) const {
    CustomDebug::Log(message);
}

void NullLogger::LogWarning(std::string_view message) const {
    CustomDebug::LogWarning(message);
}

SimpleLogger& SimpleLogger::GlobalLogger() {
    return engine::Global<SimpleLogger>();
}

bool SimpleLogger::IsEnabled() {
    return CustomDebug::Enable();
}

void SimpleLogger::AddLog(std::string_view message) {
    // Asked at each call, so a line that arrives while logging is off is lost, not kept for a
    // later flush.
    if (IsEnabled()) {
        logs.push_back({engine::Time().Now(), std::string(message)});
    }
}

// Lines added at 0, 2 and 5 seconds come out with deltas of 2 and 3 between them and a total of 5.
// With clearLogs false they stay, and the next flush writes them again.
void SimpleLogger::FlushLogs(bool clearLogs) {
    // Without this, front() and back() below would be undefined for an empty list.
    if (logs.empty()) {
        return;
    }
    LogHeader(true);
    for (std::size_t index = 0; index < logs.size(); ++index) {
        if (index > 0) {
            LogDelta(logs[index - 1], logs[index]);
        }
        LogMessage(logs[index]);
    }
    LogTotal(logs.front(), logs.back());
    LogHeader(false);
    if (clearLogs) {
        logs.clear();
    }
}

void SimpleLogger::NamedLog(std::string_view message) const {
    engine::LogInfo(Format("{0} : {1}", name, message));
}

void SimpleLogger::LogMessage(const Log& log) const {
    NamedLog(Format("{0} - {1:dd-MM-yyyy HH:mm:ss.fff}", log.message, log.time));
}

void SimpleLogger::LogDelta(const Log& log1, const Log& log2) const {
    NamedLog("Delta - " + Format("{0:mm:ss.fff}", log2.time - log1.time));
}

void SimpleLogger::LogTotal(const Log& first, const Log& last) const {
    NamedLog("Total - " + Format("{0:mm:ss.fff}", last.time - first.time));
}

void SimpleLogger::LogHeader(bool start) const {
    engine::LogInfo("*** Logger '" + name + (start ? "' output begins ***" : "' output completed ***"));
}

Stopwatch::Stopwatch() : start(SteadyTime()) {}

engine::TimeSpan Stopwatch::Elapsed() const {
    return SteadyTime() - start;
}

void PerformanceTester::TestAction(const engine::Action<>& action, std::string_view id) {
    const Stopwatch stopwatch;
    // If the action throws, no measurement is kept, as the line is added only after it returns.
    action();
    // Read once, so that both figures describe the same moment. The milliseconds are whole: 15,000
    // ticks are shown as 1ms.
    const std::int64_t ticks = stopwatch.Elapsed().Ticks();
    engine::Global<Measurements>().lines.push_back(Format(
        ">> Test {0} took {1}ms / {2} ticks", id, ticks / engine::TimeSpan::TicksPerMillisecond, ticks));
}

void PerformanceTester::PrintLogs() {
    for (const std::string& line : engine::Global<Measurements>().lines) {
        CustomDebug::LogWarning(line);
    }
}

}  // namespace game::services
