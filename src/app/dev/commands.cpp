#include "app/dev/commands.h"

#include <fmt/format.h>

#include <fstream>
#include <iostream>

#include "app/command_line.h"
#include "app/dev/dev_session.h"
#include "app/game_setup.h"
#include "engine/core/text.h"
#include "engine/render/graphics.h"
#include "engine/scene/template.h"
#include "tools/content_check/content_check.h"
#include "tools/script/script_runner.h"

namespace app {
namespace {

int Script(CommandLine& arguments) {
    const engine::EngineOptions options = TakeDevOptions(arguments);
    const std::string name = arguments.RequireOperand("FILE");
    arguments.Finish();

    std::ifstream file;
    if (name != "-") {
        file.open(name);
        if (!file || std::filesystem::is_directory(name)) {
            throw UsageError(fmt::format("\"{}\" cannot be read", name));
        }
    }
    DevSession session(options);
    return session.Run([&] {
        tools::ScriptRunner runner(session.Loop(), std::cout);
        StartGame();
        runner.Run(file.is_open() ? file : std::cin, file.is_open() ? name : "stdin");
        return true;
    });
}

int CheckContent(CommandLine& arguments) {
    engine::EngineOptions options = TakeDevOptions(arguments);
    if (const auto folder = arguments.TakeOperand()) {
        if (!std::filesystem::is_directory(*folder)) {
            throw UsageError(fmt::format("\"{}\" is not a folder", *folder));
        }
        options.contentFolders = {std::filesystem::absolute(*folder)};
    }
    arguments.Finish();

    return DevSession(options).Run([] {
        const std::vector<std::string> faults = tools::CheckContent();
        for (const std::string& fault : faults) {
            fmt::print("{}\n", fault);
        }
        fmt::print("Faults in the content: {}\n", faults.size());
        return faults.empty();
    });
}

int Preview(CommandLine& arguments) {
    const engine::EngineOptions options = TakeDevOptions(arguments);
    // Two steps let every component start and every layout settle.
    const std::int64_t steps = arguments.TakeInteger("--steps", 0, 1'000'000).value_or(2);
    const engine::Template<> subject(arguments.RequireOperand("TEMPLATE"));
    const std::string png = arguments.RequireOperand("OUT.png");
    arguments.Finish();

    DevSession session(options);
    return session.Run([&] {
        subject.Instantiate().SetActive(true);
        while (session.Loop().StepCount() < steps && !engine::Engine::Current().IsQuitRequested()) {
            session.Loop().Advance();
        }
        engine::Global<engine::Graphics>().CapturePreview().SavePng(png);
        return true;
    });
}

constexpr Command AllCommands[] = {
    {"script", "FILE|-", "play the real game from a script (docs/scripts.md)", Script},
    {"check-content", "[DIR]", "load and cross-check everything under content/", CheckContent},
    {"preview", "TEMPLATE OUT.png [--steps N]", "draw one template", Preview},
};

}  // namespace

std::span<const Command> Commands() {
    return AllCommands;
}

}  // namespace app
