#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/function.h"
#include "engine/core/owner.h"

namespace engine {

// Thrown at a co_await whose task was cancelled. It may leave a task freely: it is never reported.
class OperationCancelled : public std::runtime_error {
public:
    OperationCancelled() : std::runtime_error("The operation was canceled.") {}
};

bool IsCancellation(const std::exception_ptr& error);

// Tells a task that its work is no longer wanted. The default token is never cancelled.
class CancellationToken {
public:
    bool IsCancelled() const;
    void ThrowIfCancelled() const;
    // Runs the callback once, inside Cancel, or at once if that has already happened.
    void OnCancelled(const Owner* owner, Action<> callback) const;

private:
    friend class CancellationSource;
    struct State;

    std::shared_ptr<State> state;
};

// Hands out tokens and cancels them. Copies share one state; destroying a source cancels nothing.
class CancellationSource {
public:
    CancellationSource();
    // A source that is also cancelled by any of these tokens.
    static CancellationSource Linked(const std::vector<CancellationToken>& parents);

    const CancellationToken& Token() const { return token; }
    bool IsCancelled() const { return token.IsCancelled(); }
    // Waits on its tokens throw at the next pump, never inside this call.
    void Cancel();

private:
    CancellationToken token;
};

enum class TaskStatus { Running, Succeeded, Faulted, Cancelled };

namespace detail {

// What a task's handles, its coroutine frame and its awaiters share.
struct TaskState {
    TaskState();
    ~TaskState();

    // Each resumes the awaiters, and is false if the task had already ended.
    bool Succeed();
    bool Fail(std::exception_ptr exception);
    bool Cancel();

    void RethrowFailure();

    TaskStatus status = TaskStatus::Running;
    std::exception_ptr error;
    std::shared_ptr<void> result;
    bool observed = false;  // Somebody has seen the error, so it need not be reported.
    bool tracked = false;
    Ref<const Owner> owner;
    std::coroutine_handle<> suspendedFrame;
    std::vector<std::shared_ptr<TaskState>> awaiters;
};

struct PromiseBase {
    struct FinalAwaiter {
        PromiseBase& promise;

        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> frame) const noexcept;
        void await_resume() const noexcept {}
    };

    explicit PromiseBase(const Owner* owner);
    ~PromiseBase();

    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {*this}; }
    void unhandled_exception() noexcept;

    std::shared_ptr<TaskState> state;
};

template <class Argument>
const Owner* AsOwner(Argument& argument) {
    if constexpr (std::is_convertible_v<Argument*, const Owner*>) {
        return &argument;
    } else if constexpr (std::is_convertible_v<Argument, const Owner*>) {
        return argument;
    } else {
        return nullptr;
    }
}

}  // namespace detail

// The part of a Task that does not depend on its result.
class TaskBase {
public:
    explicit TaskBase(std::shared_ptr<detail::TaskState> shared = nullptr);
    TaskBase(const TaskBase&);
    TaskBase& operator=(const TaskBase&);
    ~TaskBase();

    TaskStatus Status() const { return state ? state->status : TaskStatus::Succeeded; }
    bool IsDone() const { return Status() != TaskStatus::Running; }

    bool await_ready() const { return IsDone(); }

    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> frame) const {
        Suspend(frame.promise(), frame);
    }

protected:
    // Throws what the task threw, or a logic error while it runs.
    const void* FinishedResult() const;

private:
    void Suspend(detail::PromiseBase& awaiter, std::coroutine_handle<> frame) const;

    std::shared_ptr<detail::TaskState> state;
};

// The result of a coroutine. It starts at once, runs to its first wait and resumes on the main thread.
// Awaiting a finished task does not yield. Dropping the handle leaves the task running; an exception that
// nobody awaited is reported when the last handle goes. A default Task<> has already succeeded.
//
// A task's owner is `this`, or a free function's first argument if that is an Owner or points to one, and
// otherwise the engine. Once the owner is gone the task is never resumed and its awaiters see a cancellation.
template <class T = void>
class Task : public TaskBase {
public:
    using TaskBase::TaskBase;
    Task() = default;

    // Of a finished task.
    T Result() const {
        [[maybe_unused]] const void* result = FinishedResult();
        if constexpr (!std::is_void_v<T>) {
            return *static_cast<const T*>(result);
        }
    }

    T await_resume() const { return Result(); }
};

// Makes a task out of a callback. Only the first Set counts; it resumes the awaiters inside the call.
// Copies share one task, so a callback can capture the source by value.
template <class T = void>
class TaskSource {
public:
    Task<T> GetTask() const { return Task<T>(state); }

    bool SetResult() const
        requires std::is_void_v<T>
    {
        return std::shared_ptr(state)->Succeed();
    }

    template <class Value = T>
    bool SetResult(Value&& value) const {
        if (state->status == TaskStatus::Running) {
            state->result = std::make_shared<T>(static_cast<Value&&>(value));
        }
        return std::shared_ptr(state)->Succeed();
    }

    bool SetException(std::exception_ptr error) const {
        return std::shared_ptr(state)->Fail(std::move(error));
    }
    bool SetCancelled() const { return std::shared_ptr(state)->Cancel(); }

private:
    std::shared_ptr<detail::TaskState> state = std::make_shared<detail::TaskState>();
};

// Each of these lasts at least until the next step.
Task<> NextFrame(CancellationToken token = {});
Task<> WaitSeconds(double gameSeconds, CancellationToken token = {});
Task<> WaitRealSeconds(double realSeconds, CancellationToken token = {});
// Asks at once and then every step, for as long as the owner lives.
Task<> WaitUntil(const Owner* owner, Function<bool()> condition, CancellationToken token = {});
// Ends when all have ended, with the first failure among them if there is one.
Task<> WhenAll(std::vector<Task<>> tasks);

// How many coroutines are waiting whose owner still lives.
int WaitingTaskCount();

namespace detail {

// For the engine's end: destroys every waiting coroutine and resumes none.
void DiscardWaitingTasks();

template <class T>
struct PromiseResult : PromiseBase {
    using PromiseBase::PromiseBase;
    void return_value(T value) { state->result = std::make_shared<T>(std::move(value)); }
};

template <>
struct PromiseResult<void> : PromiseBase {
    using PromiseBase::PromiseBase;
    void return_void() {}
};

template <class T>
struct Promise : PromiseResult<T> {
    Promise() : PromiseResult<T>(nullptr) {}

    template <class First, class... Rest>
    explicit Promise(First& first, Rest&...) : PromiseResult<T>(AsOwner(first)) {}

    Task<T> get_return_object() { return Task<T>(this->state); }
};

template <class... Parameters>
inline constexpr bool OutlivesItsWaits = true;

// The check sees the same trait twice wherever two parameters have one type.
// NOLINTBEGIN(misc-redundant-expression)
template <class First, class... Rest>
inline constexpr bool OutlivesItsWaits<First, Rest...> =
    (!std::is_reference_v<First> || std::is_convertible_v<std::remove_reference_t<First>*, const Owner*>) &&
    (!std::is_reference_v<Rest> && ...);
// NOLINTEND(misc-redundant-expression)

}  // namespace detail
}  // namespace engine

template <class T, class... Parameters>
struct std::coroutine_traits<engine::Task<T>, Parameters...> {
    static_assert(engine::detail::OutlivesItsWaits<Parameters...>,
                  "A coroutine takes its arguments by value, and is a member only of an engine::Owner.");
    using promise_type = engine::detail::Promise<T>;
};
