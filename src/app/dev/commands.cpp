/*
 * Holds the developer commands and the table through which the program finds them. Each command
 * takes its arguments and calls Finish before it opens a DevSession, so a mistyped command line
 * fails before a session exists. The work itself is a lambda given to the session's Run, which
 * advances the session's loop where time must pass and returns whether the command succeeded.
 * Problems with what the user typed are thrown as UsageError.
 */
#include "app/dev/commands.h"

#include <fmt/format.h>

#include <fstream>
#include <iostream>

#include "app/command_line.h"
#include "app/dev/dev_session.h"
#include "app/game_setup.h"
#include "engine/animation/animator.h"
#include "engine/assets/content.h"
#include "engine/core/clock.h"
#include "engine/core/codec.h"
#include "engine/core/enum.h"
#include "engine/core/text.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "game/battle/level/level.h"
#include "game/battle/level/level_manager.h"
#include "game/flow/app_lifecycle/application_manager.h"
#include "game/services/cached_services.h"
#include "game/services/sequencer/flow_sequencer.h"
#include "tools/battlefield/battlefield_stage.h"
#include "tools/cheat_panel/custom_dev_content.h"
#include "tools/content_check/content_check.h"
#include "tools/emulator/battle_emulator_config.h"
#include "tools/emulator/battle_emulator_manager.h"
#include "tools/emulator/emulator_flow.h"
#include "tools/probe/first_hour_probe.h"
#include "tools/script/script_runner.h"

