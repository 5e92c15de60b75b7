/*
 * Starts the player's game and, when the start fails, may try once more from the spare copy of the
 * save. Play reads the options, then makes a new Session for each attempt and runs its loop. What
 * escapes from it reaches main, which turns it into a message and an exit code, with an error
 * window for failures other than usage errors.
 */
#include <fmt/format.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/session.h"
#include "engine/core/log.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/preference_store.h"

namespace {

constexpr std::string_view Usage =
    "usage: ferrowind [--data-dir DIR] [--size WxH] [--fullscreen] [--log] [--help] [--version]\n";
constexpr std::string_view Help = R"(
Turn-based artillery duels at sea. The mouse is your finger, Escape is Back and F11 is full screen.

  --data-dir DIR  keep the saved game here instead of in ~/.local/share/ferrowind
  --size WxH      the window's size in pixels (1280x720)
  --fullscreen    start in full screen
  --log           write the game's log to standard error
)";

int Play(app::CommandLine arguments) {
    engine::EngineOptions options = arguments.TakeEngineOptions();
    const bool isFullscreen = arguments.TakeFlag("--fullscreen");
    const bool wantsHelp = arguments.TakeFlag("--help");
    const bool wantsVersion = arguments.TakeFlag("--version");
    // Help and version are taken above but answered below, so that Finish is left with just the
    // arguments that no call has taken.
    arguments.Finish();
    if (wantsHelp) {
        fmt::print("{}{}", Usage, Help);
        return EXIT_SUCCESS;
    }
    if (wantsVersion) {
        fmt::print("ferrowind {}\n", app::Version());
        return EXIT_SUCCESS;
    }

    options.headless = false;
    if (options.dataFolder.empty()) {
        options.dataFolder = engine::DefaultDataFolder("ferrowind");
    }
    engine::QuitOnSignals();
    std::optional<std::filesystem::path> setAside;
    // Two turns at most: the second has isSpareWanted set, and a failure there fills the pointer
    // below, which ends the loop by rethrowing.
    for (bool isSpareWanted = false;; isSpareWanted = true) {
        // Declared outside the block, so that the exception outlives the session. Leaving the
        // block ends the session and closes its store before the next attempt opens the same
        // folder or the save is put back.
        std::exception_ptr failure;
        {
            app::Session session(options, isFullscreen, isSpareWanted);
            try {
                app::StartGame();
                session.Loop().Run();
                return session.End() ? EXIT_SUCCESS : EXIT_FAILURE;
            } catch (const std::exception& error) {
                // A start that fails tries the last save that started well, before it gives up.
                if (!engine::Preferences().IsStartConfirmed()) {
                    setAside = engine::Preferences().SetAside();
                }
                if (isSpareWanted || !engine::Preferences().CanFallBackToSpare()) {
                    failure = std::current_exception();
                } else {
                    engine::LogError(
                        fmt::format("The game cannot start, so it tries the spare copy: {}", error.what()));
                }
            }
        }
        if (failure) {
            // A start that failed from the spare too says that the save was not to blame: it is kept.
            if (setAside) {
                engine::PreferenceStore::PutBackSetAside(*setAside, options.dataFolder);
            }
            std::rethrow_exception(failure);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Play(app::CommandLine({argv + 1, argv + argc}));
    } catch (const app::UsageError& error) {
        fmt::print(stderr, "ferrowind: {}\n{}", error.what(), Usage);
        return app::UsageExitCode;
    } catch (const std::exception& error) {
        app::ReportFatal(error.what(), true);
        return EXIT_FAILURE;
    }
}
