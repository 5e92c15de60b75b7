/*
 * Owns the life of the single running engine: start-up, the order of work within a frame, focus,
 * pause and quit notices, and the teardown of globals. The constructor publishes itself through
 * `current`, which Engine::Current and CreateGlobal rely on. Step then drives one frame,
 * alternating scene passes with phase events. The destructor empties the scene before it destroys
 * the globals.
 */
#include "engine/engine.h"

#include <random>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/describe.h"
#include "engine/core/task.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

constexpr std::size_t MaxKeptErrors = 100;

Engine* current = nullptr;

// Where the wall clock of a seeded run starts: noon on a Monday.
DateTime SeededStart() {
    return DateTime(2026, 1, 5, 12, 0, 0, DateTimeKind::Utc);
}

}  // namespace

Engine::Engine(EngineOptions engineOptions) : options(std::move(engineOptions)) {
    // Throwing here leaves `current` pointing at the engine that already exists.
    if (current) {
        throw std::logic_error("Only one engine can exist at a time.");
    }
    if (options.contentFolders.empty()) {
        options.contentFolders = {GameFilesFolder() / "content"};
    }
    if (options.bakedFolder.empty()) {
        options.bakedFolder = GameFilesFolder() / "assets";
    }
    seed = options.seed ? *options.seed : std::random_device()();
    // Has to come before the first global is made, because CreateGlobal asks Engine::Current for
    // the list to record it in.
    current = this;

    // Made first, so that they outlive every other global.
    Types();
    Clock& clock = Time();
    GetScene();

    if (options.seed) {
        clock.SetWallClock(SeededStart());
    } else if (options.headless) {
        clock.SetWallClock(clock.UtcNow());
    }
}

Engine::~Engine() {
    detail::DiscardWaitingTasks();
    GetScene().DestroyEverything();
    // The second call drops tasks left waiting by the scene's own destruction.
    detail::DiscardWaitingTasks();
    // `current` is still set at this point, since a destructor that makes a global anew needs a
    // running engine.
    DestroyGlobals();
    current = nullptr;
}

Engine& Engine::Current() {
    if (!current) {
        throw std::logic_error("No engine is running.");
    }
    return *current;
}

bool Engine::Exists() {
    return current != nullptr;
}

void Engine::Step() {
    Scene& scene = GetScene();
    const bool stopped = Time().Scale() == 0;
    const int fixedSteps = Time().Advance(options.stepSeconds);

    Run(Phase::Input);
    Run(Phase::Network);
    // With the time scale at 0 the fixed pass still runs once a frame, but physics does not.
    // Otherwise both run as many times as the clock asks.
    for (int i = 0; i < (stopped ? 1 : fixedSteps); ++i) {
        scene.RunPass(Component::FixedPass);
        Run(Phase::FixedUpdate);
        if (!stopped) {
            Run(Phase::Physics);
        }
    }
    scene.RunPass(Component::UpdatePass);
    for (const Phase phase : {Phase::Update, Phase::Animation, Phase::Tweens, Phase::Tasks}) {
        Run(phase);
    }
    scene.RunPass(Component::LatePass);
    for (const Phase phase :
         {Phase::LateUpdate, Phase::Particles, Phase::Cameras, Phase::Layout, Phase::Audio}) {
        Run(phase);
    }
    scene.RunPass(Component::EndPass);
    Run(Phase::EndOfFrame);
    // Destruction waits until the passes and EndOfFrame are over.
    scene.CarryOutDestruction();
    Run(Phase::Destruction);
    Run(Phase::Commit);
}

void Engine::SetFocused(bool value) {
    // The new value is stored before anyone is told, so handlers already see it, and setting the
    // same value again notifies nobody.
    if (std::exchange(focused, value) != value) {
        GetScene().NotifyFocus(value);
        Guarded(this, [&] { OnFocusChanged.Raise(value); });
    }
}

void Engine::SetPaused(bool value) {
    if (std::exchange(paused, value) != value) {
        GetScene().NotifyPause(value);
        Guarded(this, [&] { OnPauseChanged.Raise(value); });
    }
}

void Engine::NotifyQuit() {
    // The flag is raised first, so a handler that calls this again does not start a second round.
    if (!std::exchange(quitNotified, true)) {
        GetScene().NotifyQuit();
        Guarded(this, [&] { OnQuitting.Raise(); });
    }
}

std::vector<std::string> Engine::TakeUnhandledErrors() {
    return std::exchange(unhandledErrors, {});
}

void Engine::RecordUnhandled(std::string report) {
    // The earliest reports are kept and later ones dropped until TakeUnhandledErrors empties the
    // list.
    if (unhandledErrors.size() < MaxKeptErrors) {
        unhandledErrors.push_back(std::move(report));
    }
}

void Engine::Run(Phase phase) {
    Guarded(this, [&] { On(phase).Raise(); });
}

// A destructor may use a global that is already gone and so make it anew; that one is destroyed in its turn.
void Engine::DestroyGlobals() {
    while (!globals.empty()) {
        // Newest first. The entry is copied and removed, and its slot cleared, before the
        // destructor runs, because that destructor may add to the same list.
        const GlobalEntry entry = globals.back();
        globals.pop_back();
        entry.destroy(std::exchange(*entry.slot, nullptr));
    }
}

void* detail::CreateGlobal(void*& slot, void* (*create)(), void (*destroy)(void*)) {
    Engine& engine = Engine::Current();
    // A global that asks for another while being created is recorded after it, and is therefore
    // destroyed before it.
    slot = create();
    engine.globals.push_back({&slot, destroy});
    return slot;
}

std::filesystem::path ProgramFolder() {
    // The link leads to the running executable, so the result does not depend on the working
    // directory.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::filesystem::path GameFilesFolder() {
    const std::filesystem::path program = ProgramFolder();
    std::error_code absent;
    // The overload with an error code returns false for a missing folder instead of throwing.
    if (std::filesystem::is_directory(program / "content", absent)) {
        return program;
    }
    // Relative to the program's folder, as the install rules lay it out ("../share/ferrowind").
    return (program / FERROWIND_INSTALLED_FILES).lexically_normal();
}

}  // namespace engine
