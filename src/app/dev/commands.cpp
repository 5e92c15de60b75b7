#include "app/dev/commands.h"

#include <fmt/format.h>

#include <fstream>
#include <iostream>

#include "app/command_line.h"
#include "app/dev/dev_session.h"
#include "app/game_setup.h"
#include "engine/animation/animator.h"
#include "engine/core/enum.h"
#include "engine/core/text.h"
#include "engine/render/graphics.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "tools/battlefield/battlefield_stage.h"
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

// A piece of interface is given the canvas that it lacks, and a screen is shown. Returns the steps after
// which every component has started and the subject is at rest.
int StageForPreview(const engine::Template<>& subject) {
    constexpr int StepsToStart = 2;
    constexpr int StepsToShow = 24;
    const engine::SceneObject& prototype = subject.Prototype();
    const bool isScreen = prototype.GetComponent<engine::Canvas>();
    const bool isPiece = !isScreen && prototype.GetComponent<engine::RectTransform>();
    engine::SceneObject& copy =
        subject.Instantiate(isPiece ? &engine::Template<>("ui/kit/preview_stage").Instantiate() : nullptr);
    copy.SetActive(true);
    auto* animator = copy.GetComponent<engine::Animator>();
    if (!isScreen || !animator) {
        return StepsToStart;
    }
    animator->SetTrigger("show");
    return StepsToShow;
}

int Preview(CommandLine& arguments) {
    engine::EngineOptions options = TakeDevOptions(arguments);
    const std::optional<std::int64_t> askedSteps = arguments.TakeInteger("--steps", 0, 1'000'000);
    std::filesystem::path name = arguments.RequireOperand("TEMPLATE");
    if (name.extension() == ".json") {
        options.contentFolders = {std::filesystem::absolute(name).parent_path(),
                                  engine::ProgramFolder() / "content"};
        name = name.stem();
    }
    const std::string png = arguments.RequireOperand("OUT.png");
    arguments.Finish();

    DevSession session(options);
    return session.Run([&] {
        const std::int64_t steps = askedSteps.value_or(StageForPreview(engine::Template<>(name.string())));
        while (session.Loop().StepCount() < steps && !engine::Engine::Current().IsQuitRequested()) {
            session.Loop().Advance();
        }
        engine::Global<engine::Graphics>().CapturePreview().SavePng(png);
        return true;
    });
}

// Between craters, enough steps for the chunks to catch up and the stones to fly.
int Battlefield(CommandLine& arguments) {
    constexpr int StepsPerCrater = 4;
    const engine::EngineOptions options = TakeDevOptions(arguments);
    const std::int64_t craters = arguments.TakeInteger("--craters", 0, 10'000).value_or(0);
    const std::int64_t settle = arguments.TakeInteger("--steps", 0, 1'000'000).value_or(60);
    const std::string level = arguments.TakeValue("--type").value_or("Common");
    const std::string id = arguments.RequireOperand("ID");
    const std::string png = arguments.RequireOperand("OUT.png");
    arguments.Finish();

    DevSession session(options);
    return session.Run([&] {
        const auto levelType = engine::ParseEnum<game::LevelType>(level);
        if (!levelType) {
            throw UsageError(fmt::format("\"{}\" is not a level type", level));
        }
        tools::BattlefieldStage stage(id, *levelType);
        for (std::int64_t i = 0; i < craters; ++i) {
            stage.Blast(1);
            for (int step = 0; step < StepsPerCrater; ++step) {
                session.Loop().Advance();
            }
        }
        for (std::int64_t i = 0; i < settle; ++i) {
            session.Loop().Advance();
        }
        engine::Global<engine::Graphics>().SaveScreenshot(png);
        return true;
    });
}

constexpr Command AllCommands[] = {
    {"script", "FILE|-", "play the real game from a script (docs/scripts.md)", Script},
    {"check-content", "[DIR]", "load and cross-check everything under content/", CheckContent},
    {"preview", "TEMPLATE|FILE.json OUT.png [--steps N]", "draw one template", Preview},
    {"battlefield", "ID OUT.png [--craters N] [--steps N] [--type LEVEL_TYPE]",
     "draw a battlefield of the catalogue, after N random craters", Battlefield},
};

}  // namespace

std::span<const Command> Commands() {
    return AllCommands;
}

}  // namespace app
