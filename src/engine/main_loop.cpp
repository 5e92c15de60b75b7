#include "engine/main_loop.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <ctime>
#include <optional>
#include <thread>
#include <utility>

#include "engine/core/clock.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/net/web_request.h"
#include "engine/render/graphics.h"

namespace engine {
namespace {

using Seconds = std::chrono::duration<double>;

// A picture gets exactly one step while the world is within this many steps of real time. Without the slack,
// a display whose rate is the step's would flicker between no step and two.
constexpr double Slack = 0.75;
// How often a load looks whether a step is due while the rasteriser draws the last picture.
constexpr std::chrono::milliseconds LoadPoll{1};

volatile std::sig_atomic_t wasSignalled = 0;

struct AbortRequest {
    std::optional<std::string> reason;
};

struct Loading {
    using SteadyClock = std::chrono::steady_clock;

    std::optional<SteadyClock::time_point> began;
    bool touchedThisStep = false;  // A load began or ended during the step under way.
    int count = 0;
    double longestSeconds = 0;
};

// The CPU time of the calling thread: what a step costs, whatever else the machine is doing.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

Window* OpenWindow() {
    Graphics* graphics = FindGlobal<Graphics>();
    return graphics ? graphics->GetWindow() : nullptr;
}

}  // namespace

void AbortRun(std::string reason) {
    std::optional<std::string>& kept = Global<AbortRequest>().reason;
    if (!kept) {
        kept = std::move(reason);
    }
}

void QuitOnSignals() {
    struct sigaction action = {};
    action.sa_handler = [](int) { wasSignalled = 1; };
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
    // A closed pipe or an over-long file is an error for whoever writes, not the end of the game.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

bool WasSignalled() {
    return wasSignalled;
}

void BeginLoading() {
    Loading& loading = Global<Loading>();
    if (!loading.began) {
        loading.began = Loading::SteadyClock::now();
        loading.touchedThisStep = true;
        if (Graphics* graphics = FindGlobal<Graphics>()) {
            graphics->SetLoading(true);
        }
    }
}

void EndLoading() {
    Loading& loading = Global<Loading>();
    if (loading.began) {
        const Seconds took = Loading::SteadyClock::now() - *std::exchange(loading.began, std::nullopt);
        loading.longestSeconds = std::max(loading.longestSeconds, took.count());
        ++loading.count;
        loading.touchedThisStep = true;
        if (Graphics* graphics = FindGlobal<Graphics>()) {
            graphics->SetLoading(false);
        }
    }
}

int StepPacer::StepsFor(double elapsedSeconds) {
    stepsBehind += elapsedSeconds / stepSeconds;
    const int steps =
        std::abs(stepsBehind - 1) < Slack ? 1 : std::max(0, static_cast<int>(std::lround(stepsBehind)));
    stepsBehind -= steps;
    return std::min(steps, MaxStepsPerPicture);
}

MainLoop::MainLoop() : pacer(Engine::Current().Options().stepSeconds) {}

void MainLoop::Advance() {
    Engine& engine = Engine::Current();
    if (Window* window = OpenWindow()) {
        ShowPicturesUntilAStepIsDue(*window);
    } else if (IsAnyWebRequestInFlight()) {
        std::this_thread::sleep_until(lastStep + Seconds(engine.Options().stepSeconds));
    }

    lastStep = SteadyClock::now();
    Loading& loading = Global<Loading>();
    loading.touchedThisStep = false;
    const bool beganLoading = loading.began.has_value();
    const double stepStart = ThreadCpuSeconds();
    engine.Step();
    ++stepCount;
    double& worst = beganLoading || loading.touchedThisStep ? worstLoadingStepSeconds : worstStepSeconds;
    // The thread's CPU clock costs a call into the kernel, a few percent of a headless battle if read twice a
    // step. A step's CPU time is never more than its wall time, so only a step that took longer than the
    // worst so far can be the new worst, and only then is it read again.
    if (Seconds(SteadyClock::now() - lastStep).count() > worst) {
        worst = std::max(worst, ThreadCpuSeconds() - stepStart);
    }

    if (const std::optional<std::string>& reason = Global<AbortRequest>().reason) {
        throw FatalError(*reason);
    }
    if (wasSignalled) {
        engine.RequestQuit();
    }
}

int MainLoop::LoadCount() const {
    return Global<Loading>().count;
}

double MainLoop::LongestLoadSeconds() const {
    return Global<Loading>().longestSeconds;
}

void MainLoop::Run() {
    while (!Engine::Current().IsQuitRequested()) {
        Advance();
    }
}

void MainLoop::ShowPicturesUntilAStepIsDue(Window& window) {
    Graphics& graphics = Global<Graphics>();
    while (stepsDue == 0) {
        if (window.IsMinimised()) {
            graphics.Show();
        } else if (Global<Loading>().began && stepsSincePicture < StepPacer::MaxStepsPerPicture &&
                   graphics.IsDrawingPicture()) {
            // A load's waits are counted in steps, which showing the last picture would hold back until the
            // rasteriser is done with it: while one runs, the steps that come due go first, and the next
            // picture is begun once the last is drawn.
            std::this_thread::sleep_for(LoadPoll);
        } else {
            // A display that does not wait for its refresh would be shown pictures as fast as they can be
            // drawn, a whole core for nothing: no picture is begun sooner than nine tenths of a frame at the
            // target rate after the last was begun, which never delays one that waits for the refresh.
            if (const int rate = Time().TargetFrameRate(); rate > 0) {
                std::this_thread::sleep_until(lastPictureBegun + Seconds(0.9 / rate));
            }
            lastPictureBegun = SteadyClock::now();
            // Shows, on its way, the picture drawn before the last steps, which the rasteriser has been
            // drawing meanwhile.
            graphics.Present();
            stepsSincePicture = 0;
        }
        for (const WindowEvent& event : window.PollEvents()) {
            Global<Input>().Feed(event);
        }
        if (wasSignalled || Engine::Current().IsQuitRequested()) {
            return;
        }
        // The world stands still while the window is minimised.
        const SteadyClock::time_point now = SteadyClock::now();
        const Seconds elapsed = now - std::exchange(lastPicture, now);
        stepsDue = window.IsMinimised() ? 0 : pacer.StepsFor(elapsed.count());
    }
    --stepsDue;
    ++stepsSincePicture;
}

}  // namespace engine