namespace app {
namespace {

// Plays a script from a file or from standard input against the started game, with the runner's
// output going to standard output.
int Script(CommandLine& arguments) {
    const engine::EngineOptions options = TakeDevOptions(arguments);
    const bool withLegacyMenu = arguments.TakeFlag("--legacy-menu");
    const std::string name = arguments.RequireOperand("FILE");
    const bool withPanel = arguments.TakeFlag("--panel");
    arguments.Finish();

    std::ifstream file;
    if (name != "-") {
        file.open(name);
        // Opening a folder as a stream can succeed on some systems and fail only at the first
        // read, so folders are refused by name. Checking here reports a bad path before the
        // session is made.
        if (!file || std::filesystem::is_directory(name)) {
            throw UsageError(fmt::format("\"{}\" cannot be read", name));
        }
    }
    DevSession session(options);
    return session.Run([&] {
        tools::ScriptRunner runner(session.Loop(), std::cout);
        StartGame();
        if (withPanel) {
            tools::cheat_panel::CustomDevContent::OpenWhenGameStarts(true);
        }
        if (withLegacyMenu) {
            engine::Scenes().MarkToSurvive(engine::Template<>("tools/legacy_menu/entry").Instantiate());
        }
        // The file was opened only when the name was not "-", so a closed stream means standard
        // input. The second argument gives the runner a name for the source.
        runner.Run(file.is_open() ? file : std::cin, file.is_open() ? name : "stdin");
        return true;
    });
}

// The game in its window, with the cheat panel, which F1 opens.
int Panel(CommandLine& arguments) {
    engine::EngineOptions options = TakeDevOptions(arguments);
    arguments.Finish();
    // Set after the options are read, so this command has a window whatever they say.
    options.headless = false;
    engine::QuitOnSignals();
    DevSession session(options);
    return session.Run([&] {
        StartGame();
        tools::cheat_panel::CustomDevContent::OpenWhenGameStarts(true);
        session.Loop().Run();
        return true;
    });
}

int CheckContent(CommandLine& arguments) {
    engine::EngineOptions options = TakeDevOptions(arguments);
    // Without a folder, the content folders that TakeDevOptions set up stay as they are. With one,
    // it replaces the whole list, so only that folder is given to the session.
    if (const auto folder = arguments.TakeOperand()) {
        if (!std::filesystem::is_directory(*folder)) {
            throw UsageError(fmt::format("\"{}\" is not a folder", *folder));
        }
        options.contentFolders = {std::filesystem::absolute(*folder)};
    }
    arguments.Finish();

    // The temporary session lives until the end of the full expression, so it outlasts the whole
    // Run call.
    return DevSession(options).Run([] {
        const std::vector<std::string> faults = tools::CheckContent();
        for (const std::string& fault : faults) {
            fmt::print("{}\n", fault);
        }
        // The total is printed even when it is zero, so a finished check can be told from one that
        // broke off.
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
    // Decided on the prototype, because the parent must be known before the copy is made. A
    // template with a RectTransform but no Canvas is a piece and goes onto a preview stage; one
    // with neither is instantiated without a parent.
    const bool isScreen = prototype.GetComponent<engine::Canvas>();
    const bool isPiece = !isScreen && prototype.GetComponent<engine::RectTransform>();
    engine::SceneObject& copy =
        subject.Instantiate(isPiece ? &engine::Template<>("ui/kit/preview_stage").Instantiate() : nullptr);
    // Shows the copy even if its template is kept inactive.
    copy.SetActive(true);
    auto* animator = copy.GetComponent<engine::Animator>();
    // Only a screen with an animator has a showing animation to wait for: it gets 24 steps,
    // anything else 2.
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
    // A file is previewed by making its own folder a content folder and its stem the template's
    // name: "art/box.json" becomes "box" in "art". The game's content is listed too, so that
    // templates the file refers to can be found there. The folder must be taken before `name` is
    // cut down to the stem.
    if (name.extension() == ".json") {
        options.contentFolders = {std::filesystem::absolute(name).parent_path(),
                                  engine::GameFilesFolder() / "content"};
        name = name.stem();
    }
    const std::string png = arguments.RequireOperand("OUT.png");
    arguments.Finish();

    DevSession session(options);
    return session.Run([&] {
        // value_or evaluates its argument even when --steps was given, and that call is what puts
        // the template on stage. Skipping it when the steps are known would leave the picture
        // without its subject.
        const std::int64_t steps = askedSteps.value_or(StageForPreview(engine::Template<>(name.string())));
        // The bound is the loop's own step count, not the number of turns made here. A request to
        // quit ends the wait early, and the picture is still taken.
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
    // These steps come after the last crater, on top of those between craters: 10 craters with the
    // default take 10 * 4 + 60 = 100 steps.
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
        // The stage is built inside the session and destroyed before it, since it is local to the
        // lambda.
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

// Without a file the configuration keeps its defaults. A file that cannot be read or parsed
// becomes a UsageError, so it is reported like any other wrong argument.
tools::emulator::BattleEmulatorConfig ReadEmulatorConfig(const std::optional<std::string>& file) {
    if (!file) {
        return {};
    }
    const std::optional<std::string> text = engine::ReadFile(*file);
    if (!text) {
        throw UsageError(fmt::format("\"{}\" cannot be read", *file));
    }
    try {
        return engine::FromJsonText<tools::emulator::BattleEmulatorConfig>(*text, *file,
                                                                           engine::Strictness::Strict);
    } catch (const std::exception& error) {
        throw UsageError(error.what());
    }
}

// The name of the state where a battle stands still: the turn's, or else the application's.
std::string CurrentStateName(const game::services::FlowSequencer& flow) {
    // Any link from the application's flow to the turn's state may be missing. With the
    // application in state X, no current level gives "X", and a level without a turn flow or turn
    // state gives "X / none". The stall check in Emulate compares these names, so a change in
    // either half counts as progress.
    std::string name = flow.CurrentState() ? flow.CurrentState()->StateAlias() : "none";
    if (const auto levelManager = game::services::CachedServices::LevelManager()) {
        if (game::level::BaseLevel* level = levelManager->CurrentLevel()) {
            const game::services::FlowSequencer* turnFlow = level->TurnFlow();
            const game::services::SequencerState* turn = turnFlow ? turnFlow->CurrentState() : nullptr;
            name += fmt::format(" / {}", turn ? turn->StateAlias() : "none");
        }
    }
    return name;
}

// The game's boot scene with the emulator's flow in place of the game's.
void StartEmulator() {
    game::flow::AppInfo().version = Version();
    engine::Scenes().MarkToSurvive(engine::Template<>("tools/emulator_boot").Instantiate());
}

// Runs battles between computer players until the emulator asks to quit, an error goes unhandled
// or the battle stalls, then prints the path of the log.
int Emulate(CommandLine& arguments) {
    // A battle whose states do not change for this long has stopped advancing.
    constexpr double StallGameSeconds = 600;
    const engine::EngineOptions options = TakeDevOptions(arguments);
    const std::optional<std::int64_t> battles = arguments.TakeInteger("--battles", 1, 1'000'000);
    const std::optional<std::string> file = arguments.TakeOperand();
    arguments.Finish();
    tools::emulator::BattleEmulatorConfig config = ReadEmulatorConfig(file);
    // The command line overrides the file's count. Validation comes afterwards, so it judges the
    // values that will really be used.
    if (battles) {
        config.battlesCount = static_cast<int>(*battles);
    }
    try {
        config.Validate();
    } catch (const std::invalid_argument& error) {
        throw UsageError(error.what());
    }

    DevSession session(options);
    session.KeepDataFolder();
    return session.Run([&] {
        // The configuration travels through this global object, which must be filled before
        // StartEmulator. The manager is read back from the same object after the loop.
        engine::Global<tools::emulator::EmulatorCommand>().config = config;
        // Headless and untouched, the interface's layout would change nothing that anybody sees.
        engine::Global<engine::CanvasList>().SetLayoutEveryStep(false);
        StartEmulator();
        std::string lastState;
        double lastChange = 0;
        while (!engine::Engine::Current().IsQuitRequested()) {
            session.Loop().Advance();
            // An unhandled error ends the run as a failure straight away, without printing a log
            // path.
            if (!engine::Engine::Current().UnhandledErrors().empty()) {
                return false;
            }
            const auto* flow = game::flow::AppFlow();
            const std::string state = flow ? CurrentStateName(*flow) : "none";
            // `lastState` starts empty and no state name is, so the first turn sets the clock.
            // From then on only a new name resets it: a state entered at 100 s may last until 700
            // s. Game time is measured, so a slow machine does not look like a stall.
            if (state != lastState) {
                lastState = state;
                lastChange = engine::Time().GameSeconds();
            } else if (engine::Time().GameSeconds() - lastChange > StallGameSeconds) {
                throw std::runtime_error(fmt::format("The battle stopped advancing in {}", state));
            }
        }
        const auto& manager = engine::Global<tools::emulator::EmulatorCommand>().lastManager;
        // A quit that comes before the emulator has made its manager lands here, and there is no
        // log to name.
        if (!manager) {
            throw std::runtime_error("The emulator never started");
        }
        fmt::print("{}\n", manager->Logger().Path().string());
        return true;
    });
}

// A new save's first battles as a player of a given skill meets them, a line a battle.
int FirstHour(CommandLine& arguments) {
    const engine::EngineOptions options = TakeDevOptions(arguments);
    tools::probe::FirstHourPlayer player;
    // The player's own defaults serve as fallbacks, so an option left out changes nothing and the
    // defaults are written in one place.
    player.battles = static_cast<int>(arguments.TakeInteger("--battles", 2, 1000).value_or(player.battles));
    player.aiDifficulty =
        static_cast<int>(arguments.TakeInteger("--aim", 1, 15).value_or(player.aiDifficulty));
    if (const auto spread = arguments.TakeValue("--spread")) {
        const std::optional<double> share = engine::ParseDouble(*spread);
        // Text that is no number is refused first, before the value is looked at. Both 0 and 1 are
        // accepted.
        if (!share || *share < 0 || *share > 1) {
            throw UsageError(fmt::format("--spread needs a share from 0 to 1, not \"{}\"", *spread));
        }
        player.aimSpread = static_cast<float>(*share);
    }
    // Handled without a fallback, unlike the battles and the aim: when the option is missing, the
    // field is not touched.
    if (const auto before = arguments.TakeInteger("--upgrade-before", 3, 1000)) {
        player.upgradeBefore = static_cast<int>(*before);
    }
    if (const auto weapon = arguments.TakeValue("--upgrade")) {
        player.upgradeWeaponId = *weapon;
    }
    // The flag is the negative of the field: the ship is switched unless --keep-ship is given.
    player.switchShip = !arguments.TakeFlag("--keep-ship");
    arguments.Finish();

    DevSession session(options);
    return session.Run([&] {
        StartGame();
        tools::probe::PlayFirstHour(session.Loop(), player, std::cout);
        return true;
    });
}

// An entry holds the name, the arguments for the usage text, a description and the function.
// Nothing ties the texts to the functions, so an option added to a function must be added here by
// hand.
constexpr Command AllCommands[] = {
    {"script", "FILE|- [--panel] [--legacy-menu]",
     "play the real game from a script (docs/scripts.md), with the cheat panel or the legacy menu if asked",
     Script},
    {"panel", "", "the game in its window, with the cheat panel, which F1 opens", Panel},
    {"check-content", "[DIR]", "load and cross-check everything under content/", CheckContent},
    {"preview", "TEMPLATE|FILE.json OUT.png [--steps N]", "draw one template", Preview},
    {"emulate", "[CONFIG.json] [--battles N]", "computer against computer; prints the log's path last",
     Emulate},
    {"first-hour",
     "[--battles N] [--aim D | --spread SHARE] [--upgrade-before N [--upgrade WEAPON]] [--keep-ship]",
     "a new save's first battles, the player's side aimed by the computer at difficulty D, or with its "
     "strength off by up to SHARE; a line a battle",
     FirstHour},
    {"battlefield", "ID OUT.png [--craters N] [--steps N] [--type LEVEL_TYPE]",
     "draw a battlefield of the catalogue, after N random craters", Battlefield},
};

}  // namespace

std::span<const Command> Commands() {
    // The span points into a constant array that lasts as long as the program, so callers may keep
    // it.
    return AllCommands;
}

}  // namespace app
