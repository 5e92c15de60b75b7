/*
 * Starts, cancels and times coroutine tasks. Both RunAsync variants hand their task to Observe,
 * where its exceptions end, and differ only in whether a cancellation is logged. DelayFrames
 * converts frames to seconds and leaves the waiting to Delay.
 */
#include "game/services/tasks.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/math.h"

namespace game::services {
namespace {

constexpr int EndlessDelay = -1;

engine::Task<> Observe(engine::Task<> task, bool logsCancellation) {
    try {
        co_await task;
    } catch (const engine::OperationCancelled& cancellation) {
        if (logsCancellation) {
            engine::LogWarning(cancellation.what());
        }
    } catch (...) {
        engine::ReportUnhandled("Task", std::current_exception());
    }
}

}  // namespace

void SafeCancelAndDispose(OptionalCancellation& source) {
    // The caller's variable is emptied before Cancel runs, so code woken by the cancellation finds
    // no source there to cancel again.
    if (OptionalCancellation taken = std::exchange(source, std::nullopt)) {
        taken->Cancel();
    }
}

engine::CancellationToken RenewCancellation(OptionalCancellation& source) {
    SafeCancelAndDispose(source);
    return source.emplace().Token();
}

void RunAsync(engine::Task<> task) {
    Observe(task, true);
}

void RunAsyncCancellationSilently(engine::Task<> task) {
    Observe(task, false);
}

engine::Task<> Delay(float delayInSeconds, engine::CancellationToken token, bool isTimeScaleDependent) {
    while (isTimeScaleDependent && engine::Time().Scale() <= 0) {
        co_await engine::NextFrame(token);
    }
    // At scale 0.5 a delay of 2 s becomes 2 * 1000 / 0.5 = 4000 ms. The loop above keeps the
    // divisor above zero.
    const float duration = delayInSeconds * 1000 / (isTimeScaleDependent ? engine::Time().Scale() : 1);
    const int milliseconds = engine::TruncateToInt(duration);
    if (!std::isfinite(duration) || milliseconds < EndlessDelay) {
        throw std::out_of_range("A delay must be finite and not negative.");
    }
    // A delay of 0 ms reaches neither wait below, so without this check it would end normally on a
    // cancelled token.
    token.ThrowIfCancelled();
    while (milliseconds == EndlessDelay) {
        co_await engine::NextFrame(token);
    }
    if (milliseconds > 0) {
        co_await engine::WaitRealSeconds(milliseconds / 1000.0, token);
    }
}

engine::Task<> DelayFrames(int frames, engine::CancellationToken token, bool isTimeScaleDependent) {
    // At a target of 50 frames a second, 10 frames become 0.2 s, however many are really drawn.
    const float frameSeconds = 1 / static_cast<float>(engine::Time().TargetFrameRate());
    return Delay(frameSeconds * static_cast<float>(frames), std::move(token), isTimeScaleDependent);
}

}  // namespace game::services
