/*
 * Runs coroutines on the main thread by keeping, for each task, a shared state that lists the
 * coroutines awaiting it. Suspend stores a coroutine's frame in its own state and adds that state
 * to the awaited task's list; Finish ends a task and resumes the list inside the same call. The
 * scheduler finishes timed waits in the Tasks phase and cancels coroutines whose owner is gone.
 * Cancellation tokens are only polled there, so cancelling a source does not itself resume a wait.
 */
#include "engine/core/task.h"

#include <algorithm>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/engine.h"

namespace engine {

using detail::TaskState;

namespace {

// Lets a wait of exactly n steps end on the nth, whatever the rounding of its length.
constexpr double TimeTolerance = 1e-6;

// Ends a waiting coroutine without running any more of it. Its locals are destroyed.
void DiscardFrame(TaskState& task) {
    // The handle is cleared first, so nothing that runs while the locals are destroyed can find
    // the frame and destroy it twice.
    if (const std::coroutine_handle<> frame = std::exchange(task.suspendedFrame, nullptr)) {
        frame.destroy();
    }
}

// Destroying the frame drops the promise's hold on the state, so the caller must hold a shared
// pointer to it.
void CancelIfOrphaned(TaskState& task) {
    if (task.suspendedFrame && !task.owner) {
        DiscardFrame(task);
        task.Cancel();
    }
}

bool Finish(TaskState& task, TaskStatus status) {
    if (task.status != TaskStatus::Running) {
        return false;
    }
    // Set before anyone is resumed: awaiters read the status at once, and a second attempt to end
    // the task must fail.
    task.status = status;
    // The list is moved out, which keeps the awaiters alive and the loop valid whatever the
    // resumed code does.
    for (const std::shared_ptr<TaskState>& awaiter : std::exchange(task.awaiters, {})) {
        CancelIfOrphaned(*awaiter);
        if (awaiter->suspendedFrame) {
            // Cleared before resuming, because the coroutine may wait again and store a new frame
            // here.
            std::exchange(awaiter->suspendedFrame, nullptr).resume();
        }
    }
    return true;
}

// Ends the timed waits when they are due, and the coroutines whose owner is gone.
class TaskScheduler final : public Owner {
public:
    // Ends when the frame and both deadlines are reached. A deadline left at 0 holds nothing back
    // on a clock that is not negative.
    struct Wait {
        std::int64_t firstFrame = 0;
        double gameDeadline = 0;
        double realDeadline = 0;
        CancellationToken token;
        TaskSource<> source;
    };

    TaskScheduler() {
        Engine& engine = Engine::Current();
        engine.On(Phase::Tasks).Add(this, [this] {
            // Finds coroutines whose owner died while they awaited something that may never end;
            // Finish checks only those it is about to resume.
            SweepCoroutines();
            Pump(timedWaits);
        });
    }

    ~TaskScheduler() override { DiscardAll(); }

    Task<> AddTimed(Wait wait) { return timedWaits.emplace_back(std::move(wait)).source.GetTask(); }
    void Track(std::shared_ptr<TaskState> task) { coroutines.push_back(std::move(task)); }

    int WaitingCount() const {
        return static_cast<int>(std::ranges::count_if(
            coroutines, [](const auto& task) { return task->suspendedFrame && task->owner; }));
    }

    void DiscardAll() {
        // The tasks stay Running and their awaiters are not told, so no coroutine code goes on;
        // only destructors run.
        for (const std::shared_ptr<TaskState>& task : std::exchange(coroutines, {})) {
            DiscardFrame(*task);
        }
    }

private:
    void SweepCoroutines() {
        // Goes by index and rereads the size, since a cancellation can resume code that tracks new
        // coroutines and moves the vector.
        for (std::size_t i = 0; i < coroutines.size(); ++i) {
            // The copy keeps the state alive while its frame is destroyed.
            CancelIfOrphaned(*std::shared_ptr(coroutines[i]));
        }
        std::erase_if(coroutines, [](const auto& task) { return task->status != TaskStatus::Running; });
    }

