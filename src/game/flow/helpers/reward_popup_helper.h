#pragma once

#include <memory>

#include "engine/core/function.h"

namespace game::meta {
class Reward;
}

namespace game::flow {

// Chooses and shows the popup that presents a granted reward. The exit callback runs when the player closes
// it; granting the reward is the caller's work.
class RewardPopupHelper {
public:
    using ExitCallback = engine::Action<>;

    // A reward of one entry: the popup is chosen by its item (a chest opens the chest flow).
    static void ShowPopupForSingleReward(std::shared_ptr<meta::Reward> reward,
                                         ExitCallback exitCallback = {});
    // A reward of several entries, in "Multiple_Reward_Popup".
    static void ShowPopupForMultipleReward(std::shared_ptr<meta::Reward> reward,
                                           ExitCallback exitCallback = {});
    static void ShowRankReward(std::shared_ptr<meta::Reward> reward, int rank,
                               ExitCallback exitCallback = {});
};

}  // namespace game::flow
