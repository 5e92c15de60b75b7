/*
 * Finds the command named on the command line in the table and returns its result as the exit
 * code. Problems travel as exceptions to main, which answers a usage error with the usage text and
 * an exit code of its own, and other standard exceptions with a message and EXIT_FAILURE.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "app/command_line.h"
#include "app/dev/commands.h"
#include "app/session.h"

namespace {

void PrintUsage(std::FILE* stream) {
    fmt::print(stream,
               "usage: ferrowind-dev COMMAND [--data-dir DIR] [--seed N] [--size WxH] [--window] [--log]\n");
    // The summaries line up after the longest command line.
    std::size_t width = 0;
    for (const app::Command& command : app::Commands()) {
        width = std::max(width, fmt::format("{} {}", command.name, command.arguments).size());
    }
    for (const app::Command& command : app::Commands()) {
        // The inner braces take the next argument, width: with a width of 12, "run FILE" gets 4
        // spaces of padding before the two fixed ones.
        fmt::print(stream, "    {:<{}}  {}\n", fmt::format("{} {}", command.name, command.arguments), width,
                   command.summary);
    }
}

int RunCommand(app::CommandLine arguments) {
    // Taken before the operand is required, so --help works without a command, and it wins over
    // --version.
    if (arguments.TakeFlag("--help")) {
        PrintUsage(stdout);
        return EXIT_SUCCESS;
    }
    if (arguments.TakeFlag("--version")) {
        fmt::print("ferrowind-dev {}\n", app::Version());
        return EXIT_SUCCESS;
    }
    const std::string name = arguments.RequireOperand("COMMAND");
    for (const app::Command& command : app::Commands()) {
        if (command.name == name) {
            engine::QuitOnSignals();
            return command.run(arguments);
        }
    }
    throw app::UsageError(fmt::format("unknown command \"{}\"", name));
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return RunCommand(app::CommandLine({argv + 1, argv + argc}));
    } catch (const app::UsageError& error) {
        fmt::print(stderr, "ferrowind-dev: {}\n", error.what());
        PrintUsage(stderr);
        return app::UsageExitCode;
    } catch (const std::exception& error) {
        app::ReportFatal(error.what(), false);
        return EXIT_FAILURE;
    }
}
