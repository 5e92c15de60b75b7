#pragma once

#include "engine/core/function.h"
#include "game/services/updater_service.h"

namespace game::services {

// Calls an action at an interval of game time, at most once a frame; the remainder carries over. Any use
// after Dispose throws std::logic_error.
class TimerInvoker final : public engine::Owner, public IUpdatable {
public:
    TimerInvoker(IUpdaterService& updaterService, float targetSkipInterval, engine::Action<> actionToInvoke);

    void CustomUpdate(float deltaTime) override;
    void Dispose();

private:
    void RequireNotDisposed() const;

    engine::Ref<IUpdaterService> updaterService;
    float targetSkipInterval;  // Seconds of game time between calls.
    engine::Action<> actionToInvoke;
    float currentSkipInterval = 0;  // Seconds gathered towards the next call.
    bool isDisposed = false;
};

}  // namespace game::services
