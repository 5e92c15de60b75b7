#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "framework/contracts/scheduler.h"
#include "framework/startup/initializable_service.h"

namespace platform {

// Runs the kit's delayed and repeating work, through the game's pause too. Adding and unscheduling take
// effect at the start of the next tick. A task runs at most once a tick, and catches up in the following
// ones.
class Scheduler final : public engine::Component, public framework::IScheduler {
public:
    static constexpr framework::InitQueueService<framework::IScheduler> InitQueue{-250};

    // The registered scheduler, or a new one if there is none at the first call; after that always the same.
    static framework::IScheduler& Instance();
    static framework::IScheduler* InstanceIfExist();

    void ScheduleMethod(framework::ScheduledMethod method, float interval,
                        bool isNeedUnscaledDeltaTime) override;
    TaskHandle CallMethodWithDelay(framework::ScheduledMethod method, float delay,
                                   bool isNeedUnscaledDeltaTime) override;
    void UnscheduleAllMethodForTarget(const engine::Owner* target) override;
    void UnscheduleMethod(const framework::ScheduledMethod& method) override;
    void UnscheduleTask(const TaskHandle& task) override;
    void PauseMethod(const framework::ScheduledMethod& method) override;
    void UnpauseMethod(const framework::ScheduledMethod& method) override;
    void PauseAllMethodForTarget(const engine::Owner* target) override;
    void UnpauseAllMethodForTarget(const engine::Owner* target) override;

private:
    using Tasks = std::vector<TaskHandle>;

    void Update(float deltaTime) override;
    void Advance(const TaskHandle& task, float deltaTime);
    Tasks TasksOf(engine::Lifetime target) const;
    Tasks TasksOf(const framework::ScheduledMethod& method) const;

    Tasks tasks;  // Those added during a tick stand at the end, beyond its reach.
    Tasks removeList;
};

}  // namespace platform
