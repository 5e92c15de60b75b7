/*
 * Gives a developer command its session, runs the command's work in it and turns the outcome into
 * an exit code. The constructor settles the data folder, creates the session, adds the tools'
 * types and, for a seeded run, moves the wall clock to where the last such run ended. Run then
 * calls the work, ends the session, saves the clock and prints figures to standard error. The
 * clock helpers ask the current engine for its data folder, so they need a live session.
 */
#include "app/dev/dev_session.h"

#include <fmt/format.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>

#include "app/command_line.h"
#include "dormant/dormant_types.h"
#include "engine/assets/content.h"
#include "engine/core/clock.h"
#include "engine/core/describe.h"
#include "engine/core/global.h"
#include "engine/render/graphics.h"
#include "tools/cheat_panel/cheat_panel_types.h"
#include "tools/dev_menu/dev_menu_types.h"
#include "tools/emulator/emulator_flow.h"
#include "tools/install_tracking/test_install_tracking.h"
#include "tools/legacy_menu/dev_menu.h"
#include "tools/notifications/demo_notification_controller.h"
#include "tools/ua_color_scheme_editor/ua_color_schemes.h"

namespace app {
namespace {

// Seeded runs on one data folder share one timeline, so that timers saved by one make sense to the next.
std::filesystem::path WallClockFile() {
    return engine::Engine::Current().Options().dataFolder / "seeded_clock.txt";
}

void ResumeWallClock() {
    const std::string lastEnd = engine::ReadFile(WallClockFile()).value_or("");
    // A missing file, or a text that does not parse, leaves the clock as the engine set it.
    if (const auto time = engine::DateTime::ParseIso8601(lastEnd)) {
        engine::Time().SetWallClock(*time);
    }
}

void RememberWallClock() {
    // Only over a regular file: opening a pipe that nobody reads would wait for ever.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(WallClockFile(), error);
    const bool isWritable = !std::filesystem::exists(status) || std::filesystem::is_regular_file(status);
    // The flush sends the buffered text out before the stream is tested, so a full disk is noticed
    // here and not lost in the destructor.
    if (!isWritable ||
        !(std::ofstream(WallClockFile()) << engine::Time().UtcNow().ToIso8601() << std::flush)) {
        engine::LogError(fmt::format("{} cannot be written", WallClockFile().string()));
    }
}

}  // namespace

engine::EngineOptions TakeDevOptions(CommandLine& arguments) {
    engine::EngineOptions options = arguments.TakeEngineOptions();
    options.seed = arguments.TakeInteger("--seed", 0, std::numeric_limits<std::int64_t>::max());
    options.headless = !arguments.TakeFlag("--window");
    return options;
}

void RegisterToolTypes() {
    dormant::RegisterDormantTypes(engine::Types());
    tools::emulator::RegisterEmulatorTypes(engine::Types());
    tools::dev_menu::RegisterDevMenuTypes(engine::Types());
    tools::cheat_panel::RegisterCheatPanelTypes(engine::Types());
    tools::ua_color_scheme_editor::RegisterUaColorSchemeTypes(engine::Types());
    tools::legacy_menu::RegisterLegacyMenuTypes(engine::Types());
    tools::install_tracking::RegisterInstallTrackingTypes(engine::Types());
    tools::notifications::RegisterNotificationTypes(engine::Types());
}

DevSession::DevSession(engine::EngineOptions options) {
    if (options.dataFolder.empty()) {
        // The folder is declared before the session and so destroyed after it: the save made at
        // the end still finds its place.
        options.dataFolder = temporaryData.emplace().Path();
    }
    session.emplace(options);
    RegisterToolTypes();
    if (options.seed) {
        ResumeWallClock();
    }
}

void DevSession::KeepDataFolder() {
    if (temporaryData) {
        temporaryData->Keep();
    }
}

int DevSession::Run(const engine::Function<bool()>& work) {
    engine::Engine& engine = engine::Engine::Current();
    bool succeeded = false;
    try {
        succeeded = work();
    } catch (const std::exception& error) {
        ReportFatal(error.what(), false);
    }

    // End stands on the left because && skips its right side once the left is false: a failed
    // command must still save.
    succeeded = session->End() && succeeded;
    if (engine.Options().seed) {
        RememberWallClock();
    }
    // Checked after End, so that errors raised while the game quits count as well.
    if (!engine.UnhandledErrors().empty()) {
        ReportFatal(fmt::format("An exception went unhandled: {}", engine.UnhandledErrors().front()), false);
        succeeded = false;
    }
    if (engine::WasSignalled()) {
        ReportFatal("The run was interrupted.", false);
        succeeded = false;
    }
    // A failure under a seed that nobody chose can be repeated only if the seed is told. A run
    // that took no step has nothing to replay.
    if (!succeeded && !engine.Options().seed && Loop().StepCount() > 0) {
        fmt::print(stderr, "The seed was {}.\n", engine.Seed());
    }

    // Standard output may be buffered while standard error is not: without this the command's own
    // output could land after the figures.
    std::fflush(stdout);
    fmt::print(
        stderr,
        "steps={} game_s={:.2f} cpu_s={:.2f} worst_step_ms={:.2f} worst_loading_step_ms={:.2f} loads={} "
        "longest_load_ms={:.2f}\n",
        Loop().StepCount(), engine::Time().GameSeconds(), static_cast<double>(std::clock()) / CLOCKS_PER_SEC,
        Loop().WorstStepSeconds() * 1000, Loop().WorstLoadingStepSeconds() * 1000, Loop().LoadCount(),
        Loop().LongestLoadSeconds() * 1000);
    if (const engine::Graphics* graphics = engine::FindGlobal<engine::Graphics>();
        graphics && graphics->Totals().pictures > 0) {
        const engine::DrawingTotals& totals = graphics->Totals();
        // The first picture is reported apart and left out of the average. With 5 pictures, 0.5 s
        // in all and 0.1 s for the first, picture_ms is 400 / 4 = 100. A lone picture gives 0
        // instead of a division by zero.
        const int later = totals.pictures - 1;
        fmt::print(stderr,
                   "pictures={} first_picture_ms={:.2f} picture_ms={:.2f} draw_calls={} triangles={} "
                   "texture_mib={:.1f}\n",
                   totals.pictures, totals.firstCpuSeconds * 1000,
                   later > 0 ? (totals.cpuSeconds - totals.firstCpuSeconds) * 1000 / later : 0.0,
                   graphics->LastPicture().drawCalls, graphics->LastPicture().triangles,
                   double(graphics->LastPicture().textureBytes) / (1 << 20));
    }
    return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace app
