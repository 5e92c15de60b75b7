/*
 * Turns frame updates into calls at an interval by adding up the frame times. The invoker is
 * registered with the updater from its constructor until Dispose.
 */
#include "game/services/timers/timer_invoker.h"

#include "framework/errors.h"

namespace game::services {

TimerInvoker::TimerInvoker(IUpdaterService& updaterService, float targetSkipInterval,
                           engine::Action<> actionToInvoke)
    : updaterService(updaterService),
      targetSkipInterval(targetSkipInterval),
      actionToInvoke(std::move(actionToInvoke)) {
    updaterService.Register(this);
}

void TimerInvoker::CustomUpdate(float deltaTime) {
    RequireNotDisposed();
    currentSkipInterval += deltaTime;
    if (currentSkipInterval >= targetSkipInterval) {
        // Subtracting, not zeroing, keeps the average interval: with a target of 1 s and frames of
        // 0.6 s, the second frame reaches 1.2, calls, and leaves 0.2.
        currentSkipInterval -= targetSkipInterval;
        actionToInvoke();
    }
}

void TimerInvoker::Dispose() {
    RequireNotDisposed();
    updaterService->Unregister(this);
    actionToInvoke = nullptr;
    isDisposed = true;
}

void TimerInvoker::RequireNotDisposed() const {
    if (isDisposed) {
        throw framework::DisposedError("TimerInvoker");
    }
}

}  // namespace game::services
