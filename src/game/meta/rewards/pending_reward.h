#pragma once

#include <memory>
#include <string>

#include "engine/core/function.h"
#include "engine/storage/preference_store.h"
#include "game/analytics/analytics_ids.h"

namespace game::meta {

class Reward;

// A reward that the player has paid for and will get when its popup closes. Until then the preference store
// commits nothing, so a crash loses the price together with the reward; a quit grants it first. Completing
// happens once, whichever comes first.
class PendingReward : public std::enable_shared_from_this<PendingReward> {
public:
    // Holds the store's commits until the reward is completed.
    static std::shared_ptr<PendingReward> Hold(std::shared_ptr<Reward> reward,
                                               analytics::EventSourceTypes eventSource,
                                               engine::Action<> onApplied = {});

    const std::shared_ptr<Reward>& GetReward() const { return reward; }
    bool IsCompleted() const { return isCompleted; }
    // Applies the reward, then calls back.
    void Complete();
    // The purchase failed before anything was paid: nothing is owed any more.
    void Abandon();

private:
    PendingReward(std::shared_ptr<Reward> reward, analytics::EventSourceTypes eventSource,
                  engine::Action<> onApplied);

    // Shared with the popup that shows it until it closes.
    std::shared_ptr<Reward> reward;
    analytics::EventSourceTypes eventSource;
    engine::Action<> onApplied;
    engine::CommitGuard guard;
    bool isCompleted = false;
};

}  // namespace game::meta
