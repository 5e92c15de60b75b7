/*
 * Keeps game time and real time, which move only in Advance, and a wall clock that follows either
 * the system or the steps. A skip set by AdvanceWallClock is added in both cases.
 */
#include "engine/core/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/global.h"

namespace engine {
namespace {

constexpr double FixedSeconds = 1.0 / 60;

DateTime SystemUtcNow() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::UnixEpoch().AddTicks(std::chrono::duration_cast<Ticks>(sinceEpoch).count());
}

}  // namespace

void Clock::SetScale(float value) {
    scale = std::max(0.f, value);
}

DateTime Clock::UtcNow() const {
    const DateTime now =
        steppedOriginTicks ? DateTime(*steppedOriginTicks).AddSeconds(realSeconds) : SystemUtcNow();
    return now.AddTicks(skippedTicks).WithKind(DateTimeKind::Utc);
}

DateTime Clock::Now() const {
    return UtcNow().ToLocalTime();
}

TimeSpan Clock::UtcOffset() const {
    const DateTime utc = UtcNow();
    return utc.ToLocalTime() - utc;
}

void Clock::SetWallClock(DateTime utc) {
    // Taking off the real time already passed makes UtcNow give exactly this time now: set at real
    // second 90, the origin lies 90 seconds earlier.
    steppedOriginTicks = utc.AddSeconds(-realSeconds).Ticks();
    skippedTicks = 0;
}

void Clock::AdvanceWallClock(TimeSpan span) {
    skippedTicks += span.Ticks();
}

int Clock::Advance(double stepSeconds) {
    const double gameStep = stepSeconds * scale;
    ++frame;
    realDelta = static_cast<float>(stepSeconds);
    delta = static_cast<float>(gameStep);
    realSeconds += stepSeconds;
    gameSeconds += gameStep;

    unsimulatedSeconds += gameStep;
    // The small addition counts a sum that rounding left just short of a whole step.
    const double fixedSteps = std::floor(unsimulatedSeconds / FixedSeconds + 1e-6);
    unsimulatedSeconds -= fixedSteps * FixedSeconds;
    return static_cast<int>(fixedSteps);
}

Clock& Time() {
    return Global<Clock>();
}

}  // namespace engine
