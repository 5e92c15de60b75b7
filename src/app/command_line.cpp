/*
 * Turns a program's arguments into typed options and operands by removing from one shared list
 * whatever a call recognises. Options can stand anywhere and are searched for, while operands come
 * off the front, so an option still there when an operand is wanted is unknown. What remains at
 * the end is an error.
 */
#include "app/command_line.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/text.h"
#include "engine/engine.h"

namespace app {
namespace {

constexpr int SmallestSide = 64;
constexpr int LargestSide = 8192;

// A lone dash is an operand: standard input.
bool IsOption(std::string_view argument) {
    return argument.size() > 1 && argument.starts_with('-');
}

void ReadSize(std::string_view size, engine::EngineOptions& options) {
    const std::vector<std::string> sides = engine::Split(size, 'x');
    const auto side = [&](std::size_t index) {
        // A wrong number of sides or an unreadable one becomes 0, which is below the smallest
        // side, so every malformed size ends in the same message.
        const int pixels = sides.size() == 2 ? engine::ParseInt(sides[index]).value_or(0) : 0;
        if (pixels < SmallestSide || pixels > LargestSide) {
            throw UsageError(fmt::format("--size needs WxH, each from {} to {}, not \"{}\"", SmallestSide,
                                         LargestSide, size));
        }
        return pixels;
    };
    options.screenWidth = side(0);
    options.screenHeight = side(1);
}

}  // namespace

bool CommandLine::TakeFlag(std::string_view option) {
    // Removes every repetition, so a flag given twice leaves nothing for Finish to complain about.
    return std::erase(remaining, option) > 0;
}

std::optional<std::string> CommandLine::TakeValue(std::string_view option) {
    std::optional<std::string> value;  // The last one wins.
    auto found = remaining.begin();
    while ((found = std::find(found, remaining.end(), option)) != remaining.end()) {
        const auto next = found + 1;
        // Two dashes mean that the next option follows and the value was forgotten. One dash is
        // let through, so "-5" reaches the range check of TakeInteger.
        if (next == remaining.end() || next->empty() || next->starts_with("--")) {
            throw UsageError(fmt::format("{} needs a value", option));
        }
        value = *next;
        // The search goes on after the removed pair, so "--size 64x64 --size 128x128" is used up
        // whole and yields 128x128.
        found = remaining.erase(found, next + 1);
    }
    return value;
}

std::optional<std::int64_t> CommandLine::TakeInteger(std::string_view option, std::int64_t min,
                                                     std::int64_t max) {
    const std::optional<std::string> text = TakeValue(option);
    if (!text) {
        return std::nullopt;
    }
    const std::optional<std::int64_t> number = engine::ParseInt64(*text);
    // Both limits are allowed values.
    if (!number || *number < min || *number > max) {
        throw UsageError(
            fmt::format("{} needs a whole number from {} to {}, not \"{}\"", option, min, max, *text));
    }
    return number;
}

engine::EngineOptions CommandLine::TakeEngineOptions() {
    engine::EngineOptions options;
    if (const auto folder = TakeValue("--data-dir")) {
        // Resolved now, so a later change of the working folder does not move it.
        options.dataFolder = std::filesystem::absolute(*folder);
    }
    if (const auto size = TakeValue("--size")) {
        ReadSize(*size, options);
    }
    options.log = TakeFlag("--log");
    return options;
}

std::optional<std::string> CommandLine::TakeOperand() {
    if (remaining.empty()) {
        return std::nullopt;
    }
    if (IsOption(remaining.front())) {
        // Throws here, since the list is not empty, and names the option at the front.
        Finish();
    }
    std::string operand = std::move(remaining.front());
    remaining.erase(remaining.begin());
    return operand;
}

std::string CommandLine::RequireOperand(std::string_view name) {
    if (auto operand = TakeOperand()) {
        return *operand;
    }
    throw UsageError(fmt::format("{} is missing", name));
}

void CommandLine::Finish() const {
    if (!remaining.empty()) {
        const std::string& argument = remaining.front();
        throw UsageError(
            fmt::format("{} \"{}\"", IsOption(argument) ? "unknown option" : "unexpected", argument));
    }
}

std::string_view Version() {
    return FERROWIND_VERSION;
}

}  // namespace app
