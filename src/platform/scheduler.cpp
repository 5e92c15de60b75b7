/*
 * Keeps a list of timed tasks and advances each one once per tick. Requests add shared task
 * handles to tasks, while unscheduling only notes handles in removeList; Update clears out the
 * noted and ownerless tasks first and then runs what is due. That split lets a running task
 * schedule or unschedule work, itself included, without upsetting the loop. Callers share one
 * scheduler through Scheduler::Instance, which is either the registered service or a component
 * created on demand.
 */
#include "platform/scheduler.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/global.h"
#include "engine/scene/scene_manager.h"
#include "framework/custom_debug.h"
#include "framework/services.h"

namespace platform {
namespace {

using framework::IScheduler;
using framework::ScheduledMethod;
using framework::SchedulerTask;

struct SharedScheduler {
    engine::Ref<IScheduler> instance;
};

// The handles are shared, so setting the flag through a copied list reaches the scheduler's own
// tasks.
void SetPaused(const std::vector<IScheduler::TaskHandle>& tasks, bool paused) {
    for (const auto& task : tasks) {
        task->paused = paused;
    }
}

}  // namespace

IScheduler& Scheduler::Instance() {
    auto& instance = engine::Global<SharedScheduler>().instance;
    if (!instance) {
        // A bound scheduler is the container's to own; this keeps a Ref, which cannot dangle.
        instance = framework::Services::GetService<IScheduler>();  // NOLINT(cppcoreguidelines-slicing)
    }
    if (!instance) {
        engine::SceneObject& object = engine::SceneObject::Create("Scheduler");
        engine::Scenes().MarkToSurvive(object);
        instance = object.AddComponent<Scheduler>();
    }
    return *instance;
}

IScheduler* Scheduler::InstanceIfExist() {
    return engine::Global<SharedScheduler>().instance.Get();
}

void Scheduler::ScheduleMethod(ScheduledMethod method, float interval, bool isNeedUnscaledDeltaTime) {
    // A task already marked for removal is gone at the next tick: a fresh request takes a new one.
    Tasks existing = TasksOf(method);
    std::erase_if(existing,
                  [this](const TaskHandle& task) { return std::ranges::count(removeList, task) > 0; });
    // Scheduling a method that is already there changes its interval and restarts its wait instead
    // of adding a second task. With 3 of 5 seconds elapsed, a new interval of 2 makes it wait 2
    // full seconds.
    for (const TaskHandle& task : existing) {
        framework::CustomDebug::LogFormat("Scheduler: update interval for method from: {0} to: {1}",
                                          task->interval, interval);
        task->interval = interval;
        task->elapsed = 0;
    }
    if (existing.empty()) {
        tasks.push_back(
            std::make_shared<SchedulerTask>(std::move(method), interval, isNeedUnscaledDeltaTime));
    }
}

IScheduler::TaskHandle Scheduler::CallMethodWithDelay(ScheduledMethod method, float delay,
                                                      bool isNeedUnscaledDeltaTime) {
    // There is no search for an existing task here, so asking twice for the same method runs it
    // twice. The returned handle lets UnscheduleTask drop just one of them.
    return tasks.emplace_back(
        std::make_shared<SchedulerTask>(std::move(method), delay, isNeedUnscaledDeltaTime, true));
}

void Scheduler::UnscheduleAllMethodForTarget(const engine::Owner* target) {
    // Only noted here: erasing from tasks at once would shift the indexes that Update is walking
    // when a task makes this call.
    std::ranges::copy(TasksOf(engine::LifetimeOf(target)), std::back_inserter(removeList));
}

void Scheduler::UnscheduleMethod(const ScheduledMethod& method) {
    std::ranges::copy(TasksOf(method), std::back_inserter(removeList));
}

void Scheduler::UnscheduleTask(const TaskHandle& task) {
    removeList.push_back(task);
}

void Scheduler::PauseMethod(const ScheduledMethod& method) {
    SetPaused(TasksOf(method), true);
}

void Scheduler::UnpauseMethod(const ScheduledMethod& method) {
    SetPaused(TasksOf(method), false);
}

void Scheduler::PauseAllMethodForTarget(const engine::Owner* target) {
    SetPaused(TasksOf(engine::LifetimeOf(target)), true);
}

void Scheduler::UnpauseAllMethodForTarget(const engine::Owner* target) {
    SetPaused(TasksOf(engine::LifetimeOf(target)), false);
}

void Scheduler::Update(float deltaTime) {
    // Runs before any task is advanced, so a task whose owner had gone by the start of the tick is
    // not called. removeList is emptied right after; what is noted during the loop below waits
    // there for the next tick.
    std::erase_if(tasks, [this](const TaskHandle& task) {
        return !task->method.Target().IsAlive() || std::ranges::count(removeList, task) > 0;
    });
    removeList.clear();
    // The count is fixed before the loop: with 3 tasks, one added by a running method lands at
    // index 3 and waits for the next tick. Such an addition may reallocate the vector, hence the
    // index instead of an iterator and the copied handle.
    for (std::size_t index = 0, count = tasks.size(); index < count; ++index) {
        const TaskHandle task = tasks[index];
        Advance(task, task->isNeedUnscaledDeltaTime ? engine::Time().RealDelta() : deltaTime);
    }
}

void Scheduler::Advance(const TaskHandle& task, float deltaTime) {
    // A paused task gathers no time, and goes on from its old elapsed value when unpaused.
    if (task->paused) {
        return;
    }
    task->elapsed += deltaTime;
    if (task->interval <= task->elapsed) {
        // Subtracting keeps the surplus. With an interval of 1 and 2.5 elapsed, the method runs
        // once and 1.5 remains, so the next tick runs it again.
        task->elapsed -= task->interval;
        // Marked before the call, so a one-shot task is dropped even if its method throws, and a
        // method that schedules itself again through ScheduleMethod gets a new task instead of
        // reviving this one.
        if (task->autoRemove) {
            UnscheduleTask(task);  // This scheduler holds it, whichever is the shared one.
        }
        task->method();
    }
}

Scheduler::Tasks Scheduler::TasksOf(engine::Lifetime target) const {
    Tasks found;
    std::ranges::copy_if(tasks, std::back_inserter(found),
                         [target](const TaskHandle& task) { return task->method.Target() == target; });
    return found;
}

Scheduler::Tasks Scheduler::TasksOf(const ScheduledMethod& method) const {
    Tasks found = TasksOf(method.Target());
    // A match needs the same target and an equal method, so other methods of that target stay
    // untouched.
    std::erase_if(found, [&](const TaskHandle& task) { return task->method != method; });
    return found;
}

}  // namespace platform
