#pragma once

#include <exception>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/task.h"

namespace game::services {

// How an owner of asynchronous work keeps its source: empty while there is nothing to cancel.
using OptionalCancellation = std::optional<engine::CancellationSource>;

// Cancels the source, if there is one, and empties it.
void SafeCancelAndDispose(OptionalCancellation& source);
// The same, then makes a new source and answers its token.
engine::CancellationToken RenewCancellation(OptionalCancellation& source);

// Let a task run by itself. A failure is reported as unhandled; RunAsync also logs a cancellation.
void RunAsync(engine::Task<> task);
void RunAsyncCancellationSilently(engine::Task<> task);

// The handler sees a failure or a cancellation, and the returned task then ends the same way.
template <class T>
engine::Task<T> WithExceptionHandler(
    engine::Task<T> task,
    std::type_identity_t<engine::Action<std::exception_ptr, engine::Task<T>>> exceptionHandler) {
    try {
        co_return co_await task;
    } catch (...) {
        exceptionHandler(std::current_exception(), task);
        throw;
    }
}

template <class T>
engine::Task<T> WithExceptionLog(engine::Task<T> task) {
    return WithExceptionHandler(
        task, [](std::exception_ptr error, engine::Task<T>) { engine::LogError(engine::MessageOf(error)); });
}

// Waits whole milliseconds of real time. A time-scale dependent delay is divided by the scale as it is at the
// start or, if the game is paused then, when it resumes; later changes do not stretch it. A duration of
// -1 ms lasts until the token is cancelled, and any other negative one fails with std::out_of_range.
engine::Task<> Delay(float delayInSeconds, engine::CancellationToken token = {},
                     bool isTimeScaleDependent = true);
// As long as that many frames take at the target frame rate.
engine::Task<> DelayFrames(int frames, engine::CancellationToken token = {},
                           bool isTimeScaleDependent = true);

}  // namespace game::services