    // Waits that are added meanwhile are left for the next pump.
    static void Pump(std::vector<Wait>& waits) {
        const Clock& clock = Time();
        for (std::size_t i = 0, count = waits.size(); i < count; ++i) {
            const Wait& wait = waits[i];
            if (wait.token.IsCancelled()) {
                // This may resume code that adds waits and moves the vector, so the wait reference
                // must not be used after either Set call.
                wait.source.SetCancelled();
            } else if (clock.Frame() >= wait.firstFrame &&
                       clock.GameSeconds() + TimeTolerance >= wait.gameDeadline &&
                       clock.RealSeconds() + TimeTolerance >= wait.realDeadline) {
                wait.source.SetResult();
            }
        }
        // Erased only after the loop, so that the indices above stay valid.
        std::erase_if(waits, [](const Wait& wait) { return wait.source.GetTask().IsDone(); });
    }

    std::vector<Wait> timedWaits;
    std::vector<std::shared_ptr<TaskState>> coroutines;  // Every unfinished one that has ever waited.
};

}  // namespace

struct CancellationToken::State {
    bool cancelled = false;
    std::vector<CancellationToken> parents;
    Event<> onCancelled;
};

bool CancellationToken::IsCancelled() const {
    // Parents are asked each time, so a linked token needs no notice from them. Without a state
    // the answer is false.
    return state &&
           (state->cancelled || std::ranges::any_of(state->parents, &CancellationToken::IsCancelled));
}

void CancellationToken::ThrowIfCancelled() const {
    if (IsCancelled()) {
        throw OperationCancelled();
    }
}

void CancellationToken::OnCancelled(const Owner* owner, Action<> callback) const {
    if (IsCancelled()) {
        callback();
    } else if (state) {
        // The action goes to this state and to each parent, and several of them may be cancelled,
        // so it gives up its callback when it runs.
        const Action<> once = [callback]() mutable { std::exchange(callback, nullptr)(); };
        state->onCancelled.Add(owner, once);
        for (const CancellationToken& parent : state->parents) {
            parent.OnCancelled(owner, once);
        }
    }
}

CancellationSource::CancellationSource() {
    token.state = std::make_shared<CancellationToken::State>();
}

CancellationSource CancellationSource::Linked(const std::vector<CancellationToken>& parents) {
    CancellationSource source;
    source.token.state->parents = parents;
    return source;
}

void CancellationSource::Cancel() {
    // Set before the handlers run, so that they see the token as cancelled and a callback added
    // meanwhile runs at once.
    token.state->cancelled = true;
    // The event is taken out first, so a second Cancel does not run the same handlers again.
    std::exchange(token.state->onCancelled, {}).Raise();
}

TaskState::TaskState() = default;

TaskState::~TaskState() {
    // Runs when the last handle, frame or awaiter list lets go. Cancelled tasks are not reported.
    if (status == TaskStatus::Faulted && !observed) {
        ReportUnhandled(owner, error);
    }
}

bool TaskState::Succeed() {
    return Finish(*this, TaskStatus::Succeeded);
}

bool TaskState::Fail(std::exception_ptr exception) {
    // Checked before the error is stored, so a late failure cannot replace the outcome of a task
    // that has ended.
    if (status != TaskStatus::Running) {
        return false;
    }
    error = std::move(exception);
    return Finish(*this, IsCancellation(error) ? TaskStatus::Cancelled : TaskStatus::Faulted);
}

bool TaskState::Cancel() {
    return Finish(*this, TaskStatus::Cancelled);
}

void TaskState::RethrowFailure() {
    observed = true;
    switch (status) {
        case TaskStatus::Running:
            throw std::logic_error("The result of a task was asked for before it ended.");
        case TaskStatus::Cancelled:
            // Made afresh, because a task ended through Cancel has no stored error.
            throw OperationCancelled();
        case TaskStatus::Faulted:
            std::rethrow_exception(error);
        case TaskStatus::Succeeded:
            break;
    }
}

detail::PromiseBase::PromiseBase(const Owner* owner) : state(std::make_shared<TaskState>()) {
    // A task without an owner of its own belongs to the engine, if one exists.
    state->owner = owner || !Engine::Exists() ? owner : &Engine::Current();
}

detail::PromiseBase::~PromiseBase() = default;

void detail::PromiseBase::unhandled_exception() noexcept {
    // Only kept here; the task ends in FinalAwaiter, once the frame is gone.
    state->error = std::current_exception();
}

// The coroutine's locals and arguments are gone before its awaiters go on.
void detail::PromiseBase::FinalAwaiter::await_suspend(std::coroutine_handle<> frame) const noexcept {
    // Destroying the frame also destroys the promise and this awaiter, so the state is taken out
    // first and only it is used afterwards.
    const std::shared_ptr<TaskState> finished = std::move(promise.state);
    frame.destroy();
    finished->error ? finished->Fail(finished->error) : finished->Succeed();
}

TaskBase::TaskBase(std::shared_ptr<TaskState> shared) : state(std::move(shared)) {}
TaskBase::TaskBase(const TaskBase&) = default;
TaskBase& TaskBase::operator=(const TaskBase&) = default;
TaskBase::~TaskBase() = default;

const void* TaskBase::FinishedResult() const {
    // A default task has no state and counts as succeeded.
    if (!state) {
        return nullptr;
    }
    state->RethrowFailure();
    return state->result.get();
}

void TaskBase::Suspend(detail::PromiseBase& awaiter, std::coroutine_handle<> frame) const {
    // A coroutine that waits many times is tracked once; the scheduler keeps it until it ends.
    if (!std::exchange(awaiter.state->tracked, true)) {
        Global<TaskScheduler>().Track(awaiter.state);
    }
    awaiter.state->suspendedFrame = frame;
    state->awaiters.push_back(awaiter.state);
}

Task<> NextFrame(CancellationToken token) {
    // The next frame is the earliest end even for a wait of 0 seconds. A wait of 0.5 made in frame
    // 10 at 2.0 seconds needs frame 11 and 2.5 seconds.
    return Global<TaskScheduler>().AddTimed({.firstFrame = Time().Frame() + 1, .token = std::move(token)});
}

Task<> WaitSeconds(double gameSeconds, CancellationToken token) {
    return Global<TaskScheduler>().AddTimed({.firstFrame = Time().Frame() + 1,
                                             .gameDeadline = Time().GameSeconds() + gameSeconds,
                                             .token = std::move(token)});
}

Task<> WaitRealSeconds(double realSeconds, CancellationToken token) {
    return Global<TaskScheduler>().AddTimed({.firstFrame = Time().Frame() + 1,
                                             .realDeadline = Time().RealSeconds() + realSeconds,
                                             .token = std::move(token)});
}

// The owner is not read in the body: as the first argument it becomes the task's owner through
// Promise.
Task<> WaitUntil(const Owner* owner, Function<bool()> condition, CancellationToken token) {
    // Thrown inside the coroutine, so it cancels the returned task rather than reaching the
    // caller. Later cancellations arrive through NextFrame.
    token.ThrowIfCancelled();
    while (!condition()) {
        co_await NextFrame(token);
    }
}

Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr failure;
    // The tasks are already running, so awaiting them in turn takes only as long as the slowest.
    // Going through all of them also marks every error as seen.
    for (const Task<>& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            // A real failure replaces a cancellation, and otherwise the list order decides:
            // cancelled, error A, error B gives A.
            if (!failure || IsCancellation(failure)) {
                failure = std::current_exception();
            }
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

int WaitingTaskCount() {
    return Global<TaskScheduler>().WaitingCount();
}

// Rethrowing is how the type of a stored exception is found. The pointer must not be null.
bool IsCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCancelled&) {
        return true;
    } catch (...) {
        return false;
    }
}

void detail::DiscardWaitingTasks() {
    // Without a scheduler there is nothing to discard.
    if (TaskScheduler* scheduler = FindGlobal<TaskScheduler>()) {
        scheduler->DiscardAll();
    }
}

}  // namespace engine
