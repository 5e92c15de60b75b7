#pragma once

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace engine {

class Window;

// The game cannot go on. The message is written for the player.
class FatalError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

// Ends the run after this step: the program says why, in a window and on standard error, and fails.
// This is how a start-up that cannot go on reports it.
void AbortRun(std::string reason);

// From now on SIGTERM, SIGINT and SIGHUP ask the main loop for an orderly quit.
void QuitOnSignals();
bool WasSignalled();

// A load, such as a battle's, runs from BeginLoading to EndLoading over any number of steps. Those steps
// are timed apart from the others, and each load is timed whole, so that the figures of a run tell the
// cost of loading from the cost of play. A begin while loading, or an end while not, changes nothing.
void BeginLoading();
void EndLoading();

// Turns the real time between pictures into whole steps.
class StepPacer {
public:
    static constexpr int MaxStepsPerPicture = 5;

    explicit StepPacer(double stepSeconds) : stepSeconds(stepSeconds) {}

    // What a slow machine cannot catch up is dropped.
    int StepsFor(double elapsedSeconds);

private:
    double stepSeconds;
    double stepsBehind = 0;
};

// Steps the engine at the right pace. With a window open that is real time, with pictures and the window's
// events in between. Without one it is as fast as possible, except while a web request is in flight.
class MainLoop {
public:
    MainLoop();

    // Runs exactly one step, after any drawing and waiting that is due. Throws FatalError after AbortRun.
    void Advance();
    // Advances until a quit is requested.
    void Run();

    std::int64_t StepCount() const { return stepCount; }
    // Main-thread CPU time of the costliest step outside loads, and of the costliest within one.
    double WorstStepSeconds() const { return worstStepSeconds; }
    double WorstLoadingStepSeconds() const { return worstLoadingStepSeconds; }
    // How many loads have ended, and the real time of the longest of them.
    int LoadCount() const;
    double LongestLoadSeconds() const;

private:
    using SteadyClock = std::chrono::steady_clock;

    void ShowPicturesUntilAStepIsDue(Window& window);

    StepPacer pacer;
    int stepsDue = 1;
    int stepsSincePicture = 0;
    SteadyClock::time_point lastPicture = SteadyClock::now();  // When the window's events were last taken.
    SteadyClock::time_point lastPictureBegun = SteadyClock::now();
    SteadyClock::time_point lastStep = SteadyClock::now();
    std::int64_t stepCount = 0;
    double worstStepSeconds = 0;
    double worstLoadingStepSeconds = 0;
};

}  // namespace engine
