#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/date_time.h"

namespace engine {

// The only source of time. Game and real time count steps, so they stand still within one; durations are
// in seconds.
class Clock {
public:
    static constexpr float FixedDelta = 1.0f / 60;

    // The length of this step in game time, and in real time.
    float Delta() const { return delta; }
    float RealDelta() const { return realDelta; }
    // Since the engine started.
    double GameSeconds() const { return gameSeconds; }
    double RealSeconds() const { return realSeconds; }
    std::int64_t Frame() const { return frame; }

    float Scale() const { return scale; }
    // Takes effect with the next step.
    void SetScale(float value);
    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int value) { targetFrameRate = value; }

    DateTime UtcNow() const;
    DateTime Now() const;
    // How far local time is ahead of universal time.
    TimeSpan UtcOffset() const;
    // From here on the wall clock advances with the steps instead of following the system's.
    void SetWallClock(DateTime utc);
    void AdvanceWallClock(TimeSpan span);

private:
    friend class Engine;

    // Returns the number of fixed updates that the step owes.
    int Advance(double stepSeconds);

    float delta = 0;
    float realDelta = 0;
    double gameSeconds = 0;
    double realSeconds = 0;
    double unsimulatedSeconds = 0;  // Game time gathered towards the next fixed update.
    std::int64_t frame = 0;
    float scale = 1;
    int targetFrameRate = 60;
    std::optional<std::int64_t> steppedOriginTicks;  // The wall clock at real time 0, when it is stepped.
    std::int64_t skippedTicks = 0;
};

Clock& Time();

}  // namespace engine
