#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/function.h"
#include "engine/core/math.h"

namespace game::services {

// A place for a subsystem's diagnostic lines, which decide nothing.
class ICustomLogger {
public:
    virtual ~ICustomLogger() = default;
    virtual void Log(std::string_view message) const = 0;
    virtual void LogWarning(std::string_view message) const = 0;
};

// Writes to the engine's log under a coloured tag.
class ColoredLogger final : public ICustomLogger {
public:
    ColoredLogger(engine::Color color, std::string_view tag);

    void Log(std::string_view message) const override;
    void LogWarning(std::string_view message) const override;

private:
    std::string prefix;
};

// Discards everything, unless the game runs with --log.
class NullLogger final : public ICustomLogger {
public:
    void Log(std::string_view message) const override;
    void LogWarning(std::string_view message) const override;
};

// Gathers timed lines, such as the steps of the start-up, and writes them with the time between them. It is
// switched off unless the game runs with --log.
class SimpleLogger {
public:
    static SimpleLogger& GlobalLogger();
    static bool IsEnabled();

    explicit SimpleLogger(std::string name = "Global") : name(std::move(name)) {}

    const std::string& Name() const { return name; }
    void AddLog(std::string_view message);
    void FlushLogs(bool clearLogs = true);
    void NamedLog(std::string_view message) const;

private:
    // One line, with the wall-clock time at which it was added.
    struct Log {
        engine::DateTime time;
        std::string message;
    };

    void LogMessage(const Log& log) const;
    void LogDelta(const Log& log1, const Log& log2) const;
    void LogTotal(const Log& first, const Log& last) const;
    void LogHeader(bool start) const;

    std::string name;
    std::vector<Log> logs;
};

// Measures the time that work really takes, for diagnostic lines. Nothing that decides the game may read it.
class Stopwatch {
public:
    Stopwatch();
    engine::TimeSpan Elapsed() const;

private:
    engine::TimeSpan start;
};

// Times an action and keeps the measurement under its id, for the log.
namespace PerformanceTester {
void TestAction(const engine::Action<>& action, std::string_view id);
void PrintLogs();  // Every measurement so far.
}  // namespace PerformanceTester

}  // namespace game::services
