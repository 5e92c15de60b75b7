#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct EngineOptions;
}

namespace app {

inline constexpr int UsageExitCode = 2;

// clang-format off
struct UsageError : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

// A program's arguments. Take the options, then the operands, then call Finish: whatever nobody took is a
// mistake. Every complaint is a UsageError.
class CommandLine {
public:
    explicit CommandLine(std::vector<std::string> arguments) : remaining(std::move(arguments)) {}

    bool TakeFlag(std::string_view option);
    std::optional<std::string> TakeValue(std::string_view option);
    std::optional<std::int64_t> TakeInteger(std::string_view option, std::int64_t min, std::int64_t max);
    // The options of both programs: --data-dir, --size and --log.
    engine::EngineOptions TakeEngineOptions();

    std::optional<std::string> TakeOperand();
    // `name` is what the usage line calls it.
    std::string RequireOperand(std::string_view name);
    void Finish() const;

private:
    std::vector<std::string> remaining;
};

std::string_view Version();

}  // namespace app
