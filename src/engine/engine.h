#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/global.h"
#include "engine/core/log.h"
#include "engine/core/owner.h"

namespace engine {

class Clock;

struct EngineOptions {
    // Searched in order. Empty means "content" beside the program.
    std::vector<std::filesystem::path> contentFolders;
    // What the pipeline made of the content. Empty means "assets" beside the program.
    std::filesystem::path bakedFolder;
    // Saves, caches and logs.
    std::filesystem::path dataFolder;
    // Without one, every run differs.
    std::optional<std::uint64_t> seed;
    // No window and no sound device; the wall clock advances with the steps.
    bool headless = true;
    bool log = false;
    int screenWidth = 1280;  // Pixels, at the start.
    int screenHeight = 720;
    double stepSeconds = 1.0 / 60;  // Of real time.
};

// The stages of one step, in order.
enum class Phase {
    Input,
    Network,
    FixedUpdate,  // This and Physics run once for each fixed step of game time gathered.
    Physics,      // Skipped at time scale 0.
    Update,
    Animation,
    Tweens,
    Tasks,
    LateUpdate,
    Particles,
    Cameras,
    Layout,
    Audio,
    EndOfFrame,
    Destruction,
    Commit,
};

// One run of the game: the clock, the step, and everything that would otherwise be process-wide (see Global).
// One engine exists at a time, and all of that dies with it.
class Engine final : public Owner {
public:
    // The player's attention. Components hear these through their own callbacks, first.
    Event<bool> OnFocusChanged;
    Event<bool> OnPauseChanged;
    Event<> OnQuitting;
    // Every line given to the log, written or not.
    Event<LogLevel, std::string_view> OnLog;

    explicit Engine(EngineOptions options = {});
    Engine(const Engine&) = delete;
    ~Engine() override;

    static Engine& Current();
    static bool Exists();

    const EngineOptions& Options() const { return options; }
    // Errors are written whatever this says.
    void SetLogEnabled(bool value) { options.log = value; }
    // The seed in use, given or drawn.
    std::uint64_t Seed() const { return seed; }

    void Step();
    // The engine's systems subscribe here when they are first used. What a handler throws is reported.
    Event<>& On(Phase phase) { return phases[static_cast<std::size_t>(phase)]; }

    void SetFocused(bool value);
    // Paused is the application's background: a minimised window.
    void SetPaused(bool value);
    bool IsPaused() const { return paused; }
    // Asks the main loop to end after this step.
    void RequestQuit() { quitRequested = true; }
    bool IsQuitRequested() const { return quitRequested; }
    // Tells everyone, once, that the application is ending. The main loop calls it before destroying the
    // engine.
    void NotifyQuit();

    // The exceptions that nobody handled, oldest first, as "source: message". Only the first hundred are
    // kept.
    const std::vector<std::string>& UnhandledErrors() const { return unhandledErrors; }
    std::vector<std::string> TakeUnhandledErrors();
    void RecordUnhandled(std::string report);

private:
    friend void* detail::CreateGlobal(void*& slot, void* (*create)(), void (*destroy)(void*));

    struct GlobalEntry {
        void** slot;
        void (*destroy)(void*);
    };

    void Run(Phase phase);
    void DestroyGlobals();

    EngineOptions options;
    std::uint64_t seed = 0;
    std::array<Event<>, static_cast<std::size_t>(Phase::Commit) + 1> phases;
    std::vector<GlobalEntry> globals;  // In the order their constructors finished.
    std::vector<std::string> unhandledErrors;
    bool focused = true;
    bool paused = false;
    bool quitRequested = false;
    bool quitNotified = false;
};

// The folder that holds the running program.
std::filesystem::path ProgramFolder();

// The folder that holds `content` and `assets`: the program's own in a build tree, or the shared data folder
// that `cmake --install` puts beside the installed program's folder.
std::filesystem::path GameFilesFolder();

}  // namespace engine
