#include "game/meta/rewards/pending_reward.h"

#include "game/analytics/analytics_ids.h"
#include "game/meta/rewards/reward.h"

namespace game::meta {

PendingReward::PendingReward(std::shared_ptr<Reward> reward, analytics::EventSourceTypes eventSource,
                             engine::Action<> onApplied)
    : reward(std::move(reward)), eventSource(eventSource), onApplied(std::move(onApplied)) {}

std::shared_ptr<PendingReward> PendingReward::Hold(std::shared_ptr<Reward> reward,
                                                   analytics::EventSourceTypes eventSource,
                                                   engine::Action<> onApplied) {
    std::shared_ptr<PendingReward> pending(
        new PendingReward(std::move(reward), eventSource, std::move(onApplied)));
    // The store may outlive the popup that would complete it, so the guard keeps the reward alive.
    pending->guard = engine::Preferences().HoldCommits([pending] { pending->Complete(); });
    return pending;
}

void PendingReward::Abandon() {
    isCompleted = true;
    guard.Release();
}

void PendingReward::Complete() {
    if (isCompleted) {
        return;
    }
    isCompleted = true;
    // Keeps this alive while its guard, which owns the last reference, is released.
    const auto self = shared_from_this();
    // A failure must not hold the store's commits for the rest of the run.
    struct Releaser {
        engine::CommitGuard& guard;
        ~Releaser() { guard.Release(); }
    } releaser{guard};
    reward->ApplyPrizes(eventSource);
    if (onApplied) {
        onApplied();
    }
}

}  // namespace game::meta
