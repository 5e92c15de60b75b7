#pragma once

#include <memory>
#include <string>

#include "engine/core/function.h"

namespace game::meta {
class Reward;
}

namespace gui::helpers {

// Chooses and shows the popup that presents a granted reward. The exit callback runs once the closed popup
// is hidden, so it may show the same popup again; granting the reward is the caller's work.
class RewardPopupHelper {
public:
    using ExitCallback = engine::Action<>;

    // A reward of one entry: the popup is chosen by its item (a chest opens the chest popup). Throws
    // gui::popups::RewardPopupException for no reward or one without entries.
    static void ShowPopupForSingleReward(std::shared_ptr<game::meta::Reward> reward,
                                         ExitCallback exitCallback = {});
    // The alias that ShowPopupForSingleReward shows for this reward, by its first entry.
    static std::string SingleRewardAlias(const game::meta::Reward& reward);
    static void ShowRewardPopup(std::shared_ptr<game::meta::Reward> reward, const std::string& alias,
                                ExitCallback exitCallback = {});
    // Shows nothing, and never calls back, unless the first entry is a chest.
    static void ShowChestReward(std::shared_ptr<game::meta::Reward> reward, ExitCallback exitCallback = {});
    // A ship unlocked at a rank has a popup of its own.
    static void ShowRankReward(std::shared_ptr<game::meta::Reward> reward, int rank,
                               ExitCallback exitCallback = {});
    static void ShowTankRewardPopup(std::shared_ptr<game::meta::Reward> reward, int rank,
                                    ExitCallback exitCallback = {});
    // A reward of several entries, in "Multiple_Reward_Popup".
    static void ShowPopupForMultipleReward(std::shared_ptr<game::meta::Reward> reward,
                                           ExitCallback exitCallback = {});
};

}  // namespace gui::helpers
