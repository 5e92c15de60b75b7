#pragma once

#include <memory>

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace framework {

// What a scheduler runs, and for whom: {this, &Popup::Close} or {this, [this] { ... }}. Two are equal when
// they name the same member function of the same target; a lambda equals only copies of its own method.
class ScheduledMethod {
public:
    template <class O, class H>
    ScheduledMethod(O* target, H selector)
        : target(engine::LifetimeOf(target)),
          key(engine::detail::KeyOf<O>(selector)),
          action(target, selector) {}

    engine::Lifetime Target() const { return target; }
    void operator()() const { action(); }

    bool operator==(const ScheduledMethod& other) const {
        const bool isLambda = key == engine::detail::HandlerKey();
        return target == other.target && (isLambda ? action == other.action : key == other.key);
    }

private:
    engine::Lifetime target;
    engine::detail::HandlerKey key;
    engine::Action<> action;
};

// One task of the scheduler. The scheduler and whoever keeps its handle share it.
struct SchedulerTask {
    ScheduledMethod method;
    float interval = 0;                    // Seconds: the delay, or the period of a repeating task.
    bool isNeedUnscaledDeltaTime = false;  // Counts real seconds rather than game time.
    bool autoRemove = false;               // Runs once.
    bool paused = false;
    float elapsed = 0;  // Seconds counted since it last ran.

    float GetRemainingTime() const { return engine::Clamp(interval - elapsed, 0, interval); }
};

// The kit's timer. A task first counts in the step after it was added, and ends with its target.
class IScheduler {
public:
    using TaskHandle = std::shared_ptr<SchedulerTask>;

    virtual ~IScheduler() = default;

    // Repeats. Of a method that is scheduled already, only the interval changes.
    virtual void ScheduleMethod(ScheduledMethod method, float interval = 0,
                                bool isNeedUnscaledDeltaTime = false) = 0;
    virtual TaskHandle CallMethodWithDelay(ScheduledMethod method, float delay,
                                           bool isNeedUnscaledDeltaTime = false) = 0;
    // Runs the method once in the next tick, on the engine's (main) thread.
    TaskHandle CallMethodFromEngineThread(ScheduledMethod method) {
        return CallMethodWithDelay(std::move(method), 0);
    }

    virtual void UnscheduleAllMethodForTarget(const engine::Owner* target) = 0;
    virtual void UnscheduleMethod(const ScheduledMethod& method) = 0;
    virtual void UnscheduleTask(const TaskHandle& task) = 0;
    virtual void PauseMethod(const ScheduledMethod& method) = 0;
    virtual void UnpauseMethod(const ScheduledMethod& method) = 0;
    virtual void PauseAllMethodForTarget(const engine::Owner* target) = 0;
    virtual void UnpauseAllMethodForTarget(const engine::Owner* target) = 0;
};

}  // namespace framework
