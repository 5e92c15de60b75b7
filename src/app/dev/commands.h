#pragma once

#include <span>
#include <string_view>

namespace app {

class CommandLine;

// One command of the developers' program.
struct Command {
    std::string_view name;
    std::string_view arguments;
    std::string_view summary;
    int (*run)(CommandLine& arguments);  // Returns the exit code.
};

std::span<const Command> Commands();

}  // namespace app
